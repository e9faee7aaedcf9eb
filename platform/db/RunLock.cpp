#include "platform/db/RunLock.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QSqlQuery>

namespace db {

namespace {

// The one key of the run lock, the same at every desk ("LOANSRUN").
constexpr qint64 kRunLockKey = 0x4C4F414E5352554ELL;

// How long a desk waits for another's run: as long as a run may take.
int RunWaitMs(const ConnectionSettings& settings) { return settings.statementTimeoutMs; }

} // namespace

RunLock::RunLock(Database& database, const std::function<void()>& onWait) : database_(database)
{
    const Dialect& dialect = database_.GetDialect();
    const ConnectionSettings& settings = database_.Settings();
    const QString tryLock = dialect.TryRunLockStatement();

    if (tryLock.isEmpty()) {
        // The write transaction is the lock: try it without waiting, so the
        // user hears of the wait before it starts.
        database_.ExecSQL(dialect.LockWaitStatement(0, settings));
        try {
            database_.StartTransaction(TransactionMode::Write);
        } catch (const DatabaseError& e) {
            if (e.Kind() != DatabaseErrorKind::Busy) {
                database_.ExecSQL(dialect.LockWaitStatement(-1, settings));
                throw;
            }
            waited_ = true;
            if (onWait) onWait();
            database_.ExecSQL(dialect.LockWaitStatement(RunWaitMs(settings), settings));
            try {
                database_.StartTransaction(TransactionMode::Write);
            } catch (...) {
                database_.ExecSQL(dialect.LockWaitStatement(-1, settings));
                throw;
            }
        }
        open_ = true;
        database_.ExecSQL(dialect.LockWaitStatement(-1, settings));
        return;
    }

    database_.StartTransaction(TransactionMode::Write);
    open_ = true;
    try {
        const RunResult attempt = database_.Run(tryLock, {kRunLockKey});
        if (attempt->next() && attempt->value(0).toBool()) return;
        waited_ = true;
        if (onWait) onWait();
        database_.ExecSQL(dialect.LockWaitStatement(RunWaitMs(settings), settings));
        database_.Run(dialect.RunLockStatement(), {kRunLockKey});
        database_.ExecSQL(dialect.LockWaitStatement(-1, settings));
    } catch (...) {
        database_.Rollback();
        open_ = false;
        throw;
    }
}

RunLock::~RunLock()
{
    if (!open_) return;
    try {
        database_.Rollback();
    } catch (...) {
        // Already leaving through an error; that one is the one to report.
    }
}

void RunLock::Commit()
{
    open_ = false;
    database_.Commit();
}

} // namespace db
