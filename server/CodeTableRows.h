#pragma once
// The rows a new loan database starts with.
namespace db {
class Database;
}

namespace server {

// Fills the code tables (the codes the programs test by value, with their
// descriptions, and sensible minimal rows for the others), the reference rows
// a first loan needs (the transaction codes with a small chart of accounts,
// loan types "11" and "99", and the "no representative / broker / company /
// branch" rows of six blanks that the new-loan checks look up), and the "QVX"
// system parameters row. A row whose key is already there is left as it is,
// so running it again adds only what is missing. Runs in the caller's
// transaction when one is open, else in its own.
void SeedCodeTables(db::Database& database);

} // namespace server
