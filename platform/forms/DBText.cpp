/*
 * Shows one field of the current record as label text, reading it again through Refresh whenever
 * the link reports a change.
 */
#include "platform/forms/DBText.h"

#include "platform/db/Field.h"

namespace forms {

DBText::DBText(QWidget* parent, const QString& name, db::DataSource* source, const QString& field)
    : QLabel(parent), link_([this] { Refresh(); }, {})
{
    setObjectName(name);
    link_.SetDataField(field);
    link_.SetDataSource(source);
}

void DBText::Refresh()
{
    const db::Field* field = link_.Field();
    // Without a field the label is cleared, so no text of an earlier record remains.
    setText(field ? field->DisplayText() : QString());
}

} // namespace forms
