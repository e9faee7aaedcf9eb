/*
 * Keeps a read-only code box and a list of descriptions in step. Reload copies the table's rows
 * into two parallel lists whose index is also the combo's; Choose writes the picked row's code to
 * the box, and a change in the box makes ShowDescription select the matching row. While syncing_
 * is set, these updates do not set each other off.
 */
#include "platform/forms/CodePicker.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DataSetRows.h"
#include "platform/forms/EventHost.h"

#include <QComboBox>
#include <QLineEdit>

namespace forms {

CodePicker::CodePicker(QLineEdit* codeBox, QComboBox* list, db::DataSet& codeTable, const QString& codeField,
                       const QString& descriptionField)
    : QObject(list), codeBox_(codeBox), list_(list), codeTable_(codeTable), codeField_(codeField),
      descriptionField_(descriptionField)
{
    codeBox_->setReadOnly(true);
    list_->setEditable(false);
    // Qt emits activated only for a user's choice, so setCurrentIndex does not lead back here.
    connect(list_, &QComboBox::activated, this, [this](int index) { Choose(index); });
    connect(codeBox_, &QLineEdit::textChanged, this, [this] {
        if (!syncing_) ShowDescription();
    });
    Reload();
}

void CodePicker::Reload()
{
    codes_.clear();
    descriptions_.clear();
    if (codeTable_.Active()) {
        const db::Field& code = codeTable_.FieldByName(codeField_);
        const db::Field& description = codeTable_.FieldByName(descriptionField_);
        for (int row = 0; row < DataSetRows::Count(codeTable_); ++row) {
            codes_ << DataSetRows::Text(codeTable_, row, code);
            descriptions_ << DataSetRows::Text(codeTable_, row, description);
        }
    }
    syncing_ = true;
    list_->clear();
    list_->addItems(descriptions_);
    syncing_ = false;
    // Filling a combo selects its first row by itself; this puts the selection back to the code's
    // row, or to none.
    ShowDescription();
}

void CodePicker::ReadAgain()
{
    // A list that showed nothing stays blank, even if the reloaded rows now hold the code.
    const bool showing = list_->currentIndex() >= 0;
    Reload();
    if (!showing) {
        syncing_ = true;
        list_->setCurrentIndex(-1);
        syncing_ = false;
    }
}

QString CodePicker::Code() const
{
    if (auto* bound = qobject_cast<DBEdit*>(codeBox_)) return bound->Text();
    return codeBox_->text();
}

void CodePicker::ShowDescription()
{
    const QString code = db::TrimFixed(Code());
    int found = -1;
    // The first match wins; an empty code selects nothing.
    for (int i = 0; i < codes_.size() && found < 0; ++i)
        if (db::TrimFixed(codes_[i]) == code && !code.isEmpty()) found = i;
    syncing_ = true;
    list_->setCurrentIndex(found);
    syncing_ = false;
}

void CodePicker::Choose(int index)
{
    if (syncing_ || index < 0 || index >= codes_.size()) return;
    Dispatch(list_, [&] {
        {
            syncing_ = true;
            // Clears the flag even when setting the text throws, and before OnChange runs.
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{syncing_};
            list_->setCurrentIndex(index);
            if (auto* bound = qobject_cast<DBEdit*>(codeBox_))
                bound->SetFieldText(codes_[index]);
            else
                codeBox_->setText(codes_[index]);
        }
        if (OnChange) OnChange();
    });
}

// An unknown description gives -1, which the other overload ignores.
void CodePicker::Choose(const QString& description) { Choose(descriptions_.indexOf(description)); }

} // namespace forms
