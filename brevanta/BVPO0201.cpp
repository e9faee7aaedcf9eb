/*
 * Reuses TfmMONTHLY whole; the object name is set after the base is built.
 */
#include "brevanta/BVPO0201.h"

namespace brevanta {

TfmBVPO0201::TfmBVPO0201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmMONTHLY(app, dm, vars, parent) {
    setObjectName(QStringLiteral("fmBVPO0201"));
}

} // namespace brevanta
