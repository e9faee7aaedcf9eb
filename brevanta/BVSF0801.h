#pragma once
// TfmBVSF0801 ("Customer Statement"): the statement of the desk's current
// loan, printed while the form is created. The main program's statement
// runner with the one-loan selection (SelectedLoan when it takes statements
// and is billed within the day range, paid off or not; its journal rows of
// the period) and the one-loan figures: dated RangeEndDate, late from it by
// the grace days, the daily rate by loan type, the interest to a later
// statement date and the late amount on the interest payment.
#include "service/reports/BILLING01.h"

namespace brevanta {

class TfmBVSF0801 : public TfmBILLING01 {
    Q_OBJECT
public:
    TfmBVSF0801(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
