#pragma once
// The schema of the loan database: one description of its 55 tables, from
// which the database is created on SQLite or PostgreSQL and from which every
// Table of the programs takes its field types.
#include "platform/db/Schema.h"

#include <QString>
#include <vector>

namespace db {
class Database;
}

namespace server {

// EMPLOYEES.EMPLOYEEPASSWORD holds a libsodium crypto_pwhash_str hash, not the
// nine typed characters, so it is as wide as the longest such hash.
constexpr int kPasswordHashWidth = 128;

// Every table of the loan database with its columns in the listed order, its
// key and its indexes. Built once; the same object for the program's life.
const db::Catalog& LoanCatalog();

// A code table: a code column (its key) and a description column.
struct CodeTableDef {
    QString table;
    QString codeColumn;
    QString descriptionColumn;
    bool openFromLoad = false;  // the data module keeps it open from its creation
};

// The 28 code tables, in the listed order.
const std::vector<CodeTableDef>& CodeTables();

// Creates every table and index of LoanCatalog() in one transaction (the
// caller's, when one is open): a failure leaves no table behind.
void CreateSchema(db::Database& database);

} // namespace server
