#pragma once
// TfmSETUPADD: "Add New Borrower Information", the new loan entry. OK and
// "Print Loan Documents" check every entry in a fixed order (the table in
// SetupAddChecks.cpp), stop at the first failure with its message under
// "Invalid", then derive the dates, the payment and APR 1 and store the loan
// through LSETUP (SetupDerived.h). The form writes nothing else but the
// automatic loan-number counter; the command owns the transaction.
//
// Until the loan is stored RetryEntry stays 1, so a failed check, an
// unreadable entry or any error of the save brings the form back with what
// was typed (the command rolls back first when an error was shown).
#include "service/LoanEntries.h"
#include "service/LoanRecordForm.h"
#include "shared/SetupDerived.h"

#include "platform/db/Query.h"

class TdmLOANS;
namespace forms { class Edit; }

class TfmSETUPADD : public TfmLoanRecordForm {
    Q_OBJECT
public:
    // The command has opened the tables of OpenLoanTables (LoanEntries.h).
    // TEXTS: the program's captions and labels (service's unless given).
    TfmSETUPADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
               const loanrecord::LoanFormTexts& texts = loanrecord::ServiceLoanForms());
    ~TfmSETUPADD() override;

    forms::Edit* deLoan = nullptr;

    void FormCreate() override;

protected:
    void BitBtn2Click() override;

private:
    // One save, for OK and "Print Loan Documents" (PRINT).
    void Save(bool print) override;
    // The boxes' texts, as typed, into the working values of a save.
    loanrecord::NewLoan ReadEntries() const;
    // Runs the checks in order; false after the first failure (shown).
    bool RunChecks(loanrecord::NewLoan& loan, bool print);
    bool CheckLoanNumber(loanrecord::NewLoan& loan);
    bool LoanExists(const QString& loan, bool ignoreCase);
    bool CodeExists(const QString& table, const QString& keyColumn, const QString& code);
    void Refuse(const QString& message);

    db::Query quLoanNumber_;
    loanrecord::LoanFormTexts texts_;
};
