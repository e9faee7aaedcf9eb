#pragma once
// A floor's read: one forward-only QSqlQuery on the database's own
// connection, VALUES bound in order as the layer binds them, every row
// walked and COLUMN (every column when negative) taken as text. Nothing of
// the project's own query stands between, so a ratio to it is to the bare
// cost of the rows.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/text/Exception.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace bench {

struct BareRows {
    int rows = 0;
    qint64 characters = 0;
};

inline BareRows BareWalk(db::Database& database, const QString& sql, const QVariantList& values = {}, int column = -1)
{
    QSqlQuery q(database.Connection());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i) q.bindValue(i, database.ParameterValue(values.at(i), {}, {}));
    if (!ok || !q.exec()) throw text::Exception(QStringLiteral("the floor's query failed: %1").arg(q.lastError().text()));
    BareRows read;
    const int columns = q.record().count();
    while (q.next()) {
        ++read.rows;
        if (column >= 0) {
            read.characters += q.value(column).toString().size();
        } else {
            for (int f = 0; f < columns; ++f) read.characters += q.value(f).toString().size();
        }
    }
    return read;
}

// The rows of QUERY by its own SQL, its parameters as they are set, read
// bare as above, every column: a report's rows as its form selects them.
inline BareRows BareWalkOf(db::Query& query)
{
    const db::ParsedSql parsed = db::ParseSql(query.SQL());
    QVariantList values;
    for (const QString& name : parsed.occurrences)
        values << (name.isEmpty() ? QVariant() : query.ParamByName(name).Value());
    return BareWalk(query.GetDatabase(), parsed.sql, values, -1);
}

} // namespace bench
