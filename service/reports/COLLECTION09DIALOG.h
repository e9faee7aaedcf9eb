#pragma once
// TfmCOLLECTION09DIALOG: the selection of the notes reports, "Loan
// Notes/Comments"; its SelectionKind names the member of the notes family
// (COLLECTION09.h) the command previews.
#include "shared/ViewDialog.h"

class TfmCOLLECTION09DIALOG : public TvfLoanViewDialog<"fmCOLLECTION09DIALOG", "Loan Notes/Comments", kReportLoansNote> { using TvfNamedViewDialog::TvfNamedViewDialog; };
