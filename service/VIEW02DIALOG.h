#pragma once
// TvfVIEW02DIALOG: the view dialog of "Coborrower Information".
#include "shared/ViewDialog.h"

class TvfVIEW02DIALOG : public TvfLoanViewDialog<"vfVIEW02DIALOG", "Coborrower Information"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
