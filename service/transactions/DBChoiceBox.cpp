/*
 * Keeps a drop-down and a text field in step through link_. Refresh carries the field to the box
 * and Changed carries the box to the field, with refreshing_ keeping the first from setting off
 * the second.
 */
#include "service/transactions/DBChoiceBox.h"

#include "platform/db/Field.h"
#include "platform/forms/EventHost.h"
#include "platform/text/Strings.h"

#include <QLineEdit>

namespace reference {

DBChoiceBox::DBChoiceBox(QWidget* parent, const QString& name, db::DataSource* source, const QString& field,
                         const QStringList& items, int maxLength)
    : forms::ComboBox(parent, name, forms::ComboStyle::DropDown, items), link_([this] { Refresh(); }, {}) {
    if (lineEdit() && maxLength > 0) lineEdit()->setMaxLength(maxLength);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!refreshing_) Changed();
    });
    link_.SetDataField(field);
    link_.SetDataSource(source);
}

void DBChoiceBox::Refresh() {
    // SetText can fire currentTextChanged; without the flag, merely showing a row would start an
    // edit.
    refreshing_ = true;
    const db::Field* field = link_.Field();
    SetText(field ? text::Trim(field->AsString()) : QString());
    refreshing_ = false;
}

void DBChoiceBox::Changed() {
    if (!link_.Field()) return;
    forms::Dispatch(this, [this] {
        // When the row cannot be edited, the box goes back to the field's value.
        if (!link_.Edit()) {
            Refresh();
            return;
        }
        const QString value = Text();
        link_.Write([&] { link_.Field()->SetAsString(value); });
    });
}

} // namespace reference
