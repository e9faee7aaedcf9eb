/*
 * Configures the shared ledger card by its name and by switching viewPropertyInfo off.
 */
#include "brevanta/BVSF0900.h"

namespace brevanta {

TfmBVSF0900::TfmBVSF0900(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmVIEW045(app, dm, vars, {.name = QStringLiteral("fmBVSF0900"), .viewPropertyInfo = false}, parent) {}

} // namespace brevanta
