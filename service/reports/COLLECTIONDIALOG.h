#pragma once
// The dialogs of the collection letters: three due-date ranges (the
// date-range dialog of shared/ReportDialog.h with their texts) and the
// returned check letter's one loan (the selection family's OneLoan
// variant). Each ends with the letter's two choices in PrintAfterSave and
// EmailRequested; the command shows it again while it leaves RetryEntry at 1.
#include "shared/LoanSelectDialog.h"
#include "shared/ReportDialog.h"

namespace forms { class CheckBox; }

namespace reports {
// The layout of a delinquency letter's dialog: its caption, the range
// heading and the check boxes' captions.
DateRangeLayout DelinquencyDialogLayout(const QString& caption, const QString& rangeHeading,
                                        const QString& emailCaption, const QString& printCaption);
}

class TfmCOLLECTION01DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmCOLLECTION01DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmDateRangeDialog(app, vars,
                             reports::DelinquencyDialogLayout("Delinquent Payment Notice ", "Notice Date Range",
                                                              "Email Notices:", "Print Notices:"),
                             {}, parent, QStringLiteral("fmCOLLECTION01DIALOG")) {}
};

class TfmCOLLECTION02DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmCOLLECTION02DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmDateRangeDialog(app, vars,
                             reports::DelinquencyDialogLayout("Delinquent Payment Collection Letter",
                                                              "Letter Date Range", "Email Letters:",
                                                              "Print Letters:"),
                             {}, parent, QStringLiteral("fmCOLLECTION02DIALOG")) {}
};

class TfmCOLLECTION03DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmCOLLECTION03DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmDateRangeDialog(app, vars,
                             reports::DelinquencyDialogLayout("Delinquent Payment Demand Letter",
                                                              "Demand Date Range ", "Email Letters:",
                                                              "Print Letters"),
                             {}, parent, QStringLiteral("fmCOLLECTION03DIALOG")) {}
};

// The returned check letter's loan: by number, social security number or
// the exact last name, the first loan found; "Email Letter:" and "Print
// Letter:" below.
class TfmCOLLECTION04DIALOG : public TfmSelectDialog {
    Q_OBJECT
public:
    TfmCOLLECTION04DIALOG(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                          QWidget* parent = nullptr);

    forms::CheckBox* EmailCheckBox = nullptr;  // "Email Letter:", unticked
    forms::CheckBox* PrintCheckBox = nullptr;  // "Print Letter:", ticked

    void SearchClick();

private:
    ReportVariables& vars_;
};
