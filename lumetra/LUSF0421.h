#pragma once
// TfmLUSF0421: the investor loans editor of service (TfmINVESTORLOANS), the
// shares of the investor in SelectedLoan, unchanged.
#include "service/transactions/INVESTORLOANS.h"

namespace lumetra {

class TfmLUSF0421 : public TfmINVESTORLOANS {
    Q_OBJECT
public:
    TfmLUSF0421(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORLOANS(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0421"));
    }
};

} // namespace lumetra
