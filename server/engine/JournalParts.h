#pragma once
// What the files of the journal steps share among themselves (JournalSteps.cpp,
// JournalCompletion.cpp, JournalCredit.cpp); the other steps use JournalSteps.h.
#include "server/engine/JournalSteps.h"

#include <QString>

namespace engine {

class EngineSql;

// "The row of alias D takes back a payment other than a payoff": a returned
// check or ACH payment ("21", "23"), or a reversal of a payment.
QString TakesBackAPayment(const QString& d);

// "The row of alias D is money received from the customer or takes it back",
// as it moves the loan's running figures and installments: the payment
// family but add-ons.
QString ReceivedOrTakenBack(const QString& d);

// The journal row d of the key of the row of alias A.
QString JournalKeyOf(const QString& a);

// Completes the parts of the step's rows (APPLIEDJOURNAL q, MARKED 0) as
// COMPLETION says (JournalCompletion.cpp); a payment split gives each row its
// BALANCE in the same update (the loan's principal balance after the step's
// credit), where it is its loan's only row in the step. The rows are then
// applied, so the caller logs their loans for LEDGER first
// (WriteWithLoansLogged). Returns the condition over APPLIEDJOURNAL q that
// picks the step's rows whose BALANCE is still to be written after the
// credit.
QString CompleteWithBalances(const EngineSql& sql, Completion completion);

// "The journal row of alias D credits or takes back installments" (moves the
// due date; JournalCredit.cpp).
QString RowMovesTheInstallments(const QString& d);

// The step's rows move their loans' balances, running figures and, when
// MOVESDUEDATES, installments, in one update of each loan (JournalCredit.cpp).
void AddToLoans(const EngineSql& sql, bool movesDueDates);

} // namespace engine
