#pragma once
// TfmBVSF0301 ("Post Payment"): the main program's customer payment
// (TfmPAYMENT) for the desk's current loan, posting as it does: one row
// "01", "C", the amount stored negated. The loan shows in deLoan on LOAN of
// dsquLoans beside cbBorrowerName (15 rows dropped down), the employee's
// name as stored, "Print Receipt:"; its creation leaves PrintAfterSave to
// the command, which prints the receipt after a clean posting that asked.
#include "service/transactions/PAYMENT.h"

namespace brevanta {

class TfmBVSF0301 : public TfmPAYMENT {
    Q_OBJECT
public:
    TfmBVSF0301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    static const PostingMember& Member();
};

} // namespace brevanta
