#pragma once
// TfmBORROWERGRID: the loan picker after a search by social security number
// that several loans carry. It shows the data module's taLOANS through
// dsLOANS, which the caller has filtered to that number, in loan-number order.
#include "shared/LoanPicker.h"

class TdmLOANS;

class TfmBORROWERGRID : public TfmLoanPicker {
    Q_OBJECT
public:
    TfmBORROWERGRID(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                    QWidget* parent = nullptr);
};
