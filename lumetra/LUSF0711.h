#pragma once
// TfmLUSF0711: "Investor Distribution Summary Report", the distribution
// summary dialog of service (TfmINVESTORS02DIALOG); its OK previews the
// report.
#include "service/reports/INVESTORSDIALOG.h"

namespace lumetra {

class TfmLUSF0711 : public TfmINVESTORS02DIALOG {
    Q_OBJECT
public:
    TfmLUSF0711(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORS02DIALOG(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0711"));
    }
};

} // namespace lumetra
