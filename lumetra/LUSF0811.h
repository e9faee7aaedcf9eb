#pragma once
// TfmLUSF0811: "Investor Distribution Statements", the distribution statements
// dialog of service (TfmINVESTORS03DIALOG); its OK previews the statements.
#include "service/reports/INVESTORSDIALOG.h"

namespace lumetra {

class TfmLUSF0811 : public TfmINVESTORS03DIALOG {
    Q_OBJECT
public:
    TfmLUSF0811(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORS03DIALOG(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0811"));
    }
};

} // namespace lumetra
