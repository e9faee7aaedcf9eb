/*
 * Lays out processing dialogs row by row and keeps the flags that tell whether an entry was
 * confirmed, cancelled or must be retried. The constructor creates the row layout and connects the
 * run routines' progress to a window. A derived form then adds its entries, groups and labels, and
 * calls AddButtons() last because that finishes the layout. The outcome travels through
 * EntryCancelled and RetryEntry in the shared variables.
 */
#include "service/transactions/ProcessingForm.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/LabelledRows.h"
#include "platform/text/Numbers.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <QGroupBox>


TfmProcessingForm::TfmProcessingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                     QWidget* parent, const QString& name, const QString& caption)
    : forms::Form(app, parent, name), vars_(vars), runs_(dm, vars, app.Clock.Source()), progress_(this) {
    SetCaption(caption);
    rows_ = std::make_unique<forms::LabelledRows>(this);
    runs_.OnProgress = progress_.Reporter();
}

// Defined here because the header only forward-declares LabelledRows, and the unique_ptr needs the
// complete type to delete it.
TfmProcessingForm::~TfmProcessingForm() = default;

forms::Edit* TfmProcessingForm::AddEntry(const QString& caption, const QString& name, int maxLength,
                                         const QString& hint) {
    auto* box = new forms::Edit(this, name, maxLength);
    rows_->Add({}, caption, {box}, hint);
    return box;
}

void TfmProcessingForm::AddBeside(QWidget* box) { rows_->AddBeside(box); }

std::vector<forms::Edit*> TfmProcessingForm::AddGroup(const QString& caption, const QString& name,
                                                      const std::vector<GroupEntry>& entries) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    // This layout lasts for the call only and is finished before the group takes one line of the
    // form's own rows. The returned boxes keep the order of the entries.
    forms::LabelledRows rows(group);
    std::vector<forms::Edit*> boxes;
    for (const GroupEntry& entry : entries) {
        auto* box = new forms::Edit(group, entry.name, entry.maxLength);
        rows.Add({}, entry.caption, {box}, entry.hint);
        boxes.push_back(box);
    }
    rows.Finish();
    rows_->AddLine(group);
    return boxes;
}

forms::Label* TfmProcessingForm::AddLastProcessed(const QString& caption, const QString& name) {
    auto* label = new forms::Label(this, name);
    rows_->Add({}, caption, {label});
    return label;
}

void TfmProcessingForm::AddButtons() {
    OKBtn = new forms::Button(this, "OKBtn", "OK", forms::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = new forms::Button(this, "CancelBtn", "Cancel", forms::mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    rows_->AddButtons({OKBtn, CancelBtn});
    rows_->Finish();
}

void TfmProcessingForm::CancelBtnClick() {
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

QDate TfmProcessingForm::LastRun(const QString& typeCode) {
    return LastProcessingDate(runs_.DataModule().dbLOANS, typeCode);
}

// Starts out as cancelled, so a form closed without OK reads the same as one closed by Cancel.
// Confirming() has to clear the flag.
void TfmProcessingForm::Proposed() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

void TfmProcessingForm::Confirming() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
}

void TfmProcessingForm::Refuse(const QString& message) { RefuseEntry(this, vars_.RetryEntry, message); }

// Text that does not convert leaves by exception; unlike Refuse(), this hands RetryEntry to
// nothing.
int TfmProcessingForm::TypedInteger(const forms::Edit& box, const QString& message) const {
    return ConvertOrRaise<EInvalidDate>(message, [&] { return text::StrToInt(box.Text()); });
}
