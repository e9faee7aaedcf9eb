#include "server/engine/EngineObjects.h"

#include "server/engine/EngineSql.h"
#include "server/engine/Installments.h"
#include "server/engine/LateDays.h"
#include "server/engine/LedgerState.h"

#include <QSet>
#include <QStringList>

namespace engine {

namespace {

bool Exists(const EngineSql& sql, const QString& kind, const QString& name)
{
    if (sql.Postgres()) {
        const QString query = kind == QLatin1String("table")
                                  ? QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema() "
                                                   "AND tablename = :NAME")
                                  : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                                   "AND indexname = :NAME");
        return sql.Scalar(query, {{QStringLiteral("NAME"), name.toLower()}}).toInt() > 0;
    }
    return sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = :KIND AND name = :NAME"),
                      {{QStringLiteral("KIND"), kind}, {QStringLiteral("NAME"), name}})
               .toInt() > 0;
}

// What the database holds of the engine's objects, read in one look-up (one
// per object cost every daily run a round trip each): the tables and
// indexes of NAMES that exist, in lower case, and "loanduebefore.dueamount"
// and "appliedjournal.fillfactor" when that column and that storage setting
// are there.
QSet<QString> PresentObjects(const EngineSql& sql, const QStringList& names)
{
    Bindings bound;
    QStringList marks;
    for (const QString& name : names) {
        marks << QStringLiteral(":N%1").arg(marks.size());
        bound.push_back({marks.last().mid(1), name.toLower()});
    }
    const QString list = marks.join(QStringLiteral(", "));
    const QString query =
        sql.Postgres()
            // (From the catalog itself: information_schema's views of it
            // took 10 to 25 ms.)
            ? QStringLiteral("SELECT string_agg(z.NAME, ',') FROM (SELECT CAST(c.relname AS TEXT) AS NAME FROM pg_class c "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                             "AND c.relname IN (%1) "
                             "UNION ALL SELECT 'loanduebefore.dueamount' FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                             "AND c.relname = 'loanduebefore' AND a.attname = 'dueamount' AND NOT a.attisdropped "
                             "UNION ALL SELECT 'appliedjournal.fillfactor' FROM pg_class c JOIN pg_namespace n "
                             "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = 'appliedjournal' "
                             "AND c.reloptions @> ARRAY['fillfactor=25']) z")
                  .arg(list)
            : QStringLiteral("SELECT group_concat(z.NAME, ',') FROM (SELECT lower(name) AS NAME FROM sqlite_master "
                             "WHERE type IN ('table', 'index') AND lower(name) IN (%1) "
                             "UNION ALL SELECT 'loanduebefore.dueamount' FROM pragma_table_info('LOANDUEBEFORE') "
                             "WHERE name = 'DUEAMOUNT') z")
                  .arg(list);
    const QStringList found = sql.Scalar(query, bound).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return QSet<QString>(found.begin(), found.end());
}

// The engine's table NAME, made when PRESENT lacks it: COLUMNS its definition,
// in which {LOAN} stands for a loan number's type, {CODE} a transaction
// code's, {DATE} a date's, {KEY} the journal row's key columns and {KEYED}
// the primary key of them. True when it was made.
bool CreateTable(const EngineSql& sql, const QSet<QString>& present, const char* name, const char* columns)
{
    const QString table = QLatin1String(name);
    if (present.contains(table.toLower())) return false;
    QString definition = QLatin1String(columns);
    definition.replace(QLatin1String("{KEYED}"), QLatin1String("PRIMARY KEY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER)"));
    definition.replace(QLatin1String("{KEY}"), QLatin1String("LOAN {LOAN} NOT NULL, TRANSACTIONDATE {DATE} NOT NULL, "
                                                             "TRANSACTIONCODE {CODE} NOT NULL, TRANSACTIONNUMBER INTEGER NOT NULL"));
    definition.replace(QLatin1String("{LOAN}"), sql.Postgres() ? QLatin1String("VARCHAR(10)") : QLatin1String("TEXT"));
    definition.replace(QLatin1String("{CODE}"), sql.Postgres() ? QLatin1String("VARCHAR(2)") : QLatin1String("TEXT"));
    definition.replace(QLatin1String("{DATE}"), sql.Postgres() ? QLatin1String("DATE") : QLatin1String("TEXT"));
    sql.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definition));
    return true;
}

} // namespace

