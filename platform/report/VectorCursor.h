#pragma once
// Rows held in memory: a list of field names and one value list per row.
// Used by tests and by callers that compute their rows in code.
#include "platform/report/Cursor.h"

#include <QHash>
#include <vector>

namespace report {

class VectorCursor : public Cursor {
public:
    VectorCursor() = default;
    // Throws text::Exception when a row does not have one value per field.
    VectorCursor(QStringList fieldNames, std::vector<QVariantList> rows);

    void AddRow(QVariantList values);
    int RowCount() const { return int(rows_.size()); }

    void Open() override;
    void First() override { position_ = 0; }
    void Next() override;
    bool Eof() const override { return position_ >= int(rows_.size()); }
    // Throws text::Exception "Field 'X' not found" for a name it does not hold.
    QVariant Value(const QString& fieldName) const override;
    QStringList FieldNames() const override { return fieldNames_; }
    bool OrderedBy(const QStringList& fields) const override;

private:
    QStringList fieldNames_;
    QHash<QString, int> index_; // lower-case name -> column
    std::vector<QVariantList> rows_;
    int position_ = 0;
};

} // namespace report
