/*
 * Finds what a run changed in a database by set difference against copies taken beforehand, then
 * undoes and redoes those changes, with the clock on the redo alone. Before() fills tables_ and
 * has to come ahead of the run; Measure() walks tables_, lets Found() split a table's differences
 * by primary key, and hands the resulting work tables to Write(), first mirrored and then
 * forwards. The work tables live in the measured database itself under BW prefixes. savedTriggers_
 * carries SQLite's trigger texts from TriggersOff() to TriggersOn(), and both writing passes run
 * between those two calls.
 */
#include "bench/RunWrites.h"

#include "server/engine/EngineSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"

#include <QElapsedTimer>

namespace bench {

namespace {

// The work tables of table T: its copy before the run (B), its rows after
// the run that differ from the copy (N) and the copy's rows that differ from
// the table (O); of those, the rows inserted (I), deleted (D) and updated,
// as they are now (U) and as they were (V).
const QStringList kAll = {"BWB_", "BWN_", "BWO_", "BWI_", "BWD_", "BWU_", "BWV_"};

} // namespace

int RunWritesResult::Rows() const
{
    // An updated row counts once, however many of its columns changed.
    int rows = 0;
    for (const auto& t : tables) rows += t.inserted + t.updated + t.deleted;
    return rows;
}

// Only a reference is kept, so DATABASE must outlive this object.
RunWrites::RunWrites(db::Database& database) : database_(database) {}

// SQL must yield one value, names joined by commas; an aggregate over no rows gives NULL, which
// ends here as an empty list. NAME, when given, is bound as :T, in lower case for PostgreSQL
// because its catalogue holds unquoted identifiers that way.
QStringList RunWrites::List(const QString& sql, const QString& name) const
{
    const engine::EngineSql e(database_);
    engine::Bindings bindings;
    if (!name.isEmpty()) bindings.push_back({QStringLiteral("T"), e.Postgres() ? name.toLower() : name});
    const QString joined = e.Scalar(sql, bindings).toString();
    QStringList names = joined.isEmpty() ? QStringList() : joined.split(QLatin1Char(','));
    for (QString& n : names) n = db::SqlName(n);
    return names;
}

int RunWrites::Count(const QString& select) const
{
    // SELECT becomes a subquery, so set operations such as EXCEPT can be counted too. The alias c
    // is there for PostgreSQL, which has long required one.
    return engine::EngineSql(database_).Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) c").arg(select)).toInt();
}

int RunWrites::RowsIn(const QString& table) const { return Count(QStringLiteral("SELECT 1 FROM %1").arg(table)); }

