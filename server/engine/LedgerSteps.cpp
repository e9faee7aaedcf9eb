// The general ledger of the applied journal rows, and the journal's running
// balance.
#include "server/engine/JournalSteps.h"
#include "server/engine/LedgerState.h"
#include "server/engine/Steps.h"
#include "server/engine/StepScope.h"

#include "platform/db/ProcArgs.h"

#include <QStringList>

namespace engine {

// Every journal row applied and not yet in the ledger gets balanced entries
// through the accounts of its TRANSACTIONS code: its principal part through
// the principal debit and credit accounts, its interest through the interest
// accounts, and the late charge it carries through the principal accounts of
// its own code, or, for money received or returned, of the late charge
// payment code "13". Money received is stored negative, so its amounts are
// turned first, and so are waivers, whose accounts name what they take back;
// an amount that still comes out negative swaps the two sides. An account
// that is not filled (or a code missing from TRANSACTIONS) is posted as a
// blank account, so the ledger still balances and holds the amount. Entries
// of one row to one account are added into one GLJE row (for one loan, the
// replay's REPLAYGL row).
void BookToLedger(const EngineSql& sql)
{
    const QString pf = PaymentFamily(QStringLiteral("d"));
    // Waivers carry the accounts of what they take back as a positive
    // amount (debit the income, credit the receivable): turned as well.
    const QString turn =
        QStringLiteral("(CASE WHEN %1 OR d.TRANSACTIONCODE IN ('11', '91', '92') THEN -1 ELSE 1 END)").arg(pf);
    // A row's three amounts, each with its debit and credit account (trimmed
    // once, in legs: the entries compare them many times). A positive amount
    // books itself to the debit of its debit account and to the credit of its
    // credit account; a negative one its size the other way round.
    struct Part {
        QString value, debit, credit;
    };
    QList<Part> parts;
    for (const auto& [value, debit, credit] :
         {std::tuple{"PV", "PD", "PC"}, std::tuple{"LV", "LD", "LC"}, std::tuple{"IV", "ID", "IC"}})
        parts.append({QStringLiteral("g.%1").arg(QLatin1String(value)), QStringLiteral("g.%1").arg(QLatin1String(debit)),
                      QStringLiteral("g.%1").arg(QLatin1String(credit))});
    // The six legs, in the order the entries take them: each part's debit
    // account, then its credit account.
    QList<std::pair<QString, const Part*>> legs;
    for (const Part& p : parts) {
        legs.append({p.debit, &p});
        legs.append({p.credit, &p});
    }
    // What a row books to the debit (or credit) of ACCOUNT: the parts added
    // in their order, each its amount where it books that side to ACCOUNT.
    const auto side = [&](const QString& account, bool debit) {
        const auto to = [&](const QString& leg) {
            return leg == account ? QString() : QStringLiteral(" AND %1 = %2").arg(leg, account);
        };
        QStringList terms;
        for (const Part& p : parts)
            terms << QStringLiteral("CASE WHEN %1 > 0%2 THEN %1 WHEN %1 < 0%3 THEN -%1 ELSE 0 END")
                         .arg(p.value, to(debit ? p.debit : p.credit), to(debit ? p.credit : p.debit));
        return terms.join(QStringLiteral(" + "));
    };
    // One entry per account a row books an amount to: its first leg with an
    // amount books all the row's amounts to that account, so no grouping over
    // the day's rows is needed (the row's key is the rest of GLJE's key).
    QStringList entries;
    for (int k = 0; k < legs.size(); ++k) {
        const QString& account = legs[k].first;
        QStringList first{QStringLiteral("%1 <> 0").arg(legs[k].second->value)};
        for (int j = 0; j < k; ++j)
            first << QStringLiteral("NOT (%1 <> 0 AND %2 = %3)").arg(legs[j].second->value, legs[j].first, account);
        entries << QStringLiteral("SELECT g.TRANSACTIONDATE, %1, g.LOAN, g.TRANSACTIONCODE, g.TRANSACTIONNUMBER, "
                                  "%2, %3 FROM legs g WHERE %4")
                       .arg(account, side(account, true), side(account, false), first.join(QStringLiteral(" AND ")));
    }
    // The late charge's accounts are those of the code tl: "13" for money
    // received or returned, else the row's own. (The last SELECT's WHERE
    // keeps SQLite from reading ON CONFLICT as the ON of a join.)
    sql.Exec(QStringLiteral(
                 "WITH legs AS (SELECT d.TRANSACTIONDATE, d.LOAN, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, "
                 "%1 * (COALESCE(d.PRINCIPAL$, 0) - COALESCE(d.LATECHARGE$, 0)) AS PV, "
                 "%1 * COALESCE(d.LATECHARGE$, 0) AS LV, %1 * COALESCE(d.INTEREST$, 0) AS IV, "
                 "COALESCE(TRIM(t.PRINCIPALDEBITACCOUNT), '') AS PD, COALESCE(TRIM(t.PRINCIPALCREDITACCOUNT), '') AS PC, "
                 "COALESCE(TRIM(t.INTERESTDEBITACCOUNT), '') AS ID, COALESCE(TRIM(t.INTERESTCREDITACCOUNT), '') AS IC, "
                 "COALESCE(TRIM(tl.PRINCIPALDEBITACCOUNT), '') AS LD, COALESCE(TRIM(tl.PRINCIPALCREDITACCOUNT), '') AS LC "
                 "FROM %3 LEFT JOIN TRANSACTIONS t ON t.TRANSACTIONCODE = d.TRANSACTIONCODE "
                 "LEFT JOIN TRANSACTIONS tl ON tl.TRANSACTIONCODE = CASE WHEN %2 THEN '13' ELSE d.TRANSACTIONCODE END "
                 "WHERE q.MARKED = 1 AND q.GLPOSTED = 0%5) "
                 "INSERT INTO %6 (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                 "DEBITAMOUNT$, CREDITAMOUNT$) %4 "
                 "ON CONFLICT (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER) "
                 "DO UPDATE SET DEBITAMOUNT$ = COALESCE(%6.DEBITAMOUNT$, 0) + excluded.DEBITAMOUNT$, "
                 "CREDITAMOUNT$ = COALESCE(%6.CREDITAMOUNT$, 0) + excluded.CREDITAMOUNT$")
                 .arg(turn, pf, QString::fromLatin1(kStepRows), entries.join(QStringLiteral(" UNION ALL ")),
                      sql.LoanFilter(QStringLiteral("q")), sql.Ledger()));
    sql.Exec(QStringLiteral("UPDATE APPLIEDJOURNAL SET GLPOSTED = 1 WHERE MARKED = 1 AND GLPOSTED = 0%1")
                 .arg(sql.LoanFilter(QStringLiteral("APPLIEDJOURNAL"))));
}

