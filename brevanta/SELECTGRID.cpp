/*
 * Lets the user mark loans with Y or N in a grid bound directly to the data module's loan table.
 * The constructor builds the controls, and FormCreate later opens the table and transaction and
 * connects the grid. Both buttons end in CommitMarks and differ only in EntryCancelled, the flag
 * in the shared variables that carries the outcome.
 */
#include "brevanta/SELECTGRID.h"

#include "platform/db/Table.h"
#include "platform/forms/AlignLayout.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"

namespace brevanta {

namespace {

struct SelectGridColumn {
    const char* field;
    const char* title;
    bool editable;
};

// The columns are added to the grid in this order. The field names must match those of taLOANS.
const SelectGridColumn kSelectGridColumns[] = {
    {"LOAN", "Loan Number", false},
    {"SELECTED", "Selected", true},
    {"SOCIALSECURITY", "SSN/Tax ID", false},
    {"FIRSTNAME", "First Name", false},
    {"MIDDLEINITL", "M.I.", false},
    {"LASTNAME", "Last Name", false},
    {"CURRENTPRINCIPALBALANCE$", "Principal Balance", false},
    {"CURRENTINTERESTACCRUED$", "Accrued Interest", false},
    {"PAYMENTAMOUNT$", "Payment Amount", false},
    {"CURRENTDUEDATE", "Due Date", false},
};

} // namespace

TfmSELECTGRID::TfmSELECTGRID(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmEditForm(app, parent, QStringLiteral("fmSELECTGRID")), dm_(dm), vars_(vars) {
    SetAskBeforeDiscarding(false);  // a chooser: Esc leaves it at once
    SetCaption(QStringLiteral("Select Loans"));
    resize(900, 500);
    DBNavigator1->setVisible(false);
    DBNavigator1->setEnabled(false);
    Label1 = new forms::Label(paTop, QStringLiteral("Label1"),
                              QStringLiteral("Set Selected to Y to Print Customer Statement"));
    forms::SetAlign(Label1, forms::Align::Top);
    DBGrid1 = new forms::DBGrid(paTop, QStringLiteral("DBGrid1"));
    forms::SetAlign(DBGrid1, forms::Align::Client);
    DBGrid1->SetTitleBold(true);
    for (const SelectGridColumn& c : kSelectGridColumns) {
        // A new column each round, so the Y/N list of one column does not carry over to the next.
        forms::GridColumn column;
        column.fieldName = QLatin1String(c.field);
        column.title = QLatin1String(c.title);
        column.editable = c.editable;
        if (c.editable) column.pickList = {QStringLiteral("Y"), QStringLiteral("N")};
        DBGrid1->AddColumn(column);
    }
    // Database work waits for this hook; the constructor touches neither the table nor the
    // transaction.
    OnCreate = [this] { FormCreate(); };
}

// The data source belongs to the data module, so the grid is detached from it before the base
// destructor runs.
TfmSELECTGRID::~TfmSELECTGRID() { DBGrid1->SetDataSource(nullptr); }

void TfmSELECTGRID::FormCreate() {
    // Starts as cancelled, so only BitBtn1Click can turn the outcome into a go-ahead.
    vars_.EntryCancelled = 1;
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    // A transaction already running is joined, not nested. CommitMarks then commits it together
    // with whatever else it holds.
    if (!dm_.dbLOANS.InTransaction()) dm_.dbLOANS.StartTransaction();
    DBGrid1->SetDataSource(&dm_.dsLOANS);
}

void TfmSELECTGRID::CommitMarks() {
    // Any state but these two means a row is still being changed, for example a Y just chosen in a
    // row not yet left. It is posted before the commit so that it belongs to it; a closed table
    // has nothing to post.
    if (dm_.taLOANS.State() != db::DataSetState::Browse && dm_.taLOANS.State() != db::DataSetState::Inactive)
        dm_.taLOANS.Post();
    if (dm_.dbLOANS.InTransaction()) dm_.dbLOANS.Commit();
}

void TfmSELECTGRID::BitBtn1Click() {
    vars_.EntryCancelled = 0;
    CommitMarks();
}

void TfmSELECTGRID::BitBtn2Click() {
    // The marks made so far are kept; nothing prints.
    vars_.EntryCancelled = 1;
    CommitMarks();
}

} // namespace brevanta
