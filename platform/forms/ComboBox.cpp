/*
 * Lets the program set the items or the text without running OnChange, while a user's pick or
 * keystroke and both Choose calls run it once the box holds the new value.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/EventHost.h"

#include <QLineEdit>

namespace forms {

ComboBox::ComboBox(QWidget* parent, const QString& name, ComboStyle style, const QStringList& items)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(style == ComboStyle::DropDown);
    setInsertPolicy(QComboBox::NoInsert);
    SetItems(items);
    connect(this, &QComboBox::activated, this, [this] { Dispatch(this, OnChange); });
    if (lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Dispatch(this, OnChange); });
}

void ComboBox::SetItems(const QStringList& items)
{
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    // Qt makes the first item added to an empty box current, so the choice is cleared again after
    // the fill.
    setCurrentIndex(-1);
}

QStringList ComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void ComboBox::SetItemIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

void ComboBox::SetText(const QString& value)
{
    if (isEditable()) {
        const int index = findText(value);
        // Text that matches no item leaves the index as it was, and only the edit line takes the
        // new value.
        if (index >= 0) setCurrentIndex(index);
        setEditText(value);
    } else {
        setCurrentIndex(findText(value));
    }
}

void ComboBox::Choose(int index)
{
    SetItemIndex(index);
    Dispatch(this, OnChange);
}

void ComboBox::Choose(const QString& item)
{
    SetText(item);
    Dispatch(this, OnChange);
}

} // namespace forms
