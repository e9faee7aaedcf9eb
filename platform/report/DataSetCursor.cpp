#include "platform/report/DataSetCursor.h"

#include "platform/db/DataSet.h"

namespace report {

void DataSetCursor::Open()
{
    if (!dataSet_.Active())
        dataSet_.Open();
}

void DataSetCursor::First() { dataSet_.First(); }

void DataSetCursor::Next() { dataSet_.Next(); }

bool DataSetCursor::Eof() const { return !dataSet_.Active() || dataSet_.Eof(); }

QVariant DataSetCursor::Value(const QString& fieldName) const
{
    return dataSet_.FieldByName(fieldName).Value();
}

std::optional<QString> DataSetCursor::DisplayText(const QString& fieldName) const
{
    return dataSet_.FieldByName(fieldName).DisplayText();
}

QStringList DataSetCursor::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < dataSet_.FieldCount(); ++i)
        names << dataSet_.Fields(i).FieldName();
    return names;
}

} // namespace report
