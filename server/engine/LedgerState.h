#pragma once
// Which loans' running balances LEDGER must work out again.
//
// LEDGERCHANGES is a log of the loans whose inputs to LEDGER changed: the
// database's own triggers add a row (CLAIMED 0) for every applied journal row
// inserted or deleted, for every change of a column LEDGER reads (the key,
// PRINCIPAL$, whether BALANCE is empty, and BALANCE itself when anyone but
// LEDGER writes it) of a row applied before or after it, and for every loan
// record added, removed, renumbered or given another NOTEAMOUNT$. Pending
// rows, which LEDGER does not read, log nothing. On SQLite, where one desk
// writes at a time, a loan already logged and not claimed is not logged
// again. A row with no loan stands for every loan: it is
// written when the log is made, so the first LEDGER on a database that had no
// log (a new one, or one made before it) works out every loan.
//
// LEDGER claims the rows it sees (CLAIMED 1), recomputes those loans only and
// deletes the rows it claimed, all in its transaction: a rollback restores the
// log with the balances. Writers only ever add rows, so a posting never waits
// for LEDGER on the log, and a row committed while LEDGER works is left for
// the next one. While a loan has claimed rows in the transaction's view, its
// BALANCE writes are LEDGER's own and log nothing.
#include <QString>

#include <functional>

namespace engine {

class EngineSql;

// Makes the log, its index and its triggers when the database lacks them.
void EnsureLedgerState(const EngineSql& sql);

// Runs WRITE, a journal write of the loans LOANS (a subquery of column
// LOAN) names: those loans are logged at once, and the rows' trigger calls
// are left out meanwhile (PostgreSQL: a function call each; SQLite: some 50
// thousand instructions a row). On SQLite a database whose triggers were
// made before this, and one loan's steps (the history replay), log by the
// triggers alone. The write's own transaction
// holds both.
void WriteWithLoansLogged(const EngineSql& sql, const QString& loans, const std::function<void()>& write);

// LEDGER's claim on the log: the rows committed so far; returns how many.
int ClaimLedgerChanges(const EngineSql& sql);
// Whether the claim holds the row that stands for every loan.
bool LedgerClaimsEveryLoan(const EngineSql& sql);
// The loans claimed, as a subquery for "LOAN IN (...)".
QString LedgerClaimedLoans();
// The end of LEDGER's work: the claimed rows go.
void EndLedgerClaim(const EngineSql& sql);

} // namespace engine
