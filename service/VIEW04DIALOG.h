#pragma once
// TvfVIEW04DIALOG: the view dialog of "Payment Schedule Information".
#include "shared/ViewDialog.h"

class TvfVIEW04DIALOG : public TvfLoanViewDialog<"vfVIEW04DIALOG", "Payment Schedule Information"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
