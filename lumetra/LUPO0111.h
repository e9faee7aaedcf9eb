#pragma once
// TfmLUPO0111: "Investor Distributions Processing", the distributions run of
// service (TfmDISTRIBUTIONS): IDISTRIB and its "P" log row, together or not at
// all.
#include "service/transactions/DISTRIBUTIONS.h"

namespace lumetra {

class TfmLUPO0111 : public TfmDISTRIBUTIONS {
    Q_OBJECT
public:
    TfmLUPO0111(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmDISTRIBUTIONS(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUPO0111"));
    }
};

} // namespace lumetra
