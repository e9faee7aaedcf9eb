#pragma once
// Starts a transaction when none is open and then owns it: Commit() commits
// only what it started; the destructor rolls back what it started and did not
// commit. Inside a caller's transaction it ends nothing; a Write guard there
// begins the caller's write at once (Database::BeginWrite). A guard starts a
// Write transaction unless told it only reads.
#include "platform/db/TransactionMode.h"

namespace db {

class Database;

class TransactionGuard {
public:
    explicit TransactionGuard(Database& database, TransactionMode mode = TransactionMode::Write);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void Commit();
    bool OwnsTransaction() const { return owns_; }

private:
    Database& database_;
    bool owns_ = false;
};

} // namespace db