bool EngineObjectExists(const EngineSql& sql, const QString& kind, const QString& name)
{
    return Exists(sql, kind, name);
}

bool EngineObjectsExist(const EngineSql& sql, const QStringList& names)
{
    Bindings bound;
    QStringList marks;
    for (const QString& name : names) {
        marks << QStringLiteral(":N%1").arg(marks.size());
        bound.push_back({marks.last().mid(1), sql.Postgres() ? name.toLower() : name});
    }
    const QString query = sql.Postgres() ? QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n "
                                                          "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                                          "AND c.relname IN (%1)")
                                         : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)");
    return sql.Scalar(query.arg(marks.join(QStringLiteral(", "))), bound).toInt() == names.size();
}

void CreateRowTrigger(const EngineSql& sql, const RowTrigger& trigger)
{
    const QString name = QLatin1String(trigger.name);
    if (!sql.Postgres()) {
        sql.Exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 FOR EACH ROW %3BEGIN %4 END")
                     .arg(name, trigger.event,
                          trigger.when.isEmpty() ? QString() : QStringLiteral("WHEN %1 ").arg(trigger.when), trigger.body));
        return;
    }
    sql.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1_ROW() RETURNS trigger LANGUAGE plpgsql AS $body$ "
                            "BEGIN %2 RETURN NULL; END $body$")
                 .arg(name, trigger.body));
    sql.Exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 FOR EACH ROW %3EXECUTE FUNCTION %1_ROW()")
                 .arg(name, trigger.event,
                      trigger.when.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(trigger.when)));
}

