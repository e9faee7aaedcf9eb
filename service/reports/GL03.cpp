/*
 * Builds the month-end trial balance from a report family chosen by suffix. TrialBalanceOf
 * supplies the query, the base class turns it into MainQuery, and the constructor then adds the
 * name field, the printed columns and the totals. The month stays an open parameter of the query
 * until the dialog fills it. Fields, columns and totals refer to each other by field name, so a
 * name changed in the query has to change in all of them.
 */
#include "service/reports/GL03.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/LoanCustomerName.h"
#include "service/reports/ReportMasks.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;

using namespace reports::variants;

// Both families are built on the first call, whichever suffix it brings, and live until the
// program ends, so the returned reference stays valid. An empty suffix picks all branches, and a
// suffix with any text picks by branch.
const reports::ReportFamily& TrialBalanceOf(const QString& suffix)
{
    auto base = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("GL03");
        f.title = QStringLiteral("G/L Month End Trial Balance");
        f.queryName = QStringLiteral("quLoanTrialBalance");
        return f;
    };
    // All branches: every month row, with the name of its loan where the
    // loans table still holds it.
    static const reports::ReportFamily all = [&] {
        reports::ReportFamily f = base();
        f.columns = {"MONTHLY.LOAN", "MONTHLY.MONTHNUMBER", "MONTHLY.BEGINPRINCIPALBAL$",
                     "MONTHLY.BEGININTERESTACCR$", "MONTHLY.ENDPRINCIPALBAL$", "MONTHLY.ENDINTERESTACCR$",
                     "MONTHLY.DAYSLATE", "MONTHLY.MONTHRATE", "MONTHLY.DUEDATE", "MONTHLY.PAYMENTDUE$",
                     "LOANS.FIRSTNAME", "LOANS.LASTNAME"};
        // The outer join keeps a month row whose loan is gone; its FIRSTNAME and LASTNAME then
        // arrive as null.
        f.from = QStringLiteral("MONTHLY LEFT JOIN LOANS ON LOANS.LOAN = MONTHLY.LOAN");
        f.where = QStringLiteral("MONTHLY.MONTHNUMBER = :MONTHNUMBER");
        f.loanColumn = QStringLiteral("MONTHLY.LOAN");
        f.variants = {Plain()};
        return f;
    }();
    // By branch: joined to the loans for the branch and the name.
    static const reports::ReportFamily byBranch = [&] {
        reports::ReportFamily f = base();
        f.columns = {"LOANS.BRANCHCODE", "LOANS.FIRSTNAME", "LOANS.LASTNAME", "MONTHLY.LOAN",
                     "MONTHLY.ENDPRINCIPALBAL$", "MONTHLY.ENDINTERESTACCR$", "MONTHLY.MONTHRATE",
                     "MONTHLY.PAYMENTDUE$", "MONTHLY.DUEDATE", "MONTHLY.DAYSLATE"};
        // The inner join drops a month row without a loan, since it has no branch to be grouped
        // under. The grand sums by branch can therefore be lower than those of all branches.
        f.from = QStringLiteral("MONTHLY JOIN LOANS ON LOANS.LOAN = MONTHLY.LOAN");
        f.where = QStringLiteral("MONTHLY.MONTHNUMBER = :MONTHNUMBER");
        f.loanColumn = QStringLiteral("MONTHLY.LOAN");
        f.branchColumn = QStringLiteral("LOANS.BRANCHCODE");
        f.variants = {PlainTitle(ByBranch())};
        return f;
    }();
    return suffix.isEmpty() ? all : byBranch;
}

// MASK formats the three money sums, while the rate keeps its own mask. The average takes
// MONTHRATE alone, without weighing it by balance: rates of 10 and 20 average 15 even if one loan
// is far larger.
std::vector<reports::Total> Sums(const char* mask)
{
    return {{"SUM(ENDPRINCIPALBAL$)", "ENDPRINCIPALBAL$", mask},
            {"SUM(ENDINTERESTACCR$)", "ENDINTERESTACCR$", mask},
            {"AVERAGE(MONTHRATE)", "MONTHRATE", kRate},
            {"SUM(PAYMENTDUE$)", "PAYMENTDUE$", mask}};
}

} // namespace

TrfGL03::TrfGL03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(TrialBalanceOf(suffix), suffix, app, dm.dbLOANS, parent),
      quLoanTrialBalance(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The column list below prints CUSTOMERNAME, which neither family selects, so it has to be
    // added to the query here. The all-branches rows may lack a loan and take a helper of their
    // own.
    if (Variant().ByBranch())
        names::AddNameAndAddressFields(quLoanTrialBalance, {.form = names::NameForm::FirstAndLast});
    else
        reports::AddLoanCustomerName(quLoanTrialBalance);
    using A = report::Alignment;
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 80},
        {"CUSTOMERNAME", {"", "Customer Name"}, 85, 230},
        {"ENDPRINCIPALBAL$", {"Principal", "Balance"}, 320, 105, kMoney, A::Right},
        {"ENDINTERESTACCR$", {"Interest", "Accrued"}, 430, 90, kMoney, A::Right},
        {"MONTHRATE", {"Interest", "Rate"}, 525, 60, kRate, A::Right},
        {"PAYMENTDUE$", {"Amount", "Due"}, 590, 90, kMoney, A::Right},
        {"DUEDATE", {"Due", "Date"}, 685, 70, "mm/dd/yyyy", A::Right},
        {"DAYSLATE", {"Days", "Late"}, 760, 40, "###,##0", A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 85, Sums(kMoney));
    // The pointer is tested because the group footer need not exist; without one, only the summary
    // band gets totals.
    if (report::Band* branch = qbGroupFooter()) {
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 85,
                  Sums(kSubtotal));
    }
    reports::FitColumns(qrAnyReport);
}
