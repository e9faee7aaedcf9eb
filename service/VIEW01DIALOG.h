#pragma once
// TvfVIEW01DIALOG: the view dialog of "Borrower Information".
#include "shared/ViewDialog.h"

class TvfVIEW01DIALOG : public TvfLoanViewDialog<"vfVIEW01DIALOG", "Borrower Information"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
