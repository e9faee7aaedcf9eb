#pragma once
// TvfVIEW03DIALOG: the view dialog of "Vehicle Information".
#include "shared/ViewDialog.h"

class TvfVIEW03DIALOG : public TvfLoanViewDialog<"vfVIEW03DIALOG", "Vehicle Information"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
