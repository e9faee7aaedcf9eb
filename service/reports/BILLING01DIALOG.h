#pragma once
// The statements dialog: the billing-day range, the statement transaction
// date range and the two choices. Its OK checks them in order and, once all
// passed, stores the choices in EmailRequested and PrintAfterSave and, when
// printing, creates the runner it was given and frees it (so the statements
// print before the dialog closes). Any failed check ends it without either.
#include "shared/CommandShapes.h"
#include "shared/ReportDialog.h"

namespace forms { class CheckBox; class ComboBox; class Edit; }

// What a member of the dialog family says of itself: service's statements
// dialog by default; Brevanta's one-loan dialog has its own labels, day
// boxes of two characters, a begin date a month back and its own message.
struct StatementDialogTexts {
    QString name = QStringLiteral("fmBILLING01DIALOG");
    QString caption = QStringLiteral("Customer Statements");
    QString emailCaption = QStringLiteral("Email Statements:");
    QString printCaption = QStringLiteral("Print Statements:");
    QString dayOrderMessage = QStringLiteral("Billing End Day Prior To Billing Begin Day");
    int dayLength = 0;        // characters a day box takes; 0: any
    int beginDaysBack = 0;    // the begin date today less these days
};

class TfmBILLING01DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    // CREATERUNNER makes the statements runner (service: TfmBILLING01), which
    // prints while it is created.
    TfmBILLING01DIALOG(forms::Application& app, MainVariables& vars, shared::FormFactory createRunner,
                       QWidget* parent = nullptr, StatementDialogTexts texts = {});

    forms::ComboBox* dcBeginDay = nullptr;   // "1" to "31", typed text taken; "1"
    forms::ComboBox* dcEndDay = nullptr;     // "31"
    forms::Edit* deBeginDate = nullptr;      // today
    forms::Edit* deEndDate = nullptr;        // today
    forms::CheckBox* EmailCheckBox = nullptr;  // "Email Statements:", unticked
    forms::CheckBox* PrintCheckBox = nullptr;  // "Print Statements:", ticked

    void OKBtnClick();

private:
    shared::FormFactory createRunner_;
    StatementDialogTexts texts_;
};
