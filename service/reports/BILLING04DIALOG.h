#pragma once
// The welcome letter's loan: the selection family's loan variant.
#include "shared/SelectDialogs.h"

// clang-format off
class TfmBILLING04DIALOG : public TfmLoanSelectDialog<"fmBILLING04DIALOG", "Welcome Letter", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// clang-format on
