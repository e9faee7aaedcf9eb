#pragma once
// The day from which each loan may next run out of grace, so that DAYLATE
// counts the installments of those loans alone rather than of every open one.
//
// LOANLATEDAY holds a row per loan: NEXTLATE is a day before which none of
// the loan's installments (counted from its due date, by its payment
// frequency, payment day and grace days) passes its late date after the last
// day the loan was brought up to (LASTUPDATEDATE, else NOTEDATE). Null: not
// known, the loan is counted in full. A paid-off loan, or one without a due
// date, is charged nothing: its day is 9999-12-31.
//
// The database's own triggers on LOANS keep it in the writer's transaction:
// a loan added gets its day worked out; a change of any column the day rests
// on (due date, grace days, frequency, payment day, payoff date, and the last
// day when it goes back in a write of those or of NOTEDATE: LASTUPDATEDATE
// alone, which DAYINTER moves on every day, is not watched) makes it unknown,
// or, for a due date whose grace has not run out by the loan's last day (a
// payment's move), that due date's late date;
// a loan removed or renumbered takes its row along. DAYLATE works the days
// it read out again. CHANGES counts the triggers' writes to a row: a day
// worked out from a loan another desk has changed meanwhile is not stored.
//
// On PostgreSQL the payments' credit writes the days of the loans whose due
// dates it moves itself (CreditMovingLateDays), as the trigger would have,
// and the trigger stays out of the credit meanwhile.
#include <QDate>
#include <QString>

namespace engine {

class EngineSql;

// Makes the table, its index and triggers when the database lacks them; the
// loans on file get their days.
void EnsureLateDays(const EngineSql& sql);

// The loans of LOANLATEDAY alias N whose installments may run out of grace by
// the day bound as P.
QString MayRunOutOfGrace(const EngineSql& sql, const QString& n);

// The loans of LOANLATEDAY n that ROWS (a condition over n) holds, each
// with its rows of TABLE as ALIAS that KEY (over ALIAS and n) finds: a FROM
// list and WHERE clause, to which a statement adds its conditions with AND.
// On PostgreSQL the rows are a lateral subquery, which its planner cannot
// turn into a pass over all of TABLE (it does, misled by the few rows it
// has counted of a day just written).
// DAYS is the table expression n stands for (LOANLATEDAY itself, unless
// given: ComeOrKeptLateDays).
QString LateDayRows(const EngineSql& sql, const QString& rows, const QString& table, const QString& alias,
                    const QString& key, const QString& days = QStringLiteral("LOANLATEDAY n"));

// The LOANLATEDAY rows, as n, of the loans whose day has come
// (MayRunOutOfGrace) and of the loans KEPT selects (a SELECT of one LOAN
// column, each loan once): two sets found apart, each by its own index,
// where one condition over both (day come OR loan kept) had PostgreSQL read
// every row of LOANLATEDAY (SQLite's planner takes each half by its index).
QString ComeOrKeptLateDays(const EngineSql& sql, const QString& kept);

// Runs UPDATE, the payments' credit: "UPDATE LOANS SET ... FROM (...) s WHERE
// LOANS.LOAN = s.LOAN", whose s gives each loan's due date before it as
// DUEBEFORE (on PostgreSQL). Of the columns the trigger watches it may set
// CURRENTDUEDATE alone. On PostgreSQL the days of the loans whose due date
// it moves are written in the same statement, and the trigger (a function
// call a loan) stands aside meanwhile by a setting of the transaction's own
// that its condition reads, reset also when the credit fails. SQLite, one
// loan's steps (the history replay) and a database whose trigger was made
// before this leave the days to the trigger.
void CreditMovingLateDays(const EngineSql& sql, const QString& update);

// Works out again the days not known or come by DAY (of the step's one loan,
// in a replay): from DAY itself for the loans the day's run brings up to it.
void RenewLateDays(const EngineSql& sql, const QDate& day);

} // namespace engine
