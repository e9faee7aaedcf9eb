#include "server/engine/LateDays.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/EngineSql.h"
#include "server/engine/Installments.h"
#include "server/engine/StepScope.h"

#include <QStringList>

namespace engine {

namespace {

QString NeverLate(const EngineSql& sql)
{
    return sql.Postgres() ? QStringLiteral("DATE '9999-12-31'") : QStringLiteral("'9999-12-31'");
}

// The day a loan may next run out of grace, worked out in layers, each a
// SELECT over the one before (ld1 to ld4) so that a figure is worked out once:
// COUNTED, the last due date whose grace had run out by the loan's last day,
// and N, the installments due through it; NEXTDUE, the due date after those.
// The count of installments only grows with the day, so none runs out before
// NEXTDUE's late date when the count the day before NEXTDUE is still N; where
// it is not (a due date off the loan's days), the loan is counted again the
// day after its last day. The first layer reads the loan of alias L (with
// the columns KEEP before its own, and FROM after them); the last gives
// RESULT (the columns before it) and the day as NEXTLATE.
QStringList LateDayLayers(const EngineSql& sql, const QString& l, const QString& keep, const QString& from,
                          const QString& result = QStringLiteral("ld4.*, "), const QString& lastDay = {},
                          Kept kept = Kept::InStatement)
{
    const db::Dialect& d = sql.Dialect();
    const QString last = lastDay.isEmpty() ? QStringLiteral("COALESCE(%1.LASTUPDATEDATE, %1.NOTEDATE)").arg(l) : lastDay;
    const QString counted = d.AddDays(last, QStringLiteral("-(COALESCE(%1.GRACEDAYS, 0) + 1)").arg(l));
    return {
        QStringLiteral("SELECT %4%1.CURRENTDUEDATE AS CURRENTDUEDATE, %1.PAYMENTDAY AS PAYMENTDAY, "
                       "%1.PAYMENTFREQUENCYCODE AS PAYMENTFREQUENCYCODE, %1.PAYOFFDATE AS PAYOFFDATE, "
                       "COALESCE(%1.GRACEDAYS, 0) + 1 AS PASSED, %2 AS LASTDAY, %3 AS COUNTED %5")
            .arg(l, last, counted, keep, from),
        QStringLiteral("SELECT ld1.*, %1 AS N")
            .arg(InstallmentsThrough(sql, QStringLiteral("ld1"), QStringLiteral("ld1.CURRENTDUEDATE"),
                                     QStringLiteral("ld1.COUNTED"), kept)),
        QStringLiteral("SELECT ld2.*, %1 AS NEXTDUE")
            .arg(MoveDueDate(sql, QStringLiteral("ld2"), QStringLiteral("ld2.CURRENTDUEDATE"), QStringLiteral("ld2.N"),
                             kept)),
        QStringLiteral("SELECT ld3.*, %1 AS BEFORENEXT").arg(d.AddDays(QStringLiteral("ld3.NEXTDUE"), QStringLiteral("-1"))),
        QStringLiteral("SELECT %6CASE WHEN ld4.PAYOFFDATE IS NOT NULL OR ld4.CURRENTDUEDATE IS NULL THEN %1 "
                       "WHEN ld4.LASTDAY IS NULL THEN NULL "
                       "WHEN ld4.CURRENTDUEDATE > ld4.COUNTED THEN %2 "
                       "WHEN ld4.NEXTDUE > ld4.COUNTED AND %3 = ld4.N THEN %4 "
                       "ELSE %5 END AS NEXTLATE")
            .arg(NeverLate(sql), d.AddDays(QStringLiteral("ld4.CURRENTDUEDATE"), QStringLiteral("ld4.PASSED")),
                 InstallmentsThrough(sql, QStringLiteral("ld4"), QStringLiteral("ld4.CURRENTDUEDATE"),
                                     QStringLiteral("ld4.BEFORENEXT"), kept),
                 d.AddDays(QStringLiteral("ld4.NEXTDUE"), QStringLiteral("ld4.PASSED")),
                 d.AddDays(QStringLiteral("ld4.LASTDAY"), QStringLiteral("1")), result),
    };
}

// The layers as common table expressions ld1 to ld5 (materialized: each
// worked out once) for a statement over many loans.
QString LateDayTables(const QStringList& layers)
{
    QStringList tables;
    for (int i = 0; i < layers.size(); ++i)
        tables << QStringLiteral("ld%1 AS MATERIALIZED (%2%3)")
                      .arg(QString::number(i + 1), layers[i], i == 0 ? QString() : QStringLiteral(" FROM ld%1").arg(i));
    return QStringLiteral("WITH ") + tables.join(QStringLiteral(", "));
}

// The layers as nested subqueries for one loan (a trigger takes no common
// table expression); LIMIT 1 keeps the databases from folding a layer into
// the next, which would repeat its expressions.
QString LateDayOfOneLoan(const QStringList& layers)
{
    QString inner = layers[0] + QStringLiteral(" LIMIT 1");
    for (int i = 1; i < layers.size(); ++i)
        inner = QStringLiteral("%1 FROM (%2) ld%3%4")
                    .arg(layers[i], inner, QString::number(i),
                         i + 1 < layers.size() ? QStringLiteral(" LIMIT 1") : QString());
    return inner;
}

// The loan's columns its day rests on changed, or its last day went back.
// LASTUPDATEDATE is not among the trigger's columns: DAYINTER writes it on
// every loan every day, and a trigger on it (whatever its condition) costs
// SQLite's pass nearly half again. Only the history replay sets it back, and
// it writes PAYOFFDATE with it, so the condition sees that change.
QString LateDayInputsChange(const db::Dialect& dialect)
{
    QStringList changed;
    for (const char* column : {"CURRENTDUEDATE", "GRACEDAYS", "PAYMENTFREQUENCYCODE", "PAYMENTDAY", "PAYOFFDATE"})
        changed << dialect.Differs(QStringLiteral("OLD.%1").arg(QLatin1String(column)),
                                   QStringLiteral("NEW.%1").arg(QLatin1String(column)));
    const QString before = QStringLiteral("COALESCE(OLD.LASTUPDATEDATE, OLD.NOTEDATE)");
    const QString after = QStringLiteral("COALESCE(NEW.LASTUPDATEDATE, NEW.NOTEDATE)");
    changed << QStringLiteral("%1 < %2").arg(after, before)
            << QStringLiteral("(%1 IS NULL AND %2 IS NOT NULL)").arg(after, before);
    return changed.join(QStringLiteral(" OR "));
}

// PostgreSQL: "on" while the payments' credit writes the days of its loans
// itself (CreditMovingLateDays).
const char* const kCreditSetting = "loans.lateday_credit";

// The day of loan L brought to a new due date: that due date's late date
// when its grace has not run out by the loan's last day (a payment's usual
// move), else unknown.
QString MovedLateDay(const db::Dialect& dialect, const QString& l)
{
    return QStringLiteral("CASE WHEN %1.PAYOFFDATE IS NULL AND %2 > COALESCE(%1.LASTUPDATEDATE, %1.NOTEDATE) THEN %2 END")
        .arg(l, dialect.AddDays(QStringLiteral("%1.CURRENTDUEDATE").arg(l), QStringLiteral("COALESCE(%1.GRACEDAYS, 0) + 1").arg(l)));
}

void CreateLateDayTriggers(const EngineSql& sql)
{
    const RowTrigger triggers[] = {
        {"LATEDAY_LOANS_INSERT", QStringLiteral("INSERT ON LOANS"), {},
         QStringLiteral("DELETE FROM LOANLATEDAY WHERE LOAN = NEW.LOAN; "
                        "INSERT INTO LOANLATEDAY (LOAN, NEXTLATE) %1;")
             .arg(LateDayOfOneLoan(LateDayLayers(sql, QStringLiteral("NEW"), {}, {}, QStringLiteral("NEW.LOAN, "), {},
                                                  Kept::InDatabase)))},
        {"LATEDAY_LOANS_DELETE", QStringLiteral("DELETE ON LOANS"), {},
         QStringLiteral("DELETE FROM LOANLATEDAY WHERE LOAN = OLD.LOAN;")},
        {"LATEDAY_LOANS_KEY", QStringLiteral("UPDATE OF LOAN ON LOANS"),
         sql.Dialect().Differs(QStringLiteral("OLD.LOAN"), QStringLiteral("NEW.LOAN")),
         QStringLiteral("DELETE FROM LOANLATEDAY WHERE LOAN = OLD.LOAN OR LOAN = NEW.LOAN; "
                        "INSERT INTO LOANLATEDAY (LOAN, NEXTLATE, CHANGES) VALUES (NEW.LOAN, NULL, 0);")},
        {"LATEDAY_LOANS_UPDATE",
         QStringLiteral("UPDATE OF CURRENTDUEDATE, GRACEDAYS, PAYMENTFREQUENCYCODE, PAYMENTDAY, PAYOFFDATE, "
                        "NOTEDATE ON LOANS"),
         sql.Postgres() ? QStringLiteral("(%1) AND current_setting('%2', true) IS DISTINCT FROM 'on'")
                              .arg(LateDayInputsChange(sql.Dialect()), QLatin1String(kCreditSetting))
                        : LateDayInputsChange(sql.Dialect()),
         QStringLiteral("UPDATE LOANLATEDAY SET NEXTLATE = %1, CHANGES = CHANGES + 1 WHERE LOAN = NEW.LOAN;")
             .arg(MovedLateDay(sql.Dialect(), QStringLiteral("NEW")))},
    };
    for (const auto& t : triggers) CreateRowTrigger(sql, t);
}

} // namespace

void EnsureLateDays(const EngineSql& sql)
{
    if (EngineObjectExists(sql, QStringLiteral("table"), QStringLiteral("LOANLATEDAY"))) return;
    sql.Exec(QStringLiteral("CREATE TABLE LOANLATEDAY (LOAN %1 NOT NULL PRIMARY KEY, NEXTLATE %2, "
                            "CHANGES INTEGER NOT NULL DEFAULT 0)")
                 .arg(sql.Postgres() ? QStringLiteral("VARCHAR(10)") : QStringLiteral("TEXT"),
                      sql.Postgres() ? QStringLiteral("DATE") : QStringLiteral("TEXT")));
    sql.Exec(QStringLiteral("CREATE INDEX IX_LOANLATEDAY_NEXT ON LOANLATEDAY (NEXTLATE)"));
    CreateLateDayTriggers(sql);
    sql.Exec(QStringLiteral("%1 INSERT INTO LOANLATEDAY (LOAN, NEXTLATE, CHANGES) SELECT LOAN, NEXTLATE, 0 FROM ld5")
                 .arg(LateDayTables(LateDayLayers(sql, QStringLiteral("l"), QStringLiteral("l.LOAN AS LOAN, "),
                                                  QStringLiteral("FROM LOANS l")))));
}

void CreditMovingLateDays(const EngineSql& sql, const QString& update)
{
    // SQLite's trigger has the loan's new row at hand; a statement beside the
    // credit reads the loans again and costs more than the trigger's calls
    // (1,000 moves over 10,000 loans: 20 million instructions the trigger, 35
    // the statements). One loan's steps write a row or two.
    if (!sql.Postgres() || sql.OneLoan()) {
        sql.Exec(update);
        return;
    }
    // The setting goes on only where the trigger reads it; made before, the
    // trigger writes the days alone.
    if (sql.Scalar(QStringLiteral("SELECT set_config('%1', 'on', true) FROM pg_trigger t "
                                  "WHERE t.tgrelid = to_regclass('loans') AND t.tgname = 'lateday_loans_update' "
                                  "AND strpos(pg_get_triggerdef(t.oid), '%1') > 0")
                       .arg(QLatin1String(kCreditSetting)))
            .isNull()) {
        sql.Exec(update);
        return;
    }
    const QString off = QStringLiteral("SELECT set_config('%1', 'off', true)").arg(QLatin1String(kCreditSetting));
    try {
        // The credit's own loans, their due dates before and after it.
        sql.Exec(QStringLiteral("WITH m AS (%1 RETURNING LOANS.LOAN AS LOAN, s.DUEBEFORE AS DUEBEFORE, "
                                "LOANS.CURRENTDUEDATE AS CURRENTDUEDATE, LOANS.GRACEDAYS AS GRACEDAYS, "
                                "LOANS.PAYOFFDATE AS PAYOFFDATE, LOANS.LASTUPDATEDATE AS LASTUPDATEDATE, "
                                "LOANS.NOTEDATE AS NOTEDATE) "
                                "UPDATE LOANLATEDAY SET NEXTLATE = %2, CHANGES = LOANLATEDAY.CHANGES + 1 FROM m "
                                "WHERE LOANLATEDAY.LOAN = m.LOAN AND %3")
                     .arg(update, MovedLateDay(sql.Dialect(), QStringLiteral("m")),
                          sql.Dialect().Differs(QStringLiteral("m.CURRENTDUEDATE"), QStringLiteral("m.DUEBEFORE"))));
    } catch (...) {
        // The setting ends with a rollback of the transaction or of the
        // savepoint it was set under; a failed statement leaves the
        // transaction refusing this one, and the credit's own error is the
        // one to report.
        try {
            sql.Scalar(off);
        } catch (...) {
        }
        throw;
    }
    sql.Scalar(off);
}

QString MayRunOutOfGrace(const EngineSql& sql, const QString& n)
{
    return QStringLiteral("(%1.NEXTLATE IS NULL OR %1.NEXTLATE <= %2)").arg(n, sql.Dialect().DateArg(QStringLiteral("P")));
}

QString LateDayRows(const EngineSql& sql, const QString& rows, const QString& table, const QString& alias,
                    const QString& key, const QString& days)
{
    // One loan's steps (the history replay) read that loan's day alone.
    return QStringLiteral("%4 %1 WHERE %2%3")
        .arg(sql.JoinByKey(table, alias, key), rows, sql.LoanFilter(QStringLiteral("n")), days);
}

QString ComeOrKeptLateDays(const EngineSql& sql, const QString& kept)
{
    // The second set leaves out the loans of the first, so none comes twice;
    // its rows are found from the loans kept (SQLite, left to choose, would
    // go through every later day of the index).
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    return QStringLiteral("(SELECT n.* FROM LOANLATEDAY n WHERE %1 UNION ALL "
                          "SELECT n.* FROM (%2) k %3 WHERE n.NEXTLATE IS NOT NULL AND n.NEXTLATE > %4) n")
        .arg(MayRunOutOfGrace(sql, QStringLiteral("n")), kept,
             sql.JoinByKey(QStringLiteral("LOANLATEDAY"), QStringLiteral("n"), QStringLiteral("n.LOAN = k.LOAN")), p);
}

void RenewLateDays(const EngineSql& sql, const QDate& day)
{
    // The loans counted today, the day itself among them, are worked out from
    // the day the run brings them to (DAYINTER, after this step): a loan
    // charged today moves on at once to its next installment's day, and is
    // not counted again tomorrow for nothing. A loan the run does not bring
    // up to the day keeps its own last day.
    const QString p = sql.Dialect().DateArg(QStringLiteral("P"));
    const QString last = QStringLiteral("COALESCE(l.LASTUPDATEDATE, l.NOTEDATE)");
    const QString from =
        QStringLiteral("FROM ") +
        LateDayRows(sql, MayRunOutOfGrace(sql, QStringLiteral("n")), QStringLiteral("LOANS"), QStringLiteral("l"),
                    QStringLiteral("l.LOAN = n.LOAN")) +
        sql.LoanFilter(QStringLiteral("l"));
    const QString lastDay = QStringLiteral("CASE WHEN %1 IS NOT NULL AND %2 THEN %3 ELSE %1 END")
                                .arg(last, EligibleLoan(sql, QStringLiteral("l")), p);
    // PostgreSQL finds the rows by key from a list of the loans counted: from
    // their join it would hash every row of LOANLATEDAY, taking the loans
    // counted for many from the statistics of days gone by.
    const QString byKey = sql.Postgres() ? QStringLiteral("LOANLATEDAY.LOAN = ANY (ARRAY(SELECT x.LOAN FROM ld5 x)) AND ")
                                         : QString();
    sql.Exec(QStringLiteral("%1 UPDATE LOANLATEDAY SET NEXTLATE = s.NEXTLATE FROM ld5 s "
                            "WHERE %3LOANLATEDAY.LOAN = s.LOAN AND LOANLATEDAY.CHANGES = s.SEEN AND %2")
                 .arg(LateDayTables(LateDayLayers(sql, QStringLiteral("l"),
                                                  QStringLiteral("n.LOAN AS LOAN, n.CHANGES AS SEEN, "), from,
                                                  QStringLiteral("ld4.*, "), lastDay)),
                      sql.Dialect().Differs(QStringLiteral("LOANLATEDAY.NEXTLATE"), QStringLiteral("s.NEXTLATE")), byKey),
             {{QStringLiteral("P"), DateValue(day)}});
}

} // namespace engine
