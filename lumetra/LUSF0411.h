#pragma once
// TfmLUSF0411: "Add New Investor Loan Information", the new investor loan
// form (TfmINVESTORLOANSADD, ILOANS) bound to the selected investor: its
// investor box holds SelectedLoan and cannot be changed, INVESTORLOANS shows
// that investor's shares; labels "Loan Number" and "Investor ID". Its print
// button previews the investor's sheet (TrfINVESTORLOANSLIST) and leaves
// SelectedLoan as it is.
#include "lumetra/LumetraVariables.h"
#include "service/transactions/INVESTORLOANSADD.h"

namespace lumetra {

class TfmLUSF0411 : public TfmINVESTORLOANSADD {
    Q_OBJECT
public:
    TfmLUSF0411(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent = nullptr);

    void FormCreate();  // the twin's defaults, then the investor bound, read-only
    void PrintBtnClick() override;

private:
    forms::Application& app_;
    TdmLOANS& dm_;
    LumetraVariables& vars_;
};

} // namespace lumetra
