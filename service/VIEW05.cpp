/*
 * Browses loan notes one record at a time in read-only boxes and previews the matching report. A
 * static table pairs a suffix with the query text, the source of the borrower's names and the
 * report to print; the constructor picks its row once and takes the rest from it. Data runs from
 * quComments through dsComments to the boxes and the navigator. The query is defined in the
 * constructor but opened in FormCreate, after its parameter is bound.
 */
#include "service/VIEW05.h"

#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/LabelledRows.h"
#include "service/reports/COLLECTION09.h"
#include "service/reports/COLLECTION09LN.h"
#include "shared/LoanData.h"
#include "shared/RecordSheet.h"

#include <stdexcept>

namespace {

// Gives the report classes one common signature, so that the member table can store them as plain
// factories.
template <class Report>
std::unique_ptr<forms::Form> View05Report(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                          QWidget* owner) {
    return forms::CreateForm<Report>(app, dm, vars, owner);
}

// The joins select the borrower's names beside the note's columns.
QString View05Join(const char* condition) {
    // The condition is appended inside the where clause, so it has to begin with "and". Notes
    // whose loan is missing from loans drop out of the join.
    QString sql = QStringLiteral("select loans.loan, loans.firstname, loans.middleinitl, loans.lastname, "
                                 "comments.commentdate, comments.employeeid, comments.followupdate");
    // Numbers are padded to two digits: 1 gives comment01 and 12 gives comment12.
    for (int i = 1; i <= 12; ++i) sql += QStringLiteral(", comments.comment%1").arg(i, 2, 10, QLatin1Char('0'));
    return sql + QStringLiteral("\nfrom     loans, comments\nwhere  loans.loan  =  comments.loan\n") +
           QLatin1String(condition) + QStringLiteral("\norder by loans.loan, comments.commentdate DESC");
}

// Returns a reference into the static table, which is why the form can keep member_ as a
// reference. An unknown suffix throws instead of falling back to the query for all notes.
const TvfVIEW05::Member& View05Member(const QString& suffix) {
    for (const TvfVIEW05::Member& m : TvfVIEW05::Members())
        if (m.suffix == suffix) return m;
    throw std::logic_error("the notes browse family has no member " + suffix.toStdString());
}

} // namespace

const std::vector<TvfVIEW05::Member>& TvfVIEW05::Members() {
    static const std::vector<Member> members = {
        {QString(), QStringLiteral("select *\nfrom comments\norder by loan, commentdate DESC"), false,
         View05Report<TrfCOLLECTION09>},
        {QStringLiteral("LN"),
         QStringLiteral("select *\nfrom comments\nwhere loan  =  :loan\norder by  commentdate DESC"), false,
         View05Report<TrfCOLLECTION09LN>},
        {QStringLiteral("SSN"), View05Join("and      loans.socialsecurity  =  :socialsecurity"), true,
         View05Report<TrfCOLLECTION09SSN>},
        {QStringLiteral("BN"), View05Join("and     UPPER( loans.lastname )  =  UPPER(  :lastname  )"), true,
         View05Report<TrfCOLLECTION09BN>},
    };
    return members;
}

