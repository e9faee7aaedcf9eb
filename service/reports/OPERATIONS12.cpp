/*
 * Prints the daily transactions of one date, grouped by transaction code or by employee and code,
 * for all branches or per branch. The dialogs turn their choices into a suffix through Member(),
 * and that suffix selects the family, its variant and so the groups the report constructor finds.
 * OKBtnClick in the common dialog reads the date, creates the report and fills in the query
 * parameters, leaving suffix, criteria text and extra parameters to the derived dialogs. Suffixes,
 * selections and parameters have to be changed together.
 */
#include "service/reports/OPERATIONS12.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/text/Dates.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;
using reports::ReportVariant;

const QString kOperations12ByEntry = QStringLiteral("DAILY.ENTRYDATE = :ENTRYDATE");
// The parameter keeps the name ENTRYDATE though it is compared with the transaction date, so the
// dialog can set one parameter whichever selection is in use.
const QString kOperations12ByTransaction = QStringLiteral("DAILY.TRANSACTIONDATE = :ENTRYDATE");
// The one selection with a second parameter, EMPLOYEEID, which the employee dialog sets for the
// members that use it.
const QString kOperations12OwnRows =
    QStringLiteral("DAILY.ENTRYDATE = :ENTRYDATE AND DAILY.EMPLOYEEID = :EMPLOYEEID");
const QString kOperations12EmployeeTitle = QStringLiteral("Daily Transactions By Employee");

ReportVariant Operations12NoGrandTotal(ReportVariant v)
{
    v.grandTotal = false;
    return v;
}

// The batch members group by code; the by-employee members by employee,
// then code, under their own title and without a grand total.
ReportVariant Operations12Batch(const QString& suffix, const QString& selection)
{
    return Selected(suffix, selection, Grouped(Key::TransactionCode, Plain({Key::Loan})));
}
// The branch grouping, where there is one, is already inside the variant passed in, so title,
// employee grouping and the missing grand total are applied alike to both kinds.
ReportVariant Operations12Employee(ReportVariant inner)
{
    return Operations12NoGrandTotal(PlainTitle(Titled(kOperations12EmployeeTitle, ByEmployee(std::move(inner)))));
}

// The parts common to both families, returned by value so that each can change its own copy. Only
// DAILY's columns are selected; borrower and employee names come from lookups, so the join by
// branch adds no second LASTNAME or LOAN.
reports::ReportFamily Operations12Journal()
{
    reports::ReportFamily f;
    f.name = QStringLiteral("OPERATIONS12");
    f.title = QStringLiteral("Daily Transactions Batch Report");
    f.queryName = QStringLiteral("quDAILYBATCHQUERY");
    f.columns = {QStringLiteral("DAILY.*")};
    f.from = QStringLiteral("DAILY");
    f.loanColumn = QStringLiteral("DAILY.LOAN");
    f.employeeColumn = QStringLiteral("DAILY.EMPLOYEEID");
    f.transactionCodeColumn = QStringLiteral("DAILY.TRANSACTIONCODE");
    f.rowOrder = {QStringLiteral("DAILY.TRANSACTIONNUMBER"), QStringLiteral("DAILY.TRANSACTIONDATE")};
    f.branchHeading = QStringLiteral("For Branch ");
    return f;
}

