#include "ReportFixtures.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Document.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report {
namespace {

using db::FieldType;

// A by-branch register over SQLite queries: the fixed-width loan numbers of
// LOANS pair with the text ones of PAYMENTS.
class DataSetCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        catalog.tables.push_back({"LOANS",
                                  {{"LOAN", FieldType::FixedChar, 10, true},
                                   {"LASTNAME", FieldType::String, 20, false},
                                   {"BRANCHCODE", FieldType::FixedChar, 3, true},
                                   {"BALANCE$", FieldType::Money, 0, false},
                                   {"NOTEDATE", FieldType::Date, 0, false}},
                                  {"LOAN"},
                                  {}});
        catalog.tables.push_back({"PAYMENTS",
                                  {{"PAYLOAN", FieldType::String, 10, true},
                                   {"NUMBER", FieldType::Integer, 0, true},
                                   {"AMOUNT$", FieldType::Money, 0, false}},
                                  {"PAYLOAN", "NUMBER"},
                                  {}});
        db::ConnectionSettings settings;
        settings.file = dir.filePath("LOANS.db");
        database.SetSettings(settings);
        database.SetCatalog(&catalog);
        database.Open();
        for (const auto& t : catalog.tables)
            database.CreateTable(t);
        const char* insertLoan = "INSERT INTO LOANS (LOAN, LASTNAME, BRANCHCODE, BALANCE$, NOTEDATE) VALUES (?, ?, ?, ?, ?)";
        database.ExecSQL(insertLoan, {"100001", "Adams", "B1", 100.0, "2024-01-15"});
        database.ExecSQL(insertLoan, {"100002", "Baker", "B2", 0.0, "2024-02-01"});
        database.ExecSQL(insertLoan, {"100003", "Clark", "B2", 25.5, "2024-03-01"});
        database.ExecSQL(insertLoan, {"100009", "Zeta", "B9", 1.0, "2024-03-01"});
        const char* insertPayment = "INSERT INTO PAYMENTS (PAYLOAN, NUMBER, AMOUNT$) VALUES (?, ?, ?)";
        database.ExecSQL(insertPayment, {"100003", 1, 7.0});
        database.ExecSQL(insertPayment, {"100001", 1, 10.0});
        database.ExecSQL(insertPayment, {"100001", 2, 15.0});
    }
    QTemporaryDir dir;
    db::Catalog catalog;
    db::Database database{"REPORTTEST"};
};

TEST_F(DataSetCursorTest, GroupedReportWithSubDetailOverTwoQueries)
{
    db::Query quLoans(database);
    quLoans.SetSQL("SELECT LOAN, LASTNAME, BRANCHCODE, BALANCE$, NOTEDATE FROM LOANS "
                   "WHERE BRANCHCODE <> :SKIP ORDER BY BRANCHCODE, LOAN");
    quLoans.ParamByName("SKIP").SetAsString("B9");
    quLoans.Open(); // opened by its caller with its parameters; the report keeps it so
    db::Query quPayments(database);
    quPayments.SetSQL("SELECT PAYLOAN, NUMBER, AMOUNT$ FROM PAYMENTS ORDER BY PAYLOAN, NUMBER");
    DataSetCursor loans(quLoans), payments(quPayments);

    Report r;
    r.SetCursor(&loans);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtLoan", "loan", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtDate", "NOTEDATE", {30, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtBalance", "BALANCE$", {60, 0, 30, 5}, testing::kMoney));
    Group& g = r.AddGroup("qbBranch", "BRANCHCODE", true);
    g.footer.height = 5;
    g.footer.Add(Item::DataText("qtBranch", "BRANCHCODE", {0, 0, 25, 5}));
    g.footer.Add(Item::Expression("qeBalance", "SUM(BALANCE$)", {60, 0, 30, 5}, testing::kSubtotal));
    SubDetail& sub = r.AddSubDetail("qbPayments", &payments, "LOAN", "PAYLOAN");
    sub.detail.height = 5;
    sub.detail.Add(Item::DataText("qtAmount", "AMOUNT$", {60, 0, 30, 5}, testing::kSubtotal));

    Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageText(0).split('\n'), (QStringList{
                                                "Detail Detail: 100001     | 01/15/2024 | $100.00",
                                                "SubDetail qbPayments: $10.00",
                                                "SubDetail qbPayments: $15.00",
                                                "GroupFooter qbBranchFooter: B1  | $100.00",
                                            }));
    EXPECT_EQ(doc.PageText(1).split('\n'), (QStringList{
                                                "Detail Detail: 100002     | 02/01/2024 | $.00",
                                                "Detail Detail: 100003     | 03/01/2024 | $25.50",
                                                "SubDetail qbPayments: $7.00",
                                                "GroupFooter qbBranchFooter: B2  | $25.50",
                                            }));
    EXPECT_TRUE(quPayments.Active()); // the cursor opened the closed query
}

TEST_F(DataSetCursorTest, DataTextsWithoutAMaskShowTheFieldsDisplayFormat)
{
    db::Query q(database);
    q.SetSQL("SELECT LOAN, BALANCE$, NOTEDATE FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("100003");
    q.Open();
    q.FieldByName("NOTEDATE").DisplayFormat = "mmmm d, yyyy";
    DataSetCursor cursor(q);
    Report r;
    r.SetCursor(&cursor);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtBalance", "BALANCE$", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtDate", "NOTEDATE", {30, 0, 40, 5}));
    r.detail.Add(Item::DataText("qtMasked", "NOTEDATE", {80, 0, 25, 5}, "mm/dd/yy")); // the item's own mask wins
    EXPECT_EQ(r.Prepare().PageText(0), "Detail Detail: $25.50 | March 1, 2024 | 03/01/24");
}

TEST_F(DataSetCursorTest, AnEmptyQueryGivesNoPages)
{
    db::Query q(database);
    q.SetSQL("SELECT LOAN FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("999999");
    DataSetCursor cursor(q);
    Report r;
    r.SetCursor(&cursor);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 25, 5}));
    EXPECT_EQ(r.Prepare().PageCount(), 0);
    EXPECT_EQ(cursor.FieldNames(), QStringList{"LOAN"});
}

} // namespace
} // namespace report
