#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"

namespace db {

Field::Field(DataSet& dataSet, int index, QString name, FieldType type, int size, FieldKind kind)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size), kind_(kind)
{
}

QVariant Field::Value() const { return dataSet_.FieldValue(index_); }
void Field::SetValue(const QVariant& value) { dataSet_.SetFieldValue(index_, value); }

QString Field::AsString() const { return ValueAsString(Value()); }
void Field::SetAsString(const QString& value)
{
    // Dates and numbers are read as typed; text that is neither raises and
    // leaves the field as it was, rather than storing null or 0.
    const bool converted = type_ == FieldType::Date || type_ == FieldType::Integer || type_ == FieldType::Float ||
                           type_ == FieldType::Money;
    if (!converted) {
        SetValue(value);
        return;
    }
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    switch (type_) {
    case FieldType::Date: SetValue(text::StrToDate(value)); break;
    case FieldType::Integer: SetValue(text::StrToInt(value)); break;
    default: SetValue(text::StrToFloat(value)); break;
    }
}
double Field::AsFloat() const { return ValueAsFloat(Value()); }
void Field::SetAsFloat(double value) { SetValue(value); }
int Field::AsInteger() const { return ValueAsInteger(Value()); }
void Field::SetAsInteger(int value) { SetValue(value); }
QDate Field::AsDateTime() const { return ValueAsDate(Value()); }
void Field::SetAsDateTime(const QDate& value) { SetValue(value); }
bool Field::AsBoolean() const { return ValueAsBoolean(Value()); }
void Field::SetAsBoolean(bool value) { SetValue(value); }
bool Field::IsNull() const { return IsNullValue(Value()); }
void Field::Clear() { SetValue(QVariant()); }

QString Field::DisplayText() const { return DisplayTextOf(Value()); }

QString Field::DisplayTextOf(const QVariant& v) const
{
    if (IsNullValue(v)) return {};
    switch (type_) {
    case FieldType::Float:
    case FieldType::Money:
    case FieldType::Integer:
        if (!DisplayFormat.isEmpty()) return text::FormatFloat(DisplayFormat, ValueAsFloat(v));
        if (type_ == FieldType::Money) return text::FormatFloat(QStringLiteral("'$'#,##0.00"), ValueAsFloat(v));
        if (type_ == FieldType::Integer) return QString::number(ValueAsInteger(v));
        return text::FormatFloat(QString(), ValueAsFloat(v));
    case FieldType::Date:
        return DisplayFormat.isEmpty() ? text::DateToStr(ValueAsDate(v))
                                       : text::FormatDateTime(DisplayFormat, ValueAsDate(v));
    default:
        return ValueAsString(v);
    }
}

} // namespace db
