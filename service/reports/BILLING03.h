#pragma once
// The payment coupons of one loan (SelectedLoan): the COUPONS rows COUPON
// left for it, by due date, each with the borrower's name and address from
// the data module's loan table and the company block of the loan's company.
// TfmBILLING03 prints "PaymentCoupons" while it is created; the caller has
// run COUPON and opened taLOANS, and frees the form at once.
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"
#include "shared/ReportVariables.h"

class TdmLOANS;

class TfmBILLING03 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBILLING03(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);

    db::Query quCompanys;
    db::Query quLoanCompanys;  // every loan's LOAN and COMPANYCODE, by LOAN
    db::Query quPaymentCoupons;

private:
    ReportVariables& vars_;
};
