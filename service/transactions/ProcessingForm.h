#pragma once
// What the three forms of the Processing menu share: the run routines with
// their stored-procedure components, a "Last ... Processed:" display label,
// rows of a caption, an edit box and its format hint, the "OK" and "Cancel"
// buttons (both close the form), the refusal message box and the current date.
// Each form adds its boxes and its own FormCreate and OKBtnClick.
#include "platform/forms/Form.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"
#include "shared/ProgressWindow.h"

#include <QString>
#include <memory>
#include <vector>

class TdmLOANS;
namespace forms { class Application; class Button; class Edit; class Label; class LabelledRows; }

class TfmProcessingForm : public forms::Form {
    Q_OBJECT
public:
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    void CancelBtnClick();

protected:
    TfmProcessingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                      const QString& name, const QString& caption);
    ~TfmProcessingForm() override;

    // A row of the form: its caption, an edit box of MAXLENGTH characters
    // named NAME, and the format hint beside it.
    forms::Edit* AddEntry(const QString& caption, const QString& name, int maxLength,
                          const QString& hint);
    // BOX beside the boxes of the row added last.
    void AddBeside(QWidget* box);
    // A group titled CAPTION (named NAME) holding its own labelled rows of
    // ENTRIES (caption, name, maximum length, hint), on a line of its own.
    struct GroupEntry {
        QString caption;
        QString name;
        int maxLength;
        QString hint;
    };
    std::vector<forms::Edit*> AddGroup(const QString& caption, const QString& name,
                                       const std::vector<GroupEntry>& entries);
    // The display label of the last period processed, under its caption.
    forms::Label* AddLastProcessed(const QString& caption, const QString& name);
    // The buttons, below every row added so far.
    void AddButtons();

    // The last run of TYPECODE on record, or a null date.
    QDate LastRun(const QString& typeCode);
    QDate Today() const { return runs_.Today(); }

    // The protocol flags: as a form that was just created (nothing confirmed
    // yet), and as OK starts its checks.
    void Proposed();
    void Confirming();
    // A failed check: its message under "Invalid", and the entry refused.
    void Refuse(const QString& message);
    // An integer typed in BOX; text that is not one raises EInvalidDate with MESSAGE.
    int TypedInteger(const forms::Edit& box, const QString& message) const;

    // Shown when the log holds no run of the form's kind.
    static QString NotAvailable() { return QStringLiteral("Not Available  "); }

    MainVariables& vars_;
    PeriodRuns runs_;
    // Where a run is while it works.
    shared::ProgressWindow progress_;

private:
    std::unique_ptr<forms::LabelledRows> rows_;
};
