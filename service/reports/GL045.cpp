/*
 * Describes the accrued-interest summary for TrfMonthEndSummary. It follows the change from
 * beginning to ending interest through two transaction sums and a remainder.
 */
#include "service/reports/GL045.h"
#include "service/reports/ReportMasks.h"

namespace {

using namespace reports::masks;

const reports::MonthEndSummaryDescription& Interest()
{
    using A = report::Alignment;
    // The two filters must name the same codes. A code added to the first list alone would count
    // in both PAYMENTS and WRITEOFFS, and one removed from it alone would fall into the
    // INTERESTACCRUED remainder. A null code meets neither condition in SQL, so it too ends in the
    // remainder.
    static const reports::MonthEndSummaryDescription d{
        .name = QStringLiteral("GL045"),
        .beginColumn = QStringLiteral("BEGININTERESTACCR$"),
        .endColumn = QStringLiteral("ENDINTERESTACCR$"),
        .movements = {{"quPayments", "PAYMENTS", "TRANSACTIONCODE IN ('01', '05', '04')", "INTEREST$"},
                      {"quWriteOffs", "WRITEOFFS", "TRANSACTIONCODE NOT IN ('01', '05', '04')", "INTEREST$"}},
        .remainder = QStringLiteral("INTERESTACCRUED"),
        .columns = {
            {"LOAN", {"", "Loan", "Account"}, 0, 70},
            {"CUSTOMERNAME", {"", "", "Customer Name"}, 75, 200},
            {"BEGININTERESTACCR$", {"Beginning", "Interest", "Balance"}, 280, 95, kMoney, A::Right},
            {"INTERESTACCRUED", {"", "Interest", "Accrued"}, 380, 95, kMoney, A::Right},
            {"PAYMENTS", {"Interest", "Payments", "Received"}, 480, 95, kSubtotal, A::Right},
            {"WRITEOFFS", {"Adjustments", "And", "Writeoffs"}, 580, 95, kMoney, A::Right},
            {"ENDINTERESTACCR$", {"Ending", "Interest", "Balance"}, 680, 100, kMoney, A::Right},
        }};
    return d;
}

} // namespace

// Index 0 is PAYMENTS and index 1 WRITEOFFS, in the order of the description.
TrfGL045::TrfGL045(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                   QWidget* parent)
    : TrfMonthEndSummary(Interest(), suffix, app, dm, vars, parent),
      quPayments(Movement(0)),
      quWriteOffs(Movement(1))
{
}
