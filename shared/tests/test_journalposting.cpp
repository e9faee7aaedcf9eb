// The journal posting without a form: a row posted, the refused keys with
// their messages, numbering within loan, date and code, two desks posting to
// one loan at once, and a colliding number retried.
#include "shared/JournalPosting.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "shared/LoanData.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace {

// Runs JournalPosting against a loan database created for the test and reads the DAILY table back
// with queries of its own. A test builds rows with Row, hands them to Post, then compares the
// returned message, the number Post wrote into the row and the numbers really stored. The
// BeforeInsert and BeforeCommit hooks let a test step into the middle of a posting, to start a
// second desk, plant a colliding row or make the commit fail. Whatever way Post ends, by success,
// refusal or exception, the connection must be left outside a transaction.
class JournalPostingTest : public ::testing::Test {
protected:
    // Read once per test, so the rows, the queries and the expected dates agree even when midnight
    // passes during a run.
    const QDate today = QDate::currentDate();

    void SetUp() override {
        if (IsSkipped()) return;
        AddLoan("1001");
        AddLoan("1002");
    }

    TdmLOANS& dm() { return *fresh.dm; }

    void AddLoan(const QString& loan) {
        // The sixteen values are bound by position, so the column list and the values must change
        // together. The payment day is taken from the due date to keep the two in step: a due date
        // on the 31st gives payment day 31.
        dm().dbLOANS.ExecSQL(
            "insert into LOANS (LOAN, SOCIALSECURITY, FIRSTNAME, LASTNAME, NOTEAMOUNT$, NOTEDATE, NOTERATE, "
            "CURRENTINTERESTRATE, CURRENTPRINCIPALBALANCE$, PAYMENTAMOUNT$, CURRENTDUEDATE, PAYMENTDAY, "
            "LASTUPDATEDATE, GRACEDAYS, LATECHARGE, LATECHARGETYPECODE) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {loan, "123-45-6789", "ANN", "LEE", 6000.0, today.addYears(-1), 12.0, 12.0, 5000.0, 200.0,
             today.addDays(21), today.addDays(21).day(), today.addDays(-1), 10, 5.0, "P"});
    }

    // The transaction number is left alone because Post assigns it. A default QDate is invalid and
    // stands for today.
    JournalRow Row(const QString& loan = "1001", const QString& code = "01", QDate date = {}) {
        JournalRow row;
        row.loan = loan;
        row.transactionDate = date.isValid() ? date : today;
        row.transactionCode = code;
        row.employeeID = "ADMIN";
        row.moneyTypeCode = "C";
        // Only the total has a sign, so 125.5 becomes a total of -125.5 and the principal stays
        // 0.0, as the first test reads back.
        row.amounts = AmountSigns{.total = -1}.Apply(125.5);
        row.entryDate = today;
        row.reference = "ACH 77";
        return row;
    }

    // The numbers in DAILY of LOAN, DATE and CODE, in order.
    std::vector<int> Numbers(const QString& loan = "1001", const QString& code = "01", QDate date = {}) {
        db::Query q(dm().dbLOANS);
        q.SetSQL("select TRANSACTIONNUMBER from DAILY where LOAN = :LOAN and TRANSACTIONDATE = :D "
                 "and TRANSACTIONCODE = :C order by TRANSACTIONNUMBER");
        // Parameters are numbered in the order they appear in the SQL: loan, date, code.
        q.Params(0).SetAsString(loan);
        q.Params(1).SetAsDateTime(date.isValid() ? date : today);
        q.Params(2).SetAsString(code);
        q.Open();
        std::vector<int> numbers;
        // With no matching row the loop does not run and the result is an empty vector, which the
        // failed commit test depends on.
        for (; !q.Eof(); q.Next()) numbers.push_back(q.FieldByName("TRANSACTIONNUMBER").AsInteger());
        return numbers;
    }

    // The test framework makes a new fixture object for each test, so each starts with an empty
    // journal and its first number is 1.
    FreshLoanDatabase fresh;
};

