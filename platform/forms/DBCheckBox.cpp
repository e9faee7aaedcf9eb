/*
 * Keeps a check box and a field in step in both directions. A notice from the link runs Refresh,
 * which reads the field into the tick; a user's toggle runs Toggled, which asks for an edit and
 * writes the field. The refreshing_ flag keeps the first from setting off the second.
 */
#include "platform/forms/DBCheckBox.h"

#include "platform/db/DataSet.h"
#include "platform/forms/EventHost.h"

namespace forms {

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption, db::DataSource* source,
                       const QString& field)
    : QCheckBox(caption, parent), link_([this] { Refresh(); }, {})
{
    setObjectName(name);
    connect(this, &QCheckBox::toggled, this, [this] { Toggled(); });
    link_.SetDataField(field);
    link_.SetDataSource(source);
}

void DBCheckBox::SetValueChecked(const QString& value)
{
    valueChecked_ = value;
    Refresh();
}

void DBCheckBox::SetValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    Refresh();
}

void DBCheckBox::Refresh()
{
    // setChecked emits toggled when the state changes; without the flag, merely showing another
    // row would start an edit.
    refreshing_ = true;
    const db::Field* field = link_.Field();
    bool checked = false;
    if (field && !field->IsNull()) {
        if (field->DataType() == db::FieldType::Boolean)
            checked = field->AsBoolean();
        else
            checked = field->AsString().trimmed().compare(valueChecked_, Qt::CaseInsensitive) == 0;
    }
    setChecked(checked);
    refreshing_ = false;
}

void DBCheckBox::Toggled()
{
    if (refreshing_ || !link_.Field()) return;
    Dispatch(this, [this] {
        // A refused edit puts the tick back to what the field holds.
        if (!link_.Edit()) {
            Refresh();
            return;
        }
        db::Field* field = link_.Field();
        link_.Write([&] {
            if (field->DataType() == db::FieldType::Boolean)
                field->SetAsBoolean(isChecked());
            else
                field->SetAsString(isChecked() ? valueChecked_ : valueUnchecked_);
        });
    });
}

} // namespace forms
