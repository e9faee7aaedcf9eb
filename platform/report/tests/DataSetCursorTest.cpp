/*
 * Checks reports whose rows come from SQLite queries rather than from memory. The fixture builds a
 * small database of loans and payments in a temporary directory; each test wraps its queries in
 * DataSetCursor, hangs them on a Report, calls Prepare and compares the text of the pages. Some
 * queries are opened by the test, where parameters or field formats must be set, and others are
 * left closed for the cursor to open.
 */
#include "ReportFixtures.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewPages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report {
namespace {

using db::FieldType;

// A by-branch register over SQLite queries: the fixed-width loan numbers of
// LOANS pair with the text ones of PAYMENTS.
class DataSetCursorTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so no test sees rows another one added. The order
    // matters: settings and catalog go in before Open, and the tables exist before the inserts.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // LOAN is fixed-width, ten characters, so 100001 comes back with four trailing blanks,
        // while PAYLOAN below is plain text without them. The sub-detail has to pair the two all
        // the same.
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
        // The payments go in out of loan order, so the order a test sees comes from the ORDER BY
        // of its query.
        database.ExecSQL(insertPayment, {"100003", 1, 7.0});
        database.ExecSQL(insertPayment, {"100001", 1, 10.0});
        database.ExecSQL(insertPayment, {"100001", 2, 15.0});
    }
    // Members are destroyed from the last up: the database goes first, then the catalog it was
    // given by address, then the directory that holds its file.
    QTemporaryDir dir;
    db::Catalog catalog;
    db::Database database{"REPORTTEST"};
};

