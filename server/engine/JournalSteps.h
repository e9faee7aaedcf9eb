#pragma once
// The common work of the steps that apply journal rows (JournalSteps.cpp).
#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Dialect;
}

namespace engine {

class EngineSql;

// APPLIEDJOURNAL q joined to its DAILY row d, for a FROM clause.
extern const char* const kStepRows;

// "The row of ALIAS is money received from the customer or takes such money back."
QString PaymentFamily(const QString& alias);

// "The row of alias D is an add-on under a payment code": a "J" row of
// "01", "02", "05" or "13" with a positive total (the general posting form
// turns those codes negative). It moves the principal only: no installment
// is credited or taken back and no payment counted.
QString AddOn(const QString& d);

// "The row of alias D takes back a payoff": a "99" with a positive total
// that is not money received (the general posting form's "J", or an "R").
// It reopens the loan its payoff closed; with no payoff to find its total
// goes to principal, and it never closes a loan or writes anything off.
QString PayoffTakenBack(const QString& d);

// How a step completes the parts of its rows. Amounts posted without their
// parts (a reversal or returned check of a payment not yet split, a row typed
// as a total only) take the whole total in the columns the step's codes
// carry; customer payments are split.
enum class Completion { None, Principal, Interest, LateCharge, PaymentSplit };

// The daily run of DAY begins: the journal rows pending now are the ones it
// applies (DAYJOURNAL), whatever is posted while it works.
void BeginDayJournal(const EngineSql& sql, const QDate& day);
// The rows of DAILY d that KEYSQL (rows LOAN, TRANSACTIONDATE,
// TRANSACTIONCODE, TRANSACTIONNUMBER) selects, written by the run itself,
// join the rows of the run of DAY when one is under way.
void AddToDayJournal(const EngineSql& sql, const QDate& day, const QString& keySql);
// The run is over: its rows are the engine's no more.
void EndDayJournal(const EngineSql& sql);

// Applies the pending rows of the step's transaction codes that FILTER (over
// DAILY d; empty for all of them) selects among those of the run of DAY (a step called on its own
// takes the rows pending as it begins) for the loans that may take part in
// it; BEFOREMARKING runs while the rows are still the step's. CODES is a
// condition on the code of the row of alias %1 ("%1.TRANSACTIONCODE = '25'"):
// the code is part of the run's own key, so the run's rows of other codes are
// passed over without their journal rows being read. Returns the number of
// rows applied.
int ApplyJournalStep(const EngineSql& sql, const QDate& day, const QString& codes, const QString& filter,
                     Completion completion, const std::function<void()>& beforeMarking);

// The interest day basis of the system parameters ("QVX"), else 365.
int SystemInterestDays(const EngineSql& sql);

// The share of a year that the days after FROM through THROUGH (SQL date
// expressions) make up on BASIS days: on 360 each day of a month is 1/12 of
// the year divided by the month's days, over however many month ends the
// days reach; on any other basis a day is 1 / BASIS.
QString YearShareBetween(const db::Dialect& dialect, int basis, const QString& from, const QString& through);

// The loans of the step's rows not yet applied (APPLIEDJOURNAL q, MARKED 0)
// that were last brought up to a day before the day before DAY (a loan
// entered back-dated, on its first run) accrue their interest through that
// day first, so their payments are split against it; LOANACCRUEDTO keeps the
// day for DAYINTER, which accrues from there (LoanSteps.cpp).
void AccrueThroughDayBefore(const EngineSql& sql, const QDate& day);

// The loans CLOSING selects (its rows LOAN and PAYDATE) close on PAYDATE:
// whatever they still owe, or have overpaid, is written off by journal rows
// of the engine's own, dated PAYDATE, money type "J", no employee, each in
// cents: "93" the principal owed (positive when overpaid: owed back), "94"
// the accrued interest, "92" the late charge due; they are applied at once.
void WriteOffWhatIsLeft(const EngineSql& sql, const QDate& day, const QString& closing);

// Books the ledger entries of the applied rows not yet booked (DAYGL's work)
// to sql.Ledger(): GLJE, or for one loan the replay's REPLAYGL.
void BookToLedger(const EngineSql& sql);

} // namespace engine
