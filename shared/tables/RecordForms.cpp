/*
 * Adds and edits the records of one loan, on top of the general reference-table forms. The forms
 * report their outcome through shared variables: RetryEntry is 0 after a successful save,
 * EntryCancelled tells whether the editor was left without OK, and PrintAfterSave asks the command
 * to print. In AtOnce mode the print button previews a record view and saves nothing. In AfterSave
 * mode it saves as OK does, but with PrintAfterSave at 1.
 */
#include "shared/tables/RecordForms.h"

#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/RecordEditing.h"
#include "shared/reportform.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

SelectionVariables& Selection(const reference::FormContext& context) {
    if (!context.selection) throw std::logic_error("a loan record form needs the loan selection variables");
    return *context.selection;
}

void PreviewView(const RecordViewFactory& view, const reference::FormContext& context) {
    if (!view) throw std::logic_error("a loan record form has no record view");
    // The view is a temporary that lives until the end of this statement, so it outlasts the modal
    // preview and is then destroyed.
    view(context)->Preview();
}

void SetPrintAfterSave(const reference::FormContext& context, int value) {
    // The pointer is optional for forms that print at once; AfterSave forms have had it checked in
    // their constructor.
    if (context.printAfterSave) *context.printAfterSave = value;
}

// The print button of a form that prints after the save: its own name, and
// it closes the form as OK does.
void PrintAfterSaveButton(forms::Button& button, const reference::FormContext& context) {
    if (!context.printAfterSave) throw std::logic_error("a form that prints after the save needs PrintAfterSave");
    button.setObjectName(QStringLiteral("PrintButton"));
    button.SetModalResult(forms::mrOk);
}

} // namespace

TfmRecordAddForm::TfmRecordAddForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                   const QString& name, RecordViewFactory view, QWidget* parent, RecordPrint print)
    : TfmReferenceAddForm(context, table, name, {}, parent), view_(std::move(view)), print_(print) {
    if (print_ == RecordPrint::AfterSave) PrintAfterSaveButton(*PrintBtn, context_);
}

void TfmRecordAddForm::PrintBtnClick() {
    if (print_ == RecordPrint::AfterSave) {
        SetPrintAfterSave(context_, 1);
        // Calls the base method directly, since this class's own BitBtn1Click would set
        // PrintAfterSave back to 0.
        TfmReferenceAddForm::BitBtn1Click();
        // Saved: the print is of the loan as LOANS holds it.
        if (context_.vars.RetryEntry == 0)
            Selection(context_).SelectedLoan = ParameterValue(table_.KeyBox().column).toString().left(10);
        return;
    }
    // Nothing is saved here, so the loan comes from the box as typed, cut to 10 characters.
    Selection(context_).SelectedLoan = BoxText(table_.KeyBox().column).left(10);
    PreviewView(view_, context_);
}

void TfmRecordAddForm::BitBtn1Click() {
    if (print_ == RecordPrint::AfterSave) SetPrintAfterSave(context_, 0);
    TfmReferenceAddForm::BitBtn1Click();
}

void TfmRecordAddForm::BitBtn2Click() {
    if (print_ == RecordPrint::AfterSave) SetPrintAfterSave(context_, 0);
    TfmReferenceAddForm::BitBtn2Click();
}

TfmRecordEditForm::TfmRecordEditForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                     const QString& name, RecordEditing editing, RecordViewFactory view,
                                     QWidget* parent, RecordPrint print)
    : TfmReferenceEditForm(context, table, name, editing.listing, parent), editing_(std::move(editing)),
      view_(std::move(view)), print_(print) {
    // The parameter has been moved from by now, so the body reads editing_. The base constructor
    // got the listing before that move, as bases are initialised first.
    DBNavigator1->SetVisibleButtons(editing_.buttons);
    if (print_ == RecordPrint::AfterSave) PrintAfterSaveButton(*PrintBtn, context_);
    OnCreate = [this] { FormCreate(); };
}

// The table description holds a pointer to member, resolved here against this context's data
// module.
db::Table& TfmRecordEditForm::Edited() const { return context_.dm.*table_.maintained; }

void TfmRecordEditForm::FormCreate() {
    context_.vars.RetryEntry = 0;
    // Starts as cancelled, so closing the form without OK counts as a cancel; Post clears it.
    context_.vars.EntryCancelled = 1;
    shared::EditSelectedLoan(Edited(), *DBNavigator1, editing_.keyField, Selection(context_).SelectedLoan);
}

void TfmRecordEditForm::BitBtn1Click() {
    if (print_ == RecordPrint::AfterSave) SetPrintAfterSave(context_, 0);
    Post();
}

void TfmRecordEditForm::Post() {
    context_.vars.EntryCancelled = 0;
    // EntryCancelled is already 0 here, though no row is posted.
    if (editing_.okSkipsBlankKey &&
        text::IsBlank(forms::Find<QLineEdit>(*this, table_.KeyBox().editBox)->text()))
        return;
    // Left at 1 when the post fails: the command then rolls back unless a
    // later OK stores the row.
    context_.vars.RetryEntry = 1;
    if (!WriteKeepingEntries([this] { shared::PostAndEditAgain(Edited()); })) return;
    context_.vars.RetryEntry = 0;
}

void TfmRecordEditForm::BitBtn2Click() {
    context_.vars.EntryCancelled = 1;
    if (print_ == RecordPrint::AfterSave) SetPrintAfterSave(context_, 0);
    shared::CancelAndEditAgain(*DBNavigator1);
}

void TfmRecordEditForm::PrintBtnClick() {
    if (print_ == RecordPrint::AfterSave) {
        SetPrintAfterSave(context_, 1);
        // Post is called directly because BitBtn1Click would clear the flag just set.
        Post();
        return;
    }
    // A record view takes precedence over a listing. With neither, PreviewView throws.
    if (!view_ && editing_.listing) {
        TfmReferenceEditForm::PrintBtnClick();
        return;
    }
    PreviewView(view_, context_);
}