// All branches read DAILY alone (a row whose loan is missing still prints);
// by branch the rows are joined to their loans.
const reports::ReportFamily& Operations12Of(const QString& suffix)
{
    static const reports::ReportFamily all = [] {
        reports::ReportFamily f = Operations12Journal();
        // Suffixes in order: none and LEVEL1 for the batch report by entry or transaction date,
        // then E and ELEVEL1 for the employee report with all rows or one employee's. They have to
        // match what the dialogs' Member() methods build.
        f.variants = {Operations12Batch({}, kOperations12ByEntry),
                      Operations12Batch(QStringLiteral("LEVEL1"), kOperations12ByTransaction),
                      Operations12Employee(Selected({}, kOperations12ByEntry, Plain({Key::Loan}))),
                      Operations12Employee(Selected(QStringLiteral("LEVEL1"), kOperations12OwnRows, Plain({Key::Loan})))};
        return f;
    }();
    static const reports::ReportFamily byBranch = [] {
        reports::ReportFamily f = Operations12Journal();
        f.from = QStringLiteral("DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN");
        f.branchColumn = QStringLiteral("LOANS.BRANCHCODE");
        // The same four in the same order with a branch level, asked for as BB, BBLEVEL1, EBB and
        // EBBLEVEL1.
        f.variants = {ByBranch(Operations12Batch({}, kOperations12ByEntry)),
                      ByBranch(Operations12Batch(QStringLiteral("LEVEL1"), kOperations12ByTransaction)),
                      Operations12Employee(ByBranch(Selected({}, kOperations12ByEntry, Plain({Key::Loan})))),
                      Operations12Employee(
                          ByBranch(Selected(QStringLiteral("LEVEL1"), kOperations12OwnRows, Plain({Key::Loan}))))};
        return f;
    }();
    // Searched for anywhere in the suffix because the employee members put an E before it and
    // LEVEL1 may follow, as in EBBLEVEL1.
    return suffix.contains(QLatin1String("BB")) ? byBranch : all;
}


// LEFT and WIDTH are in design pixels and converted here, but TOP must be converted already:
// callers pass a scaled offset or the height of a band.
report::Item Operations12Field(const QString& name, const QString& field, double left, double top, double width = 0)
{
    return report::Item::DataText(name, field, {DesignPixels(left), top, DesignPixels(width), DesignPixels(16)});
}

} // namespace

