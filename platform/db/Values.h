#pragma once
// Value rules shared by fields, parameters and procedure arguments.
#include "platform/db/Schema.h"

#include <QDate>
#include <QVariant>

namespace db {

// Null: no value, or a null date.
bool IsNullValue(const QVariant& value);
// The value as the layer holds it for a field of TYPE: null stays an invalid
// QVariant, dates become QDate, numbers double or int, booleans bool.
QVariant NormalizeValue(FieldType type, const QVariant& value);

QString ValueAsString(const QVariant& value);
double ValueAsFloat(const QVariant& value);
int ValueAsInteger(const QVariant& value);
QDate ValueAsDate(const QVariant& value);  // null reads as 12/30/1899
bool ValueAsBoolean(const QVariant& value);

// Fixed-width text: trailing blanks removed for storage, padded on read.
QString TrimFixed(const QString& text);
QString PadFixed(const QString& text, int width);

} // namespace db
