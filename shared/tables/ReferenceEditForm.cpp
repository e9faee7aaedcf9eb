#include "shared/tables/ReferenceEditForm.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FieldDataLink.h"
#include "platform/forms/LabelledRows.h"
#include "platform/text/Strings.h"
#include "server/Passwords.h"
#include "shared/LoanData.h"

#include <exception>
#include <stdexcept>

using entry::EntryKind;
using reference::Box;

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
    forms::LabelledRows rows(Entries());
    for (const Box& box : table_.boxes) {
        if (box.editBox.isEmpty() || !box.On(entry::EditVariant)) continue;
        const std::vector<QWidget*> widgets =
            entry::MakeEntryBoxes(box, entry::EditVariant, Entries(), context_.dm, source);
        std::vector<int> widths;  // a box as wide as its maximum length
        if (box.kind == EntryKind::Choice) widths = {4};  // room for the drop-down button
        if (box.kind == EntryKind::Password)
            passwords_.push_back(std::make_unique<NewPassword>(static_cast<forms::Edit*>(widgets.front()), source,
                                                               box.column));
        if (box.kind == EntryKind::Code && !box.key)
            widths = {box.addLengths.front() > 0 ? box.addLengths.front() : 4, 30};
        rows.Add("lb" + box.editBox, box.LabelOn(entry::EditVariant), widgets, box.HintOn(entry::EditVariant), widths);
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
                          text::Trim(table.FieldByName(table_.KeyBox().column).AsString()).isEmpty();
    const bool written = WriteKeepingEntries([&] {
        if (!blankKey && !(table.IsEmpty() && table.State() == db::DataSetState::Browse)) {
            if (table.State() == db::DataSetState::Browse) table.Edit();
            table.Post();
            BeginEditing();
        }
    });
    if (written) context_.vars.EntryCancelled = 0;
}

bool TfmReferenceEditForm::WriteKeepingEntries(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const db::EAbort&) {
    } catch (const std::exception& error) {
        // The failed statement has undone itself; the row stays in editing
        // with what was typed, for the user to put right or cancel.
        App().ShowException(error);
    }
    SetModalResult(forms::mrNone);
    return false;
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
