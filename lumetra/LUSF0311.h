#pragma once
// TfmLUSF0311: "Add New Investor Account Balances", the new investor
// balances form (TfmINVESTORBALANCESADD, IBAL) bound to the selected
// investor: its investor box holds SelectedLoan, INVESTORBALANCES shows that
// investor's rows from its first (the grid's year filter is put back by the
// main window's refresh); label "Investor ID".
#include "lumetra/LumetraVariables.h"
#include "service/transactions/INVESTORBALANCESADD.h"

namespace lumetra {

class TfmLUSF0311 : public TfmINVESTORBALANCESADD {
    Q_OBJECT
public:
    TfmLUSF0311(forms::Application& app, TdmLOANS& dm, LumetraVariables& vars, QWidget* parent = nullptr);

    void FormCreate();  // the twin's defaults, then the investor bound

private:
    TdmLOANS& dm_;
    LumetraVariables& vars_;
};

} // namespace lumetra
