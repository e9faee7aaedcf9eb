#pragma once
// The payment coupons' loan: the selection family's loan variant.
#include "shared/SelectDialogs.h"

// clang-format off
class TfmBILLING03DIALOG : public TfmLoanSelectDialog<"fmBILLING03DIALOG", "Payment Coupons", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// clang-format on
