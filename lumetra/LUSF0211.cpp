/*
 * Sets the caption and labels of the base form and hooks OnCreate, through which FormCreate
 * applies the base defaults and then binds INVESTORACTIVITY to the investor in SelectedLoan.
 */
#include "lumetra/LUSF0211.h"

#include "lumetra/InvestorBinding.h"
#include "shared/LoanData.h"

namespace lumetra {

TfmLUSF0211::TfmLUSF0211(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent)
    : TfmINVESTORACTIVITYADD(app, dm, vars, parent), dm_(dm), vars_(vars) {
    setObjectName(QStringLiteral("fmLUSF0211"));
    SetCaption(QStringLiteral("Add New Investor Account Activity"));
    Relabel(*this, "lbdeLoan", QStringLiteral("Loan Number"));
    Relabel(*this, "lbdeInvestor", QStringLiteral("Investor ID"));
    OnCreate = [this] { FormCreate(); };
}

void TfmLUSF0211::FormCreate() {
    TfmINVESTORACTIVITYADD::FormCreate();
    // Comes after the base FormCreate, so the base defaults cannot replace the binding.
    BindToInvestor(*this, dm_.taINVESTORACTIVITY, {.investor = vars_.SelectedLoan});
}

} // namespace lumetra
