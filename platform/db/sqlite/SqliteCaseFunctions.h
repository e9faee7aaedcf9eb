#pragma once
// UPPER and LOWER for every SQLite connection that fold every letter, as on
// PostgreSQL: SQLite's own change ASCII letters only, so a search for
// "müller" would miss "MÜLLER".
class QSqlDatabase;

namespace db {

// Registers them on CONNECTION (open, of the QSQLITE driver) through the
// driver's handle, deterministic, so indexes and the planner may use them.
// Throws DatabaseError when the driver gives no handle or SQLite refuses.
void RegisterCaseFunctions(QSqlDatabase& connection);

// Registers CENTS, the cents of Dialect::Cents worked out at once.
void RegisterCentsFunction(QSqlDatabase& connection);

// Registers the program's own functions (ProgramFunctions.h) on CONNECTION.
void RegisterProgramFunctions(QSqlDatabase& connection);

} // namespace db
