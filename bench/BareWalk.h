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
#include <algorithm>
#include <vector>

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

// One bare read: a statement and its values in order.
struct BareRead {
    QString sql;
    QVariantList values;
};

// The reads of a report's rows as its form selects them: QUERY by its own
// SQL, its parameters as they are set, then each query its lookup fields
// look into (those the report joins to its rows), once each.
inline std::vector<BareRead> BareReadsOf(db::Query& query)
{
    const auto read = [](db::Query& q) {
        const db::ParsedSql parsed = db::ParseSql(q.SQL());
        QVariantList values;
        for (const QString& name : parsed.occurrences)
            values << (name.isEmpty() ? QVariant() : q.ParamByName(name).Value());
        return BareRead{parsed.sql, values};
    };
    std::vector<BareRead> reads{read(query)};
    std::vector<db::Query*> looked;
    for (int i = 0; i < query.FieldCount(); ++i) {
        const db::Field& f = query.Fields(i);
        auto* other = f.Kind() == db::FieldKind::Lookup ? dynamic_cast<db::Query*>(f.lookup.lookupDataSet) : nullptr;
        if (!other || std::find(looked.begin(), looked.end(), other) != looked.end()) continue;
        looked.push_back(other);
        reads.push_back(read(*other));
    }
    return reads;
}

// READS walked bare as above, every column.
inline BareRows BareWalk(db::Database& database, const std::vector<BareRead>& reads)
{
    BareRows total;
    for (const BareRead& r : reads) {
        const BareRows rows = BareWalk(database, r.sql, r.values, -1);
        total.rows += rows.rows;
        total.characters += rows.characters;
    }
    return total;
}

inline BareRows BareWalkOf(db::Query& query) { return BareWalk(query.GetDatabase(), BareReadsOf(query)); }

} // namespace bench
