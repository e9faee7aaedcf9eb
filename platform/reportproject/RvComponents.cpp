/*
 * Narrows a table's cursor to the columns on offer. Reads by field name first pass a check against
 * the hidden list and then go on to the DataSetCursor base, while the field list is filtered by
 * the same case-insensitive comparison, so what is listed and what can be read stay in step.
 */
#include "platform/reportproject/RvComponents.h"

#include "platform/db/Table.h"
#include "platform/text/Exception.h"

namespace rave {

TRvTableConnection::TRvTableConnection(db::Table& table, QStringList hidden)
    : report::DataSetCursor(table), table_(table), hidden_(std::move(hidden))
{
}

QString TRvTableConnection::Name() const { return QStringLiteral("rv") + table_.TableName(); }

void TRvTableConnection::CheckOffered(const QString& fieldName) const
{
    // A name that is merely unknown passes here and is left to the base class.
    if (hidden_.contains(fieldName, Qt::CaseInsensitive))
        throw text::Exception(QStringLiteral("Field '%1' not found").arg(fieldName));
}

QVariant TRvTableConnection::Value(const QString& fieldName) const
{
    CheckOffered(fieldName);
    return report::DataSetCursor::Value(fieldName);
}

QStringList TRvTableConnection::FieldNames() const
{
    QStringList names = report::DataSetCursor::FieldNames();
    names.removeIf([this](const QString& n) { return hidden_.contains(n, Qt::CaseInsensitive); });
    return names;
}

std::optional<QString> TRvTableConnection::DisplayText(const QString& fieldName) const
{
    CheckOffered(fieldName);
    return report::DataSetCursor::DisplayText(fieldName);
}

} // namespace rave
