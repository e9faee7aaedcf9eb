#pragma once
// TfmBVSF1003 ("Payoff Worksheet"): service's worksheet form. Never shown:
// its creation computes the worksheet row of SelectedLoan on
// SelectedPayoffDate with the fee dialog's amounts and runs the report
// "PayoffWorksheet" of the report project.
#include "service/reports/PAYOFF01.h"

namespace brevanta {

class TfmBVSF1003 : public TfmPAYOFF01 {
    Q_OBJECT
public:
    TfmBVSF1003(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, const payoff::Entries& entries,
                QWidget* parent = nullptr);
};

} // namespace brevanta
