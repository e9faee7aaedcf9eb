#pragma once
// The servicing engine: the stored procedures of the period runs (daily, month
// end, year end, investor figures) and of the prepared ledger and coupon
// data, each a C++ function registered by name with its ordered parameters.
// README.md beside this file tells what each reads and writes and the order
// in which the runs call them.
#include "platform/db/Schema.h"

#include <QString>
#include <vector>

namespace db {
class ProcedureRegistry;
}

namespace engine {

struct RunParameter {
    QString name;
    db::FieldType type;
};

struct RunProcedureDef {
    QString name;                     // "DAYPAY"
    std::vector<RunParameter> params;  // in calling order
};

// DAYREV ... DAYGL, IDAILY, MONEND, IUPDATE, IMONTHLY, YREND, LEDGER, COUPON,
// CALC, AMORTISE, then the history replay's REPRO, REP11 ... REPGL, in that
// order, with the parameter lists their callers declare.
const std::vector<RunProcedureDef>& RunProcedures();

// The daily chain of RunDailyProcessing, in calling order: DAYREV to DAYGL.
// (IDAILY and LOG follow it with their own parameters.)
const std::vector<QString>& DailyChain();

// Registers every procedure of RunProcedures() (LOG is the record
// procedures'). Each runs in the caller's transaction, or in one of its own
// when none is open, and never commits the caller's.
void RegisterRunProcedures(db::ProcedureRegistry& registry);

} // namespace engine