TEST_F(JournalPostingTest, PostsOneRowAndCommitsIt) {
    JournalPosting posting(dm());
    JournalRow row = Row();
    EXPECT_EQ(posting.Post(row), QString());
    EXPECT_EQ(row.transactionNumber, 1);
    // The query below uses the same connection and would see an uncommitted row too, so this is
    // the check that the transaction has ended.
    EXPECT_FALSE(dm().dbLOANS.InTransaction());

    db::Query q(dm().dbLOANS);
    q.SetSQL("select * from DAILY");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("LOAN").AsString().trimmed(), "1001");
    EXPECT_EQ(q.FieldByName("TRANSACTIONDATE").AsDateTime(), today);
    EXPECT_EQ(q.FieldByName("TRANSACTIONCODE").AsString().trimmed(), "01");
    EXPECT_EQ(q.FieldByName("TRANSACTIONNUMBER").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("EMPLOYEEID").AsString().trimmed(), "ADMIN");
    EXPECT_EQ(q.FieldByName("MONEYTYPECODE").AsString().trimmed(), "C");
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTALAMOUNT$").AsFloat(), -125.5);
    EXPECT_DOUBLE_EQ(q.FieldByName("PRINCIPAL$").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("REFERENCE").AsString().trimmed(), "ACH 77");
    q.Close();
    EXPECT_EQ(fresh.Count("DAILY"), 1);
}

TEST_F(JournalPostingTest, RefusesAMissingKeyWithItsMessageAndWritesNothing) {
    struct Case {
        const char* what;
        // Applied to a row that is otherwise valid, so the message can only come from the key that
        // was changed.
        std::function<void(JournalRow&)> change;
        QString message;
    };
    const Case cases[] = {
        {"loan", [](JournalRow& r) { r.loan = "9999"; }, "Invalid Loan ID"},
        {"code", [](JournalRow& r) { r.transactionCode = "ZZ"; }, "Invalid Transaction Code"},
        {"employee", [](JournalRow& r) { r.employeeID = "NOBODY"; }, "Invalid Employee ID"},
        {"money type", [](JournalRow& r) { r.moneyTypeCode = "Q"; }, "Invalid Money Type Code"},
        // The first missing one is named.
        {"code and employee",
         [](JournalRow& r) {
             r.transactionCode = "ZZ";
             r.employeeID = "NOBODY";
         },
         "Invalid Transaction Code"},
    };
    JournalPosting posting(dm());
    for (const Case& c : cases) {
        JournalRow row = Row();
        c.change(row);
        EXPECT_EQ(posting.Post(row), c.message) << c.what;
        EXPECT_FALSE(dm().dbLOANS.InTransaction()) << c.what;
    }
    EXPECT_EQ(fresh.Count("DAILY"), 0);

    // Several rows: one refused, none written.
    std::vector<JournalRow> rows{Row(), Row("9999")};
    // The good row comes first: a posting that wrote rows while still checking them would leave it
    // behind and the count would be 1.
    EXPECT_EQ(posting.Post(rows), "Invalid Loan ID");
    EXPECT_EQ(fresh.Count("DAILY"), 0);
}

TEST_F(JournalPostingTest, NumbersCountWithinLoanDateAndCode) {
    JournalPosting posting(dm());
    // Takes the row by value, so the number Post writes is read from this copy.
    auto post = [&](JournalRow row) {
        EXPECT_EQ(posting.Post(row), QString());
        return row.transactionNumber;
    };
    EXPECT_EQ(post(Row()), 1);
    EXPECT_EQ(post(Row()), 2);
    EXPECT_EQ(post(Row("1002")), 1);
    EXPECT_EQ(post(Row("1001", "05")), 1);
    EXPECT_EQ(post(Row("1001", "01", today.addDays(-1))), 1);
    // Three postings under another loan, code or date came in between, and none of them moved this
    // key's count on from 2.
    EXPECT_EQ(post(Row()), 3);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));

    // Rows posted together number on from each other.
    std::vector<JournalRow> rows{Row(), Row()};
    EXPECT_EQ(posting.Post(rows), QString());
    EXPECT_EQ(rows[0].transactionNumber, 4);
    EXPECT_EQ(rows[1].transactionNumber, 5);
}

