/*
 * Passes two fee labels to the base view, which does the rest, then sets its own object name.
 */
#include "brevanta/BVSF0401.h"

namespace brevanta {

TvfBVSF0401::TvfBVSF0401(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TvfVIEW01LN(app, dm, vars, parent,
                  records::FeeLabels{QStringLiteral("Gross Loan Fees:"), QStringLiteral("Net Loan Fees:")}) {
    setObjectName(QStringLiteral("vfBVSF0401"));
}

} // namespace brevanta
