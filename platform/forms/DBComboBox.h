#pragma once
// A drop-down of fixed items ("Y", "N"; the late-charge types) bound to a
// field of a data source's current row: it shows the field's text, and
// choosing an item or typing writes it into the field as a bound edit box does.
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextFieldBinding.h"

namespace db { class DataSource; class Field; }

namespace forms {

class DBComboBox : public ComboBox {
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
    mutable TextFieldBinding binding_;
};

} // namespace forms
