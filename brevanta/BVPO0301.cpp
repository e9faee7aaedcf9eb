/*
 * Reuses TfmYEARLY whole; the object name is set after the base is built.
 */
#include "brevanta/BVPO0301.h"

namespace brevanta {

TfmBVPO0301::TfmBVPO0301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmYEARLY(app, dm, vars, parent) {
    setObjectName(QStringLiteral("fmBVPO0301"));
}

} // namespace brevanta
