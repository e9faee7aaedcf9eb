#include "platform/forms/DataSetRows.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"

namespace forms {

namespace {

// The data set keeps its rows for its heirs only; reading them through a
// member pointer leaves the cursor where it is.
struct RowAccess : db::DataSet {
    static const std::vector<Row>& RowsOf(const db::DataSet& d) { return (d.*&RowAccess::Rows)(); }
    static int CurrentOf(const db::DataSet& d) { return (d.*&RowAccess::Current)(); }
    static QVariant ValueOf(const db::DataSet& d, const Row& row, int index)
    {
        return (d.*&RowAccess::RowValue)(row, index);
    }
};

} // namespace

int DataSetRows::Count(db::DataSet& dataSet)
{
    return dataSet.Active() ? static_cast<int>(RowAccess::RowsOf(dataSet).size()) : 0;
}

int DataSetRows::Current(db::DataSet& dataSet)
{
    if (!dataSet.Active() || dataSet.IsEmpty()) return -1;
    return RowAccess::CurrentOf(dataSet);
}

namespace {
// The row under edit reads from the edit buffer. A row being inserted is not
// among the stored rows yet: every stored row reads as stored.
bool IsEditedRow(db::DataSet& dataSet, int row)
{
    return dataSet.State() != db::DataSetState::Insert && row == DataSetRows::Current(dataSet);
}
} // namespace

QVariant DataSetRows::Value(db::DataSet& dataSet, int row, const db::Field& field)
{
    if (IsEditedRow(dataSet, row)) return field.Value();
    const auto& rows = RowAccess::RowsOf(dataSet);
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    return RowAccess::ValueOf(dataSet, rows[row], field.Index());
}

QString DataSetRows::Text(db::DataSet& dataSet, int row, const db::Field& field)
{
    if (IsEditedRow(dataSet, row)) return field.AsString();
    const QVariant value = Value(dataSet, row, field);
    if (db::IsNullValue(value)) return {};
    if (field.DataType() == db::FieldType::FixedChar) return db::PadFixed(db::ValueAsString(value), field.Size());
    return db::ValueAsString(value);
}

QString DataSetRows::DisplayText(db::DataSet& dataSet, int row, const db::Field& field)
{
    if (IsEditedRow(dataSet, row)) return field.DisplayText();
    const QVariant value = Value(dataSet, row, field);
    if (db::IsNullValue(value) || field.DisplayFormat.isEmpty()) return Text(dataSet, row, field);
    switch (field.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Money: return text::FormatFloat(field.DisplayFormat, db::ValueAsFloat(value));
    case db::FieldType::Date: return text::FormatDateTime(field.DisplayFormat, db::ValueAsDate(value));
    default: return Text(dataSet, row, field);
    }
}

} // namespace forms
