/*
 * Ties a combo box with fixed items to a database field: each text change is reported to the
 * binding, and leaving the box writes what is pending.
 */
#include "service/DBComboBox.h"

#include "platform/db/DataSource.h"

#include <QLineEdit>

namespace loanrecord {

DBComboBox::DBComboBox(QWidget* parent, const QString& name, const QStringList& items,
                       db::DataSource* source, const QString& field)
    : forms::ComboBox(parent, name, forms::ComboStyle::DropDown, items),
      binding_(this, {[this] { return currentText(); }, [this](const QString& t) { SetText(t); },
                      [] { return false; }, {}}) {
    binding_.Link().SetDataField(field);
    binding_.Link().SetDataSource(source);
    // Connected last, so text set while the link is made above does not count as typing.
    connect(this, &QComboBox::currentTextChanged, this, [this] { binding_.TextChanged(); });
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    forms::ComboBox::focusOutEvent(event);
    Exit();
}

} // namespace loanrecord
