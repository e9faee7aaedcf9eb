#pragma once
// TvfVIEW05DIALOG: the view dialog of "Loan Notes/Comments".
#include "shared/ViewDialog.h"

class TvfVIEW05DIALOG : public TvfLoanViewDialog<"vfVIEW05DIALOG", "Loan Notes/Comments"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
