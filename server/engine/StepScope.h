#pragma once
// What every run procedure does around its statements: the work is one
// transaction (the caller's when one is open, else its own, committed at the
// end and rolled back on an error), over every loan or over one.
//
// A step of the daily, month-end or year-end run works on every loan the run
// may touch; given a LOAN argument (the REP procedures of the history replay
// are these same steps, registered with LOAN first) it works on that loan
// alone: EligibleLoan and JournalLoan hold the loan, the journal rows taken
// are the loan's by the day they take effect, and the ledger it books to is
// the replay's own (see README.md, "Loan history replay").
#include "platform/db/TransactionGuard.h"
#include "server/engine/EngineSql.h"

namespace db {
class ProcArgs;
}

namespace engine {

class StepScope {
public:
    explicit StepScope(db::Database& database) : guard_(database), sql_(database) { PlainExecution(); }
    // One loan when ARGS holds LOAN (an empty one is an error naming PROCEDURE).
    StepScope(db::Database& database, const db::ProcArgs& args, const QString& procedure);
    const EngineSql& Sql() const { return sql_; }
    bool OneLoan() const { return sql_.OneLoan(); }
    void Done() { guard_.Commit(); }

private:
    // PostgreSQL compiles a statement it thinks costly to machine code first
    // (JIT), which for the steps' long expressions over every loan takes
    // longer than running them: the step's transaction goes without.
    void PlainExecution();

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
// open, not yet brought up to that day, and already made (and, for one loan,
// that loan).
QString EligibleLoan(const EngineSql& sql, const QString& alias);
// The loan of alias L may have journal rows applied in the run for the day
// bound as P: as EligibleLoan, but closed loans too (rows posted to a paid-off
// loan still reach its balances and the ledger).
QString JournalLoan(const EngineSql& sql, const QString& alias);

} // namespace engine
