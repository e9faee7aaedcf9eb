#pragma once
// TfmBVSF0101 ("Add New Loan Information"): the main program's new loan
// entry (TfmSETUPADD) under the desk's texts: the fee boxes "Gross Fees ($)"
// and "Net Fees ($)", and a balloon payment amount that is no number told as
// "Invalid BalloonPaymentAmount" on OK and "Invalid Balloon Payment Amount"
// on "Print Loan Documents". Its checks, loan numbers and LSETUP are the main
// program's; the command shows it again while a save is refused and prints
// the borrower view (TvfBVSF0401) after the commit when Print asked for it.
#include "service/LoanEntries.h"
#include "service/SETUPADD.h"

namespace brevanta {

// The texts of the desk's two loan forms (TfmBVSF0101 and TfmBVSF0201).
const loanrecord::LoanFormTexts& BrevantaLoanForms();

class TfmBVSF0101 : public TfmSETUPADD {
    Q_OBJECT
public:
    TfmBVSF0101(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
