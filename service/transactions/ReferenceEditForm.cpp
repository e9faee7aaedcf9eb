#include "service/transactions/ReferenceEditForm.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FieldDataLink.h"
#include "platform/text/Strings.h"
#include "server/Passwords.h"
#include "shared/MainVariables.h"
#include "platform/forms/DBComboBox.h"
#include "service/transactions/ReferenceLayout.h"
#include "shared/LoanData.h"

#include <exception>
#include <stdexcept>

using reference::Box;
using reference::BoxKind;

// The employee's password box: always empty, never bound to the stored hash.
// What is typed becomes the row's new password (as its hash) when the user
// leaves the box or the row is written; an empty box keeps the old one.
class TfmReferenceEditForm::NewPassword {
public:
    NewPassword(forms::Edit* box, db::DataSource* source, const QString& field)
        : box_(box), link_([this] { Refresh(); }, [this] { Store(); }) {
        box_->SetPasswordChar(true);
        box_->OnExit = [this] { Store(); };
        link_.SetDataField(field);
        link_.SetDataSource(source);
    }

private:
    void Store() {
        if (box_->text().isEmpty() || !link_.Edit()) return;
        const QString hash = server::HashPassword(box_->text());
        link_.Write([&] { link_.Field()->SetAsString(hash); });
        box_->clear();
    }
    void Refresh() {
        // Another row, or the row read again: what was typed belonged to the old one.
        const auto reason = link_.RefreshReason();
        if (reason == db::DataEvent::Scrolled || reason == db::DataEvent::DataChanged) box_->clear();
    }

    forms::Edit* box_;
    forms::FieldDataLink link_;
};

TfmReferenceEditForm::TfmReferenceEditForm(const reference::FormContext& context,
                                           const reference::ReferenceTable& table, const QString& name,
                                           ListingFactory listing, QWidget* parent)
    : TfmReferenceForm(context, table, name, std::move(listing), parent) {
    // The form reports its own write errors and stays open: an error it shows
    // does not end the command (read by the edit-once command shape).
    setProperty("keepsOpenOnError", true);
    db::DataSource* source = &(context.dm.*table.source);
    using B = forms::NavigateBtn;
    DBNavigator1->SetDataSource(source);
    DBNavigator1->SetVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Delete, B::Edit, B::Post, B::Cancel,
                                     B::Refresh});
    CreateBoxes();
    OnCreate = [this] { FormCreate(); };
}

TfmReferenceEditForm::~TfmReferenceEditForm() {
    // OK has written what was to be written; an edit still pending here is
    // one the form chose not to write, and it must not reach a later command.
    db::Table& table = Maintained();
    try {
        if (table.State() == db::DataSetState::Edit || table.State() == db::DataSetState::Insert) table.Cancel();
    } catch (...) {
    }
}

db::Table& TfmReferenceEditForm::Maintained() const { return context_.dm.*table_.maintained; }

void TfmReferenceEditForm::CreateBoxes() {
    db::DataSource* source = &(context_.dm.*table_.source);
    reference::BoxRows rows(Entries());
    for (const Box& box : table_.boxes) {
        if (box.editBox.isEmpty()) continue;
        std::vector<QWidget*> widgets;
        std::vector<int> widths = {box.editWidth > 0 ? box.editWidth : box.widths.front()};
        // A key code is shown read-only without its list: choosing a
        // description would change the row's key.
        switch (box.kind == BoxKind::Picker && box.key ? BoxKind::Entry : box.kind) {
        case BoxKind::Choice:
            widgets.push_back(new forms::DBComboBox(Entries(), box.editBox, box.items, source, box.field));
            widths = {4};
            break;
        case BoxKind::Password: {
            auto* edit = new forms::Edit(Entries(), box.editBox, box.widths.front());
            passwords_.push_back(std::make_unique<NewPassword>(edit, source, box.field));
            widgets.push_back(edit);
            break;
        }
        case BoxKind::Picker: {
            auto* code = new forms::DBEdit(Entries(), box.editBox, source, box.field);
            auto* list = new forms::ComboBox(Entries(), box.editList);
            new forms::CodePicker(code, list, *context_.dm.TableByName(box.lookupTable), box.lookupCode,
                                  box.lookupDescription);
            widgets = {code, list};
            widths = {box.widths.front() > 0 ? box.widths.front() : 4, 30};
            break;
        }
        default: {
            auto* edit = new forms::DBEdit(Entries(), box.editBox, source, box.field);
            if (box.editWidth > 0) edit->SetMaxLength(box.editWidth);
            edit->SetReadOnly(box.key);
            widgets.push_back(edit);
            widths = {box.editWidth > 0 ? box.editWidth : (edit->Field() ? edit->Field()->Size() : 0)};
            break;
        }
        }
        const bool ownLabel = !box.editLabel.isEmpty();
        rows.Add(ownLabel ? box.editLabel : box.label, widgets, widths, ownLabel ? QString() : box.hint);
    }
    FitRows(rows);
}

void TfmReferenceEditForm::BeginEditing() {
    db::Table& table = Maintained();
    // With no rows there is nothing to edit: rows are added through the add form only.
    if (table.IsEmpty()) return;
    if (table.State() == db::DataSetState::Browse) table.Edit();
}

void TfmReferenceEditForm::FormCreate() {
    context_.vars.RetryEntry = 0;
    context_.vars.EntryCancelled = 1;
    Maintained().First();
    BeginEditing();
}

void TfmReferenceEditForm::BitBtn1Click() {
    db::Table& table = Maintained();
    const bool blankKey = table_.okSkipsBlankKey &&
                          text::Trim(table.FieldByName(table_.KeyBox().field).AsString()).isEmpty();
    try {
        if (!blankKey && !(table.IsEmpty() && table.State() == db::DataSetState::Browse)) {
            if (table.State() == db::DataSetState::Browse) table.Edit();
            table.Post();
            BeginEditing();
        }
    } catch (const db::EAbort&) {
        SetModalResult(forms::mrNone);
        return;
    } catch (const std::exception& error) {
        // The failed statement has undone itself; the row stays in editing
        // with what was typed, for the user to put right or cancel.
        App().ShowException(error);
        SetModalResult(forms::mrNone);
        return;
    }
    context_.vars.EntryCancelled = 0;
}

void TfmReferenceEditForm::BitBtn2Click() {
    context_.vars.EntryCancelled = 1;
    db::Table& table = Maintained();
    if (table.State() == db::DataSetState::Edit || table.State() == db::DataSetState::Insert) table.Cancel();
    BeginEditing();
}

void TfmReferenceEditForm::PrintBtnClick() {
    db::Table& table = Maintained();
    const int row = table.RecNo();
    std::exception_ptr failure;
    try {
        TfmReferenceForm::PrintBtnClick();
    } catch (...) {
        failure = std::current_exception();
    }
    if (table.Active() && row > 0) {
        table.First();
        table.MoveBy(row - 1);
        BeginEditing();
    }
    if (failure) std::rethrow_exception(failure);
}
