#pragma once
// TfmCOLLECTION08DIALOG: the selection of the ledger cards, "Ledger Cards";
// its SelectionKind names the member of the ledger-card family
// (COLLECTION08.h) the command previews.
#include "shared/ViewDialog.h"

class TfmCOLLECTION08DIALOG : public TvfLoanViewDialog<"fmCOLLECTION08DIALOG", "Ledger Cards", kReportLoansNote> { using TvfNamedViewDialog::TvfNamedViewDialog; };
