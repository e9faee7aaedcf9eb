#pragma once
// TvfBVSF0401 ("Borrower Information"): the main program's borrower view of
// one loan (TvfVIEW01LN) for the desk's current loan, its fee lines reading
// "Gross Loan Fees:" and "Net Loan Fees:". Previewed by View Borrower
// Information and the balances form, printed after a loan form's Print.
#include "service/VIEW01LN.h"

namespace brevanta {

class TvfBVSF0401 : public TvfVIEW01LN {
    Q_OBJECT
public:
    TvfBVSF0401(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
