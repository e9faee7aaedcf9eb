#include "server/engine/LedgerState.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/EngineSql.h"

#include <QStringList>

namespace engine {

namespace {

// A journal row's change that moves LEDGER's figures of its loan: its key,
// its principal, or its becoming applied or pending again.
QString LedgerStateJournalInputsChange(const db::Dialect& dialect)
{
    QStringList changed;
    for (const char* column : {"LOAN", "TRANSACTIONDATE", "TRANSACTIONCODE", "TRANSACTIONNUMBER", "PRINCIPAL$"})
        changed << dialect.Differs(QStringLiteral("OLD.%1").arg(QLatin1String(column)),
                                   QStringLiteral("NEW.%1").arg(QLatin1String(column)));
    changed << QStringLiteral("((OLD.BALANCE IS NULL) <> (NEW.BALANCE IS NULL))");
    return changed.join(QStringLiteral(" OR "));
}

// The loan records' columns LEDGER reads.
QString LedgerStateLoanInputsChange(const db::Dialect& dialect)
{
    return dialect.Differs(QStringLiteral("OLD.LOAN"), QStringLiteral("NEW.LOAN")) + QStringLiteral(" OR ") +
           dialect.Differs(QStringLiteral("OLD.NOTEAMOUNT$"), QStringLiteral("NEW.NOTEAMOUNT$"));
}

// The balance written is LEDGER's own: the loan is claimed in this
// transaction (claimed rows are never committed, so no other one sees them).
// Two lookups of the index, not one test with OR: PostgreSQL scanned every
// claimed row for each balance written, so a LEDGER over every loan grew
// with the square of the rows.
const char* const kLedgerStateOwnWrite =
    "(EXISTS (SELECT 1 FROM LEDGERCHANGES c WHERE c.CLAIMED = 1 AND c.LOAN = NEW.LOAN) "
    "OR EXISTS (SELECT 1 FROM LEDGERCHANGES c WHERE c.CLAIMED = 1 AND c.LOAN IS NULL))";

// LEDGER reads applied rows only: a row pending before and after a change
// (a posting entered, its split worked out, a pending row deleted) moves
// nothing of it, and is not logged.
QString LedgerStateJournalChange(const db::Dialect& dialect)
{
    return QStringLiteral("(%1) AND (OLD.BALANCE IS NOT NULL OR NEW.BALANCE IS NOT NULL)")
        .arg(LedgerStateJournalInputsChange(dialect));
}

const char* const kLedgerStateColumns =
    "LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, PRINCIPAL$, BALANCE";

// SQLite: holds a row while a journal write of the daily run whose loans it
// has logged at once (WriteWithLoansLogged) goes; made with the log and its
// triggers, so a database whose triggers do not read it has none.
const char* const kLedgerStateRunTable = "LEDGERLOGGEDBYRUN";

void CreateSqliteLedgerTriggers(const EngineSql& sql)
{
    // A loan already logged and not yet claimed is logged once: the run
    // changes the same loans' rows several times a day, and each row more
    // is a write into the log's index at the loan's place (a day over
    // 100,000 loans wrote thousands of its pages). Safe on SQLite only,
    // where one desk writes at a time: no LEDGER can claim the row between
    // this test and the commit of the change it stands for.
    const auto log = [](const char* row) {
        return QStringLiteral("INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) SELECT %1.LOAN, 0 WHERE NOT EXISTS "
                              "(SELECT 1 FROM LEDGERCHANGES c WHERE c.CLAIMED = 0 AND c.LOAN = %1.LOAN);")
            .arg(QLatin1String(row));
    };
    const QString logNew = log("NEW");
    const QString logOld = log("OLD");
    const QString logBoth = logOld + QLatin1Char(' ') + log("NEW");
    const QString journal = LedgerStateJournalInputsChange(sql.Dialect());
    const RowTrigger triggers[] = {
        {"LEDGER_DAILY_INSERT", QStringLiteral("INSERT ON DAILY"), QStringLiteral("NEW.BALANCE IS NOT NULL"), logNew},
        {"LEDGER_DAILY_DELETE", QStringLiteral("DELETE ON DAILY"), QStringLiteral("OLD.BALANCE IS NOT NULL"), logOld},
        {"LEDGER_DAILY_UPDATE", QStringLiteral("UPDATE OF %1 ON DAILY").arg(QLatin1String(kLedgerStateColumns)),
         QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2)")
             .arg(LedgerStateJournalChange(sql.Dialect()), QLatin1String(kLedgerStateRunTable)),
         logBoth},
        {"LEDGER_DAILY_BALANCE", QStringLiteral("UPDATE OF BALANCE ON DAILY"),
         QStringLiteral("NOT (%1) AND OLD.BALANCE <> NEW.BALANCE AND NOT %2")
             .arg(journal, QLatin1String(kLedgerStateOwnWrite)),
         logNew},
        {"LEDGER_LOANS_INSERT", QStringLiteral("INSERT ON LOANS"), {}, logNew},
        {"LEDGER_LOANS_DELETE", QStringLiteral("DELETE ON LOANS"), {}, logOld},
        {"LEDGER_LOANS_UPDATE", QStringLiteral("UPDATE OF LOAN, NOTEAMOUNT$ ON LOANS"),
         LedgerStateLoanInputsChange(sql.Dialect()), logBoth},
    };
    for (const auto& t : triggers) CreateRowTrigger(sql, t);  // on SQLite
}

// PostgreSQL: set while a journal write of the daily run whose loans it has
// logged at once (WriteWithLoansLogged) goes.
const char* const kLedgerStateRunSetting = "loans.ledger_logged";

QString LedgerStateNotLoggedByRun()
{
    return QStringLiteral("current_setting('%1', true) IS DISTINCT FROM 'on'").arg(QLatin1String(kLedgerStateRunSetting));
}

// The function of the balance trigger, which holds the test of LEDGER's own
// writes: made again where a database holds an older body of it.
void CreatePostgresBalanceLog(const EngineSql& sql)
{
    sql.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION LEDGER_LOG_BALANCE() RETURNS trigger LANGUAGE plpgsql AS $body$ "
                            "BEGIN IF NOT %1 THEN INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (NEW.LOAN, 0); END IF; "
                            "RETURN NULL; END $body$")
                 .arg(QLatin1String(kLedgerStateOwnWrite)));
}

