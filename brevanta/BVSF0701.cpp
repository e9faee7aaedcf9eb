/*
 * Fills the coupons for one loan just before the inherited report opens its queries. The
 * constructor wraps the base's OnOpenQueries handler, and FillCoupons does the database work.
 */
#include "brevanta/BVSF0701.h"

#include "platform/db/TransactionGuard.h"
#include "server/ProcedureSignatures.h"
#include "shared/LoanData.h"

namespace brevanta {

TfmBVSF0701::TfmBVSF0701(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmBILLING03(app, dm, vars, parent), dbPaymentCoupons(dm.dbLOANS, QStringLiteral("COUPON")), dm_(dm),
      couponVars_(vars) {
    setObjectName(QStringLiteral("fmBVSF0701"));
    SetCaption(QStringLiteral("Payment Coupons"));
    for (const auto& param : server::ProcedureSignature(QStringLiteral("COUPON")))
        dbPaymentCoupons.AddParam(param.name, param.type);
    // quCompanyCode is a reference to the base's quLoanCompanys, so this replaces the SQL of the
    // inherited query.
    quCompanyCode.SetSQL(QStringLiteral("SELECT LOAN, COMPANYCODE FROM LOANS\nWHERE LOAN = :LOAN"));
    // The inherited handler is copied before it is replaced; calling OnOpenQueries from inside the
    // new one would call itself without end.
    const std::function<void()> openCoupons = OnOpenQueries;
    OnOpenQueries = [this, openCoupons] {
        FillCoupons();
        openCoupons();
    };
}

void TfmBVSF0701::FillCoupons() {
    couponVars_.RetryEntry = 0;
    couponVars_.EntryCancelled = 0;
    db::TransactionGuard transaction(dm_.dbLOANS);
    // Parameter 0 is the first entry of the COUPON signature added in the constructor.
    dbPaymentCoupons.Params(0).SetAsString(couponVars_.SelectedLoan);
    dbPaymentCoupons.ExecProc();
    transaction.Commit();
}

} // namespace brevanta
