/*
 * Inherits the one-loan notes report unchanged and sets just the object name.
 */
#include "brevanta/BVSF0502.h"

namespace brevanta {

TrfBVSF0502::TrfBVSF0502(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TrfCOLLECTION09LN(app, dm, vars, parent) {
    setObjectName(QStringLiteral("rfBVSF0502"));
}

} // namespace brevanta
