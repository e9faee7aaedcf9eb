#pragma once
// One test body on both databases:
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

#define LOANS_INSTANTIATE_ON_BOTH_DATABASES(Suite)                                             \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values(std::string("sqlite"), std::string("postgres")), \
                             [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })
