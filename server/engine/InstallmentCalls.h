#pragma once
// SQLite: the due date's move and the count of installments as functions of
// the program's own, registered on every connection (db/ProgramFunctions.h).
// Installments.cpp calls them in the engine's statements, where PostgreSQL
// calls its functions of the same names; a trigger's body keeps the
// expressions written out, since other programs run it too.
namespace engine {

inline constexpr const char kMoveDueDateCall[] = "ENGINE_MOVEDUEDATE";
inline constexpr const char kInstallmentsCall[] = "ENGINE_INSTALLMENTS";
// SQLite only: PostgreSQL's statements write the amount due out.
inline constexpr const char kAmountDueCall[] = "ENGINE_AMOUNTDUE";

// True once all are added (at the program's start): referring to it links them in.
bool InstallmentCallsAdded();

} // namespace engine
