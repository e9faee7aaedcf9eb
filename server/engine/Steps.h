#pragma once
// The bodies of the run procedures. Each takes the procedure's arguments,
// runs a few set-based statements over all loans in the caller's
// transaction (or in one of its own when none is open) and reads nothing
// back to the caller.
namespace db {
class Database;
class ProcArgs;
}

namespace engine {

// Daily chain, in calling order.
void DayRev(db::Database& database, const db::ProcArgs& args);
void Day21(db::Database& database, const db::ProcArgs& args);
void Day11(db::Database& database, const db::ProcArgs& args);
void Day13(db::Database& database, const db::ProcArgs& args);
void DayTrans(db::Database& database, const db::ProcArgs& args);
void Day01(db::Database& database, const db::ProcArgs& args);
void Day05(db::Database& database, const db::ProcArgs& args);
void DayAll(db::Database& database, const db::ProcArgs& args);
void DayDue(db::Database& database, const db::ProcArgs& args);
void DayRates(db::Database& database, const db::ProcArgs& args);
void DayPay(db::Database& database, const db::ProcArgs& args);
void Day99(db::Database& database, const db::ProcArgs& args);
void DayOff(db::Database& database, const db::ProcArgs& args);
void DayLate(db::Database& database, const db::ProcArgs& args);
void Day10(db::Database& database, const db::ProcArgs& args);
void DayInter(db::Database& database, const db::ProcArgs& args);
void DayGl(db::Database& database, const db::ProcArgs& args);
void IDaily(db::Database& database, const db::ProcArgs& args);

// Month and year end.
void MonEnd(db::Database& database, const db::ProcArgs& args);
void IUpdate(db::Database& database, const db::ProcArgs& args);
void IMonthly(db::Database& database, const db::ProcArgs& args);
void YrEnd(db::Database& database, const db::ProcArgs& args);

// Investor runs.
void IDistrib(db::Database& database, const db::ProcArgs& args);

// Prepared data.
void Ledger(db::Database& database, const db::ProcArgs& args);
void Coupon(db::Database& database, const db::ProcArgs& args);
void Calc(db::Database& database, const db::ProcArgs& args);
void Amortise(db::Database& database, const db::ProcArgs& args);
void IChecks(db::Database& database, const db::ProcArgs& args);

// The history replay: the loan put back to its start (the REP procedures
// are the steps above given LOAN).
void RePro(db::Database& database, const db::ProcArgs& args);

} // namespace engine