TEST_F(DataSetCursorTest, GroupedReportWithSubDetailOverTwoQueries)
{
    db::Query quLoans(database);
    // A group breaks when its key changes, so the query must bring the rows of a branch together.
    // Leaving out B9 drops loan 100009, which leaves one loan in B1 and two in B2.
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
    // The name is in lower case on purpose: fields are found whatever their case.
    r.detail.Add(Item::DataText("qtLoan", "loan", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtDate", "NOTEDATE", {30, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtBalance", "BALANCE$", {60, 0, 30, 5}, testing::kMoney));
    Group& g = r.AddGroup("qbBranch", "BRANCHCODE", true);
    g.footer.height = 5;
    g.footer.Add(Item::DataText("qtBranch", "BRANCHCODE", {0, 0, 25, 5}));
    // The sum starts again with each branch: B1 gives 100.00 and B2 gives 0 + 25.50, not 125.50.
    g.footer.Add(Item::Expression("qeBalance", "SUM(BALANCE$)", {60, 0, 30, 5}, testing::kSubtotal));
    SubDetail& sub = r.AddSubDetail("qbPayments", &payments, "LOAN", "PAYLOAN");
    sub.detail.height = 5;
    sub.detail.Add(Item::DataText("qtAmount", "AMOUNT$", {60, 0, 30, 5}, testing::kSubtotal));

    Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    // A line is the band's kind, its name and its texts joined by bars. The blanks before a bar
    // are the padding of the fixed-width fields. Bands left without height or items, such as the
    // group header, give no line.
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

// A report's queries read forward only: the records stream, and so does a
// keyed sub-detail (more rows than a batch), merged as it comes; every later pass (a second copy, the
// preview's count then its pages) runs the statement again and lays out
// the same pages.
TEST_F(DataSetCursorTest, RecordsReadForwardOnlyLayOutTheSamePagesAtEveryPass)
{
    // One transaction for all the inserts, as SQLite would otherwise commit each of them
    // separately, which is far slower.
    database.StartTransaction();
    for (int i = 1; i <= 1000; ++i) {
        // Zero-padding to five digits makes text order the same as number order: 7 becomes 200007.
        // All these loans sort after the four of the fixture.
        const QString loan = QStringLiteral("2%1").arg(i, 5, 10, QLatin1Char('0'));
        database.ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, BRANCHCODE, BALANCE$) VALUES (?, ?, 'B5', ?)",
                         {loan, QStringLiteral("N%1").arg(i), double(i)});
        // Every seventh loan pays i / 7 and every even one pays 1,000, so some loans have no
        // payment, some one and some two. Loan 200994 has both, 142.00 and 1,000.00. As i / 7
        // stays at 142 or below, the 500 payments of 1,000.00 can be counted by their text.
        if (i % 7 == 0) database.ExecSQL("INSERT INTO PAYMENTS (PAYLOAN, NUMBER, AMOUNT$) VALUES (?, 1, ?)", {loan, i / 7.0});
        if (i % 2 == 0) database.ExecSQL("INSERT INTO PAYMENTS (PAYLOAN, NUMBER, AMOUNT$) VALUES (?, 2, 1000.0)", {loan});
    }
    database.Commit();
    db::Query quLoans(database);
    quLoans.SetSQL("SELECT LOAN, LASTNAME, BALANCE$ FROM LOANS ORDER BY LOAN");
    quLoans.SetForwardOnly(true);
    db::Query quPayments(database);
    quPayments.SetSQL("SELECT PAYLOAN, NUMBER, AMOUNT$ FROM PAYMENTS ORDER BY PAYLOAN, NUMBER");
    quPayments.SetForwardOnly(true);
    DataSetCursor loans(quLoans), payments(quPayments);
    Report r;
    r.SetCursor(&loans);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtName", "LASTNAME", {30, 0, 25, 5}));
    SubDetail& sub = r.AddSubDetail("qbPayments", &payments, "LOAN", "PAYLOAN");
    sub.detail.height = 5;
    sub.detail.Add(Item::DataText("qtAmount", "AMOUNT$", {60, 0, 30, 5}, testing::kMoney));
    r.summary.height = 5;
    r.summary.Add(Item::Expression("qeTotal", "SUM(BALANCE$)", {60, 0, 30, 5}, testing::kMoney));
    quLoans.Open();

    const Document first = r.Prepare();
    EXPECT_FALSE(quLoans.HoldsAllRows()); // the records passed were dropped
    EXPECT_FALSE(quPayments.HoldsAllRows());
    const Document second = r.Prepare();
    // With a single page the comparison would say nothing about page breaks.
    ASSERT_GT(first.PageCount(), 1);
    ASSERT_EQ(second.PageCount(), first.PageCount());
    QString all;
    for (int p = 0; p < first.PageCount(); ++p) {
        EXPECT_EQ(second.PageText(p), first.PageText(p)) << "page " << p + 1;
        // Pages are joined by a line break, and no header or footer comes between them, so a loan
        // still matches below when its payments fall on the next page.
        all += first.PageText(p) + '\n';
    }
    EXPECT_EQ(all.count("Detail Detail: "), 1000 + 4);  // with the four loans of the fixture
    EXPECT_TRUE(all.contains("Detail Detail: 200007     | N7\nSubDetail qbPayments: $1.00\n"));
    EXPECT_TRUE(all.contains("Detail Detail: 200994     | N994\nSubDetail qbPayments: $142.00\nSubDetail qbPayments: $1,000.00\n"));
    EXPECT_EQ(all.count("SubDetail qbPayments: $1,000.00"), 500);
    EXPECT_TRUE(all.contains("Summary Summary: $500,626.50")); // 1 + ... + 1000 and the fixture's 126.50

    ReportPages preview(r);
    ASSERT_EQ(preview.PageCount(), first.PageCount());
    // The last page is asked for first, without the ones before it, and it is the page that
    // carries the summary total.
    EXPECT_EQ(BandTextsOf(preview.PageAt(preview.PageCount() - 1)), first.BandTexts(first.PageCount() - 1));
}

// BALANCE$ has neither a mask nor a format set here, yet prints as money by its field type.
// NOTEDATE shows the format given to the field, except in the item that has a mask.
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
    // The query is still closed here and is opened by the layout. Its field names can be read
    // afterwards although no row came back.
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
