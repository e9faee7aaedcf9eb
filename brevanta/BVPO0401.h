#pragma once
// TfmBVPO0401 "Loan History Processing": the history replay of the desk's
// current loan. The three boxes show the loan, its SSN and its borrower's
// last name and cannot be edited (another loan is chosen in the grid or by a
// search first); there is no search and no picker. OK replays the loan with
// the one replay the main program's TfmREPRO runs; a loan that is not on
// file gives "Invalid Loan ID" and runs nothing. The main window's command
// holds the transaction: committed after OK, rolled back otherwise.
#include "service/transactions/ProcessingForm.h"
#include "service/transactions/REPRO.h"

namespace brevanta {

class TfmBVPO0401 : public TfmProcessingForm, public LoanHistoryReplay {
    Q_OBJECT
public:
    TfmBVPO0401(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deLoan = nullptr;            // "Loan Number:", read-only, 10
    forms::Edit* deSocialSecurity = nullptr;  // "SSN:", read-only, 12
    forms::Edit* deLastName = nullptr;        // "Borrower Last Name:", read-only, 20

    void FormCreate();
    void OKBtnClick();

private:
    TdmLOANS& dm_;
};

} // namespace brevanta