namespace {

// The end of a loan's replay: its ledger as replayed (REPLAYGL) against GLJE.
// Earlier GLJE rows stay as they are, so closed months keep their figures;
// the difference per account, code and number is booked dated DAY (added
// into a row of that key when there is one), so the loan's GLJE totals are
// what the replayed journal gives, and a replay that changed nothing books
// nothing. The loan leaves nothing for the daily run's ledger and investor
// steps.
void BookReplayDifference(const EngineSql& sql, const QDate& day)
{
    const QString amount = QStringLiteral("COALESCE(%1.DEBITAMOUNT$, 0) - COALESCE(%1.CREDITAMOUNT$, 0)");
    sql.Exec(QStringLiteral(
                 "INSERT INTO GLJE (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                 "DEBITAMOUNT$, CREDITAMOUNT$) "
                 "SELECT %1, x.ACCOUNTCODE, x.LOAN, x.TRANSACTIONCODE, x.TRANSACTIONNUMBER, "
                 "CASE WHEN x.DIFF > 0 THEN x.DIFF ELSE 0 END, CASE WHEN x.DIFF < 0 THEN -x.DIFF ELSE 0 END "
                 "FROM (SELECT u.ACCOUNTCODE, u.LOAN, u.TRANSACTIONCODE, u.TRANSACTIONNUMBER, %2 AS DIFF "
                 "FROM (SELECT r.ACCOUNTCODE, r.LOAN, r.TRANSACTIONCODE, r.TRANSACTIONNUMBER, %3 AS AMT "
                 "FROM REPLAYGL r WHERE r.LOAN = :SCOPELOAN "
                 "UNION ALL SELECT g.ACCOUNTCODE, g.LOAN, g.TRANSACTIONCODE, g.TRANSACTIONNUMBER, -(%4) "
                 "FROM GLJE g WHERE g.LOAN = :SCOPELOAN) u "
                 "GROUP BY u.ACCOUNTCODE, u.LOAN, u.TRANSACTIONCODE, u.TRANSACTIONNUMBER) x "
                 "WHERE x.DIFF <> 0 "
                 "ON CONFLICT (TRANSACTIONDATE, ACCOUNTCODE, LOAN, TRANSACTIONCODE, TRANSACTIONNUMBER) "
                 "DO UPDATE SET DEBITAMOUNT$ = COALESCE(GLJE.DEBITAMOUNT$, 0) + excluded.DEBITAMOUNT$, "
                 "CREDITAMOUNT$ = COALESCE(GLJE.CREDITAMOUNT$, 0) + excluded.CREDITAMOUNT$")
                 .arg(sql.Dialect().DateArg(QStringLiteral("P")), sql.Dialect().Cents(QStringLiteral("SUM(u.AMT)")),
                      amount.arg(QStringLiteral("r")), amount.arg(QStringLiteral("g"))),
             {{QStringLiteral("P"), DateValue(day)}});
    sql.Exec(QStringLiteral("DELETE FROM REPLAYGL WHERE LOAN = :SCOPELOAN"));
    sql.Exec(QStringLiteral("DELETE FROM APPLIEDJOURNAL WHERE LOAN = :SCOPELOAN"));
}

} // namespace

