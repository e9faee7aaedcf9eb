/*
 * Gives TfmSETUP the same text set as the new-loan form, so a change in BrevantaLoanForms reaches
 * both.
 */
#include "brevanta/BVSF0201.h"

#include "brevanta/BVSF0101.h"

namespace brevanta {

TfmBVSF0201::TfmBVSF0201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmSETUP(app, dm, vars, parent, BrevantaLoanForms()) {
    setObjectName(QStringLiteral("fmBVSF0201"));
}

} // namespace brevanta
