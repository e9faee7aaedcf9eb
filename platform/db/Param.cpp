/*
 * Holds one parameter's value and converts it on the way in and out. Every setter goes through
 * SetValue, so the rule for typed and untyped parameters lies in one place.
 */
#include "platform/db/Param.h"

#include "platform/db/Values.h"

namespace db {

Param::Param(QString name, FieldType type, bool typed) : name_(std::move(name)), type_(type), typed_(typed) {}

void Param::SetValue(const QVariant& value)
{
    // A typed parameter converts to its declared type; an untyped one keeps the type it was given.
    // Any form of null becomes an invalid QVariant.
    value_ = typed_ ? NormalizeValue(type_, value) : (IsNullValue(value) ? QVariant() : value);
}

void Param::SetAsString(const QString& value) { SetValue(value); }
void Param::SetAsFloat(double value) { SetValue(value); }
void Param::SetAsInteger(int value) { SetValue(value); }
void Param::SetAsDateTime(const QDate& value) { SetValue(value); }
void Param::SetAsBoolean(bool value) { SetValue(value); }
QString Param::AsString() const { return ValueAsString(value_); }
double Param::AsFloat() const { return ValueAsFloat(value_); }
int Param::AsInteger() const { return ValueAsInteger(value_); }
QDate Param::AsDateTime() const { return ValueAsDate(value_); }
bool Param::IsNull() const { return IsNullValue(value_); }

} // namespace db