TrfOPERATIONS12::TrfOPERATIONS12(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations12Of(suffix), suffix, app, dm.dbLOANS, parent), quDAILYBATCHQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    auto& q = quDAILYBATCHQUERY;
    q.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                     QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS, QStringLiteral("TRANSACTIONCODE"),
                     QStringLiteral("TRANSACTIONDESCRIPTION"));
    // The names come through a lookup on the loan number and not from the query, so a row of DAILY
    // without a loan keeps its place and merely has no name.
    q.AddLookupField(QStringLiteral("LASTNAME"), db::FieldType::String, 15, QStringLiteral("LOAN"), &dm.taLOANS,
                     QStringLiteral("LOAN"), QStringLiteral("LASTNAME"));
    q.AddLookupField(QStringLiteral("FIRSTNAME"), db::FieldType::String, 15, QStringLiteral("LOAN"), &dm.taLOANS,
                     QStringLiteral("LOAN"), QStringLiteral("FIRSTNAME"));
    q.AddCalculatedField(QStringLiteral("BORROWER"), db::FieldType::String, 37);
    // Decided by the groups of the chosen variant, not by the suffix text. The employee fields are
    // added only for these members.
    const bool byEmployee = GroupOf(Key::Employee) != nullptr;
    if (byEmployee) {
        q.AddLookupField(QStringLiteral("EMPLOYEELASTNAME"), db::FieldType::String, 25, QStringLiteral("EMPLOYEEID"),
                         &dm.taEMPLOYEES, QStringLiteral("EMPLOYEEID"), QStringLiteral("LASTNAME"));
        q.AddLookupField(QStringLiteral("EMPLOYEEFIRSTNAME"), db::FieldType::String, 15,
                         QStringLiteral("EMPLOYEEID"), &dm.taEMPLOYEES, QStringLiteral("EMPLOYEEID"),
                         QStringLiteral("FIRSTNAME"));
        q.AddCalculatedField(QStringLiteral("EMPLOYEENAME"), db::FieldType::String, 46);
    }
    // The flag is captured by value because the handler runs long after the constructor has
    // returned. It keeps the handler from asking for employee fields that the batch members do not
    // have.
    q.OnCalcFields = [byEmployee](db::DataSet& ds) {
        const QString last = ds.FieldByName(QStringLiteral("LASTNAME")).AsString().trimmed();
        const QString first = ds.FieldByName(QStringLiteral("FIRSTNAME")).AsString().trimmed();
        // A row whose loan is missing has no borrower to name.
        ds.FieldByName(QStringLiteral("BORROWER"))
            .SetAsString(last.isEmpty() && first.isEmpty() ? QString() : (last + QStringLiteral(", ") + first).left(37));
        // With the declared sizes a full name needs at most 15 + 1 + 25 = 41 characters, so it
        // fits the 46 of the field.
        if (byEmployee)
            ds.FieldByName(QStringLiteral("EMPLOYEENAME"))
                .SetAsString((ds.FieldByName(QStringLiteral("EMPLOYEEFIRSTNAME")).AsString().trimmed() +
                              QLatin1Char(' ') +
                              ds.FieldByName(QStringLiteral("EMPLOYEELASTNAME")).AsString().trimmed())
                                 .left(46));
    };
    // The transaction descriptions in the group headers are looked up in this table.
    dm.taTRANSACTIONS.Open();

    using A = report::Alignment;
    // Left edge and width in design pixels: the borrower runs from 75 to 245 and the date starts
    // at 250. The positions of the subtotal texts further down are chosen against these columns.
    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 70},
        {"BORROWER", {"", "Borrower"}, 75, 170},
        {"TRANSACTIONDATE", {"Transaction", "Date"}, 250, 65, "mm/dd/yyyy"},
        {"TRANSACTIONNUMBER", {}, 320, 25, {}, A::Right},
        {"EMPLOYEEID", {"Employee", "ID"}, 350, 60},
        {"TOTALAMOUNT$", {"Total", "Amount"}, 415, 80, kSubtotal, A::Right},
        {"PRINCIPAL$", {"Principal", "Amount"}, 500, 80, kSubtotal, A::Right},
        {"INTEREST$", {"Interest", "Amount"}, 585, 70, kSubtotal, A::Right},
        {"LATECHARGE$", {"Late ", "Amount"}, 660, 65, kSubtotal, A::Right},
        {"REFERENCE", {"", "Reference"}, 730, 70},
    });
    const bool employeeInBranch = byEmployee && Variant().ByBranch();
    const double top = DesignPixels(4);

    // Used below without a null test, so a variant added to either family has to group by
    // transaction code.
    report::Group* code = GroupOf(Key::TransactionCode);
    // Left out for employees within a branch: there the employee's header introduces the rows, and
    // the code is named only in its subtotal.
    if (!employeeInBranch) {
        code->header.height = DesignPixels(24);
        code->header.Add(report::Item::Label(QStringLiteral("qlTransactionCode"), QStringLiteral("Transaction Code:"),
                                             {0, top, 0, DesignPixels(16)}))
            .Bold();
        // The code takes 120 to 150, so the description follows at 155 on the same line.
        code->header.Add(Operations12Field(QStringLiteral("qtTransactionCode"), QStringLiteral("TRANSACTIONCODE"), 120,
                                           top, 30)).Bold();
        code->header.Add(Operations12Field(QStringLiteral("qtTransactionDescription"),
                                           QStringLiteral("TRANSACTIONDESCRIPTION"), 155, top)).Bold();
    }
    AddTotals(code->footer, QStringLiteral("CodeTotal"),
              employeeInBranch ? QStringLiteral("Subtotal For Transaction Code:")
                               : QStringLiteral("Subtotal For Transaction Code"),
              0, reports::JournalAmountSums(kSubtotal));
    // Placed at 200 to clear the subtotal's label, and 30 wide so that it ends well before the
    // amounts at 415.
    code->footer.Add(Operations12Field(QStringLiteral("qtCodeTotalCode"), QStringLiteral("TRANSACTIONCODE"), 200, top, 30));

    if (report::Group* employee = GroupOf(Key::Employee)) {
        // Within a branch the employee is a header line in the running page. Without branches each
        // employee gets pages of their own and is named at the top of them.
        if (employeeInBranch) {
            employee->header.height = DesignPixels(24);
            employee->header.Add(report::Item::Label(QStringLiteral("qlEmployee"), QStringLiteral("Employee:"),
                                                     {0, top, 0, DesignPixels(16)}))
                .Bold();
            employee->header.Add(Operations12Field(QStringLiteral("qtEmployeeID"), QStringLiteral("EMPLOYEEID"), 70,
                                                   top, 80)).Bold();
            employee->header.Add(Operations12Field(QStringLiteral("qtEmployeeName"), QStringLiteral("EMPLOYEENAME"),
                                                   155, top)).Bold();
            AddTotals(employee->footer, QStringLiteral("EmployeeTotal"), QStringLiteral("Subtotal For Employee:"), 0,
                      reports::JournalAmountSums(kSubtotal));
            employee->footer.Add(Operations12Field(QStringLiteral("qtEmployeeTotalID"), QStringLiteral("EMPLOYEEID"),
                                                   200, top, 80));
        } else {
            // A page per employee, the employee named in the page header.
            employee->newPage = true;
            // The old height is the top of the new line. It has to be read before the band grows
            // by 22, which makes room for the texts of 16 and 19 set there.
            const double line = qbPageHeader.height;
            qbPageHeader.height += DesignPixels(22);
            qbPageHeader.Add(report::Item::Label(QStringLiteral("qlForEmployee"), QStringLiteral("For "),
                                                 {DesignPixels(200), line, 0, DesignPixels(19)}))
                .Bold();
            // The ID takes 230 to 310, leaving the name to start at 315.
            qbPageHeader.Add(Operations12Field(QStringLiteral("qtEmployeeID"), QStringLiteral("EMPLOYEEID"), 230, line,
                                               80)).Bold();
            qbPageHeader.Add(Operations12Field(QStringLiteral("qtEmployeeName"), QStringLiteral("EMPLOYEENAME"), 315,
                                               line)).Bold();
            AddTotals(employee->footer, QStringLiteral("EmployeeTotal"), QStringLiteral("Totals For Employee"), 0,
                      reports::JournalAmountSums(kSubtotal));
            employee->footer.Add(Operations12Field(QStringLiteral("qtEmployeeTotalID"), QStringLiteral("EMPLOYEEID"),
                                                   130, top, 80));
            // Ends at 405 (215 plus 190), just before the total amount column at 415, so a long
            // name does not run into the sum.
            employee->footer.Add(Operations12Field(QStringLiteral("qtEmployeeTotalName"),
                                                   QStringLiteral("EMPLOYEENAME"), 215, top, 190));
        }
    }
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 0, reports::JournalAmountSums(kSubtotal));
    AddTotals(qbSummary, QStringLiteral("TotalAmount"), QStringLiteral("Total Amount"), 0, reports::JournalAmountSums(kTotal));
    // Comes after the last totals so that the fitting works on the finished bands.
    reports::FitColumns(qrAnyReport);
}