void EnsureEngineObjects(const EngineSql& sql)
{
    // Looked up first and created only when missing: a CREATE ... IF NOT
    // EXISTS on PostgreSQL would still lock the journal against posting
    // for the rest of the transaction.
    const QSet<QString> present = PresentObjects(
        sql, {QStringLiteral("APPLIEDJOURNAL"), QStringLiteral("LOANFEES"), QStringLiteral("LOANDUEBEFORE"),
              QStringLiteral("PAYMENTCREDITS"), QStringLiteral("LOANACCRUEDTO"), QStringLiteral("DAYJOURNAL"),
              QStringLiteral("TAKENBACK"), QStringLiteral("DAYRUN"), QStringLiteral("INVESTORJOURNAL"),
              QStringLiteral("IX_INVESTORACTIVITY_DAY"), QStringLiteral("REPLAYGL"), QStringLiteral("IX_LOANS_RATEINDEXCODE"),
              QStringLiteral("IX_DAILY_PENDING"), QStringLiteral("IX_DAILY_PENDING_ENTRY"), QStringLiteral("LEDGERCHANGES"),
              QStringLiteral("LOANLATEDAY")});
    const auto index = [&](const char* name, const QString& definition) {
        if (!present.contains(QString::fromLatin1(name).toLower()))
            sql.Exec(QStringLiteral("CREATE INDEX %1 ON %2").arg(QLatin1String(name), definition));
    };
    const bool appliedMade = CreateTable(sql, present, "APPLIEDJOURNAL",
                "{KEY}, PROCESSDATE {DATE}, MARKED INTEGER NOT NULL, GLPOSTED INTEGER NOT NULL, "
                "INVESTORPOSTED INTEGER NOT NULL, {KEYED}");
    CreateTable(sql, present, "LOANFEES", "LOAN {LOAN} NOT NULL PRIMARY KEY, FEES DOUBLE PRECISION NOT NULL");
    const bool dueBeforeMade = CreateTable(sql, present, "LOANDUEBEFORE",
                "LOAN {LOAN} NOT NULL, PROCESSDATE {DATE} NOT NULL, DUEDATE {DATE}, NEWDUE {DATE}, "
                "DUEAMOUNT DOUBLE PRECISION, NEWAMOUNT DOUBLE PRECISION, PRIMARY KEY (LOAN, PROCESSDATE)");
    // The amount due before the payments came with the charge on what was
    // unpaid of an installment; a table made before it lacks its columns.
    if (!dueBeforeMade && !present.contains(QStringLiteral("loanduebefore.dueamount"))) {
        sql.Exec(QStringLiteral("ALTER TABLE LOANDUEBEFORE ADD COLUMN DUEAMOUNT DOUBLE PRECISION"));
        sql.Exec(QStringLiteral("ALTER TABLE LOANDUEBEFORE ADD COLUMN NEWAMOUNT DOUBLE PRECISION"));
    }
    CreateTable(sql, present, "PAYMENTCREDITS",
                "{KEY}, TOTALAMOUNT DOUBLE PRECISION NOT NULL, HELDBACK DOUBLE PRECISION NOT NULL, "
                "{KEYED}");
    CreateTable(sql, present, "LOANACCRUEDTO",
                "LOAN {LOAN} NOT NULL, PROCESSDATE {DATE} NOT NULL, ACCRUEDTO {DATE} NOT NULL, PRIMARY KEY (LOAN, PROCESSDATE)");
    CreateTable(sql, present, "DAYJOURNAL", "{KEY}, {KEYED}");
    if (CreateTable(sql, present, "TAKENBACK",
                    "{KEY}, PAYMENTDATE {DATE} NOT NULL, PAYMENTCODE {CODE} NOT NULL, PAYMENTNUMBER INTEGER NOT NULL, "
                    "PROCESSDATE {DATE} NOT NULL, {KEYED}"))
        sql.Exec(QStringLiteral("CREATE INDEX IX_TAKENBACK_PAYMENT ON TAKENBACK (LOAN, PAYMENTDATE, PAYMENTCODE, PAYMENTNUMBER)"));
    CreateTable(sql, present, "DAYRUN", "PROCESSDATE {DATE} NOT NULL PRIMARY KEY");
    if (CreateTable(sql, present, "INVESTORJOURNAL",
                    "{KEY}, PROCESSDATE {DATE} NOT NULL, {KEYED}"))
        sql.Exec(QStringLiteral("CREATE INDEX IX_INVESTORJOURNAL_DAY ON INVESTORJOURNAL (PROCESSDATE)"));
    // IDAILY, IDISTRIB and IMONTHLY read the investors' rows by day.
    index("IX_INVESTORACTIVITY_DAY", QStringLiteral("INVESTORACTIVITY (TRANSACTIONDATE, ACTIVITYCODE)"));
    CreateTable(sql, present, "REPLAYGL",
                "TRANSACTIONDATE {DATE} NOT NULL, ACCOUNTCODE {LOAN} NOT NULL, LOAN {LOAN} NOT NULL, "
                "TRANSACTIONCODE {CODE} NOT NULL, TRANSACTIONNUMBER INTEGER NOT NULL, DEBITAMOUNT$ DOUBLE PRECISION, "
                "CREDITAMOUNT$ DOUBLE PRECISION, "
                "PRIMARY KEY (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER)");
    // DAYRATES goes from the rates that began to the loans of their index.
    index("IX_LOANS_RATEINDEXCODE", QStringLiteral("LOANS (RATEINDEXCODE)"));
    // The pending journal rows are few among many: a partial index finds them.
    index("IX_DAILY_PENDING", QStringLiteral("DAILY (LOAN) WHERE BALANCE IS NULL"));
    // PostgreSQL: the run writes each APPLIEDJOURNAL row and flags it twice
    // more in its transaction (applied, booked). Pages kept three quarters
    // empty hold the new versions beside the old ones, so the flags write no
    // index entries; the table is emptied daily, so an older database's
    // table takes the room as soon as it is set.
    if (sql.Postgres() && (appliedMade || !present.contains(QStringLiteral("appliedjournal.fillfactor"))))
        sql.Exec(QStringLiteral("ALTER TABLE APPLIEDJOURNAL SET (fillfactor = 25)"));
    // The day's run takes the pending rows entered by its day (BeginDayJournal);
    // rows posted ahead for later months wait there by the thousand.
    index("IX_DAILY_PENDING_ENTRY", QStringLiteral("DAILY ((COALESCE(ENTRYDATE, TRANSACTIONDATE))) WHERE BALANCE IS NULL"));
    if (!present.contains(QStringLiteral("ledgerchanges"))) EnsureLedgerState(sql);
    // Before the late days, whose statements and triggers call them.
    EnsureInstallmentFunctions(sql);
    // DAYLATE reads by it the loans whose installments may run out of grace.
    if (!present.contains(QStringLiteral("loanlateday"))) EnsureLateDays(sql);
}

void EnsureEngineObjects(db::Database& database)
{
    EnsureEngineObjects(EngineSql(database));
}

} // namespace engine
