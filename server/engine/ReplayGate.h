#pragma once
// The history replay's calls that have nothing to do. A replay makes some
// 55,000 procedure calls for ten years of one loan, most on days that give
// their step nothing to do (no journal row of the loan takes effect, no
// schedule, not variable-rate, no late day come). Each REP procedure is
// registered through ReplayStep, which knows from a few figures of the loan,
// read once and read again only after a call that may change them, when the
// step's statements would change nothing, and then issues none.
//
// The figures hold within one server transaction, for the loan REPRO put
// back in it, and only while nothing but the gated calls themselves has
// written on the connection or undone a savepoint since (Database's
// WritesDone and SavepointsUndone): any other write, a failed call, another
// loan or another transaction reads them again. A step called on its own
// (no transaction open) always runs.
#include "platform/db/ProcedureRegistry.h"

namespace engine {

enum class ReplayCall {
    Start,    // REPRO: the loan put back; the figures are read anew
    Journal,  // a step applying the loan's pending journal rows of day P
    Rates,    // DAYRATES: only a variable-rate loan's rate moves
    Pay,      // DAYPAY: only a loan with a schedule
    Off,      // DAYOFF: only on a day rows were applied to the loan
    Late,     // DAYLATE: only on the loan's late day, or with due dates kept
    Keeps,    // runs every time and changes none of the figures (DAYINTER, MONEND, YREND)
    End,      // REPGL
};

// STEP as the replay's procedure of kind CALL.
db::ProcedureRegistry::Procedure ReplayStep(ReplayCall call, db::ProcedureRegistry::Procedure step);

} // namespace engine
