#pragma once
// TfmLUPO0211: "Investor History Processing", the investor history run of
// service (TfmINVESTORHISTORY): IUPDATE, LOG "I", IDAILY per day, IUPDATE and
// IMONTHLY at each turn of a month, together or not at all.
#include "service/transactions/INVESTORHISTORY.h"

namespace lumetra {

class TfmLUPO0211 : public TfmINVESTORHISTORY {
    Q_OBJECT
public:
    TfmLUPO0211(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORHISTORY(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUPO0211"));
    }
};

} // namespace lumetra
