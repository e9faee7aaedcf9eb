/*
 * Describes the paid off loan report as data and builds its form and its two range dialogs. The
 * rows come from payoff transactions joined to their loans, so the transaction decides what is
 * listed and the loan supplies name, rate and branch. One form class serves all eight orderings:
 * the suffix selects the variant in the shared base, and the constructor adds the same columns and
 * totals to each. A branch footer gets its own totals when the variant has one.
 */
#include "service/reports/PAYOFF03.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::variants;

const reports::ReportFamily& PaidOffLoans()
{
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("PAYOFF03");
        f.title = QStringLiteral("Paid Off Loan Summary Report");
        f.queryName = QStringLiteral("dbPAIDOFFQUERY");
        f.columns = {"DAILY.LOAN", "LOANS.FIRSTNAME", "LOANS.MIDDLEINITL", "LOANS.LASTNAME", "DAILY.EMPLOYEEID",
                     "DAILY.ENTRYDATE", "DAILY.TRANSACTIONDATE", "DAILY.TRANSACTIONNUMBER", "DAILY.TOTALAMOUNT$",
                     "LOANS.PAYOFFDATE", "LOANS.CURRENTINTERESTRATE"};
        // An inner join: a payoff row whose loan is not in LOANS does not appear.
        f.from = QStringLiteral("DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN");
        // The range tests the transaction date alone. A payoff dated 03/31 and entered on 04/01
        // belongs to a March run, and the PAYOFFDATE printed from LOANS plays no part in the
        // choice.
        f.where = QStringLiteral("DAILY.TRANSACTIONCODE = '99' AND DAILY.TRANSACTIONDATE >= :BEGINDATE "
                                 "AND DAILY.TRANSACTIONDATE <= :ENDDATE");
        // Both tables have a LOAN column, so the key columns are named with their table; a bare
        // LOAN would be ambiguous in the SQL.
        f.loanColumn = QStringLiteral("DAILY.LOAN");
        f.nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")};
        f.dateColumn = QStringLiteral("DAILY.TRANSACTIONDATE");
        // Grouping follows the branch stored on the loan.
        f.branchColumn = QStringLiteral("LOANS.BRANCHCODE");
        // Two payoffs of one loan print as two lines, in the order they were posted.
        f.rowOrder = {QStringLiteral("DAILY.TRANSACTIONNUMBER")};
        f.branchHeading = QStringLiteral("For Branch ");
        // Four orders, then the same four by branch. They answer to the suffixes DLN, DBN, LN and
        // BN, with BB in front for the branch forms, so a new member in the header needs its
        // variant here.
        f.variants = {ByDateByLoanNumber(),           ByDateByBorrowerName(),           ByLoanNumber(),
                      ByBorrowerName(),               ByBranch(ByDateByLoanNumber()),   ByBranch(ByDateByBorrowerName()),
                      ByBranch(ByLoanNumber()),       ByBranch(ByBorrowerName())};
        return f;
    }();
    return family;
}

// Both figures work on payoff rows, not on loans: a loan with two payoffs in the range adds both
// amounts and counts its rate twice in the average.
std::vector<reports::Total> Payoff03Totals(const char* money)
{
    return {{"SUM(TOTALAMOUNT$)", "TOTALAMOUNT$", money},
            {"AVERAGE(CURRENTINTERESTRATE)", "CURRENTINTERESTRATE", reports::masks::kRate}};
}

} // namespace

TrfPAYOFF03::TrfPAYOFF03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(PaidOffLoans(), suffix, app, dm.dbLOANS, parent), dbPAIDOFFQUERY(MainQuery())
{
    using namespace reports::masks;
    names::AddNameAndAddressFields(dbPAIDOFFQUERY, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 40});
    using A = report::Alignment;
    // TRANSACTIONDATE and TRANSACTIONNUMBER are selected without being printed; they serve the
    // date key and the row order.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"Customer", "Name"}, 80, 190},
        {"EMPLOYEEID", {"Employee", "ID"}, 275, 65},
        {"ENTRYDATE", {"Data Entry", "Date"}, 345, 70, "mm/dd/yyyy"},
        {"PAYOFFDATE", {"Payoff", "Date"}, 420, 70, "mm/dd/yyyy"},
        {"TOTALAMOUNT$", {"Payoff", "Amount"}, 495, 110, kMoney, A::Right},
        {"CURRENTINTERESTRATE", {"Interest", "Rate"}, 615, 65, kRate, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80, Payoff03Totals(kTotal));
    if (report::Band* branch = qbGroupFooter())
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch "), 80,
                  Payoff03Totals(kSubtotal));
    reports::FitColumns(qrAnyReport);
}

// PaidOffReportOptions supplies the sort choices, which the other range dialogs leave empty.
TfmPAYOFF03DIALOG::TfmPAYOFF03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmPayoffRangeDialogOf({QStringLiteral("fmPAYOFF03DIALOG"), QStringLiteral("Paid Off Loan Summary Report"),
                         {QStringLiteral("Pay Off"), QStringLiteral("Date Range")}, PaidOffReportOptions(), {}},
                        app, dm, vars, parent)
{
}

// This family has no member named plain "BB", so the chosen order has to complete the suffix, for
// example to BBDLN.
TfmPAYOFF03DIALOGBB::TfmPAYOFF03DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                         QWidget* parent)
    : TfmPAYOFF03DIALOG({QStringLiteral("fmPAYOFF03DIALOGBB"),
                         QStringLiteral("Paid Off Loan Summary Report By Branch"),
                         {QStringLiteral("Pay Off"), QStringLiteral("Date Range")}, PaidOffReportOptions(),
                         QStringLiteral("BB")},
                        app, dm, vars, parent)
{
}
