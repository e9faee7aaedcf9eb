#pragma once
// TfmDISTRIBUTIONS: "Investor Distributions Processing" from the Processing
// menu. IDISTRIB works out the distributions of the period entered under the
// payment code chosen; the run is logged as type "P".
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "service/transactions/ProcessingForm.h"

class QComboBox;

class TfmDISTRIBUTIONS : public TfmProcessingForm {
    Q_OBJECT
public:
    TfmDISTRIBUTIONS(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deBeginDate = nullptr;
    forms::Edit* deEndDate = nullptr;
    QComboBox* dcActivityDescription = nullptr;
    forms::Edit* deActivityCode = nullptr;
    db::Query quActivity;
    db::StoredProc spIDISTRIB;

    void FormCreate();
    void OKBtnClick();
};
