// The test programs' main: GoogleTest's own, but a run in which every case
// that ran was skipped (on PostgreSQL with no server configured) exits with
// 77, which CTest reports as skipped. A run with a failed case fails, even
// when no case passed.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return 77;
    return result;
}
