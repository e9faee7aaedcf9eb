#include "platform/db/TransactionGuard.h"

#include "platform/db/Database.h"

namespace db {

TransactionGuard::TransactionGuard(Database& database, TransactionMode mode) : database_(database)
{
    if (!database_.InTransaction()) {
        database_.StartTransaction(mode);
        owns_ = true;
    } else if (mode == TransactionMode::Write) {
        // The owner's transaction may not have written yet: what this guard
        // reads before it writes must be read inside the write.
        database_.BeginWrite();
    }
}

TransactionGuard::~TransactionGuard()
{
    if (!owns_) return;
    try {
        database_.Rollback();
    } catch (...) {
        // A destructor must not throw; the server drops the transaction with the connection.
    }
}

void TransactionGuard::Commit()
{
    if (!owns_) return;
    owns_ = false;
    database_.Commit();
}

} // namespace db
