#pragma once
// A choice box with fixed items bound to a field of a data source's current
// row (the loan editor's indicator, late-charge type and billing-day boxes):
// it shows the field's text, and picking an item or typing writes it into
// the field as a bound edit box does. The forms platform has bound edit boxes
// and lookup lists but no bound box with fixed items.
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextFieldBinding.h"

namespace db { class DataSource; class Field; }

namespace loanrecord {

class DBComboBox : public forms::ComboBox {
    Q_OBJECT
public:
    DBComboBox(QWidget* parent, const QString& name, const QStringList& items,
               db::DataSource* source, const QString& field);

    db::Field* Field() const { return binding_.Link().Field(); }
    // Leaving the box writes what is still pending, with its error.
    void Exit() { binding_.Leave(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    mutable forms::TextFieldBinding binding_;
};

} // namespace loanrecord