// Holds what the batch and employee dialogs share: one date box and the OK handler. The panel is
// not fitted here because a derived dialog may still add controls; each derived constructor calls
// FitPanel when it is done.
TfmOperations12Dialog::TfmOperations12Dialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             const QString& caption, const QString& dateCaption, QWidget* parent,
                                             const QString& name)
    : TfmReportDialog(app, vars, caption, parent, name), dm_(dm)
{
    deEntryDate = AddDateBox(QStringLiteral("deEntryDate"), dateCaption);
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

// The common path from date to preview. The derived dialogs shape it through Member() for the
// suffix, SetMoreParameters() for parameters beyond the date and Criteria() for the text printed
// with the report.
void TfmOperations12Dialog::OKBtnClick()
{
    vars_.RetryEntry = 0;
    // Text that is no date raises EInvalidDate with this message, so nothing below runs and no
    // report form is created.
    const QDate date = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Data Entry Date"),
                                                    [&] { return text::StrToDate(deEntryDate->Text()); });
    auto report = forms::CreateForm<TrfOPERATIONS12>(Member(), App(), dm_, parentWidget());
    // The lambda captures the local date by reference, so PreviewWith has to call it before this
    // method returns and must not store it for later.
    report->PreviewWith(
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("ENTRYDATE")).SetAsDateTime(date);
            // Lets the employee dialog add EMPLOYEEID for a selection that needs it.
            SetMoreParameters(q);
        },
        Criteria(date));
}

