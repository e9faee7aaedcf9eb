#pragma once
// A call of a stored procedure by name with its ordered parameter list.
#include "platform/db/Param.h"

#include <QString>
#include <deque>

namespace db {

class Database;

class StoredProc {
public:
    StoredProc(Database& database, QString procName);

    QString StoredProcName() const { return procName_; }
    Param& AddParam(const QString& name, FieldType type);
    Param& Params(int index);
    Param& ParamByName(const QString& name);  // throws "Parameter 'X' not found"
    int ParamCount() const { return int(params_.size()); }

    // Runs the procedure on the same connection, in the caller's transaction;
    // unset parameters pass as null.
    void ExecProc();

    Database& GetDatabase() const { return database_; }

private:
    Database& database_;
    QString procName_;
    std::deque<Param> params_;  // stable references for ParamByName
};

} // namespace db
