#include "server/RecordProcedures.h"

#include "platform/db/ProcedureRegistry.h"

#ifdef LOANS_HAVE_ENGINE
// The servicing engine (server/engine) registers the run procedures; it is
// linked in when that library is part of the build.
namespace engine {
void RegisterRunProcedures(db::ProcedureRegistry& registry);
}
#endif

namespace server {

void RegisterAllProcedures(db::ProcedureRegistry& registry)
{
    RegisterRecordProcedures(registry);
#ifdef LOANS_HAVE_ENGINE
    engine::RegisterRunProcedures(registry);
#endif
}

} // namespace server
