#pragma once
// A call of a stored procedure by name with its ordered parameter list.
#include "platform/db/Param.h"

#include <QString>
#include <deque>

namespace db {

class Database;
class StatementSavepoint;

class StoredProc {
public:
    StoredProc(Database& database, QString procName);

    QString StoredProcName() const { return procName_; }
    Param& AddParam(const QString& name, FieldType type);
    Param& Params(int index);
    Param& ParamByName(const QString& name);  // throws "Parameter 'X' not found"
    int ParamCount() const { return int(params_.size()); }

    // Runs the procedure on the same connection, in the caller's transaction;
    // unset parameters pass as null. The call is one statement to its caller:
    // should it fail, what it did is undone and the transaction goes on
    // (under a StatementSavepoint of its own).
    void ExecProc();
    // The same without a savepoint of its own, for a series of calls that
    // fails as one under the savepoint WITHIN the caller holds (the history
    // replay's 55,000 calls): a failure undoes the whole series.
    void ExecProc(const StatementSavepoint& within);

    Database& GetDatabase() const { return database_; }

private:
    Database& database_;
    QString procName_;
    std::deque<Param> params_;  // stable references for ParamByName
};

} // namespace db
