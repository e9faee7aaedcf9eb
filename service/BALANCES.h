#pragma once
// TfmBALANCES: "Modify Loan Balances", the balance, due-amount, counter and
// key-date columns of one loan (SelectedLoan) in boxes bound to its row of
// taLOANS, corrected by hand. OK posts the row (the data module derives the
// maturity, policy end and prepayment dates again), Cancel drops the
// changes; the command commits or rolls back. "Print Loan Balance
// Information" previews the borrower record as posted so far.
#include "service/LoanRecordForm.h"

#include <functional>
#include <memory>

class TdmLOANS;
class TfmReportForm;
namespace forms { class DBEdit; }

class TfmBALANCES : public TfmLoanRecordForm {
    Q_OBJECT
public:
    // The borrower view the print button previews, made over the form
    // (service's TvfVIEW01LN unless given).
    using BorrowerView = std::function<std::unique_ptr<TfmReportForm>(QWidget* parent)>;

    TfmBALANCES(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
                BorrowerView borrowerView = {});

    forms::DBEdit* deLOAN = nullptr;  // read-only; every box is "de" + its column

    void FormCreate() override;
    void PrintButtonClick() override;  // beside the loan number; the form stays open

protected:
    void Save(bool print) override;  // OK
    void BitBtn2Click() override;

private:
    BorrowerView borrowerView_;
};