// Fields are added after the SQL is set and before anything opens the query. The calculated
// BORROWER needs the three name fields, whichever way they arrive.
TvfVIEW05::TvfVIEW05(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                     QWidget* parent)
    : TfmEditForm(app, parent, QStringLiteral("vfVIEW05") + suffix),
      quComments(dm.dbLOANS),
      dsComments(&quComments),
      member_(View05Member(suffix)),
      dm_(dm),
      vars_(vars) {
    SetAskBeforeDiscarding(false);  // a view: Esc leaves it at once
    SetCaption(QStringLiteral("Loan Notes/Comments"));
    resize(640, 560);
    using B = forms::NavigateBtn;
    DBNavigator1->SetDataSource(&dsComments);
    DBNavigator1->SetVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Refresh});

    quComments.SetSQL(member_.sql);
    // The joined queries already return columns with these names, so lookups are added just for
    // the members that read comments alone. The test on the first letter gives MIDDLEINITL a width
    // of 2 and the other two a width of 20.
    if (!member_.namesInQuery)
        for (const char* column : {"FIRSTNAME", "MIDDLEINITL", "LASTNAME"})
            quComments.AddLookupField(column, db::FieldType::String, column[0] == 'M' ? 2 : 20, "LOAN", &dm.taLOANS,
                                      "LOAN", column);
    quComments.AddCalculatedField("BORROWER", db::FieldType::String, 40);
    quComments.OnCalcFields = [this](db::DataSet& ds) { quCommentsCalcFields(ds); };

    paTop->SetExtent(470);
    forms::LabelledRows rows(paTop);
    auto bound = [&](const QString& field) {
        auto* box = new forms::DBEdit(paTop, "de" + field, &dsComments, field);
        box->SetReadOnly(true);
        return box;
    };
    deLOAN = bound("LOAN");
    deBORROWER = bound("BORROWER");
    rows.Add("laLOAN", "Loan", {deLOAN, deBORROWER}, {}, {10, 40});
    deCOMMENTDATE = bound("COMMENTDATE");
    rows.Add("laCOMMENTDATE", "Comment Date", {deCOMMENTDATE}, "(mm/dd/yyyy)", {10});
    deEMPLOYEEID = bound("EMPLOYEEID");
    rows.Add("laEMPLOYEEID", "Employee ID", {deEMPLOYEEID});
    deFOLLOWUPDATE = bound("FOLLOWUPDATE");
    rows.Add("laFOLLOWUPDATE", "Followup Date", {deFOLLOWUPDATE}, "(mm/dd/yyyy)", {10});
    // The array counts from 0 and the columns from 1, so index 0 shows COMMENT01 and index 11
    // shows COMMENT12. The first row alone carries the label, which makes the twelve boxes read as
    // one block.
    for (int i = 0; i < int(deCOMMENT.size()); ++i) {
        const QString column = QStringLiteral("COMMENT%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        deCOMMENT[i] = bound(column);
        rows.Add("la" + column, i == 0 ? QStringLiteral("Notes/Comments") : QString(), {deCOMMENT[i]}, {}, {70});
    }
    PrintBtn = new forms::Button(paTop, "PrintBtn", "Print Comments");
    rows.AddLine(PrintBtn, true);
    rows.Finish();
    PrintBtn->OnClick = [this] { PrintBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

// Members are destroyed right after this body, but child widgets not until the base class goes,
// hence the explicit deletes.
TvfVIEW05::~TvfVIEW05() {
    // The boxes over the form's own query go before the query and its source.
    delete paTop;
    paTop = nullptr;
    delete DBNavigator1;
    DBNavigator1 = nullptr;
}

// Closes first, so a second call binds the current selection and reads the rows anew.
void TvfVIEW05::FormCreate() {
    quComments.Close();
    sheet::BindSelection(quComments, vars_);
    quComments.Open();
}

// Cuts the joined name to the 40 characters BORROWER was defined with. With an empty middle
// initial, "Ann" and "Lee" become "Ann  Lee" with two blanks.
void TvfVIEW05::quCommentsCalcFields(db::DataSet& DataSet) {
    // Always the three parts, with both blanks: no test for an empty first name.
    const auto part = [&](const char* field) { return DataSet.FieldByName(QLatin1String(field)).AsString().trimmed(); };
    DataSet.FieldByName(QStringLiteral("BORROWER"))
        .SetAsString((part("FIRSTNAME") + QLatin1Char(' ') + part("MIDDLEINITL") + QLatin1Char(' ') + part("LASTNAME"))
                         .left(40));
}

// The report is a local object and is destroyed when Preview returns. The cast is unchecked, so a
// factory in the member table must produce a TfmReportForm.
void TvfVIEW05::PrintBtnClick() {
    auto report = member_.report(App(), dm_, vars_, this);
    static_cast<TfmReportForm&>(*report).Preview();
}
