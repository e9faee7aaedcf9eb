#pragma once
// The collection follow-up report: TfmCOLLECTION10DIALOG asks for the
// follow-up date (AuxiliaryDate); TrfCOLLECTION10 ("Collection Followup
// Report") lists the lines of the notes to follow up that day, by loan.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TrfCOLLECTION10 : public TrfFamilyReport {
    Q_OBJECT
public:
    // The date below the title; opens its query with AuxiliaryDate.
    TrfCOLLECTION10(forms::Application& app, TdmLOANS& dm, const MainVariables& vars, QWidget* parent = nullptr);
    ~TrfCOLLECTION10() override;

    db::Query& quFollowup;
};

// "Collection Followup Report": "Followup Date:" deFollowupDate, today at
// opening. Shown in the main window's retry loop: an unreadable date brings
// it back with the text kept.
class TfmCOLLECTION10DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmCOLLECTION10DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deFollowupDate = nullptr;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();
};
