/*
 * Sets the shared payoff selector up for a single loan: the base constructor receives the variant,
 * texts and options, and the body then gives the two lookup queries their SQL, each with one
 * parameter named after the column it compares.
 */
#include "brevanta/BVSF1000.h"

namespace brevanta {

TfmBVSF1000::TfmBVSF1000(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmPAYOFF01DIALOG1(app, dm, vars,
                         {.variant = SelectionVariant::OneLoan,
                          .texts = {QStringLiteral("fmBVSF1000"), QStringLiteral("Loan Payoff Worksheet"),
                                    QStringLiteral("Loan Number:"), QStringLiteral("Loan Search Options:"), {}},
                          .options = {.emptyLeavesLoanBlank = true,
                                      .presetCurrentLoan = true,
                                      .loanBeforeEntries = true}},
                         parent) {
    // Exact comparisons, the first row as the server returns it.
    quSSN.SetSQL(QStringLiteral("select loan\nfrom loans\nwhere socialsecurity = :socialsecurity"));
    // With no ORDER BY, which of several equal last names comes first is left to the server.
    quLastName.SetSQL(QStringLiteral("select loan\nfrom loans\nwhere lastname = :lastname"));
}

} // namespace brevanta
