#pragma once
// TfmBVSF1001 ("Loan Payoff Worksheet"): service's fee dialog for the loan
// the selector left in SelectedLoan on SelectedPayoffDate. Its creation
// proposes the prepayment penalty and keeps PayoffDays and PrepayDays; OK
// checks the fourteen amounts and prints TfmBVSF1003.
#include "service/reports/PAYOFF01DIALOG.h"

namespace brevanta {

class TfmBVSF1001 : public TfmPAYOFF01DIALOG {
    Q_OBJECT
public:
    TfmBVSF1001(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);

protected:
    void PrintWorksheet(const payoff::Entries& entries) override;

private:
    TdmLOANS& dm_;
    ReportVariables& vars_;
};

} // namespace brevanta
