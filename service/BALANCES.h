#pragma once
// TfmBALANCES: "Modify Loan Balances", the balance, due-amount, counter and
// key-date columns of one loan (SelectedLoan) in boxes bound to its row of
// taLOANS, corrected by hand. OK posts the row (the data module derives the
// maturity, policy end and prepayment dates again), Cancel drops the
// changes; the command commits or rolls back. "Print Loan Balance
// Information" previews the borrower record as posted so far.
#include "service/LoanRecordForm.h"

class TdmLOANS;
namespace forms { class DBEdit; }

class TfmBALANCES : public TfmLoanRecordForm {
    Q_OBJECT
public:
    TfmBALANCES(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::DBEdit* deLOAN = nullptr;  // read-only; every box is "de" + its column

    void FormCreate() override;
    void PrintButtonClick() override;  // beside the loan number; the form stays open

protected:
    void Save(bool print) override;  // OK
    void BitBtn2Click() override;
};