TfmOPERATIONS12DIALOG::TfmOPERATIONS12DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS12DIALOG(QStringLiteral("Daily Transactions Batch Report"), {},
                            QStringLiteral("on transaction date    "), app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS12DIALOG"))
{
}

// The wording for the transaction date is passed in so that a by-branch dialog can bring its own
// text along with its suffix.
TfmOPERATIONS12DIALOG::TfmOPERATIONS12DIALOG(const QString& caption, const QString& branchSuffix,
                                             const QString& transactionText, forms::Application& app,
                                             TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                                             const QString& name)
    : TfmOperations12Dialog(app, dm, vars, caption, QStringLiteral("Report Date:"), parent, name),
      branchSuffix_(branchSuffix),
      transactionText_(transactionText)
{
    // The order of the two captions matters: Member() and Criteria() both take index 1 to mean the
    // transaction date.
    rgReportDateOptions = AddRadioGroup(QStringLiteral("rgReportDateOptions"), QStringLiteral("Report Date Options"),
                                        {QStringLiteral("Data Entry Date"), QStringLiteral("Transaction Date")});
    FitPanel();
}

QString TfmOPERATIONS12DIALOG::Member() const
{
    // For this dialog LEVEL1 means selection by transaction date. With the suffix BB and the
    // second option chosen the result is BBLEVEL1; any index other than 1 falls back to the entry
    // date.
    return branchSuffix_ + (rgReportDateOptions->ItemIndex() == 1 ? QStringLiteral("LEVEL1") : QString());
}

QString TfmOPERATIONS12DIALOG::Criteria(const QDate& date) const
{
    // Tests the same option as Member(), so the printed text names the date the rows were really
    // selected by.
    return (rgReportDateOptions->ItemIndex() == 1 ? transactionText_ : QStringLiteral("on data entry date ")) +
           text::DateToStr(date);
}

TfmOPERATIONS12EDIALOG::TfmOPERATIONS12EDIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                               QWidget* parent)
    : TfmOPERATIONS12EDIALOG(QStringLiteral("Daily Transactions By Employee"), {}, app, dm, vars, parent,
                             QStringLiteral("fmOPERATIONS12EDIALOG"))
{
}

// Offers no date options: the employee members select by entry date alone, and whether one
// employee's or all rows are shown depends on the current security code.
TfmOPERATIONS12EDIALOG::TfmOPERATIONS12EDIALOG(const QString& caption, const QString& branchSuffix,
                                               forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                               QWidget* parent, const QString& name)
    : TfmOperations12Dialog(app, dm, vars, caption, QStringLiteral("Data Entry Date:"), parent, name),
      branchSuffix_(branchSuffix)
{
    FitPanel();
}

// Asked by both Member() and SetMoreParameters(), so the selection that contains EMPLOYEEID and
// the setting of that parameter go together.
bool TfmOPERATIONS12EDIALOG::LevelOne() const
{
    return vars_.CurrentSecurityCode == "1";
}

QString TfmOPERATIONS12EDIALOG::Member() const
{
    // Here LEVEL1 means the current employee's rows only, unlike in the batch dialog. Security
    // code 1 gives ELEVEL1, or EBBLEVEL1 by branch; other codes give E or EBB and so the rows of
    // all employees.
    return QStringLiteral("E") + branchSuffix_ + (LevelOne() ? QStringLiteral("LEVEL1") : QString());
}

QString TfmOPERATIONS12EDIALOG::Criteria(const QDate& date) const
{
    return QStringLiteral("For    ") + text::DateToStr(date);
}

void TfmOPERATIONS12EDIALOG::SetMoreParameters(db::Query& query) const
{
    // Set only at level one, because the other employee selections have no EMPLOYEEID parameter.
    // The value is the current employee from the shared variables, not something typed into the
    // dialog.
    if (LevelOne()) query.ParamByName(QStringLiteral("EMPLOYEEID")).SetAsString(vars_.CurrentEmployeeID);
}
