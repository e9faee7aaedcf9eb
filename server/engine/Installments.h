#pragma once
// A loan's installments: the dates they fall due on, how many are due by a
// day, and what is now due of them. Each function gives an SQL expression
// over the loan row of alias L (its PAYMENTAMOUNT$, PAYMENTDAY,
// CURRENTDUEDATE, CURRENTPAYMENTDUE$).
//
// On PostgreSQL the due date's move and the count of installments are calls
// of functions of the database's own (EnsureInstallmentFunctions, with the
// engine objects), whose bodies work out the parts of the expressions
// SQLite's triggers hold, a branch at a time: written out those are 17 and
// 4 KB, parsed and planned again in every statement and run. A call there
// costs some 0.45 us more than the expression, so what DAYINTER's pass over
// every loan works out (AmountDue, ReachesLastInstallment) keeps the count
// written out. SQLite's statements
// call the program's own functions of the same arithmetic
// (InstallmentCalls.h), AmountDue's as well.
#include <QString>

namespace engine {

class EngineSql;

// The day of month a monthly due date keeps when it moves.
QString DueDay(const EngineSql& sql, const QString& l);

// Where an expression is kept: in a statement the program runs, or in the
// database (a trigger's body), which other programs run too and where
// SQLite has none of the program's own functions.
enum class Kept { InStatement, InDatabase };

// The due date DUE moved on by N installments (back when N is negative).
QString MoveDueDate(const EngineSql& sql, const QString& l, const QString& due, const QString& n,
                    Kept kept = Kept::InStatement);
// The same written out in the statement on both databases, for a statement
// that may run on a database whose engine objects are not made yet.
QString MoveDueDateInPlace(const EngineSql& sql, const QString& l, const QString& due, const QString& n);

// The number of installments falling due from DUE through the day X (DUE
// itself counted; 0 when X is before DUE).
QString InstallmentsThrough(const EngineSql& sql, const QString& l, const QString& due, const QString& x,
                            Kept kept = Kept::InStatement);
// The same written out in the statement on both databases.
QString InstallmentsThroughInPlace(const EngineSql& sql, const QString& l, const QString& due, const QString& x);

// What is still owed on the oldest installment not fully paid
// (CURRENTDUEDATE), read from CURRENTPAYMENTDUE$: more than one payment there
// is installments due after it, and 0 is a whole payment owed.
QString OwedOnOldest(const EngineSql& sql, const QString& l);
// The whole payments CURRENTPAYMENTDUE$ holds beyond that (with PAYMENTAMOUNT$
// and CURRENTPAYMENTDUE$ above 0).
QString LaterInstallments(const EngineSql& sql, const QString& l);

// No installment falls due after MATURITYDATE: the last one is due on the
// last due date on or before it, and is what the loan then owes (principal
// balance less late charge due, plus accrued interest in cents).
//
// 1 when the installments due by X (at least the one of CURRENTDUEDATE)
// include the loan's last one (or CURRENTDUEDATE is past MATURITYDATE), else 0.
QString ReachesLastInstallment(const EngineSql& sql, const QString& l, const QString& x);
// X, but not after MATURITYDATE: the installments counted through it are the loan's.
QString NotAfterMaturity(const EngineSql& sql, const QString& l, const QString& x);
// OwedOnOldest and LaterInstallments for the installment of CURRENTDUEDATE
// when it may be the last: then CURRENTPAYMENTDUE$ is all owed on it.
QString OwedOnCurrent(const EngineSql& sql, const QString& l);
QString LaterThanCurrent(const EngineSql& sql, const QString& l);

// CURRENTPAYMENTDUE$ on the day X: what is owed on the oldest installment
// plus a whole payment for every later one due by X (a loan not yet due that
// owes at most one payment keeps what it owes, without the count).
QString AmountDue(const EngineSql& sql, const QString& l, const QString& x, Kept kept = Kept::InStatement);

// PostgreSQL: makes the functions the expressions above call, or makes them
// again when their bodies are not this program's; nothing on SQLite.
void EnsureInstallmentFunctions(const EngineSql& sql);

} // namespace engine