void RunWrites::Before()
{
    const engine::EngineSql sql(database_);
    // Names beginning with BW are left out so that work tables are never taken for tables of the
    // book; SQLite's own sqlite tables are left out as well. A table the run itself creates is not
    // in this list and so is not measured.
    tables_ = List(sql.Postgres() ? QStringLiteral("SELECT string_agg(tablename, ',') FROM pg_tables "
                                                   "WHERE schemaname = current_schema() AND tablename NOT LIKE 'bw%'")
                                  : QStringLiteral("SELECT group_concat(name, ',') FROM sqlite_master "
                                                   "WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                                   "AND name NOT LIKE 'BW%'"));
    // CREATE TABLE AS takes over columns and rows but no keys, indexes or triggers. It fails if
    // the copy already exists, so a second Before() needs a completed Measure() in between.
    database_.StartTransaction();
    for (const QString& t : tables_) sql.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(QStringLiteral("BWB_") + t, t));
    database_.Commit();
}

QString RunWrites::Match(const Table& t, const QString& a, const QString& b) const
{
    // With a key of LOAN and MONTH, aliases y and x give "y.LOAN = x.LOAN AND y.MONTH = x.MONTH".
    // Without a key the terms cover the whole row, each a negated Differs() of the dialect rather
    // than a plain =, which would never match two NULLs.
    const engine::EngineSql sql(database_);
    QStringList terms;
    if (!t.key.isEmpty()) {
        for (const QString& k : t.key) terms << QStringLiteral("%1.%3 = %2.%3").arg(a, b, k);
    } else {
        for (const QString& c : t.columns)
            terms << QStringLiteral("NOT %1").arg(sql.Dialect().Differs(a + QLatin1Char('.') + c, b + QLatin1Char('.') + c));
    }
    return terms.join(QStringLiteral(" AND "));
}

// Writes table T's rows of the work tables named by their prefixes: those of
// REMOVED deleted by key, those of UPDATED written over the rows of their
// key (the changed columns), those of ADDED inserted. The restore and the
// replay are the same three statements over mirrored rows.
void RunWrites::Write(const Table& t, const QString& removed, const QString& updated, const QString& added) const
{
    const engine::EngineSql sql(database_);
    // The delete comes first so that unique values held by the rows going away are free for the
    // update and the insert.
    if (t.key.isEmpty())
        sql.Exec(QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %2 r WHERE %3)")
                     .arg(t.name, removed + t.name, Match(t, t.name, "r")));
    else
        sql.Exec(QStringLiteral("DELETE FROM %1 WHERE (%2) IN (SELECT %2 FROM %3)").arg(t.name, t.key.join(", "), removed + t.name));
    // Without a changed column the SET list would be empty, which is not valid SQL; a table
    // without a key has no updated rows at all.
    if (!t.key.isEmpty() && !t.changed.isEmpty()) {
        QStringList set;
        for (const QString& c : t.changed) set << QStringLiteral("%1 = r.%1").arg(c);
        // PostgreSQL would join a few rows by hashing the whole table: rows
        // that are a small part of it are found by key, as any run must find them.
        const bool byKey = sql.Postgres() && t.writes.updated * 5 < t.rowsAfter;
        // SET LOCAL lasts only to the end of the transaction and does nothing outside one, so
        // Write() has to be called within a transaction. The limit is a fifth of the table: 1000
        // updated rows of 10000 go by key (5000 < 10000), 2000 do not (10000 < 10000 is false).
        if (byKey) sql.Exec(QStringLiteral("SET LOCAL enable_hashjoin = off; SET LOCAL enable_mergejoin = off"));
        sql.Exec(QStringLiteral("UPDATE %1 SET %2 FROM %3 r WHERE %4")
                     .arg(t.name, set.join(", "), updated + t.name, Match(t, t.name, "r")));
        // Switched on again at once, since the next tables are written in the same transaction and
        // choose for themselves.
        if (byKey) sql.Exec(QStringLiteral("SET LOCAL enable_hashjoin = on; SET LOCAL enable_mergejoin = on"));
    }
    // No column list is needed: the work tables descend from SELECT * on this table, so their
    // columns stand in its order.
    sql.Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(t.name, added + t.name));
}

void RunWrites::Drop(const Table& t, const QStringList& prefixes) const
{
    const engine::EngineSql sql(database_);
    // IF EXISTS lets callers pass prefixes that were never made for this table (BWU_ and BWV_
    // without a key) or are already dropped (BWB_). Indexes go with their table.
    for (const QString& p : prefixes) sql.Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(p + t.name));
}

// PostgreSQL plans the joins over the work tables by what it knows of them.
void RunWrites::Analyze(const QStringList& tables) const
{
    const engine::EngineSql sql(database_);
    if (sql.Postgres())
        for (const QString& t : tables) sql.Exec(QStringLiteral("ANALYZE %1").arg(t));
}

