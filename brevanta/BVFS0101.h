#pragma once
// TfmBVFS0101 ("Search"): makes a loan the desk's current loan. The one-loan
// search of the selection dialogs: a loan number (checked ignoring case,
// taken as stored), nine SSN digits searched as NNN-NN-NNNN, or the whole
// last name exactly as stored; several matches take the first, no picker.
// SEARCH with every box empty closes it with the loan blank. The main
// window shows it while it leaves RetryEntry at 1 (a search that found
// nothing: "Invalid Loan Number", the boxes emptied).
#include "shared/LoanSelectDialog.h"

namespace brevanta {

class TfmBVFS0101 : public TfmSelectDialog {
    Q_OBJECT
public:
    TfmBVFS0101(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
