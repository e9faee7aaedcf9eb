/*
 * Reports the journal rows of one transaction code between two dates, for all branches together or
 * by branch, with a dialog in front. The suffix chooses a family description that holds the SQL
 * pieces; the form then adds a lookup, columns and totals to the query it takes from its base
 * class. An accepted dialog creates the form for its own suffix and hands over the dates and the
 * code. The form's constructor sets no parameters, so they have to come through PreviewOver before
 * the rows can be read.
 */
#include "service/reports/OPERATIONS17.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Edit.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

// Both descriptions are built on the first call and live until the program ends, so the returned
// reference stays valid for the form that receives it. An empty suffix picks the single-table
// version, and a suffix with text in it picks the by-branch one.
const reports::ReportFamily& Operations17PostedOf(const QString& suffix)
{
    static const reports::ReportFamily all{
        .name = QStringLiteral("OPERATIONS17"),
        .title = QStringLiteral("Posted Transactions Report"),
        .queryName = QStringLiteral("dbWAIVERSQUERY"),
        .columns = {"*"},
        .from = QStringLiteral("DAILY"),
        .where = QStringLiteral("TRANSACTIONCODE = :TRANSACTIONCODE AND TRANSACTIONDATE >= :BEGINDATE AND "
                                "TRANSACTIONDATE <= :ENDDATE"),
        .dateColumn = QStringLiteral("TRANSACTIONDATE"),
        .rowOrder = {QStringLiteral("TRANSACTIONNUMBER"), QStringLiteral("LOAN")},
        .variants = {Plain({Key::Date})},
    };
    // LOANS supplies the branch. Both tables have a LOAN column, so the names must be qualified
    // here. The join is an inner one: a journal row whose loan has no LOANS row is left out of
    // this version, though the other one lists it.
    static const reports::ReportFamily byBranch{
        .name = QStringLiteral("OPERATIONS17"),
        .title = QStringLiteral("Posted Transactions Report"),
        .queryName = QStringLiteral("dbWAIVERSQUERY"),
        .columns = {"LOANS.BRANCHCODE", "DAILY.LOAN", "DAILY.TRANSACTIONDATE", "DAILY.TRANSACTIONCODE",
                    "DAILY.TRANSACTIONNUMBER", "DAILY.ENTRYDATE", "DAILY.EMPLOYEEID", "DAILY.TOTALAMOUNT$",
                    "DAILY.PRINCIPAL$", "DAILY.INTEREST$", "DAILY.LATECHARGE$"},
        .from = QStringLiteral("DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN"),
        .where = QStringLiteral("DAILY.TRANSACTIONCODE = :TRANSACTIONCODE AND DAILY.TRANSACTIONDATE >= :BEGINDATE "
                                "AND DAILY.TRANSACTIONDATE <= :ENDDATE"),
        .loanColumn = QStringLiteral("DAILY.LOAN"),
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .dateColumn = QStringLiteral("DAILY.TRANSACTIONDATE"),
        .rowOrder = {QStringLiteral("DAILY.TRANSACTIONNUMBER"), QStringLiteral("DAILY.LOAN")},
        .variants = {ByBranch(Plain({Key::Date}))},
    };
    return suffix.isEmpty() ? all : byBranch;
}


} // namespace

TrfOPERATIONS17::TrfOPERATIONS17(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations17PostedOf(suffix), suffix, app, dm.dbLOANS, parent), dbWAIVERSQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The WHERE clause admits a single code, so the rows of one report share the same description.
    dbWAIVERSQUERY.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                                  QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS,
                                  QStringLiteral("TRANSACTIONCODE"), QStringLiteral("TRANSACTIONDESCRIPTION"));
    dm.taTRANSACTIONS.Open();
    using A = report::Alignment;
    const QStringList dateHeading = Variant().ByBranch() ? QStringList{"", "Date"} : QStringList{"Transaction", "Date"};
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 70},
        {"TRANSACTIONDATE", dateHeading, 75, 65, "mm/dd/yyyy"},
        {"TRANSACTIONCODE", {"Transaction", "Code"}, 145, 60},
        {"TRANSACTIONDESCRIPTION", {"Transaction", "Description"}, 210, 150},
        {"EMPLOYEEID", {"Employee", "ID"}, 365, 60},
        {"TOTALAMOUNT$", {"Total", "Amount"}, 430, 85, kMoney, A::Right},
        {"PRINCIPAL$", {"Principal", "Amount"}, 520, 85, kMoney, A::Right},
        {"INTEREST$", {"Interest", "Amount"}, 610, 85, kMoney, A::Right},
        {"LATECHARGE$", {"Late Charge", "Amount"}, 700, 85, kMoney, A::Right},
    });
    // Both total labels start at 210, the left edge of the description column, which leaves the
    // amount columns from 430 on free for the sums.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 210, reports::JournalAmountSums(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 210,
                    reports::JournalAmountSums(kSubtotal));
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS17DIALOG::TfmOPERATIONS17DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS17DIALOG(QStringLiteral("Posted Transactions Report"), {}, app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS17DIALOG"))
{
}

// With the order check off, a begin date after the end date is not refused. From March 31 to March
// 1 no row can meet both date conditions, so the report comes out empty.
TfmOPERATIONS17DIALOG::TfmOPERATIONS17DIALOG(const QString& caption, const QString& branchSuffix,
                                             forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmOperationsRangeDialog(
          app, dm, vars,
          {.caption = caption,
           .codeLines = {{.caption = QStringLiteral("Transaction Code:"),
                          .boxName = QStringLiteral("deTransactionCode"),
                          .listName = QStringLiteral("dcTransactionDescription"),
                          .codeTable = &dm.taTRANSACTIONS,
                          .codeField = QStringLiteral("TRANSACTIONCODE"),
                          .descriptionField = QStringLiteral("TRANSACTIONDESCRIPTION")}},
           .headings = {QStringLiteral("Date Range:")}},
          {.beginMessage = QStringLiteral("Invalid BeginDate"), .endFirst = true, .checkOrder = false}, branchSuffix,
          parent, name)
{
    // The layout above defines exactly one code line, so front() is that line; calling it on an
    // empty list would be undefined.
    deTransactionCode = CodeLines.front().box;
    dcTransactionDescription = CodeLines.front().list;
    // The suffix is known only at run time, so the form takes it as an argument. The code is read
    // from the box when PreviewOver runs the callback, after both dates are set.
    OnAccepted = [this] {
        auto report = forms::CreateForm<TrfOPERATIONS17>(MemberSuffix(), App(), dm_, parentWidget());
        PreviewOver(*report, reports::ShortRangeCriteria(BeginDate(), EndDate()), [this](db::Query& q) {
            q.ParamByName(QStringLiteral("TRANSACTIONCODE")).SetAsString(deTransactionCode->Text());
        });
    };
}
