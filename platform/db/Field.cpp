/*
 * Gives typed access to one column of a data set's current row while holding no value itself:
 * reads fetch it from the data set by the field's index, then convert it. The typed setters and
 * clearing all end in SetValue, which checks the number range before handing the value on. Display
 * formatting works on a value passed in, so it serves other rows as well as the current one.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <limits>

namespace db {

Field::Field(DataSet& dataSet, int index, QString name, FieldType type, int size, FieldKind kind)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size), kind_(kind)
{
}

QVariant Field::Value() const { return dataSet_.FieldValue(index_); }
void Field::SetValue(const QVariant& value)
{
    // The check comes first because it throws: a refused number never reaches the data set, so the
    // row keeps its old value.
    CheckRange(value);
    dataSet_.SetFieldValue(index_, value);
}

namespace {

QString RangeNumber(FieldType type, double value)
{
    // The limits are tested before the cast, since converting a double outside the integer's range
    // is undefined. NaN fails both comparisons and takes the general form below.
    if (type == FieldType::Integer && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max())
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

void Field::CheckRange(const QVariant& value) const
{
    if (!MinValue && !MaxValue) return;
    if (type_ != FieldType::Integer && type_ != FieldType::Float && type_ != FieldType::Money) return;
    // Null passes whatever the bounds, so Clear works on a field with a MinValue above 0.
    if (IsNullValue(value)) return;
    // Checked as the field would hold it: an integer field keeps the whole
    // part, and text that reads as no number is held as 0. The number itself
    // is taken where it reads, so one too large for an integer is not wrapped.
    bool ok = false;
    double v = value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                           : value.toDouble(&ok);
    // With MinValue 1, the text "abc" is therefore checked as 0 and refused.
    if (!ok) v = NormalizeValue(type_, value).toDouble();
    // Truncation comes before the comparison: with MaxValue 10, 10.9 is checked as 10 and passes,
    // while 11.2 becomes 11 and is refused. Both bounds are inclusive.
    if (type_ == FieldType::Integer) v = std::trunc(v);
    // Written so that a value that is not a number (NaN) is outside any range.
    const bool below = MinValue && !(v >= *MinValue);
    const bool above = MaxValue && !(v <= *MaxValue);
    if (!below && !above) return;
    // From here on the limits only word the message. An unset bound took no part in the test and
    // shows as the type's own limit, so an integer field with just MinValue 1 reports 1 to
    // 2147483647.
    const double low = MinValue ? *MinValue
                                : (type_ == FieldType::Integer ? std::numeric_limits<int>::min()
                                                               : -std::numeric_limits<double>::max());
    const double high = MaxValue ? *MaxValue
                                 : (type_ == FieldType::Integer ? std::numeric_limits<int>::max()
                                                                : std::numeric_limits<double>::max());
    throw text::EConvertError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                  .arg(RangeNumber(type_, v), name_, RangeNumber(type_, low), RangeNumber(type_, high)));
}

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
    // Blank text has to be caught before the parsers, for which it would be no date or number.
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    switch (type_) {
    case FieldType::Date: SetValue(text::StrToDate(value)); break;
    case FieldType::Integer: SetValue(text::StrToInt(value)); break;
    // Float and Money both land here, the other types having returned above.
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
        // A mask set on the field wins over the type defaults below. Integers pass through double
        // here, which holds every 32-bit value exactly.
        if (!DisplayFormat.isEmpty()) return text::FormatFloat(DisplayFormat, ValueAsFloat(v));
        // Without a mask, 1234.5 shows as $1,234.50.
        if (type_ == FieldType::Money) return text::FormatFloat(QStringLiteral("'$'#,##0.00"), ValueAsFloat(v));
        if (type_ == FieldType::Integer) return QString::number(ValueAsInteger(v));
        return text::FormatFloat(QString(), ValueAsFloat(v));
    case FieldType::Date:
        return DisplayFormat.isEmpty() ? text::DateToStr(ValueAsDate(v))
                                       : text::FormatDateTime(DisplayFormat, ValueAsDate(v));
    // Text and boolean values come here, where DisplayFormat has no effect.
    default:
        return ValueAsString(v);
    }
}

} // namespace db
