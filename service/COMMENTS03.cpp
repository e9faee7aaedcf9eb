/*
 * Lets the user page through the notes of a loan, change them in place and delete them. All boxes
 * but the borrower's name work directly on the data module's taCOMMENTS; the name comes from
 * quComments, the form's own query, which FormCreate opens for SelectedLoan. OK posts a pending
 * edit, while Cancel only sets the flags and leaves the edit to the destructor, which drops it.
 */
#include "service/COMMENTS03.h"

#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "service/reports/COLLECTION09LN.h"
#include "shared/LoanData.h"

#include <QVBoxLayout>

TfmCOMMENTS03::TfmCOMMENTS03(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmEditForm(app, parent, QStringLiteral("fmCOMMENTS03")),
      quComments(dm.dbLOANS),
      dsComments(&quComments),
      dm_(dm),
      vars_(vars) {
    SetCaption(QStringLiteral("Loan Notes/Comments"));
    resize(640, 560);
    using B = forms::NavigateBtn;
    DBNavigator1->SetDataSource(&dm.dsCOMMENTS);
    // There is no button to insert, post or cancel a row, so a note cannot be added here.
    DBNavigator1->SetVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Delete, B::Edit, B::Refresh});

    quComments.SetSQL("select *\nfrom comments\nwhere loan = :loan\norder by commentdate DESC");
    // BORROWER is no column of comments; OnCalcFields fills it for a row by looking up the loan in
    // taLOANS. The loan forms limit the three names to 15, 2 and 20 characters, which with two
    // spaces makes 39 and fits the 40 given here.
    quComments.AddCalculatedField("BORROWER", db::FieldType::String, 40);
    quComments.OnCalcFields = [this](db::DataSet& ds) {
        const QVariantList loan{ds.FieldByName("LOAN").Value()};
        QStringList parts;
        for (const char* column : {"FIRSTNAME", "MIDDLEINITL", "LASTNAME"})
            parts << dm_.taLOANS.Lookup("LOAN", loan, column).toString().trimmed();
        ds.FieldByName("BORROWER").SetAsString(parts.join(QLatin1Char(' ')));
    };

    paTop->SetExtent(470);
    forms::LabelledRows rows(paTop);
    auto bound = [&](const QString& name, db::DataSource* source, const QString& field) {
        return new forms::DBEdit(paTop, name, source, field);
    };
    // This box does not follow the navigator, which moves taCOMMENTS. The name still fits, since
    // the notes shown are all of one loan.
    deBORROWER = bound("deBORROWER", &dsComments, "BORROWER");
    deBORROWER->SetReadOnly(true);
    rows.Add("laBORROWER", "Borrower", {deBORROWER}, {}, {40});
    deLOAN = bound("deLOAN", &dm.dsCOMMENTS, "LOAN");
    deLOAN->SetReadOnly(true);
    rows.Add("laLOAN", "Loan", {deLOAN});
    deCOMMENTDATE = bound("deCOMMENTDATE", &dm.dsCOMMENTS, "COMMENTDATE");
    deCOMMENTDATE->SetReadOnly(true);
    rows.Add("laCOMMENTDATE", "Comment Date", {deCOMMENTDATE}, "(mm/dd/yyyy)", {10});
    deEMPLOYEEID = bound("deEMPLOYEEID", &dm.dsCOMMENTS, "EMPLOYEEID");
    rows.Add("laEMPLOYEEID", "Employee ID", {deEMPLOYEEID});
    deFOLLOWUPDATE = bound("deFOLLOWUPDATE", &dm.dsCOMMENTS, "FOLLOWUPDATE");
    deFOLLOWUPDATE->SetMaxLength(10);
    rows.Add("laFOLLOWUPDATE", "Followup Date", {deFOLLOWUPDATE}, "(mm/dd/yyyy)", {10});
    // Index 0 is bound to COMMENT01 and index 11 to COMMENT12. Only the first row has a caption,
    // so the lines read as one block.
    for (int i = 0; i < int(deCOMMENT.size()); ++i) {
        const QString column = QStringLiteral("COMMENT%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        deCOMMENT[i] = bound("de" + column, &dm.dsCOMMENTS, column);
        rows.Add("la" + column, i == 0 ? QStringLiteral("Notes/Comments") : QString(), {deCOMMENT[i]}, {}, {70});
    }
    PrintBtn = new forms::Button(paTop, "PrintBtn", "Print Comments");
    rows.AddLine(PrintBtn, true);
    rows.Finish();
    PrintBtn->OnClick = [this] { PrintBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

// Members are destroyed before the base class deletes the child widgets, so without the explicit
// delete the box would outlive the data source it is bound to.
TfmCOMMENTS03::~TfmCOMMENTS03() {
    // The box over the form's own query goes before the query and its source.
    delete deBORROWER;
    // An edit left pending here was never confirmed; it must not be written
    // when the command closes the table.
    try {
        // An exception must not leave a destructor, as that would end the program; hence the catch
        // that drops it.
        if (dm_.taCOMMENTS.State() == db::DataSetState::Edit) dm_.taCOMMENTS.Cancel();
    } catch (...) {
    }
}

// The form starts out as cancelled, so closing it in some other way than OK does not count as
// accepted.
void TfmCOMMENTS03::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    quComments.Close();
    quComments.Params(0).SetAsString(vars_.SelectedLoan);
    quComments.Open();
}

void TfmCOMMENTS03::BitBtn1Click() {
    vars_.RetryEntry = 0;
    // Post is called only in the Edit state; in browse state there is nothing to write.
    vars_.EntryCancelled = 0;
    // What is on screen is kept: a change not yet written is written now.
    if (dm_.taCOMMENTS.State() == db::DataSetState::Edit) dm_.taCOMMENTS.Post();
}

void TfmCOMMENTS03::BitBtn2Click() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

// The report is local and is destroyed when the method returns, after the preview.
void TfmCOMMENTS03::PrintBtnClick() {
    auto report = forms::CreateForm<TrfCOLLECTION09LN>(App(), dm_, vars_, this);
    report->Preview();
}
