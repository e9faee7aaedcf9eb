/*
 * Turns loosely typed QVariants into the values the layer holds for a field and into plain C++
 * values. The conversions ask IsNullValue first, so a missing value and an invalid date are
 * treated alike. NormalizeValue then chooses by field type and shares the ValueAs conversions for
 * numbers and booleans, and DateOf with ValueAsDate. Nothing is kept between calls.
 */
#include "platform/db/Values.h"

#include "platform/text/Dates.h"

#include <QDateTime>

namespace db {

bool IsNullValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;
    // In Qt 6 isNull() does not look inside the held value, so an invalid date needs its own test.
    if (value.metaType().id() == QMetaType::QDate) return !value.toDate().isValid();
    if (value.metaType().id() == QMetaType::QDateTime) return !value.toDateTime().isValid();
    return false;
}

static QDate DateOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        // The first ten characters are enough for an ISO date with a time behind it:
        // "2024-03-05T10:00" reads as 2024-03-05. Other text goes whole to TryStrToDate.
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid()) text::TryStrToDate(s, d);
        return d;
    }
    default: return {};
    }
}

QVariant NormalizeValue(FieldType type, const QVariant& value)
{
    if (IsNullValue(value)) return {};
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar: return value.toString();
    case FieldType::Integer: return ValueAsInteger(value);
    case FieldType::Float:
    case FieldType::Money: return ValueAsFloat(value);
    case FieldType::Date: {
        const QDate d = DateOf(value);
        // Text that is no date becomes null here, while ValueAsDate turns it into the zero date.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Boolean: return ValueAsBoolean(value);
    }
    return value;
}

QString ValueAsString(const QVariant& value)
{
    if (IsNullValue(value)) return {};
    if (value.metaType().id() == QMetaType::QDate) return text::DateToStr(value.toDate());
    if (value.metaType().id() == QMetaType::QDateTime) return text::DateToStr(value.toDateTime().date());
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? "True" : "False";
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
    if (value.metaType().id() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

double ValueAsFloat(const QVariant& value)
{
    if (IsNullValue(value)) return 0.0;
    return value.toDouble();
}

int ValueAsInteger(const QVariant& value)
{
    if (IsNullValue(value)) return 0;
    // The cast drops the fraction, so 2.7 gives 2 and -2.7 gives -2; QVariant's own toInt() would
    // round.
    if (value.metaType().id() == QMetaType::Double) return int(value.toDouble());
    // Read through double because toInt() fails on text such as "12.0".
    if (value.metaType().id() == QMetaType::QString) return int(value.toString().trimmed().toDouble());
    return value.toInt();
}

QDate ValueAsDate(const QVariant& value)
{
    const QDate d = IsNullValue(value) ? QDate() : DateOf(value);
    return d.isValid() ? d : text::DateValueZero();
}

bool ValueAsBoolean(const QVariant& value)
{
    if (IsNullValue(value)) return false;
    if (value.metaType().id() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toUpper();
        // Other text is false, whereas QVariant's toBool() would take a word such as "no" for
        // true.
        return s == "TRUE" || s == "T" || s == "Y" || s == "YES" || s == "1";
    }
    return value.toBool();
}

QString TrimFixed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

QString PadFixed(const QString& text, int width)
{
    // Text longer than WIDTH comes back uncut; "AB" at width 5 gains three blanks.
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

} // namespace db
