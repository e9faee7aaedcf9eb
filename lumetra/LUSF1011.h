#pragma once
// TfmLUSF1011: "Investor Distribution Check Register", the check register
// dialog of service (TfmINVESTORS05DIALOG); its OK previews the register.
#include "service/reports/INVESTORSDIALOG.h"

namespace lumetra {

class TfmLUSF1011 : public TfmINVESTORS05DIALOG {
    Q_OBJECT
public:
    TfmLUSF1011(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORS05DIALOG(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF1011"));
    }
};

} // namespace lumetra
