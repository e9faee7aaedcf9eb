#pragma once
// The parameter dialogs in front of reports and letters: a plain form with a
// framed panel of labelled boxes and OK (default) and Cancel buttons, and the
// date-range dialog with its checks and the RetryEntry/EntryCancelled protocol.
#include "platform/forms/Form.h"
#include "shared/MainVariables.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

namespace db { class DataSet; }
namespace forms { class Button; class CheckBox; class CodePicker; class ComboBox; class Edit; class Label; class Panel; class RadioGroup; }

// A code line of a dialog: the read-only code box beside the list of the
// code table's descriptions, and the picker that ties them.
struct CodePickerLine {
    forms::Edit* box = nullptr;
    forms::ComboBox* list = nullptr;
    forms::CodePicker* picker = nullptr;
};

class TfmReportDialog : public forms::Form {
    Q_OBJECT
public:
    // VARS: the program's shared variables, which the dialog writes (the
    // protocol flags, the range, the sort and letter choices).
    TfmReportDialog(forms::Application& app, MainVariables& vars, const QString& caption,
                    QWidget* parent = nullptr, const QString& name = {});

    // Today, from the application's clock, as the date boxes show it: "mm/dd/yyyy".
    QString TodayText() const;

    forms::Panel* Panel1 = nullptr;   // the framed panel holding the inputs
    forms::Button* OKBtn = nullptr;   // "OK": default button, closes with OK
    forms::Button* CancelBtn = nullptr; // "Cancel": cancel button, closes with Cancel

protected:
    // The next line of the panel: a heading, a labelled box with its hint, a
    // check box, the "Report Options:" group.
    forms::Label* AddHeading(const QString& text);
    forms::Edit* AddEdit(const QString& name, const QString& caption, int maxLength,
                         const QString& hint = {});
    // A date box preset to today, with the hint "(mm/dd/yyyy)".
    forms::Edit* AddDateBox(const QString& name, const QString& caption);
    // A combo box that lists ITEMS and takes typed text.
    forms::ComboBox* AddComboBox(const QString& name, const QString& caption, const QStringList& items);
    forms::CheckBox* AddCheckBox(const QString& name, const QString& caption, bool checked);
    forms::RadioGroup* AddReportOptions(const QStringList& items);
    // A radio group NAME under CAPTION, its first item chosen.
    forms::RadioGroup* AddRadioGroup(const QString& name, const QString& caption, const QStringList& items);
    // CAPTION, the read-only code box BOXNAME and the list LISTNAME of
    // CODETABLE's DESCRIPTIONFIELD (read now: the table is open before).
    CodePickerLine AddCodePicker(const QString& caption, const QString& boxName, const QString& listName,
                                 db::DataSet& codeTable, const QString& codeField,
                                 const QString& descriptionField);
    // Once the lines are in: the panel as tall as they need, the buttons
    // below it at the right, the form around both.
    void FitPanel();

    // A failed check: the box with caption "Invalid" and RetryEntry set.
    void Refuse(const QString& message);
    MainVariables& vars_;

private:
    // One labelled box on a line of its own.
    void AddLabelledLine(const QString& caption, QWidget* box, const QString& hint);

    int nextTop_ = 12;
};

// The date range a dialog asks for and how it checks it. The messages are
// the dialog's own ("Invalid BeginDate" in some).
struct DateRangeChecks {
    QString beginMessage = QStringLiteral("Invalid Begin Date");
    QString endMessage = QStringLiteral("Invalid End Date");
    bool endFirst = false;     // the end date is read (and reported) first
    bool checkOrder = true;    // "End Date Prior To Begin Date"; equal dates pass
    enum class Today { Any, NotAfter, NotBefore };
    Today today = Today::Any;  // each date against today, refused with its own message
    // RangeBeginDate and RangeEndDate take the dates; false: the dates stay
    // in the dialog (BeginDate(), EndDate()) for the report it runs itself.
    bool storeRange = true;
};

// A code picker line of a dialog's layout (see TfmReportDialog::AddCodePicker).
struct CodeLineLayout {
    QString caption;
    QString boxName;                            // "deTransactionCode"
    QString listName;                           // "dcTransactionDescription"
    db::DataSet* codeTable = nullptr;
    QString codeField;
    QString descriptionField;
};

struct DateRangeLayout {
    QString caption;
    std::vector<CodeLineLayout> codeLines;      // picker lines above the headings
    QStringList headings;                       // lines above the dates ("Note Date Range:")
    QString beginCaption = QStringLiteral("Begin Date:");
    QString endCaption = QStringLiteral("End Date:");
    QStringList reportOptions;                  // "Report Options:" items; empty: none
    QString emailCaption;                       // letter dialogs: "Email Notices:" (unticked)
    QString printCaption;                       // letter dialogs: "Print Notices:" (ticked)
};

// A date-range dialog. Shown in the main window's retry loop it leaves
// RetryEntry at 1 after any failed check, an unreadable date included, and
// stores the range only once every check passed; in a dialog run its
// OnAccepted runs the report after a clean OK. Cancel: RetryEntry 0,
// EntryCancelled 1, the variables keep their values.
class TfmDateRangeDialog : public TfmReportDialog {
    Q_OBJECT
public:
    TfmDateRangeDialog(forms::Application& app, MainVariables& vars, DateRangeLayout layout,
                       DateRangeChecks checks = {}, QWidget* parent = nullptr,
                       const QString& name = {});

    forms::Edit* deBeginDate = nullptr;
    forms::Edit* deEndDate = nullptr;
    forms::RadioGroup* rgReportOptions = nullptr;  // when the layout has options
    forms::CheckBox* EmailCheckBox = nullptr;      // letter dialogs
    forms::CheckBox* PrintCheckBox = nullptr;
    std::vector<CodePickerLine> CodeLines;         // those of the layout, in order

    // Runs after an OK whose checks all passed (the dialog run's report).
    std::function<void()> OnAccepted;

    // The dates of the last clean OK.
    QDate BeginDate() const { return begin_; }
    QDate EndDate() const { return end_; }
    // The member the "Report Options:" choice selects: two items "" or "BN",
    // four items "DLN", "DBN", "LN", "BN"; "" without options.
    QString OptionSuffix() const;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    // Reads one box; false (with the refusal shown) when it fails the today check.
    bool ReadDate(forms::Edit* box, const QString& message, QDate& date);

    DateRangeChecks checks_;
    QDate begin_;
    QDate end_;
};