// The second desk starts posting while the first has taken its number and
// not yet inserted: it waits for the first's lock of the loan and takes the
// next number straight away, without colliding.
TEST_F(JournalPostingTest, TwoDesksPostingToOneLoanGetOneAndTwo) {
    const db::ConnectionSettings settings = db::LoadAlias("LOANS", fresh.folder.path());
    const JournalRow second = Row();
    // Must live outside the hook. The destructor of a future from std::async waits for its task,
    // so a future local to the hook would wait for the second desk while that desk waits for the
    // lock held here, and neither would go on.
    std::future<std::pair<QString, std::vector<int>>> other;

    JournalPosting posting(dm());
    posting.BeforeInsert = [&](const JournalRow& row) {
        // A failed ASSERT leaves only the lambda, not the test. The second desk is then never
        // started, which is why the future is checked with valid() before get().
        ASSERT_EQ(row.transactionNumber, 1);
        other = std::async(std::launch::async, [settings, second] {
            // The second desk opens its own connection within its thread, and the settings and the
            // row are captured by value, so the two desks meet only in the database.
            TdmLOANS desk(settings, [] {});
            JournalPosting theirs(desk);
            std::vector<int> computed;  // each number it was about to insert
            theirs.BeforeInsert = [&](const JournalRow& r) { computed.push_back(r.transactionNumber); };
            JournalRow row = second;
            // The braces guarantee evaluation from left to right: Post fills the list of numbers
            // before it is copied into the pair. With parentheses the list could be copied while
            // still empty.
            return std::pair{theirs.Post(row), computed};
        });
        // Long enough for the other desk to reach the lock and wait there.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
    JournalRow row = Row();
    EXPECT_EQ(posting.Post(row), QString());
    ASSERT_TRUE(other.valid());
    const auto [refused, computed] = other.get();
    EXPECT_EQ(refused, QString());
    // A single entry shows that the desk waited. A collision followed by a retry would give 1 and
    // 2.
    EXPECT_EQ(computed, (std::vector<int>{2}));
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
}

// A row with the number just taken appears before the insert (written by
// other means than a posting): the posting takes the next number instead of
// failing on the key. Other database errors still reach the caller.
TEST_F(JournalPostingTest, ACollidingNumberIsRetriedWithTheNext) {
    JournalPosting posting(dm());
    std::vector<int> attempts;
    posting.BeforeInsert = [&](const JournalRow& row) {
        attempts.push_back(row.transactionNumber);
        // Planted once, through the posting's own connection, so attempt 1 collides and attempt 2
        // goes through. The planted row stays as number 1 beside the posted number 2.
        if (attempts.size() == 1)
            dm().dbLOANS.ExecSQL("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                                 "MONEYTYPECODE, TOTALAMOUNT$) values (?, ?, ?, ?, ?, ?)",
                                 {row.loan, row.transactionDate, row.transactionCode, row.transactionNumber, "C",
                                  -1.0});
    };
    JournalRow row = Row();
    EXPECT_EQ(posting.Post(row), QString());
    EXPECT_EQ(attempts, (std::vector<int>{1, 2}));
    EXPECT_EQ(row.transactionNumber, 2);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(dm().dbLOANS.InTransaction());

    // A number taken at every attempt: after a few the key error reaches
    // the caller, and nothing of the posting stays.
    attempts.clear();
    // Now the number is taken before every insert, so no attempt can succeed.
    posting.BeforeInsert = [&](const JournalRow& row) {
        attempts.push_back(row.transactionNumber);
        dm().dbLOANS.ExecSQL("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, "
                             "MONEYTYPECODE, TOTALAMOUNT$) values (?, ?, ?, ?, ?, ?)",
                             {row.loan, row.transactionDate, row.transactionCode, row.transactionNumber, "C", -1.0});
    };
    JournalRow crowded = Row();
    try {
        posting.Post(crowded);
        ADD_FAILURE() << "a posting whose every number was taken went through";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Kind(), db::DatabaseErrorKind::DuplicateKey) << e.Message().toStdString();
    }
    // Numbers 1 and 2 are stored, so the attempts start at 3, and ten of them end at 12. Changing
    // the number of attempts in Post changes this list.
    EXPECT_EQ(attempts, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    // The rows planted by the hook went through the same connection and are rolled back with the
    // posting.
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));

    // Without the hook there is no collision, so the error below comes from the refused insert
    // alone.
    posting.BeforeInsert = {};
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "NO_DAILY", "insert", "DAILY", "", "journal closed");
    JournalRow refused = Row();
    EXPECT_THROW(posting.Post(refused), db::DatabaseError);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
}

} // namespace

