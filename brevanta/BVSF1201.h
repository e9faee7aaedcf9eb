#pragma once
// TfmBVSF1201 ("Modify Loan Balances"): the main program's balance editor
// (TfmBALANCES) on the desk's current loan; "Print Loan Balance Information"
// previews the desk's borrower view TvfBVSF0401.
#include "service/BALANCES.h"

namespace brevanta {

class TfmBVSF1201 : public TfmBALANCES {
    Q_OBJECT
public:
    TfmBVSF1201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
