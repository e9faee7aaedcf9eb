/*
 * Ties the shared fee dialog to this desk's worksheet: the amounts in entries pass through
 * PrintWorksheet to TfmBVSF1003.
 */
#include "brevanta/BVSF1001.h"

#include "brevanta/BVSF1003.h"

namespace brevanta {

TfmBVSF1001::TfmBVSF1001(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmPAYOFF01DIALOG(app, dm, vars, parent), dm_(dm), vars_(vars) {
    setObjectName(QStringLiteral("fmBVSF1001"));
}

void TfmBVSF1001::PrintWorksheet(const payoff::Entries& entries) {
    // The new form is not kept, so its creation has to do all the work.
    forms::CreateForm<TfmBVSF1003>(App(), dm_, vars_, entries, parentWidget());
}

} // namespace brevanta
