/*
 * Dresses the base balances form with its own caption and label, and hooks OnCreate so that
 * FormCreate binds INVESTORBALANCES to the selected investor.
 */
#include "lumetra/LUSF0311.h"

#include "lumetra/InvestorBinding.h"
#include "shared/LoanData.h"

namespace lumetra {

TfmLUSF0311::TfmLUSF0311(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent)
    : TfmINVESTORBALANCESADD(app, dm, vars, parent), dm_(dm), vars_(vars) {
    setObjectName(QStringLiteral("fmLUSF0311"));
    SetCaption(QStringLiteral("Add New Investor Account Balances"));
    Relabel(*this, "lbdeInvestor", QStringLiteral("Investor ID"));
    OnCreate = [this] { FormCreate(); };
}

void TfmLUSF0311::FormCreate() {
    TfmINVESTORBALANCESADD::FormCreate();
    // SelectedLoan is read at this point, after the base defaults are set.
    BindToInvestor(*this, dm_.taINVESTORBALANCES, {.investor = vars_.SelectedLoan});
}

} // namespace lumetra
