/*
 * Passes its arguments on to TfmPAYOFF01 and then sets its own object name.
 */
#include "brevanta/BVSF1003.h"

namespace brevanta {

TfmBVSF1003::TfmBVSF1003(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                         const payoff::Entries& entries, QWidget* parent)
    : TfmPAYOFF01(app, dm, vars, entries, parent) {
    setObjectName(QStringLiteral("fmBVSF1003"));
}

} // namespace brevanta
