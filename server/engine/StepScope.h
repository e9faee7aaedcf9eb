#pragma once
// What every run procedure does around its statements: the work is one
// transaction (the caller's when one is open, else its own, committed at the
// end and rolled back on an error).
#include "platform/db/TransactionGuard.h"
#include "server/engine/EngineSql.h"

namespace engine {

class StepScope {
public:
    explicit StepScope(db::Database& database) : guard_(database), sql_(database) {}
    const EngineSql& Sql() const { return sql_; }
    void Done() { guard_.Commit(); }

private:
    db::TransactionGuard guard_;
    EngineSql sql_;
};

// A calendar month as the month-end procedures take it; a month outside 1 to
// 12 (or a year below 1) is an error naming PROCEDURE.
struct Month {
    QDate first, last, previous;  // previous: the first day of the month before
};
Month MonthOf(int year, int month, const QString& procedure);

// The loan of alias L may take part in a daily run for the day bound as P:
// open, not yet brought up to that day, and already made.
QString EligibleLoan(const EngineSql& sql, const QString& alias);
// The loan of alias L may have journal rows applied in the run for the day
// bound as P: as EligibleLoan, but closed loans too (rows posted to a paid-off
// loan still reach its balances and the ledger).
QString JournalLoan(const EngineSql& sql, const QString& alias);

} // namespace engine
