/*
 * Describes the principal summary as data and leaves the work to TrfMonthEndSummary. The
 * description names the two balance columns, the transaction sums between them and the printed
 * columns.
 */
#include "service/reports/GL04.h"
#include "service/reports/ReportMasks.h"

namespace {

using namespace reports::masks;

const reports::MonthEndSummaryDescription& Principal()
{
    using A = report::Alignment;
    // ADDONS has no query of its own: it takes what the three movements leave of the change in
    // balance. If the balance changes by 50 and no listed code occurs, ADDONS shows those 50. A
    // code moved into or out of a movement therefore shifts money between that column and ADDONS.
    static const reports::MonthEndSummaryDescription d{
        .name = QStringLiteral("GL04"),
        .beginColumn = QStringLiteral("BEGINPRINCIPALBAL$"),
        .endColumn = QStringLiteral("ENDPRINCIPALBAL$"),
        .movements = {{"quNewLoans", "NEWLOANS", "TRANSACTIONCODE = '00'", "TOTALAMOUNT$"},
                      {"quPayments", "PAYMENTS", "TRANSACTIONCODE IN ('01', '02')", "PRINCIPAL$"},
                      {"quPayOffs", "PAYOFFS", "TRANSACTIONCODE = '99'", "PRINCIPAL$"}},
        .remainder = QStringLiteral("ADDONS"),
        .columns = {
            {"LOAN", {"", "Loan", "Account"}, 0, 70},
            {"CUSTOMERNAME", {"", "", "Customer Name"}, 75, 185},
            {"BEGINPRINCIPALBAL$", {"Beginning", "Principal", "Balance"}, 265, 85, kMoney, A::Right},
            {"NEWLOANS", {"New", "Loans", "Funded"}, 355, 80, kMoney, A::Right},
            {"PAYMENTS", {"Principal", "Payments", "Received"}, 440, 80, kSubtotal, A::Right},
            {"ADDONS", {"Add Ons", "Fees And", "Adjustments"}, 525, 80, kMoney, A::Right},
            {"PAYOFFS", {"", "Loans", "Paid Off"}, 610, 80, kMoney, A::Right},
            {"ENDPRINCIPALBAL$", {"Ending", "Principal", "Balance"}, 695, 85, kMoney, A::Right},
        }};
    return d;
}

} // namespace

// The references bind to the movements by position, so reordering the list above means renumbering
// these indexes.
TrfGL04::TrfGL04(const QString& suffix, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                 QWidget* parent)
    : TrfMonthEndSummary(Principal(), suffix, app, dm, vars, parent),
      quNewLoans(Movement(0)),
      quPayments(Movement(1)),
      quPayOffs(Movement(2))
{
}
