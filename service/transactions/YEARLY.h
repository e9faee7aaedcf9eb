#pragma once
// TfmYEARLY: "Year End Processing" from the Processing menu. Proposes the
// year after the last year end and closes the year entered, any year from
// 1900 before the current one.
#include "service/transactions/ProcessingForm.h"

class TfmYEARLY : public TfmProcessingForm {
    Q_OBJECT
public:
    TfmYEARLY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Label* dlLastYearProcessed = nullptr;
    forms::Edit* deYear = nullptr;

    void FormCreate();
    void OKBtnClick();
};
