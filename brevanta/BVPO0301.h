#pragma once
// TfmBVPO0301 "Year End Processing": the main program's TfmYEARLY.
#include "service/transactions/YEARLY.h"

namespace brevanta {

class TfmBVPO0301 : public TfmYEARLY {
    Q_OBJECT
public:
    TfmBVPO0301(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
