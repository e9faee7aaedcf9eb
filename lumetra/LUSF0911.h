#pragma once
// TfmLUSF0911: "Investor Distribution Checks", the distribution checks dialog
// of service (TfmINVESTORS04DIALOG): the period end into RangeEndDate, the
// checks numbered through ICHECKS.
#include "service/reports/INVESTORSDIALOG.h"

namespace lumetra {

class TfmLUSF0911 : public TfmINVESTORS04DIALOG {
    Q_OBJECT
public:
    TfmLUSF0911(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmINVESTORS04DIALOG(app, dm, vars, parent) {
        setObjectName(QStringLiteral("fmLUSF0911"));
    }
};

} // namespace lumetra
