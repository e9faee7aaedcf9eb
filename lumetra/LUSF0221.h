#pragma once
// TfmLUSF0221: the investor account activity editor of service
// (TfmINVESTORACTIVITY), the rows of the investor in SelectedLoan, unchanged.
#include "service/transactions/INVESTORACTIVITY.h"

namespace lumetra {

class TfmLUSF0221 : public TfmINVESTORACTIVITY {
    Q_OBJECT
public:
    TfmLUSF0221(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORACTIVITY(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0221"));
    }
};

} // namespace lumetra
