#pragma once
// TfmDAILY: "Daily Processing" from the Processing menu. Proposes the day
// after the last daily run and runs the daily chain for the day entered, any
// day up to today.
#include "service/transactions/ProcessingForm.h"

class TfmDAILY : public TfmProcessingForm {
    Q_OBJECT
public:
    TfmDAILY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Label* dlLastProcessDay = nullptr;
    forms::Edit* deProcessDay = nullptr;

    void FormCreate();
    void OKBtnClick();
};
