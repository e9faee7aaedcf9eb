#pragma once
// A report's cursor over a data set of the database layer (a Table or a Query).
// Walking the report moves the data set, so details linked to it follow.
#include "platform/report/Cursor.h"

namespace db {
class DataSet;
}

namespace report {

class DataSetCursor : public Cursor {
public:
    explicit DataSetCursor(db::DataSet& dataSet) : dataSet_(dataSet) {}

    // Opens a closed data set; an open one keeps its rows and parameters.
    void Open() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    // Throws the data set's "Field 'X' not found" for a name it does not hold.
    QVariant Value(const QString& fieldName) const override;
    QStringList FieldNames() const override;
    // The field's index in the data set; its fields keep their places while
    // its statement stays the same.
    int FieldPlace(const QString& fieldName) const override;
    QVariant ValueAt(int place) const override;
    // The field's DisplayText (its DisplayFormat; money as "$#,##0.00").
    std::optional<QString> DisplayText(const QString& fieldName) const override;
    // The data set holds every row (db::DataSet::ReadAllRows).
    void ReadWhole() override;
    bool ReadsForwardOnly() const override;
    bool OrdersTextsByCodePoint() const override;
    // Told from the rows held by an open query; a table would be asked again, so no.
    bool OrderedBy(const QStringList& fields) const override;
    // The data set walked: its fields' kinds, sizes and display formats.
    db::DataSet& Data() const { return dataSet_; }

private:
    db::DataSet& dataSet_;
};

} // namespace report
