/*
 * Gathers the ordered parameters of one procedure and hands them to the database's registry as a
 * single call. Parameters are added and given their values first, since ExecProc takes the values
 * as they stand at that moment.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcedureRegistry.h"

namespace db {

StoredProc::StoredProc(Database& database, QString procName) : database_(database), procName_(std::move(procName)) {}

Param& StoredProc::AddParam(const QString& name, FieldType type)
{
    params_.emplace_back(name, type, true);
    return params_.back();
}

Param& StoredProc::Params(int index)
{
    if (index < 0 || index >= ParamCount())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range for %2").arg(index).arg(procName_));
    return params_[size_t(index)];
}

Param& StoredProc::ParamByName(const QString& name)
{
    for (Param& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void StoredProc::ExecProc()
{
    // A procedure reads what it then writes: both inside the write.
    database_.BeginWrite();
    // Opened after BeginWrite so that it lies inside the write transaction. When the call throws,
    // Release is not reached and the savepoint undoes the work.
    StatementSavepoint undo(database_);
    ExecProc(undo);
    undo.Release();
}

void StoredProc::ExecProc(const StatementSavepoint&)
{
    // Needed for callers that bring their own savepoint. The other ExecProc has already called it,
    // so a second call must do no harm.
    database_.BeginWrite();
    ProcArgs args;
    for (const Param& p : params_) args.Add(p.Name(), p.DataType(), p.Value());
    database_.Procedures()->Call(database_, procName_, args);
}

} // namespace db