void DayGl(db::Database& database, const db::ProcArgs& args)
{
    const QDate day = RequiredDate(args, QStringLiteral("DAYGL"), QStringLiteral("PROCESSDAY"));
    StepScope scope(database, args, QStringLiteral("DAYGL"));
    const EngineSql& sql = scope.Sql();
    BookToLedger(sql);
    if (scope.OneLoan())
        BookReplayDifference(sql, day);
    else
        sql.Exec(QStringLiteral("DELETE FROM APPLIEDJOURNAL WHERE GLPOSTED = 1 AND INVESTORPOSTED = 1"));
    // The last step of the daily chain: the run's rows are all applied.
    EndDayJournal(sql);
    scope.Done();
}

// BALANCE of every applied journal row becomes the loan's principal balance
// after it, in the ledger card's order (date, code, number): the note amount
// plus the PRINCIPAL$ of the rows so far (a new-loan row "00" stands for the
// note amount itself). A payoff row shows 0. Rows not yet applied keep an
// empty balance until the daily run applies them.
//
// Only the loans whose journal or note amount changed since the last LEDGER
// are worked out (LedgerState.h): a loan's figures depend on its own rows
// alone, so the others already hold what a run over every loan would write.
void Ledger(db::Database& database, const db::ProcArgs&)
{
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    EnsureLedgerState(sql);
    if (ClaimLedgerChanges(sql) > 0) {
        const bool every = LedgerClaimsEveryLoan(sql);
        const auto claimed = [&](const char* alias) {
            return every ? QString() : QStringLiteral(" AND %1.LOAN IN (%2)").arg(QLatin1String(alias), LedgerClaimedLoans());
        };
        // A row made pending by a posting that committed while this statement
        // waited for it stays pending (DAILY.BALANCE IS NOT NULL).
        sql.Exec(QStringLiteral(
                     "UPDATE DAILY SET BALANCE = s.RB "
                     "FROM (SELECT d.LOAN, d.TRANSACTIONDATE, d.TRANSACTIONCODE, d.TRANSACTIONNUMBER, "
                     "CASE WHEN d.TRANSACTIONCODE = '99' THEN 0 ELSE COALESCE(l.NOTEAMOUNT$, 0) - COALESCE(z.S00, 0) + "
                     "SUM(COALESCE(d.PRINCIPAL$, 0)) OVER (PARTITION BY d.LOAN ORDER BY d.TRANSACTIONDATE, "
                     "d.TRANSACTIONCODE, d.TRANSACTIONNUMBER ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) END AS RB "
                     "FROM DAILY d JOIN LOANS l ON l.LOAN = d.LOAN "
                     "LEFT JOIN (SELECT e.LOAN, SUM(COALESCE(e.PRINCIPAL$, 0)) AS S00 FROM DAILY e "
                     "WHERE e.TRANSACTIONCODE = '00' AND e.BALANCE IS NOT NULL%2 GROUP BY e.LOAN) z ON z.LOAN = d.LOAN "
                     "WHERE d.BALANCE IS NOT NULL%3) s "
                     "WHERE DAILY.LOAN = s.LOAN AND DAILY.TRANSACTIONDATE = s.TRANSACTIONDATE "
                     "AND DAILY.TRANSACTIONCODE = s.TRANSACTIONCODE AND DAILY.TRANSACTIONNUMBER = s.TRANSACTIONNUMBER "
                     "AND DAILY.BALANCE IS NOT NULL AND %1%4")
                     .arg(sql.Dialect().Differs(QStringLiteral("DAILY.BALANCE"), QStringLiteral("s.RB")),
                          claimed("e"), claimed("d"), claimed("DAILY")));
        EndLedgerClaim(sql);
    }
    scope.Done();
}

} // namespace engine
