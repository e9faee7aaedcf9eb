#pragma once
// TfmSETUP: "Modify Existing  Borrower Information", the editor of a loan's
// master row. Its boxes are bound to the row of SelectedLoan in the data
// module's taLOANS (filtered to that loan); OK and "Print Loan Documents"
// post the row, which derives the maturity, policy end and prepayment dates
// again. The command owns the transaction and commits after OK.
//
// A post that fails leaves RetryEntry at 1: the command rolls back and shows
// the editor again with the edits still in the row, instead of committing as
// though they had been stored.
#include "service/LoanEntries.h"
#include "service/LoanRecordForm.h"

class TdmLOANS;
namespace forms { class DBEdit; }

class TfmSETUP : public TfmLoanRecordForm {
    Q_OBJECT
public:
    // The command has opened the tables of OpenLoanTables (LoanEntries.h).
    // TEXTS: the program's captions and labels (service's unless given).
    TfmSETUP(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
               const loanrecord::LoanFormTexts& texts = loanrecord::ServiceLoanForms());

    forms::DBEdit* deLoan = nullptr;

    void FormCreate() override;

protected:
    void BitBtn2Click() override;

private:
    void Save(bool print) override;
};
