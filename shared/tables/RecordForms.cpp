#include "shared/tables/RecordForms.h"

#include "platform/db/Table.h"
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
    view(context)->Preview();
}

} // namespace

TfmRecordAddForm::TfmRecordAddForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                   const QString& name, RecordViewFactory view, QWidget* parent)
    : TfmReferenceAddForm(context, table, name, {}, parent), view_(std::move(view)) {}

void TfmRecordAddForm::PrintBtnClick() {
    Selection(context_).SelectedLoan = BoxText(table_.KeyBox().column).left(10);
    PreviewView(view_, context_);
}

TfmRecordEditForm::TfmRecordEditForm(const reference::FormContext& context, const reference::ReferenceTable& table,
                                     const QString& name, RecordEditing editing, RecordViewFactory view,
                                     QWidget* parent)
    : TfmReferenceEditForm(context, table, name, editing.listing, parent), editing_(std::move(editing)),
      view_(std::move(view)) {
    DBNavigator1->SetVisibleButtons(editing_.buttons);
    OnCreate = [this] { FormCreate(); };
}

db::Table& TfmRecordEditForm::Edited() const { return context_.dm.*table_.maintained; }

void TfmRecordEditForm::FormCreate() {
    context_.vars.RetryEntry = 0;
    context_.vars.EntryCancelled = 1;
    shared::EditSelectedLoan(Edited(), *DBNavigator1, editing_.keyField, Selection(context_).SelectedLoan);
}

void TfmRecordEditForm::BitBtn1Click() {
    context_.vars.EntryCancelled = 0;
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
    shared::CancelAndEditAgain(*DBNavigator1);
}

void TfmRecordEditForm::PrintBtnClick() {
    if (!view_ && editing_.listing) {
        TfmReferenceEditForm::PrintBtnClick();
        return;
    }
    PreviewView(view_, context_);
}
