#pragma once
// What a report reads its rows through: open, walk forward, read a value by
// field name. Adapters exist for the database layer's data sets
// (DataSetCursor) and for rows held in memory (VectorCursor).
#include <QStringList>
#include <QVariant>
#include <optional>

namespace report {

class Cursor {
public:
    virtual ~Cursor() = default;
    // Makes the rows available; a cursor that is open already stays as it is.
    virtual void Open() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The value of a field of the current row; field names match regardless of case.
    virtual QVariant Value(const QString& fieldName) const = 0;
    virtual QStringList FieldNames() const = 0;
    // Where a cursor can reach a field's value by place, the place of a
    // field of FieldNames() (a report reading many rows finds it once) and
    // the current row's value at it; -1 by default: read by name.
    virtual int FieldPlace(const QString& fieldName) const
    {
        (void)fieldName;
        return -1;
    }
    virtual QVariant ValueAt(int place) const
    {
        (void)place;
        return {};
    }
    // How the data itself shows the field's value (a data set's display
    // format), used by data texts without a mask of their own; none by default.
    virtual std::optional<QString> DisplayText(const QString& fieldName) const
    {
        (void)fieldName;
        return std::nullopt;
    }
    // The rows are about to be asked for in any order or told of by
    // OrderedBy: a cursor that reads forward only holds them all from now
    // on. Nothing by default.
    virtual void ReadWhole() {}
    // Whether the rows are read forward only, dropped once passed, so that
    // OrderedBy cannot tell their order before they are read.
    virtual bool ReadsForwardOnly() const { return false; }
    // Whether the rows' source orders texts as CompareKeys does (by code
    // point), so that a source ordered by a key gives it never descending. A
    // streamed sub-detail is merged only then: where the source orders by a
    // language's rules, its rows are held and indexed instead.
    virtual bool OrdersTextsByCodePoint() const { return true; }
    // Whether the rows come with the key of FIELDS never descending (as
    // CompareKeys orders keys), told without moving the cursor nor asking the
    // rows' source again; false when the cursor cannot tell so cheaply. A
    // sub-detail over such a cursor, under records in the same order, is
    // merged with them in one pass.
    virtual bool OrderedBy(const QStringList& fields) const
    {
        (void)fields;
        return false;
    }
};

} // namespace report