// Sorts table T's differences into its work tables; false when it has none.
bool RunWrites::Found(Table& t)
{
    const engine::EngineSql sql(database_);
    const QString b = QStringLiteral("BWB_") + t.name, n = QStringLiteral("BWN_") + t.name, o = QStringLiteral("BWO_") + t.name;
    sql.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 EXCEPT SELECT * FROM %3").arg(n, t.name, b));
    sql.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 EXCEPT SELECT * FROM %3").arg(o, b, t.name));
    if (Count(QStringLiteral("SELECT 1 FROM %1 UNION ALL SELECT 1 FROM %2").arg(n, o)) == 0) {
        // An unchanged table loses its copy here too, as Measure() does nothing more with it.
        Drop(t, kAll);
        return false;
    }
    // Counted now, while the table still stands as the run left it; Write() weighs the updated
    // rows against this number and Measure() compares with it at the end.
    t.rowsAfter = RowsIn(t.name);
    if (!t.key.isEmpty()) {
        const QString keys = t.key.join(", ");
        // These indexes serve the four EXISTS lookups below, which search the other side by key.
        sql.Exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(QStringLiteral("BWNK_") + t.name, n, keys));
        sql.Exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(QStringLiteral("BWOK_") + t.name, o, keys));
        Analyze({n, o});
        // One pattern for four tables: with NOT it keeps the rows whose key is missing on the
        // other side, without it those whose key is on both.
        const QString in = QStringLiteral("CREATE TABLE %1 AS SELECT x.* FROM %2 x WHERE %3 EXISTS (SELECT 1 FROM %4 y WHERE %5)");
        sql.Exec(in.arg(QStringLiteral("BWI_") + t.name, n, "NOT", o, Match(t, "y", "x")));
        sql.Exec(in.arg(QStringLiteral("BWD_") + t.name, o, "NOT", n, Match(t, "y", "x")));
        sql.Exec(in.arg(QStringLiteral("BWU_") + t.name, n, "", o, Match(t, "y", "x")));
        sql.Exec(in.arg(QStringLiteral("BWV_") + t.name, o, "", n, Match(t, "y", "x")));
        Analyze({QStringLiteral("BWU_") + t.name, QStringLiteral("BWV_") + t.name});
        // Which columns changed, in one pass over the updated rows.
        QStringList values, columns;
        for (const QString& c : t.columns) {
            // U and V are paired by key, so key columns cannot differ between them.
            if (t.key.contains(c, Qt::CaseInsensitive)) continue;
            // MAX turns the row by row comparison into one flag a column, 1 as soon as a single
            // pair differs. Values and columns grow together, so field i of the result (C0, C1 and
            // so on) belongs to columns[i].
            values << QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS C%2")
                          .arg(sql.Dialect().Differs("u." + c, "v." + c), QString::number(values.size()));
            columns << c;
        }
        // A table made up of key columns alone has nothing to ask for.
        if (!columns.isEmpty()) {
            db::Query query(database_);
            query.SetSQL(QStringLiteral("SELECT %1 FROM %2 u JOIN %3 v ON %4")
                             .arg(values.join(", "), QStringLiteral("BWU_") + t.name, QStringLiteral("BWV_") + t.name, Match(t, "u", "v")));
            query.Open();
            for (int i = 0; i < columns.size(); ++i)
                if (query.Fields(i).Value().toInt() == 1) t.changed << columns[i];
            query.Close();
        }
    } else {
        // A row known by all its columns is only ever inserted or deleted.
        sql.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(QStringLiteral("BWI_") + t.name, n));
        sql.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(QStringLiteral("BWD_") + t.name, o));
    }
    t.writes.table = t.name;
    t.writes.inserted = RowsIn(QStringLiteral("BWI_") + t.name);
    t.writes.deleted = RowsIn(QStringLiteral("BWD_") + t.name);
    // BWU_ does not exist for a table without a key, so counting it would fail.
    t.writes.updated = t.key.isEmpty() ? 0 : RowsIn(QStringLiteral("BWU_") + t.name);
    t.writes.columnsUpdated = int(t.changed.size());
    return true;
}

void RunWrites::TriggersOff(const std::vector<Table>& tables)
{
    const engine::EngineSql sql(database_);
    database_.StartTransaction();
    for (const Table& t : tables) {
        if (sql.Postgres()) {
            // USER leaves PostgreSQL's internal constraint triggers working, so foreign keys are
            // still checked during both passes.
            sql.Exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t.name));
            continue;
        }
        // SQLite cannot switch a trigger off: it is dropped and made again.
        for (const QString& trigger :
             List(QStringLiteral("SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'trigger' AND tbl_name = :T"),
                  t.name)) {
            // The CREATE text has to be read before the DROP, which removes it from sqlite_master.
            savedTriggers_ << sql.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = :N"),
                                         {{QStringLiteral("N"), trigger}})
                                  .toString();
            sql.Exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
        }
    }
    database_.Commit();
}

void RunWrites::TriggersOn(const std::vector<Table>& tables)
{
    const engine::EngineSql sql(database_);
    database_.StartTransaction();
    if (sql.Postgres())
        for (const Table& t : tables) sql.Exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t.name));
    // Empty on PostgreSQL, where nothing was dropped. Clearing it afterwards keeps a later
    // Measure() from creating the same triggers twice.
    for (const QString& create : savedTriggers_) sql.Exec(create);
    savedTriggers_.clear();
    database_.Commit();
}

