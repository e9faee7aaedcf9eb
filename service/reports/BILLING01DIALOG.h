#pragma once
// The statements dialog: the billing-day range, the statement transaction
// date range and the two choices. Its OK checks them in order and, once all
// passed, stores the choices in EmailRequested and PrintAfterSave and, when
// printing, creates the runner it was given and frees it (so the statements
// print before the dialog closes). Any failed check ends it without either.
#include "shared/CommandShapes.h"
#include "shared/ReportDialog.h"

namespace forms { class CheckBox; class ComboBox; class Edit; }

class TfmBILLING01DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    // CREATERUNNER makes the statements runner (service: TfmBILLING01), which
    // prints while it is created.
    TfmBILLING01DIALOG(forms::Application& app, MainVariables& vars, shared::FormFactory createRunner,
                       QWidget* parent = nullptr);

    forms::ComboBox* dcBeginDay = nullptr;   // "1" to "31", typed text taken; "1"
    forms::ComboBox* dcEndDay = nullptr;     // "31"
    forms::Edit* deBeginDate = nullptr;      // today
    forms::Edit* deEndDate = nullptr;        // today
    forms::CheckBox* EmailCheckBox = nullptr;  // "Email Statements:", unticked
    forms::CheckBox* PrintCheckBox = nullptr;  // "Print Statements:", ticked

    void OKBtnClick();

private:
    shared::FormFactory createRunner_;
};
