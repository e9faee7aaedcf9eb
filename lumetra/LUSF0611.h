#pragma once
// TfmLUSF0611: "Investor Summary Report", the investor summary dialog of
// service (TfmINVESTORS01DIALOG); its OK previews the report.
#include "service/reports/INVESTORSDIALOG.h"

namespace lumetra {

class TfmLUSF0611 : public TfmINVESTORS01DIALOG {
    Q_OBJECT
public:
    TfmLUSF0611(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORS01DIALOG(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0611"));
    }
};

} // namespace lumetra
