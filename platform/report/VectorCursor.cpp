/*
 * Walks rows held in memory by one index, position_, which runs from 0 to the row count, that last
 * value meaning past the end. Rows come in through AddRow, from the constructor too, so every row
 * has one value per field. Value then finds the column by its lower-cased name, and OrderedBy
 * compares row keys without moving the position.
 */
#include "platform/report/VectorCursor.h"

#include "platform/report/Keys.h"
#include "platform/text/Exception.h"

namespace report {

VectorCursor::VectorCursor(QStringList fieldNames, std::vector<QVariantList> rows)
    : fieldNames_(std::move(fieldNames))
{
    // Of two names that differ only in case, the later column wins.
    for (int i = 0; i < fieldNames_.size(); ++i)
        index_.insert(fieldNames_[i].toLower(), i);
    for (auto& row : rows)
        AddRow(std::move(row));
}

void VectorCursor::AddRow(QVariantList values)
{
    if (values.size() != fieldNames_.size())
        throw text::Exception(QStringLiteral("Row %1 has %2 values for %3 fields")
                                  .arg(rows_.size() + 1)
                                  .arg(values.size())
                                  .arg(fieldNames_.size()));
    rows_.push_back(std::move(values));
}

void VectorCursor::Open() { position_ = 0; }

void VectorCursor::Next()
{
    if (!Eof())
        ++position_;
}

QVariant VectorCursor::Value(const QString& fieldName) const
{
    auto it = index_.constFind(fieldName.toLower());
    if (it == index_.constEnd())
        throw text::Exception(QStringLiteral("Field '%1' not found").arg(fieldName));
    // An unknown name has thrown by now, even on an empty cursor; a known one past the last row
    // reads as null.
    if (Eof())
        return {};
    return rows_[position_][it.value()];
}

bool VectorCursor::OrderedBy(const QStringList& fields) const
{
    std::vector<int> columns;
    for (const QString& f : fields) {
        auto it = index_.constFind(f.toLower());
        if (it == index_.constEnd())
            return false;
        columns.push_back(it.value());
    }
    return KeysAscending(RowCount(), [&](int row) {
        Key key;
        for (int c : columns)
            key << KeyText(rows_[size_t(row)][c]);
        return key;
    });
}

} // namespace report
