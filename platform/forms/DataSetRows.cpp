/*
 * Reads rows by number straight from the data set, so the cursor stays put. Text and DisplayText
 * both go through Value, which holds the range check.
 */
#include "platform/forms/DataSetRows.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"

namespace forms {

int DataSetRows::Count(db::DataSet& dataSet) { return dataSet.RowCount(); }

// RecNo counts from 1: record 3 gives row 2, and 0 gives -1.
int DataSetRows::Current(db::DataSet& dataSet) { return dataSet.RecNo() - 1; }

QVariant DataSetRows::Value(db::DataSet& dataSet, int row, const db::Field& field)
{
    if (row < 0 || row >= dataSet.RowCount()) return {};
    return dataSet.RowValue(row, field.Index());
}

QString DataSetRows::Text(db::DataSet& dataSet, int row, const db::Field& field)
{
    return db::ValueAsString(Value(dataSet, row, field));
}

QString DataSetRows::DisplayText(db::DataSet& dataSet, int row, const db::Field& field)
{
    return field.DisplayTextOf(Value(dataSet, row, field));
}

} // namespace forms
