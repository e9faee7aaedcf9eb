#pragma once
// A named parameter of a query or stored procedure.
#include "platform/db/Schema.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {

class Param {
public:
    Param() = default;
    Param(QString name, FieldType type, bool typed = true);

    const QString& Name() const { return name_; }
    FieldType DataType() const { return type_; }
    // False for query parameters whose type follows the value set.
    bool Typed() const { return typed_; }

    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);
    void SetAsDateTime(const QDate& value);
    void SetAsBoolean(bool value);
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    QDate AsDateTime() const;
    void Clear() { value_ = QVariant(); }
    bool IsNull() const;

private:
    QString name_;
    FieldType type_ = FieldType::String;
    bool typed_ = false;
    QVariant value_;
};

} // namespace db
