#pragma once
// The functions every SQLite connection of the program's registers: UPPER
// and LOWER that fold every letter, as on PostgreSQL (SQLite's own change
// ASCII letters only, so a search for "müller" would miss "MÜLLER"); CENTS;
// and the program's own (ProgramFunctions.h).
class QSqlDatabase;

namespace db {

// Registers them all on CONNECTION (open, of the QSQLITE driver) through
// the driver's handle, deterministic, so indexes and the planner may use
// them. CENTS(V) is V rounded to cents as Dialect::WrittenOutCents rounds
// it, worked out at once (SqliteDialect::Cents calls it). Throws
// DatabaseError, naming the function, when the driver gives no handle or
// SQLite refuses one.
void RegisterFunctions(QSqlDatabase& connection);

} // namespace db
