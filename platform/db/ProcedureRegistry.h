#pragma once
// The database's stored procedures: C++ functions registered by name and run
// on the caller's connection, inside the caller's transaction.
#include "platform/db/ProcArgs.h"

#include <QString>
#include <functional>
#include <map>

namespace db {

class Database;

class ProcedureRegistry {
public:
    using Procedure = std::function<void(Database&, const ProcArgs&)>;

    // Names match without regard to case; registering a name again replaces it.
    void Register(const QString& name, Procedure procedure);
    bool Has(const QString& name) const;
    // Throws DatabaseError "Stored procedure NAME is not available" for an unknown name.
    void Call(Database& database, const QString& name, const ProcArgs& args) const;

private:
    std::map<QString, Procedure> procedures_;  // by upper-case name
};

} // namespace db
