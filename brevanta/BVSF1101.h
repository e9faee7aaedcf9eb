#pragma once
// TfmBVSF1101 ("Post Payoff"): the main program's payoff (TfmPAYOFF) for the
// desk's current loan, its six boxes in one transaction, with the loan boxes
// of TfmBVSF0301 and the employee's name as stored. A box is left out only
// when it holds exactly two blanks: the presets "0.00" post rows of zeros,
// and an emptied box is refused as no number.
#include "service/transactions/PAYOFF.h"

namespace brevanta {

class TfmBVSF1101 : public TfmPAYOFF {
    Q_OBJECT
public:
    TfmBVSF1101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
};

} // namespace brevanta
