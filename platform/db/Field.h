#pragma once
// One column of a data set's current row: a stored column (Data), a value
// worked out by OnCalcFields (Calculated) or one read from another data set
// (Lookup).
#include "platform/db/Schema.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {

class DataSet;

enum class FieldKind { Data, Calculated, Lookup };

class Field {
public:
    Field(DataSet& dataSet, int index, QString name, FieldType type, int size, FieldKind kind);

    QString FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    FieldKind Kind() const { return kind_; }
    int Index() const { return index_; }
    DataSet& GetDataSet() const { return dataSet_; }

    // Setting throws "Not in edit or insert mode" while the data set browses,
    // and text::EConvertError, leaving the field unchanged, on a number
    // outside MinValue..MaxValue.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    QString AsString() const;  // null reads as ""; FixedChar padded to Size()
    // Empty text makes the field null (blank text too, on a date or number
    // field). A date or number field reads the text as typed ("mm/dd/yyyy",
    // "1234.5") and raises text::EConvertError, leaving the field unchanged,
    // on text that is not one.
    void SetAsString(const QString& value);
    double AsFloat() const;    // null reads as 0
    void SetAsFloat(double value);
    int AsInteger() const;     // null reads as 0
    void SetAsInteger(int value);
    QDate AsDateTime() const;  // null reads as 12/30/1899
    void SetAsDateTime(const QDate& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    bool IsNull() const;
    void Clear();
    // The value through DisplayFormat (a FormatFloat or FormatDateTime mask);
    // null shows as "".
    QString DisplayText() const;
    // DisplayText() of VALUE, a value of this field in some other row
    // (DataSet::RowValue), as a grid shows it.
    QString DisplayTextOf(const QVariant& value) const;

    QString DisplayFormat;
    QString EditMask;
    QString DisplayLabel;  // empty: the field name
    bool Required = false;
    bool ReadOnly = false;
    // The range a number set through the field must lie in (Integer, Float
    // and Money fields); an unset bound does not limit. Values read from the
    // database are not checked.
    std::optional<double> MinValue;
    std::optional<double> MaxValue;

    // Lookup definition (Kind() == Lookup).
    struct LookupDef {
        QString keyFields;
        DataSet* lookupDataSet = nullptr;
        QString lookupKeyFields;
        QString resultField;
    };
    LookupDef lookup;

    // For the layer: a query's column whose type shows only once its rows are read.
    void SetDataType(FieldType type) { type_ = type; }

private:
    friend class DataSet;
    void CheckRange(const QVariant& value) const;

    DataSet& dataSet_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
};

} // namespace db
