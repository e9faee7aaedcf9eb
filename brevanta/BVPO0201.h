#pragma once
// TfmBVPO0201 "Month End Processing": the main program's TfmMONTHLY.
#include "service/transactions/MONTHLY.h"

namespace brevanta {

class TfmBVPO0201 : public TfmMONTHLY {
    Q_OBJECT
public:
    TfmBVPO0201(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
