#pragma once
// The date-range dialogs of the collection reports: the late charge summary
// (TfmCOLLECTION05DIALOG), payments received (11), current payments due
// (12), returned checks (13) and pro forma payments due (15), each with its
// by-branch twin. All are a TfmDateRangeDialog shown in the main window's
// retry loop: the begin date read first, each date held against today as
// the report asks, the order checked, the range stored once all passed.
#include "shared/ReportDialog.h"

namespace collection {

// What tells one report's dialog from another's.
struct RangeDialogKind {
    const char* number;           // "05": the dialog is fmCOLLECTION05DIALOG
    const char* title;            // the caption (" By Branch" added for the twin)
    const char* heading;          // the line above "Date Range:"
    const char* rangeHeading;     // "Report Date Range:" or " Date Range:"
    DateRangeChecks::Today today; // how each date stands to today
};

extern const RangeDialogKind kLateChargeSummary;
extern const RangeDialogKind kPaymentsReceived;
extern const RangeDialogKind kCurrentPaymentsDue;
extern const RangeDialogKind kReturnedChecks;
extern const RangeDialogKind kProFormaPaymentsDue;

} // namespace collection

class TfmCollectionRangeDialog : public TfmDateRangeDialog {
    Q_OBJECT
protected:
    TfmCollectionRangeDialog(const collection::RangeDialogKind& kind, bool byBranch, forms::Application& app,
                             MainVariables& vars, QWidget* parent);
};

// "Late Charge Summary Report": no test against today.
class TfmCOLLECTION05DIALOG : public TfmCollectionRangeDialog {
    Q_OBJECT
public:
    explicit TfmCOLLECTION05DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr,
                                   bool byBranch = false)
        : TfmCollectionRangeDialog(collection::kLateChargeSummary, byBranch, app, vars, parent) {}
};
class TfmCOLLECTION05DIALOGBB : public TfmCOLLECTION05DIALOG {
    Q_OBJECT
public:
    explicit TfmCOLLECTION05DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmCOLLECTION05DIALOG(app, vars, parent, true) {}
};

// "Payments Received Report": neither date after today.
class TfmCOLLECTION11DIALOG : public TfmCollectionRangeDialog {
    Q_OBJECT
public:
    explicit TfmCOLLECTION11DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr,
                                   bool byBranch = false)
        : TfmCollectionRangeDialog(collection::kPaymentsReceived, byBranch, app, vars, parent) {}
};
class TfmCOLLECTION11DIALOGBB : public TfmCOLLECTION11DIALOG {
    Q_OBJECT
public:
    explicit TfmCOLLECTION11DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmCOLLECTION11DIALOG(app, vars, parent, true) {}
};

// "Current Payments Due Report": any two dates in order.
class TfmCOLLECTION12DIALOG : public TfmCollectionRangeDialog {
    Q_OBJECT
public:
    explicit TfmCOLLECTION12DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr,
                                   bool byBranch = false)
        : TfmCollectionRangeDialog(collection::kCurrentPaymentsDue, byBranch, app, vars, parent) {}
};
class TfmCOLLECTION12DIALOGBB : public TfmCOLLECTION12DIALOG {
    Q_OBJECT
public:
    explicit TfmCOLLECTION12DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmCOLLECTION12DIALOG(app, vars, parent, true) {}
};

// "Returned Checks Report": neither date after today.
class TfmCOLLECTION13DIALOG : public TfmCollectionRangeDialog {
    Q_OBJECT
public:
    explicit TfmCOLLECTION13DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr,
                                   bool byBranch = false)
        : TfmCollectionRangeDialog(collection::kReturnedChecks, byBranch, app, vars, parent) {}
};
class TfmCOLLECTION13DIALOGBB : public TfmCOLLECTION13DIALOG {
    Q_OBJECT
public:
    explicit TfmCOLLECTION13DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmCOLLECTION13DIALOG(app, vars, parent, true) {}
};

// "Pro Forma Payments Due Report": neither date before today.
class TfmCOLLECTION15DIALOG : public TfmCollectionRangeDialog {
    Q_OBJECT
public:
    explicit TfmCOLLECTION15DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr,
                                   bool byBranch = false)
        : TfmCollectionRangeDialog(collection::kProFormaPaymentsDue, byBranch, app, vars, parent) {}
};
class TfmCOLLECTION15DIALOGBB : public TfmCOLLECTION15DIALOG {
    Q_OBJECT
public:
    explicit TfmCOLLECTION15DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmCOLLECTION15DIALOG(app, vars, parent, true) {}
};
