#pragma once
// One test body on both databases (each test run is on one of them):
//
//   class MyTest : public testsupport::DatabaseTest {};
//   TEST_P(MyTest, Works) { db::Query q(Db()); ... }
//   LOANS_INSTANTIATE_ON_BOTH_DATABASES(MyTest);
//
// SetUp() creates a fresh database for the parameter ("sqlite" or "postgres")
// and a db::Database connected to it; on "postgres" without a configured
// server the test is skipped. A fixture overriding SetUp() calls
// DatabaseTest::SetUp() first and returns when IsSkipped().
#include "platform/db/Database.h"
#include "testsupport/TestConnection.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

class DatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& Db() { return *database_; }
    const db::ConnectionSettings& Settings() const { return fresh_->Settings(); }
    QString Folder() const { return fresh_->Folder(); }
    QString Driver() const { return QString::fromStdString(GetParam()); }

private:
    std::unique_ptr<TestDatabase> fresh_;
    std::unique_ptr<db::Database> database_;
};

} // namespace testsupport

// The suite on the database of the test run: CTest runs each database test
// program once on SQLite and once on PostgreSQL ("pg." names). The cases are
// named "Db/Suite.Case/db" on both: CTest lists them without the run's driver.
#define LOANS_INSTANTIATE_ON_BOTH_DATABASES(Suite)                                             \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testsupport::RunDatabase(), ::testsupport::RunDatabaseName)
