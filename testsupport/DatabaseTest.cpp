#include "testsupport/DatabaseTest.h"

namespace testsupport {

void DatabaseTest::SetUp()
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    fresh_ = TestConnection::Fresh(QString::fromStdString(GetParam()));
    database_ = std::make_unique<db::Database>();
    database_->SetSettings(fresh_->Settings());
    database_->Open();
}

void DatabaseTest::TearDown()
{
    // The connection goes before its database is dropped.
    database_.reset();
    fresh_.reset();
}

} // namespace testsupport
