#pragma once
// TfmBVSF1000 ("Loan Payoff Worksheet"): service's worksheet selector for
// the desk's current loan. Its boxes show the current loan's number, SSN
// and last name on every showing (after a refused search: as the search
// left them), the payoff date today at creation and kept afterwards. SEARCH
// finds the loan by the first filled box (the number, checked ignoring case
// and taken as stored; nine SSN digits as NNN-NN-NNNN; the last name
// exactly), the first row of several with no picker, and checks it before
// the payoff date is read. Every box empty ends it without a message, the
// loan blank and the date not read. SeveralByTaxID and SeveralByLastName are
// never touched.
#include "service/reports/PAYOFF01DIALOG1.h"

namespace brevanta {

class TfmBVSF1000 : public TfmPAYOFF01DIALOG1 {
    Q_OBJECT
public:
    TfmBVSF1000(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
