#pragma once
// TvfVIEW06DIALOG: the view dialog of "Investor Information" (investor ID,
// tax ID, investor last name).
#include "shared/ViewDialog.h"

class TvfVIEW06DIALOG : public TvfInvestorViewDialog<"vfVIEW06DIALOG", "Investor Information"> { using TvfNamedViewDialog::TvfNamedViewDialog; };
