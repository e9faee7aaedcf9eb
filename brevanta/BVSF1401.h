#pragma once
// TfmBVSF1401 ("Customer Statements"): the main program's statements dialog
// in front of the multiple statements; its OK prints through TfmBVSF1402,
// the statements of the marked loans.
#include "service/reports/BILLING01DIALOG.h"

class TdmLOANS;

namespace brevanta {

class TfmBVSF1401 : public TfmBILLING01DIALOG {
    Q_OBJECT
public:
    TfmBVSF1401(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
