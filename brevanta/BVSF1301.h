#pragma once
// TfmBVSF1301 ("Post Loan Account Transaction"): the main program's general
// posting (TfmHISTORY) for the desk's current loan, posting as it does. Its
// "Post Transaction" closes the form after every click, posted or refused;
// the command then shows a fresh form until Exit. It prints its own receipt,
// after the commit, and never touches PrintAfterSave.
#include "service/transactions/HISTORY.h"

namespace brevanta {

class TfmBVSF1301 : public TfmHISTORY {
    Q_OBJECT
public:
    TfmBVSF1301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
};

} // namespace brevanta
