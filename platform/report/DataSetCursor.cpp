/*
 * Presents a data set as the rows of a report by passing each move and read on to it. No position
 * is kept here, so moving the data set elsewhere moves this cursor too. It also answers what
 * decides how detail rows can be joined: whether they are read forward only, how their source
 * orders texts and whether the rows held are already in key order.
 */
#include "platform/report/DataSetCursor.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/report/Keys.h"

namespace report {

void DataSetCursor::Open()
{
    if (!dataSet_.Active())
        dataSet_.Open();
}

void DataSetCursor::First() { dataSet_.First(); }

void DataSetCursor::Next() { dataSet_.Next(); }

// A closed data set counts as at its end, so a loop over it stops without asking for a row.
bool DataSetCursor::Eof() const { return !dataSet_.Active() || dataSet_.Eof(); }

QVariant DataSetCursor::Value(const QString& fieldName) const
{
    return dataSet_.FieldByName(fieldName).Value();
}

std::optional<QString> DataSetCursor::DisplayText(const QString& fieldName) const
{
    return dataSet_.FieldByName(fieldName).DisplayText();
}

int DataSetCursor::FieldPlace(const QString& fieldName) const
{
    const db::Field* field = dataSet_.FindField(fieldName);
    return field ? field->Index() : -1;
}

// Fields() throws for a place the data set no longer has.
QVariant DataSetCursor::ValueAt(int place) const { return dataSet_.Fields(place).Value(); }

QStringList DataSetCursor::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < dataSet_.FieldCount(); ++i)
        names << dataSet_.Fields(i).FieldName();
    return names;
}

void DataSetCursor::ReadWhole() { dataSet_.ReadAllRows(); }

bool DataSetCursor::ReadsForwardOnly() const { return dataSet_.ForwardOnly() && !dataSet_.HoldsAllRows(); }

// On PostgreSQL each call runs a query, as the answer is not kept.
bool DataSetCursor::OrdersTextsByCodePoint() const
{
    db::Database& database = dataSet_.GetDatabase();
    // SQLite compares texts by their bytes (UTF-8: code point order).
    if (database.DriverName() != QLatin1String("postgres")) return true;
    // PostgreSQL orders by the database's collation: code points only under
    // the C locales of its own provider, not under a language's or ICU's.
    const db::RunResult r = database.Run(
        QStringLiteral("SELECT datcollate, to_jsonb(d)->>'datlocprovider' FROM pg_database d "
                       "WHERE datname = current_database()"),
        {});
    if (!r->next()) return false;
    const QString collate = r->value(0).toString();
    // Read through to_jsonb, the provider is null instead of an error on a server whose
    // pg_database lacks that column; the collation's name alone then decides.
    const QString provider = r->value(1).toString();
    return (provider.isEmpty() || provider == QLatin1String("c")) &&
           (collate == QLatin1String("C") || collate == QLatin1String("POSIX") ||
            collate.compare(QLatin1String("C.UTF-8"), Qt::CaseInsensitive) == 0 ||
            collate.compare(QLatin1String("C.utf8"), Qt::CaseInsensitive) == 0);
}

bool DataSetCursor::OrderedBy(const QStringList& fields) const
{
    if (!dataSet_.Active() || !dataSet_.HoldsAllRows())
        return false;
    std::vector<int> columns;
    for (const QString& f : fields) {
        const db::Field* field = dataSet_.FindField(f);
        // An unknown field gives false here, where Value would throw.
        if (!field)
            return false;
        columns.push_back(field->Index());
    }
    return KeysAscending(dataSet_.RowCount(), [&](int row) {
        Key key;
        for (int c : columns)
            key << KeyText(dataSet_.RowValue(row, c));
        return key;
    });
}

} // namespace report
