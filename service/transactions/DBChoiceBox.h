#pragma once
// A drop-down of fixed items ("Y", "N") bound to a text field: it shows the
// field of the current row, and choosing or typing writes the field at once.
// The maintenance forms' status and indicator boxes.
#include "platform/forms/ComboBox.h"
#include "platform/forms/FieldDataLink.h"

namespace reference {

class DBChoiceBox : public forms::ComboBox {
    Q_OBJECT
public:
    DBChoiceBox(QWidget* parent, const QString& name, db::DataSource* source, const QString& field,
                const QStringList& items, int maxLength);

    db::Field* Field() const { return link_.Field(); }

private:
    void Refresh();
    void Changed();

    forms::FieldDataLink link_;
    bool refreshing_ = false;
};

} // namespace reference
