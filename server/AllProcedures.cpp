/*
 * Fills one procedure registry by passing it in turn to the record, run and ACH payment groups.
 */
#include "server/RecordProcedures.h"

#include "server/AchPayments.h"

#include "platform/db/ProcedureRegistry.h"
#include "server/engine/RunProcedures.h"

namespace server {

void RegisterAllProcedures(db::ProcedureRegistry& registry)
{
    RegisterRecordProcedures(registry);
    engine::RegisterRunProcedures(registry);
    RegisterAchPayments(registry);
}

} // namespace server
