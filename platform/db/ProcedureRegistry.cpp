/*
 * Maps upper-case names to C++ functions and calls them with the caller's database and arguments;
 * what a procedure throws passes through to the caller.
 */
#include "platform/db/ProcedureRegistry.h"

#include "platform/db/DatabaseError.h"

namespace db {

void ProcedureRegistry::Register(const QString& name, Procedure procedure)
{
    procedures_[name.toUpper()] = std::move(procedure);
}

bool ProcedureRegistry::Has(const QString& name) const { return procedures_.count(name.toUpper()) > 0; }

void ProcedureRegistry::Call(Database& database, const QString& name, const ProcArgs& args) const
{
    const auto it = procedures_.find(name.toUpper());
    // A name registered with an empty function is refused like an unknown one, since calling it
    // would throw std::bad_function_call.
    if (it == procedures_.end() || !it->second)
        throw DatabaseError(QStringLiteral("Stored procedure %1 is not available").arg(name));
    it->second(database, args);
}

} // namespace db
