#pragma once
// TfmBVSF1402 ("Print Customer Statements"): the main program's statements
// runner over the loans marked SELECTED = "Y" in the marking grid
// (TfmSELECTGRID) in place of the statement loans; open loans billed within
// the day range, and their journal rows of the period.
#include "service/reports/BILLING01.h"

namespace brevanta {

class TfmBVSF1402 : public TfmBILLING01 {
    Q_OBJECT
public:
    TfmBVSF1402(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
};

} // namespace brevanta
