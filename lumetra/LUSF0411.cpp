/*
 * Adapts the base investor loan form: the constructor sets texts and hooks OnCreate, FormCreate
 * binds the investor after the base defaults, and printing previews a separate report.
 */
#include "lumetra/LUSF0411.h"

#include "lumetra/InvestorBinding.h"
#include "lumetra/LUSF0511.h"
#include "shared/LoanData.h"

namespace lumetra {

TfmLUSF0411::TfmLUSF0411(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent)
    : TfmINVESTORLOANSADD(app, dm, vars, parent), app_(app), dm_(dm), vars_(vars) {
    setObjectName(QStringLiteral("fmLUSF0411"));
    SetCaption(QStringLiteral("Add New Investor Loan Information"));
    Relabel(*this, "lbdeLoan", QStringLiteral("Loan Number"));
    Relabel(*this, "lbdeInvestor", QStringLiteral("Investor ID"));
    OnCreate = [this] { FormCreate(); };
}

void TfmLUSF0411::FormCreate() {
    TfmINVESTORLOANSADD::FormCreate();
    BindToInvestor(*this, dm_.taINVESTORLOANS, {.investor = vars_.SelectedLoan, .readOnly = true});
}

// The report reads the same vars_ as the form, so it is given the investor selected there.
void TfmLUSF0411::PrintBtnClick() { forms::CreateForm<TrfINVESTORLOANSLIST>(app_, dm_, vars_, this)->Preview(); }

} // namespace lumetra
