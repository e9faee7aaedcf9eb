#include "shared/LoanPicker.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace {

struct PickerColumn {
    const char* field;
    const char* title;
    // What the column shows at its widest: its stored width in capitals, or
    // a money amount in "$###,###,##0.00".
    int characters;
    bool money;
};

const PickerColumn kColumns[] = {
    {"LOAN", "Loan Number", 10, false},
    {"SOCIALSECURITY", "SSN/Tax ID", 12, false},
    {"FIRSTNAME", "First Name", 15, false},
    {"MIDDLEINITL", "M.I.", 2, false},
    {"LASTNAME", "Last Name", 20, false},
    {"CURRENTPRINCIPALBALANCE$", "Principal Balance", 15, true},
    {"CURRENTINTERESTACCRUED$", "Accrued Interest", 15, true},
    {"PAYMENTAMOUNT$", "Payment Amount", 15, true},
};

constexpr int kCellMargin = 12;   // the grid's padding and grid line, with room to spare
constexpr int kScreenWidth = 1024;

} // namespace

TfmLoanPicker::TfmLoanPicker(forms::Application& app, SelectionVariables& vars,
                             const QString& name, QWidget* parent)
    : TfmEditForm(app, parent, name), vars_(vars) {
    SetAskBeforeDiscarding(false);  // a chooser: Esc leaves it at once
    SetCaption("Select Loan");
    DBNavigator1->setVisible(false);
    DBNavigator1->setEnabled(false);

    DBGrid = new forms::DBGrid(paTop, "DBGrid");
    forms::SetAlign(DBGrid, forms::Align::Client);
    DBGrid->SetTitleBold(true);
    // Each column as wide as its bold title and its widest value; the form as
    // wide as the columns, so none is cut off or hidden to the right.
    QFont bold = DBGrid->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    const QFontMetrics cells(DBGrid->font());
    int columns = 0;
    for (const PickerColumn& c : kColumns) {
        const QString widest = c.money ? QStringLiteral("$999,999,999.99") : QString(c.characters, QLatin1Char('N'));
        const int width =
            std::max(titles.horizontalAdvance(QString::fromLatin1(c.title)), cells.horizontalAdvance(widest)) +
            kCellMargin;
        DBGrid->AddColumn(c.field, c.title, width);
        columns += width;
    }
    const int chrome = DBGrid->verticalHeader()->sizeHint().width() +
                       DBGrid->verticalScrollBar()->sizeHint().width() + 2 * DBGrid->frameWidth() + 24;
    resize(std::clamp(columns + chrome, width(), kScreenWidth), height());

    OnCreate = [this] { FormCreate(); };
}

void TfmLoanPicker::FormCreate() {
    // Closed by its title bar, the picker reads as cancelled.
    vars_.EntryCancelled = 1;
}

void TfmLoanPicker::BitBtn1Click() {
    // With no row to take (the loans went between search and picker) there
    // is nothing to choose: the command stops as when cancelled.
    db::DataSet* rows = DBGrid->DataSource() ? DBGrid->DataSource()->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty()) {
        vars_.EntryCancelled = 1;
        return;
    }
    vars_.EntryCancelled = 0;
    vars_.SelectedLoan = rows->FieldByName("LOAN").AsString();
    vars_.SelectedLastName = rows->FieldByName("LASTNAME").AsString();
    vars_.SelectedTaxID = rows->FieldByName("SOCIALSECURITY").AsString();
}

void TfmLoanPicker::BitBtn2Click() { vars_.EntryCancelled = 1; }
