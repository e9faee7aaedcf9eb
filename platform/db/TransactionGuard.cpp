#include "platform/db/TransactionGuard.h"

#include "platform/db/Database.h"

namespace db {

TransactionGuard::TransactionGuard(Database& database, TransactionMode mode) : database_(database)
{
    if (!database_.InTransaction()) {
        database_.StartTransaction(mode);
        owns_ = true;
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