namespace {

TEST_F(JournalPostingTest, ReadsANamedRowsAmountsAndZerosWhenThereIsNone) {
    JournalPosting posting(dm());
    JournalRow row = Row();
    // Four different values, so two amounts swapped in writing or reading would show.
    row.amounts = {-100.0, -60.0, -40.0, 0.0};
    ASSERT_EQ(posting.Post(row), QString());
    EXPECT_EQ(posting.RowAmounts("1001", today, "01", 1), (JournalAmounts{-100.0, -60.0, -40.0, 0.0}));
    // Each key differs from the posted one in a single part: the loan, the date, the code, then
    // the number. A lookup that ignored one of them would return -100.00 instead of zeros.
    for (const auto& [loan, date, code, number] :
         {std::tuple{"1002", today, "01", 1}, {"1001", today.addDays(-1), "01", 1}, {"1001", today, "05", 1},
          {"1001", today, "01", 2}})
        EXPECT_EQ(posting.RowAmounts(loan, date, code, number), JournalAmounts{}) << loan << " " << code << number;
}

TEST_F(JournalPostingTest, LooksOneKeyUpWithItsMessage) {
    JournalPosting posting(dm());
    struct Case { JournalKey table; const char* key; const char* refused; };
    const Case cases[] = {{JournalKey::Loan, "1001", ""},
                          {JournalKey::Loan, "9999", "Invalid Loan ID"},
                          {JournalKey::TransactionCode, "99", ""},
                          {JournalKey::TransactionCode, "ZZ", "Invalid Transaction Code"},
                          {JournalKey::Employee, "ADMIN", ""},
                          {JournalKey::Employee, "NOBODY", "Invalid Employee ID"},
                          {JournalKey::MoneyType, "R", ""},
                          {JournalKey::MoneyType, "Z", "Invalid Money Type Code"}};
    for (const Case& c : cases) EXPECT_EQ(posting.KeyRefusal(c.table, c.key), QString(c.refused)) << c.key;
}

TEST_F(JournalPostingTest, AFailedCommitLeavesNoRowOfThePosting) {
    JournalPosting posting(dm());
    // Not a DatabaseError, so the rollback must not depend on the type of the exception.
    posting.BeforeCommit = [] { throw std::runtime_error("the disk is full"); };
    std::vector<JournalRow> rows{Row("1001", "99"), Row("1001", "93")};
    EXPECT_THROW(posting.Post(rows), std::runtime_error);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    // The rows have different codes, so each needs its own query.
    EXPECT_TRUE(Numbers("1001", "99").empty());
    EXPECT_TRUE(Numbers("1001", "93").empty());
}

} // namespace
