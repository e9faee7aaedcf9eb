/*
 * Configures the shared selection dialog through constructor arguments alone: the one-loan
 * variant, the form's texts and the rule for empty boxes.
 */
#include "brevanta/BVFS0101.h"

namespace brevanta {

TfmBVFS0101::TfmBVFS0101(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::OneLoan,
                      {QStringLiteral("fmBVFS0101"), QStringLiteral("Search"), QStringLiteral("Loan Number:")}, parent,
                      {.emptyLeavesLoanBlank = true}) {}

} // namespace brevanta
