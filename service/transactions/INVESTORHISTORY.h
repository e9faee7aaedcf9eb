#pragma once
// TfmINVESTORHISTORY: "Investor History Processing" from the Processing
// menu. Rebuilds the investors' figures from the first day of the month
// entered through yesterday by replaying the investor steps of the daily and
// month-end runs; the run is logged as type "I".
#include "service/transactions/ProcessingForm.h"

class TfmINVESTORHISTORY : public TfmProcessingForm {
    Q_OBJECT
public:
    TfmINVESTORHISTORY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deBeginDate = nullptr;
    // The investor steps, the period runs' own components.
    db::StoredProc& spIUPDATE;
    db::StoredProc& spIDAILY;
    db::StoredProc& spIMONTHLY;

    void FormCreate();
    void OKBtnClick();
};
