#pragma once

namespace db {

// What a transaction is started for. A Write transaction takes the database's
// write lock at its start (SQLite: BEGIN IMMEDIATE), so a desk that finds
// another one writing waits for it, up to the busy timeout, instead of failing
// at its first write; start every transaction that will write as Write. A
// Read transaction takes no lock until it writes, and on SQLite a write in it
// fails at once when another desk has written meanwhile.
enum class TransactionMode { Read, Write };

} // namespace db
