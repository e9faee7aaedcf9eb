/*
 * Passes the desk's two fee labels to the inherited one-loan ledger card, then sets its own object
 * name.
 */
#include "brevanta/BVSF0901.h"

namespace brevanta {

TrfBVSF0901::TrfBVSF0901(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TrfCOLLECTION08LN(app, dm, vars, parent,
                        records::FeeLabels{QStringLiteral("Gross Loan Fees:"), QStringLiteral("Net Loan Fees:")}) {
    setObjectName(QStringLiteral("rfBVSF0901"));
}

} // namespace brevanta
