/*
 * Prints the DAILY rows of chosen transaction codes within a date range, with totals, for more
 * than one report. JournalFamily turns a name, a title and a code list into the query's
 * description, and TrfCollectionJournal builds the page from it, with one flag choosing between
 * the two column layouts. A concrete report only supplies the family and the flag. All the work is
 * done in the constructor, which ends with the query open, so the range variables must be set
 * beforehand.
 */
#include "service/reports/COLLECTION11.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/CollectionData.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

// Built once and kept for the life of the program, so the reference handed to the base class stays
// valid.
const reports::ReportFamily& PaymentsReceivedFamily()
{
    static const reports::ReportFamily f =
        collection::JournalFamily("COLLECTION11", "Payments Received Report", "'01', '02', '05', '13', '20'");
    return f;
}

} // namespace

// The codes go into the IN list as they are, so they must arrive as quoted SQL literals separated
// by commas: "'01', '02'" becomes IN ('01', '02').
reports::ReportFamily collection::JournalFamily(const char* name, const char* title, const char* codes)
{
    // Both ends of the range count: 01/01 to 01/31 includes rows dated on either day. The loan
    // number is taken from DAILY and not from LOANS, where it would be null for a row without a
    // loan.
    return {
        .name = QLatin1String(name),
        .title = QLatin1String(title),
        .queryName = QStringLiteral("quJournal"),
        .columns = {"DAILY.LOAN", "DAILY.TRANSACTIONDATE", "DAILY.TRANSACTIONCODE", "DAILY.TRANSACTIONNUMBER",
                    "DAILY.EMPLOYEEID", "DAILY.TOTALAMOUNT$", "DAILY.PRINCIPAL$", "DAILY.INTEREST$",
                    "DAILY.LATECHARGE$", "DAILY.ENTRYDATE", "DAILY.REFERENCE",
                    // The loan's last name read with the row: one statement, not a look-up per row.
                    "LOANS.LASTNAME AS BORROWER"},
        // A row whose loan is gone still prints (without a branch).
        .from = QStringLiteral("DAILY LEFT JOIN LOANS ON LOANS.LOAN = DAILY.LOAN"),
        .where = QStringLiteral("DAILY.TRANSACTIONCODE IN (%1) AND DAILY.TRANSACTIONDATE >= :BEGINDATE AND "
                                "DAILY.TRANSACTIONDATE <= :ENDDATE")
                     .arg(QLatin1String(codes)),
        .loanColumn = QStringLiteral("DAILY.LOAN"),
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .dateColumn = QStringLiteral("DAILY.TRANSACTIONDATE"),
        .transactionCodeColumn = QStringLiteral("DAILY.TRANSACTIONCODE"),
        .rowOrder = {"DAILY.TRANSACTIONNUMBER"},
        .branchHeading = QStringLiteral("For Branch "),
        .variants = {Plain({Key::Date, Key::Loan, Key::TransactionCode}),
                     ByBranch(Plain({Key::Date, Key::Loan, Key::TransactionCode}))},
    };
}

TrfCollectionJournal::TrfCollectionJournal(const reports::ReportFamily& family, bool returnedChecks,
                                           const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                           const ReportVariables& vars, QWidget* parent)
    : TrfFamilyReport(family, suffix, app, dm.dbLOANS, parent), quJournal(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The amounts whose names begin with P are not in the query's column list; they are added
    // here, and the columns and sums below refer to them by name. The flag is turned round because
    // the NSF charge is wanted only in the payments layout.
    collection::AddPaymentFields(quJournal, !returnedChecks);
    using A = report::Alignment;
    // The flag changes two columns: the second heading line of the late charge, and the last
    // column, which starts at 685 either way and holds a text reference or a right-aligned amount.
    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 70},
        {"BORROWER", {"", "Borrower"}, 72, 130},
        {"TRANSACTIONDATE", {"Transaction", "Date"}, 204, 65, "mm/dd/yyyy"},
        {"TRANSACTIONNUMBER", {}, 271, 20, {}, A::Right},
        {"EMPLOYEEID", {"Employee", "ID"}, 295, 65},
        {"PTOTALAMOUNT", {"Total", "Amount"}, 362, 80, kSubtotal, A::Right},
        {"PPRINCIPAL", {"Principal", "Amount"}, 444, 80, kSubtotal, A::Right},
        {"PINTEREST", {"Interest", "Amount"}, 526, 80, kSubtotal, A::Right},
        {"PLATECHARGE", {"Late", returnedChecks ? "Amount" : "Charge"}, 608, 75, kSubtotal,
         A::Right},
        returnedChecks ? reports::Column{"REFERENCE", {"", "Reference"}, 685, 83}
                       : reports::Column{"PNSFCHARGE", {"NSF", "Charge"}, 685, 80, kSubtotal, A::Right},
    });
    std::vector<reports::Total> sums = {{"SUM(PTOTALAMOUNT)", "PTOTALAMOUNT", kTotal},
                                        {"SUM(PPRINCIPAL)", "PPRINCIPAL", kTotal},
                                        {"SUM(PINTEREST)", "PINTEREST", kTotal},
                                        {"SUM(PLATECHARGE)", "PLATECHARGE", kTotal}};
    // The NSF sum is added only when its column is printed, so that no total stands without a
    // column above it.
    if (!returnedChecks) sums.push_back({"SUM(PNSFCHARGE)", "PNSFCHARGE", kTotal});
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 72, sums);
    // The same list of sums serves the branch totals and the report totals, which keeps the two
    // sets of columns alike.
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 72, sums);
    collection::AddFromToHeader(*this, vars.RangeBeginDate, vars.RangeEndDate);
    // These are the same two variables the from/to heading was given, so the heading states the
    // range that is selected.
    OpenQuery([&](db::Query& q) {
        q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
        q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
    });
    reports::FitColumns(qrAnyReport);
}

TrfCollectionJournal::~TrfCollectionJournal() { CloseQuery(); }

// Passing false chooses the layout with the NSF charge; the suffix goes through unchanged and
// picks the plain or the by-branch variant.
TrfCOLLECTION11::TrfCOLLECTION11(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const ReportVariables& vars, QWidget* parent)
    : TrfCollectionJournal(PaymentsReceivedFamily(), false, suffix, app, dm, vars, parent)
{
}
