/*
 * Joins an editable combo box to a text field binding, which reads and sets the text through the
 * functions given here, hears of text changes and writes what is pending when the focus leaves.
 */
#include "platform/forms/DBComboBox.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace forms {

DBComboBox::DBComboBox(QWidget* parent, const QString& name, const QStringList& items,
                       db::DataSource* source, const QString& field)
    : ComboBox(parent, name, ComboStyle::DropDown, items),
      binding_(this, {[this] { return currentText(); }, [this](const QString& t) { SetText(t); },
                      [] { return false; },
                      [this](db::Field* f) {
                          // Typing is limited to what the column holds.
                          if (lineEdit() && f && f->Size() > 0) lineEdit()->setMaxLength(f->Size());
                      }}) {
    binding_.Link().SetDataField(field);
    binding_.Link().SetDataSource(source);
    // This signal covers picks, typing and SetText alike, so the binding also hears of text it has
    // set itself.
    connect(this, &QComboBox::currentTextChanged, this, [this] { binding_.TextChanged(); });
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    ComboBox::focusOutEvent(event);
    Exit();
}

} // namespace forms
