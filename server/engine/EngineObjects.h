#pragma once
// The engine's own bookkeeping in the loan database, created on first use.
//
// APPLIEDJOURNAL holds the keys of the journal rows that the daily steps have
// applied and that DAYGL (general ledger) and IDAILY (investor receipts) have
// not yet taken; each of the two marks its column, and a row both have taken
// is deleted. A journal row is pending while its BALANCE is null: the step
// that applies it writes the loan's principal balance there, so it is never
// applied twice, and LEDGER later rewrites it as the running balance.
//
// LOANFEES holds what each loan's principal balance carries of fees (NSF
// fees "20", prepayment penalties "90" less their waivers "91"), which bear
// no interest; a loan's row goes when the loan closes.
//
// LOANDUEBEFORE holds, during a daily run, the due date and the amount due of
// each loan whose payments the run credits as they stood before them: the
// late charge of an installment unpaid at the end of its late date is due,
// on what was unpaid of it, even when a payment arrives the day after.
// DAYLATE empties it.
//
// PAYMENTCREDITS holds, for each applied payment that paid a late charge and
// was credited toward the installments with less than its total, what it
// held back (a late charge never counts toward the next installment): a row
// that takes the payment back takes back only what it credited.
//
// LOANACCRUEDTO holds, during a daily run, the day through which the run's
// payment steps accrued the interest of a loan last brought up before the
// day before the run (entered back-dated), so its payments were split against
// it; DAYINTER accrues from that day and empties it.
//
// DAYJOURNAL holds the keys of the journal rows the daily run of the day in
// DAYRUN takes: the rows pending when the run began (DAYREV selects them
// once) and the rows the run writes itself (late charges, payoff
// write-offs). A row another desk posts while the run works waits for the
// next run, as one posted after it does. DAYGL ends the run and empties both.
//
// TAKENBACK pairs each journal row that took back a payment by finding it
// (a returned check or reversal posted as a total only, a returned ACH
// payment, a payoff taken back) with that payment's key: a payment taken
// back once is not taken back again, and the accrual of the days since the
// payment's date reads its date here.
//
// INVESTORJOURNAL keeps, for the money received, the day each journal row
// was applied, once IDAILY has taken it: IDAILY rebuilds a day's investor
// receipts from it, for the shares as they stand.
// LEDGERCHANGES (LedgerState.h) logs the loans whose running balances LEDGER
// must work out again.
// REPLAYGL holds, during a loan's history replay, the ledger entries the
// replayed journal gives (GLJE's layout); REPGL books their difference from
// GLJE and empties it.
//
// They are made with the schema (a lookup per statement costs more than the
// statement); the daily run's first step still makes any a database made
// before them lacks.
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace engine {

class EngineSql;

void EnsureEngineObjects(const EngineSql& sql);
void EnsureEngineObjects(db::Database& database);
// Whether the database holds a "table" or "index" of that name.
bool EngineObjectExists(const EngineSql& sql, const QString& kind, const QString& name);
// Whether the database holds every table and index NAMES names, in one look-up
// (a step that needs a few of the objects checks them at this cost).
bool EngineObjectsExist(const EngineSql& sql, const QStringList& names);

// A row trigger of the engine's own: the database's triggers keep the
// engine's tables in step with every writer, in the writer's transaction.
struct RowTrigger {
    const char* name;
    QString event;  // "INSERT ON LOANS", "UPDATE OF CURRENTDUEDATE ON LOANS", ...
    QString when;   // a condition over OLD and NEW; empty: every row
    QString body;   // statements, each ending in ";"
};
// Creates TRIGGER, after its event for each row; on PostgreSQL its body is
// the function NAME_ROW() of its own.
void CreateRowTrigger(const EngineSql& sql, const RowTrigger& trigger);

} // namespace engine
