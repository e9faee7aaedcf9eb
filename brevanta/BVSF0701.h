#pragma once
// TfmBVSF0701 ("Payment Coupons"): the coupon book of the desk's current
// loan, printed while the form is created. The main program's coupon runner
// TfmBILLING03 without its selection dialog: the form itself first runs
// COUPON for SelectedLoan through its own dbPaymentCoupons, in a transaction
// it commits at once (the coupons stay filled whether or not the report is
// then printed), and quCompanyCode reads the one loan's company code.
#include "platform/db/StoredProc.h"
#include "service/reports/BILLING03.h"

namespace brevanta {

class TfmBVSF0701 : public TfmBILLING03 {
    Q_OBJECT
public:
    TfmBVSF0701(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);

    db::StoredProc dbPaymentCoupons;  // COUPON
    db::Query& quCompanyCode = quLoanCompanys;

private:
    void FillCoupons();

    TdmLOANS& dm_;
    ReportVariables& couponVars_;
};

} // namespace brevanta