bool PostgresBalanceLogIsCurrent(const EngineSql& sql)
{
    return sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'ledger_log_balance' "
                                     "AND pronamespace = to_regnamespace(current_schema()) AND strpos(prosrc, :OWN) > 0"),
                      {{QStringLiteral("OWN"), QString::fromLatin1(kLedgerStateOwnWrite)}})
               .toInt() > 0;
}

void CreatePostgresLedgerTriggers(const EngineSql& sql)
{
    // PostgreSQL's trigger conditions take no subquery: the test of LEDGER's
    // own balance writes is in the function of that trigger.
    sql.Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION LEDGER_LOG_CHANGE() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
        "IF TG_OP = 'INSERT' THEN INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (NEW.LOAN, 0); RETURN NULL; END IF; "
        "INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (OLD.LOAN, 0); "
        "IF TG_OP = 'UPDATE' THEN IF NEW.LOAN IS DISTINCT FROM OLD.LOAN THEN "
        "INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (NEW.LOAN, 0); END IF; END IF; "
        "RETURN NULL; END $body$"));
    CreatePostgresBalanceLog(sql);
    const QString journal = LedgerStateJournalInputsChange(sql.Dialect());
    const struct {
        const char* name;
        QString event;
        QString when;
        const char* function;
    } triggers[] = {
        {"LEDGER_DAILY_INSERT", QStringLiteral("INSERT ON DAILY"), QStringLiteral("NEW.BALANCE IS NOT NULL"),
         "LEDGER_LOG_CHANGE"},
        {"LEDGER_DAILY_DELETE", QStringLiteral("DELETE ON DAILY"), QStringLiteral("OLD.BALANCE IS NOT NULL"),
         "LEDGER_LOG_CHANGE"},
        {"LEDGER_DAILY_UPDATE", QStringLiteral("UPDATE OF %1 ON DAILY").arg(QLatin1String(kLedgerStateColumns)),
         QStringLiteral("%1 AND %2").arg(LedgerStateJournalChange(sql.Dialect()), LedgerStateNotLoggedByRun()),
         "LEDGER_LOG_CHANGE"},
        {"LEDGER_DAILY_BALANCE", QStringLiteral("UPDATE OF BALANCE ON DAILY"),
         QStringLiteral("NOT (%1) AND OLD.BALANCE <> NEW.BALANCE").arg(journal), "LEDGER_LOG_BALANCE"},
        {"LEDGER_LOANS_INSERT", QStringLiteral("INSERT ON LOANS"), {}, "LEDGER_LOG_CHANGE"},
        {"LEDGER_LOANS_DELETE", QStringLiteral("DELETE ON LOANS"), {}, "LEDGER_LOG_CHANGE"},
        {"LEDGER_LOANS_UPDATE", QStringLiteral("UPDATE OF LOAN, NOTEAMOUNT$ ON LOANS"),
         LedgerStateLoanInputsChange(sql.Dialect()), "LEDGER_LOG_CHANGE"},
    };
    for (const auto& t : triggers)
        sql.Exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 FOR EACH ROW %3EXECUTE FUNCTION %4()")
                     .arg(QLatin1String(t.name), t.event,
                          t.when.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(t.when),
                          QLatin1String(t.function)));
}

} // namespace

