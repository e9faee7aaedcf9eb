#pragma once
// TfmMONTHLY: "Month End Processing" from the Processing menu. Proposes the
// month after the last month end and closes the month entered, any month
// before the current one.
#include "service/transactions/ProcessingForm.h"

class TfmMONTHLY : public TfmProcessingForm {
    Q_OBJECT
public:
    TfmMONTHLY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Label* dlLastMonthProcessed = nullptr;
    forms::Edit* deMonth = nullptr;
    forms::Edit* deYear = nullptr;

    void FormCreate();
    void OKBtnClick();

private:
    int currentMonth_ = 0;  // year x 100 + month, as of the form's creation
};
