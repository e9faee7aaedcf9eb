#include "server/RecordProcedures.h"

#include "platform/db/ProcedureRegistry.h"
#include "server/engine/RunProcedures.h"

namespace server {

void RegisterAllProcedures(db::ProcedureRegistry& registry)
{
    RegisterRecordProcedures(registry);
    engine::RegisterRunProcedures(registry);
}

} // namespace server
