#pragma once
// TfmLUSF0211: "Add New Investor Account Activity", the new investor account
// activity form (TfmINVESTORACTIVITYADD, IACT) bound to the selected
// investor: its investor box holds SelectedLoan, INVESTORACTIVITY shows that
// investor's rows; labels "Loan Number" and "Investor ID".
#include "lumetra/LumetraVariables.h"
#include "service/transactions/INVESTORACTIVITYADD.h"

namespace lumetra {

class TfmLUSF0211 : public TfmINVESTORACTIVITYADD {
    Q_OBJECT
public:
    TfmLUSF0211(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent = nullptr);

    void FormCreate();  // the twin's defaults, then the investor bound

private:
    TdmLOANS& dm_;
    LumetraVariables& vars_;
};

} // namespace lumetra
