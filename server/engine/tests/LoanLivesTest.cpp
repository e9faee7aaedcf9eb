// The hand-worked loan lives of testsupport/LoanLives run day by day with
// their month and year ends, on each database: every figure expected to the
// cent, and after every day the control accounts equal the loans.
#include "testsupport/LoanLives.h"

#include <gtest/gtest.h>

namespace {

class LoanLivesTest : public testsupport::LoanDatabaseTest {
protected:
    void Live(int interestDays)
    {
        const std::vector<testsupport::LoanLife> lives = testsupport::LoanLivesOn(interestDays);
        ASSERT_FALSE(lives.empty());
        for (const std::string& fault : testsupport::LiveLoanLives(Loans(), lives)) ADD_FAILURE() << fault;
    }
};

TEST_P(LoanLivesTest, On365DaysEveryFigureToTheCent) { Live(365); }

TEST_P(LoanLivesTest, On360DaysEveryFigureToTheCent) { Live(360); }

LOANS_INSTANTIATE_ON_BOTH_DATABASES(LoanLivesTest);

} // namespace
