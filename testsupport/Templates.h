#pragma once
// Fresh loan databases copied from templates made once per test run, instead
// of building the schema, the code-table rows and an argon2 password hash in
// every test:
//
//   LoanSchema    the schema and the code-table rows (LoanFixture)
//   Installation  what `loansdb init` makes for ADMIN / Secret9: the schema,
//                 the code-table rows, the "QVX" parameters and the
//                 administrator (FreshLoanDatabase)
//
// SQLite templates are files under the build's tests/templates folder, copied
// per test; PostgreSQL templates are databases on the LOANS_TEST_PG server,
// copied with CREATE DATABASE ... TEMPLATE. Test programs share them: the
// first one that finds them missing or older than itself (or made on another
// day: the administrator's hire date is the day of the run) makes them, under
// a lock file, and the others wait for it.
#include "testsupport/TestConnection.h"

#include <QString>
#include <memory>

namespace testsupport {

enum class Template { LoanSchema, Installation };

// The administrator of the Installation template.
inline constexpr const char* kTemplateAdminId = "ADMIN";
inline constexpr const char* kTemplateAdminPassword = "Secret9";

// A fresh database of DRIVER ("sqlite" | "postgres") holding KIND, owned by
// the caller, in the installation folder FOLDER (the caller's), or when empty
// in a fresh one of its own (its Folder()). For Installation the folder also
// holds the loans.ini whose alias "LOANS" names the database.
std::unique_ptr<TestDatabase> FreshFromTemplate(const QString& driver, Template kind, const QString& folder = {});

} // namespace testsupport
