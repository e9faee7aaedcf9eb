#include "server/LoanSchema.h"

#include "server/AchImports.h"
#include "server/engine/EngineObjects.h"

#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"

namespace server {

void CreateSchema(db::Database& database)
{
    // Both databases run DDL inside a transaction, so a failure part-way
    // leaves no half-made schema behind.
    db::TransactionGuard guard(database);
    for (const auto& table : LoanCatalog().tables) database.CreateTable(table);
    // The servicing engine's own bookkeeping, so that no run has to make it.
    engine::EnsureEngineObjects(database);
    // and the returns import's record of the files it posted.
    EnsureAchImports(database);
    guard.Commit();
}

} // namespace server