void EnsureLedgerState(const EngineSql& sql)
{
    if (EngineObjectExists(sql, QStringLiteral("table"), QStringLiteral("LEDGERCHANGES"))) {
        // An older body tested its own writes with one OR, which PostgreSQL
        // answered by scanning every claimed row for each balance written.
        if (sql.Postgres() && !PostgresBalanceLogIsCurrent(sql)) CreatePostgresBalanceLog(sql);
        return;
    }
    // No key: writers only add rows, so none waits for another on the log.
    sql.Exec(QStringLiteral("CREATE TABLE LEDGERCHANGES (LOAN %1, CLAIMED INTEGER NOT NULL)")
                 .arg(sql.Postgres() ? QStringLiteral("VARCHAR(10)") : QStringLiteral("TEXT")));
    sql.Exec(QStringLiteral("CREATE INDEX IX_LEDGERCHANGES_CLAIMED ON LEDGERCHANGES (CLAIMED, LOAN)"));
    if (sql.Postgres()) {
        CreatePostgresLedgerTriggers(sql);
    } else {
        sql.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (RUNNING INTEGER NOT NULL)").arg(QLatin1String(kLedgerStateRunTable)));
        CreateSqliteLedgerTriggers(sql);
    }
    // Nothing is known of the balances written before the log: every loan.
    sql.Exec(QStringLiteral("INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) VALUES (NULL, 0)"));
}

void WriteWithLoansLogged(const EngineSql& sql, const QString& loans, const std::function<void()>& write)
{
    // On SQLite the triggers log alone on a database whose triggers were
    // made before the run's own logging, and for one loan's steps (the
    // history replay), whose writes are a row or two: there the four
    // statements more would cost more than the trigger calls they spare.
    const bool sqliteFlag = !sql.Postgres() && !sql.OneLoan() &&
                            EngineObjectExists(sql, QStringLiteral("table"), QLatin1String(kLedgerStateRunTable));
    if (!sql.Postgres() && !sqliteFlag) {
        write();
        return;
    }
    // On SQLite a loan already logged and not yet claimed is logged once.
    sql.Exec(QStringLiteral("INSERT INTO LEDGERCHANGES (LOAN, CLAIMED) SELECT DISTINCT x.LOAN, 0 FROM (%1) x%2")
                 .arg(loans, sqliteFlag ? QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM LEDGERCHANGES c "
                                                         "WHERE c.CLAIMED = 0 AND c.LOAN = x.LOAN)")
                                        : QString()));
    const auto set = [&](bool on) {
        if (sqliteFlag)
            sql.Exec(on ? QStringLiteral("INSERT INTO %1 (RUNNING) VALUES (1)").arg(QLatin1String(kLedgerStateRunTable))
                        : QStringLiteral("DELETE FROM %1").arg(QLatin1String(kLedgerStateRunTable)));
        else
            sql.Scalar(QStringLiteral("SELECT set_config('%1', '%2', true)")
                           .arg(QLatin1String(kLedgerStateRunSetting), on ? QStringLiteral("on") : QStringLiteral("off")));
    };
    set(true);
    try {
        write();
    } catch (...) {
        // PostgreSQL's setting is the transaction's own, so its rollback
        // ends it too, and SQLite's row goes with a rollback; on PostgreSQL
        // a failed statement leaves the transaction refusing this one, and
        // the write's own error is the one to report.
        try {
            set(false);
        } catch (...) {
        }
        throw;
    }
    set(false);
}

int ClaimLedgerChanges(const EngineSql& sql)
{
    // On PostgreSQL a row another LEDGER claims is waited for: once it has
    // committed, the row is gone and its balances are there to read.
    return sql.Exec(QStringLiteral("UPDATE LEDGERCHANGES SET CLAIMED = 1 WHERE CLAIMED = 0"));
}

bool LedgerClaimsEveryLoan(const EngineSql& sql)
{
    return sql.Scalar(QStringLiteral("SELECT COUNT(*) FROM LEDGERCHANGES WHERE CLAIMED = 1 AND LOAN IS NULL")).toInt() > 0;
}

QString LedgerClaimedLoans()
{
    return QStringLiteral("SELECT c.LOAN FROM LEDGERCHANGES c WHERE c.CLAIMED = 1");
}

void EndLedgerClaim(const EngineSql& sql)
{
    sql.Exec(QStringLiteral("DELETE FROM LEDGERCHANGES WHERE CLAIMED = 1"));
}

} // namespace engine
