// The hand-worked loan lives of testsupport/LoanLives run day by day with
// their month and year ends, on each database: every figure expected to the
// cent, and after every day the control accounts equal the loans. Each file
// of lives is a suite of its own, so the files run side by side.
#include "testsupport/LoanLives.h"

#include <gtest/gtest.h>

namespace {

class LoanLivesTest : public testsupport::LoanDatabaseTest {
protected:
    // The lives of FILE on INTERESTDAYS (a file may have none on a basis).
    void Live(const char* file, int interestDays)
    {
        const std::vector<testsupport::LoanLife> lives = testsupport::LoanLivesOn(interestDays, file);
        if (lives.empty()) GTEST_SKIP() << file << " has no life on " << interestDays << " days";
        for (const std::string& fault : testsupport::LiveLoanLives(Loans(), lives)) ADD_FAILURE() << fault;
    }
};

class RegularLoanLivesTest : public LoanLivesTest {};
class YearLoanLivesTest : public LoanLivesTest {};
class TakenBackLoanLivesTest : public LoanLivesTest {};

TEST_P(RegularLoanLivesTest, On365DaysEveryFigureToTheCent) { Live("Regular", 365); }
TEST_P(RegularLoanLivesTest, On360DaysEveryFigureToTheCent) { Live("Regular", 360); }
TEST_P(YearLoanLivesTest, On365DaysEveryFigureToTheCent) { Live("Years", 365); }
TEST_P(TakenBackLoanLivesTest, On365DaysEveryFigureToTheCent) { Live("TakenBack", 365); }
TEST_P(TakenBackLoanLivesTest, On360DaysEveryFigureToTheCent) { Live("TakenBack", 360); }

LOANS_INSTANTIATE_ON_BOTH_DATABASES(RegularLoanLivesTest);
LOANS_INSTANTIATE_ON_BOTH_DATABASES(YearLoanLivesTest);
LOANS_INSTANTIATE_ON_BOTH_DATABASES(TakenBackLoanLivesTest);

// Every life belongs to a file that a suite above runs.
TEST(LoanLivesFiles, EachFileHasItsSuite)
{
    for (const auto& file : testsupport::LoanLivesFiles())
        EXPECT_TRUE(std::string(file.name) == "Regular" || std::string(file.name) == "Years" ||
                    std::string(file.name) == "TakenBack")
            << file.name;
}

} // namespace
