#include "brevanta/BVSF0801.h"

namespace brevanta {

TfmBVSF0801::TfmBVSF0801(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmBILLING01(app, dm, vars, parent, QStringLiteral("fmBVSF0801"), QStringLiteral("Customer Statement"),
                   reports::OneStatementLoan(), reports::StatementFigures::OneLoan) {
    // Printing is offered from the preview; no status window.
    RvSystem.SetShowStatus(false);
}

} // namespace brevanta
