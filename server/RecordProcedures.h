#pragma once
// The record-add stored procedures: each inserts the row whose columns it
// receives, with the parameter list of ProcedureSignature(name).
namespace db {
class ProcedureRegistry;
}

namespace server {

// LSETUP, LCOBOROW, LPROPERT, LSCHEDUL, COMMENT, ILOANS, IACT, IBAL, LOG,
// ACCNTADD, APPRSADD, BRANHADD, BROKRADD, COMPYADD, COUNTADD, EMPLOADD,
// INVESADD, LREPSADD, LTYPEADD, RATESADD and TRANSADD.
void RegisterRecordProcedures(db::ProcedureRegistry& registry);

// The record procedures and the run procedures of the servicing engine
// (engine::RegisterRunProcedures).
void RegisterAllProcedures(db::ProcedureRegistry& registry);

} // namespace server
