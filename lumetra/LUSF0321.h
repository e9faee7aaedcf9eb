#pragma once
// TfmLUSF0321: the investor balances editor of service (TfmINVESTORBALANCES),
// the months of the investor in SelectedLoan, unchanged.
#include "service/transactions/INVESTORBALANCES.h"

namespace lumetra {

class TfmLUSF0321 : public TfmINVESTORBALANCES {
    Q_OBJECT
public:
    TfmLUSF0321(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORBALANCES(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0321"));
    }
};

} // namespace lumetra
