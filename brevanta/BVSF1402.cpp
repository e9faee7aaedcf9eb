/*
 * Starts the shared statements runner with the marked loans as its selection and the billing
 * figures.
 */
#include "brevanta/BVSF1402.h"

namespace brevanta {

TfmBVSF1402::TfmBVSF1402(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmBILLING01(app, dm, vars, parent, QStringLiteral("fmBVSF1402"), QStringLiteral("Print Customer Statements"),
                   reports::MarkedLoans(), reports::StatementFigures::Billing) {}

} // namespace brevanta
