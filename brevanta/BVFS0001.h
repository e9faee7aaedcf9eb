#pragma once
// TrfBVFS0001 ("Brevanta Loan Report"): the loan grid on paper, landscape:
// the rows of quBrevanta in the grid's current order (paid-off loans too),
// two lines a loan (the borrower's name under the loan number), and the
// "Totals" of the six amounts with the average note rate. The main window
// shows it in the modal print preview.
#include "shared/reportform.h"

namespace brevanta {

class TdmLOANSAdditions;

class TrfBVFS0001 : public TfmReportForm {
    Q_OBJECT
public:
    TrfBVFS0001(forms::Application& app, TdmLOANSAdditions& data, QWidget* parent = nullptr);
};

} // namespace brevanta
