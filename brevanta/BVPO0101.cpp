/*
 * Reuses TfmDAILY whole; the object name is set after the base is built.
 */
#include "brevanta/BVPO0101.h"

namespace brevanta {

TfmBVPO0101::TfmBVPO0101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmDAILY(app, dm, vars, parent) {
    setObjectName(QStringLiteral("fmBVPO0101"));
}

} // namespace brevanta