RunWritesResult RunWrites::Measure()
{
    const engine::EngineSql sql(database_);
    std::vector<Table> changed;
    database_.StartTransaction();
    for (const QString& name : tables_) {
        Table t;
        t.name = name;
        t.columns = List(sql.Postgres() ? QStringLiteral("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) "
                                                         "FROM information_schema.columns "
                                                         "WHERE table_schema = current_schema() AND table_name = :T")
                                        : QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info(:T)"),
                         name);
        // An empty result means no primary key and sends the table down the whole-row path in
        // Found(), Match() and Write(). In SQLite pk is the column's place in the key counted from
        // 1, and 0 outside it.
        t.key = List(sql.Postgres() ? QStringLiteral("SELECT string_agg(a.attname, ',') FROM pg_index i "
                                                     "JOIN pg_class c ON c.oid = i.indrelid "
                                                     "JOIN pg_namespace s ON s.oid = c.relnamespace "
                                                     "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY(i.indkey) "
                                                     "WHERE s.nspname = current_schema() AND c.relname = :T AND i.indisprimary")
                                    : QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info(:T) WHERE pk > 0"),
                     name);
        if (Found(t)) changed.push_back(t);
    }
    database_.Commit();

    // Back as before the run, and checked so.
    TriggersOff(changed);
    database_.StartTransaction();
    // The roles are mirrored: rows the run inserted are deleted, updated rows get their old values
    // from V, and deleted rows are inserted again. In the example in Found(), 4 goes, 2 turns from
    // x back to b, and 3 returns.
    for (const Table& t : changed) Write(t, "BWI_", "BWV_", "BWD_");
    database_.Commit();
    for (const Table& t : changed) {
        const QString b = QStringLiteral("BWB_") + t.name;
        const QString except = QStringLiteral("SELECT * FROM %1 EXCEPT SELECT * FROM %2");
        // EXCEPT sees only rows its left side has in excess, so both directions are needed.
        if (Count(except.arg(t.name, b)) != 0 || Count(except.arg(b, t.name)) != 0)
            throw db::DatabaseError(QStringLiteral("%1 could not be put back as it was before the run").arg(t.name));
    }
    database_.StartTransaction();
    // The check above was the last use of the copies; what follows works from the other six work
    // tables.
    for (const Table& t : changed) Drop(t, {"BWB_"});
    database_.Commit();

    // The run's rows written again.
    RunWritesResult result;
    // This clock takes in the statements and the commit, so commitSeconds is a part of seconds and
    // not to be added to it.
    QElapsedTimer all;
    all.start();
    database_.StartTransaction();
    for (Table& t : changed) {
        QElapsedTimer one;
        one.start();
        // The same call with the roles forwards: old rows out, new values from U, inserted rows
        // in.
        Write(t, "BWD_", "BWU_", "BWI_");
        t.writes.seconds = one.nsecsElapsed() / 1e9;
    }
    QElapsedTimer commit;
    commit.start();
    database_.Commit();
    result.commitSeconds = commit.nsecsElapsed() / 1e9;
    result.seconds = all.nsecsElapsed() / 1e9;
    // Called once the times are taken, and ahead of the checks, so the triggers are back even when
    // a check throws.
    TriggersOn(changed);

    // As the run left them: its new rows there, its old ones gone, as many rows.
    for (const Table& t : changed) {
        // EXCEPT and INTERSECT ignore how often a row occurs, so the row count is compared as
        // well.
        if (Count(QStringLiteral("SELECT * FROM %1 EXCEPT SELECT * FROM %2").arg(QStringLiteral("BWN_") + t.name, t.name)) != 0 ||
            Count(QStringLiteral("SELECT * FROM %1 INTERSECT SELECT * FROM %2").arg(QStringLiteral("BWO_") + t.name, t.name)) != 0 ||
            RowsIn(t.name) != t.rowsAfter)
            throw db::DatabaseError(QStringLiteral("%1 was not written again as the run left it").arg(t.name));
        result.tables.push_back(t.writes);
    }
    database_.StartTransaction();
    for (const Table& t : changed) Drop(t, kAll);
    database_.Commit();
    return result;
}

} // namespace bench
