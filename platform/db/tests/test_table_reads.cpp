// Tables read their rows from the database as they are asked for: searches and
// lookups find what another connection committed after the table opened, and
// a table larger than the pages kept is walked, counted and searched without
// being read whole. On both databases.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;

namespace {

class TableReadsTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        AddLoan("100", "adams", 100, QDate(2021, 1, 1), "CA");
        AddLoan("300", "CARTER", 300, QDate(2021, 3, 1), "TX");
        other_ = std::make_unique<db::Database>("OTHER");
        other_->SetSettings(Settings());
        other_->SetCatalog(&catalog_);
        other_->Open();
    }
    void TearDown() override
    {
        if (other_) other_->Close();
        other_.reset();
        LayerTest::TearDown();
    }

    // A row committed through the second connection.
    void AddLoanElsewhere(const QString& loan, const QString& name, const QString& state)
    {
        other_->ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, STATE, BRANCHCODE) VALUES (?, ?, ?, '001')",
                        {loan, name, state});
    }

    std::unique_ptr<db::Database> other_;
};

TEST_P(TableReadsTest, SearchesFindRowsCommittedElsewhereAfterTheTableOpened)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    ASSERT_EQ(t.RecordCount(), 2);
    int scrolled = 0;
    t.AfterScroll = [&](db::DataSet&) { ++scrolled; };

    AddLoanElsewhere("200", "Baker", "NY");
    AddLoanElsewhere("050", "Zeta", "NY");
    struct Case {
        const char* what;
        std::function<bool(db::Table&)> search;
        QString loan;
        int recNo;
    };
    const Case cases[] = {
        {"Locate by key", [](db::Table& t) { return t.Locate("LOAN", {"200"}); }, "200", 3},
        {"Locate by name, any case",
         [](db::Table& t) { return t.Locate("LASTNAME", {"BAK"}, db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive); },
         "200", 3},
        {"FindKey", [](db::Table& t) { return t.FindKey({"050"}); }, "050", 1},
        {"FindNearest", [](db::Table& t) { t.FindNearest({"150"}); return true; }, "200", 3},
    };
    for (const Case& c : cases) {
        t.First();
        ASSERT_TRUE(c.search(t)) << c.what;
        EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), c.loan) << c.what;
        EXPECT_EQ(t.RecNo(), c.recNo) << c.what;  // placed as the order puts it among the rows now there
        EXPECT_EQ(t.RecordCount(), 4) << c.what;
        EXPECT_EQ(t.RowValue(t.RecNo() - 1, "LOAN").toString().trimmed(), c.loan) << c.what;
    }
    EXPECT_GT(scrolled, 0);

    // The row found is the table's own: it edits and writes back by key.
    ASSERT_TRUE(t.Locate("LOAN", {"200"}));
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("BAKER");
    t.Post();
    EXPECT_EQ(t.RecNo(), 3);
    db::Query q(*other_);
    q.SetSQL("SELECT LASTNAME FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("200");
    q.Open();
    EXPECT_EQ(q.FieldByName("LASTNAME").AsString(), "BAKER");

    // A row deleted elsewhere is no longer found.
    other_->ExecSQL("DELETE FROM LOANS WHERE LOAN = '050'");
    EXPECT_FALSE(t.FindKey({"050"}));
    EXPECT_FALSE(t.Locate("LASTNAME", {"Zeta"}));
}

// A table that counts the statements that count its rows.
class CountingTable : public db::Table {
public:
    using db::Table::Table;
    int counts = 0;

protected:
    int CountRows() override
    {
        ++counts;
        return db::Table::CountRows();
    }
    int RowsBefore(const Row& row) override
    {
        ++counts;
        return db::Table::RowsBefore(row);
    }
};

TEST_P(TableReadsTest, ASearchCountsWhereItsRowStandsOnlyWhenAskedFor)
{
    AddLoanElsewhere("200", "Baker", "NY");
    CountingTable t(Db(), "LOANS");
    t.Open();
    struct Case {
        const char* what;
        std::function<bool(db::Table&)> search;
        QString loan;
        int recNo;
    };
    const Case cases[] = {
        {"Locate by key", [](db::Table& t) { return t.Locate("LOAN", {"200"}); }, "200", 2},
        {"Locate by name, any case",
         [](db::Table& t) { return t.Locate("LASTNAME", {"carter"}, db::LocateOption::CaseInsensitive); }, "300", 3},
        {"FindKey", [](db::Table& t) { return t.FindKey({"100"}); }, "100", 1},
    };
    for (const Case& c : cases) {
        t.counts = 0;
        ASSERT_TRUE(c.search(t)) << c.what;
        EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), c.loan) << c.what;
        EXPECT_FALSE(t.Eof()) << c.what;
        EXPECT_EQ(t.counts, 0) << c.what;  // found and read: nothing counted
        EXPECT_EQ(t.RecNo(), c.recNo) << c.what;
        EXPECT_EQ(t.RecordCount(), 3) << c.what;
        EXPECT_GT(t.counts, 0) << c.what;
    }
    // Moving on from a row found takes its place among the rows.
    for (const char* loan : {"100", "200"}) {
        ASSERT_TRUE(t.FindKey({loan}));
        t.Next();
        EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), QString::number(QString(loan).toInt() + 100)) << loan;
        t.Prior();
        EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), loan);
    }
    // Edited and posted where it was found, without counting first.
    t.counts = 0;
    ASSERT_TRUE(t.Locate("LOAN", {"300"}));
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("Carter");
    t.Post();
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "300");
    EXPECT_EQ(t.RecNo(), 3);
}

// Opening and walking a table count nothing: the rows end where a page comes
// back short. The figures come true whenever they are asked for, on tables
// empty, of one row, of exactly one page and of more than two pages.
TEST_P(TableReadsTest, RowsAreCountedOnlyWhenAFigureIsAskedFor)
{
    const auto loan = [](int i) { return QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')); };
    const auto loanOf = [](db::DataSet& t) { return t.FieldByName("LOAN").AsString().trimmed(); };
    struct Case {
        const char* what;
        std::function<void(CountingTable&, int)> check;  // on a table of N rows just opened
    };
    const Case cases[] = {
        {"RecordCount and RecNo", [](CountingTable& t, int n) {
             EXPECT_EQ(t.RecordCount(), n);
             EXPECT_EQ(t.RecNo(), n > 0 ? 1 : 0);
         }},
        {"Last", [&](CountingTable& t, int n) {
             t.Last();
             EXPECT_TRUE(t.Eof());
             EXPECT_EQ(t.RecNo(), n);
             if (n > 0) EXPECT_EQ(loanOf(t), loan(n - 1));
         }},
        {"MoveBy past the end", [&](CountingTable& t, int n) {
             EXPECT_EQ(t.MoveBy(n + 10), std::max(n - 1, 0));
             EXPECT_TRUE(t.Eof());
             EXPECT_EQ(t.RecNo(), n);
             t.Prior();
             if (n > 1) EXPECT_EQ(loanOf(t), loan(n - 2));
         }},
        {"MoveBy beyond the rows read", [&](CountingTable& t, int n) {
             const int moved = t.MoveBy(100);
             EXPECT_EQ(moved, std::clamp(n - 1, 0, 100));
             EXPECT_EQ(t.Eof(), n <= 100);
             if (n > 0) EXPECT_EQ(loanOf(t), loan(moved));
             t.Next();
             if (n > 101) EXPECT_EQ(loanOf(t), loan(101));
         }},
        {"a grid scrolled to the end", [&](CountingTable& t, int n) {
             ASSERT_EQ(t.RowCount(), n);
             if (n > 0) EXPECT_EQ(t.RowValue(n - 1, "LOAN").toString().trimmed(), loan(n - 1));
             EXPECT_THROW(t.RowValue(n, "LOAN"), db::DatabaseError);
             EXPECT_EQ(t.RecNo(), n > 0 ? 1 : 0);  // the cursor stays
         }},
        {"a bookmark past the first page", [&](CountingTable& t, int n) {
             t.MoveBy(70);
             const db::DataSet::Bookmark mark = t.GetBookmark();
             t.First();
             t.GotoBookmark(mark);
             EXPECT_EQ(t.RecNo(), std::min(n, 71));
             if (n > 0) EXPECT_EQ(loanOf(t), loan(std::min(n - 1, 70)));
         }},
        {"insert, then refresh", [&](CountingTable& t, int n) {
             t.Append();
             t.FieldByName("LOAN").SetAsString("M0001");
             t.FieldByName("BRANCHCODE").SetAsString("001");
             t.Post();
             EXPECT_EQ(loanOf(t), "M0001");
             EXPECT_EQ(t.RecNo(), n + 1);
             t.Refresh();
             EXPECT_EQ(t.RecordCount(), n + 1);
             EXPECT_EQ(loanOf(t), "M0001");
         }},
        {"delete, then refresh", [&](CountingTable& t, int n) {
             if (n == 0) {
                 EXPECT_THROW(t.Delete(), db::DatabaseError);
                 return;
             }
             t.MoveBy(std::min(n - 1, 65));
             t.Delete();
             const int at = std::min(n - 1, 65);  // the row after takes its place, or the last
             EXPECT_EQ(t.RecNo(), at < n - 1 ? at + 1 : n - 1);
             if (n > 1) EXPECT_EQ(loanOf(t), at < n - 1 ? loan(at + 1) : loan(n - 2));
             t.Refresh();
             EXPECT_EQ(t.RecordCount(), n - 1);
             int seen = 0;
             for (t.First(); !t.Eof(); t.Next()) ++seen;
             EXPECT_EQ(seen, n - 1);
         }},
    };
    for (const int n : {0, 1, 64, 150}) {
        Db().StartTransaction();
        Db().ExecSQL("DELETE FROM LOANS");
        for (int i = 0; i < n; ++i)
            Db().ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, BRANCHCODE) VALUES (?, ?, '001')", {loan(i), "NAME"});
        Db().Commit();
        SCOPED_TRACE(n);

        // Open and walk every row once, in order, counting nothing.
        CountingTable t(Db(), "LOANS");
        t.Open();
        EXPECT_EQ(t.IsEmpty(), n == 0);
        EXPECT_EQ(t.Eof(), n == 0);
        EXPECT_TRUE(t.Bof());
        QStringList seen;
        for (t.First(); !t.Eof(); t.Next()) seen << loanOf(t);
        ASSERT_EQ(seen.size(), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(seen[i], loan(i));
        EXPECT_EQ(t.RecNo(), n);
        EXPECT_EQ(t.RecordCount(), n);  // the short page at the end told
        EXPECT_EQ(t.counts, 0);
        t.Close();

        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CountingTable fresh(Db(), "LOANS");
            fresh.Open();
            EXPECT_EQ(fresh.counts, 0);
            c.check(fresh, n);
            fresh.Close();
            Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = 'M0001'");
        }
    }
}

TEST_P(TableReadsTest, SearchesKeepToTheFilterRangeAndMaster)
{
    db::Table t(Db(), "LOANS");
    t.SetFilter("STATE", "NY");
    t.Open();
    EXPECT_TRUE(t.IsEmpty());
    AddLoanElsewhere("200", "Baker", "NY");
    EXPECT_FALSE(t.Locate("LOAN", {"100"}));  // stored, but not NY
    ASSERT_TRUE(t.Locate("LOAN", {"200"}));
    EXPECT_EQ(t.RecordCount(), 1);

    db::Table loans(Db(), "LOANS");
    db::DataSource ds(&loans);
    db::Table daily(Db(), "DAILY");
    daily.SetMasterSource(&ds, "LOAN");
    loans.Open();
    daily.Open();
    other_->ExecSQL("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONNUMBER, TOTALAMOUNT$) VALUES "
                    "('100', '2021-01-05', 1, 10), ('300', '2021-01-05', 1, 30)");
    EXPECT_TRUE(daily.FindKey({"100"}));
    EXPECT_FALSE(daily.FindKey({"300"}));  // another master's row
    EXPECT_EQ(daily.RecordCount(), 1);
}

TEST_P(TableReadsTest, LookupFieldsAskTheDatabase)
{
    db::Table states(Db(), "STATES");
    db::Table t(Db(), "LOANS");
    t.AddLookupField("STATENAME", db::FieldType::String, 35, "STATE", &states, "STATE", "STATENAME");
    states.Open();
    t.Open();
    EXPECT_TRUE(t.FieldByName("STATENAME").IsNull());
    other_->ExecSQL("INSERT INTO STATES (STATE, STATENAME) VALUES ('CA', 'California')");
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "California");
    EXPECT_EQ(states.Lookup("STATE", {"CA"}, "STATENAME").toString(), "California");
    EXPECT_TRUE(states.Lookup("STATE", {"ZZ"}, "STATENAME").isNull());
}

TEST_P(TableReadsTest, AReportRunKeepsItsLatestLookupsAndAsksAgainForOlderOnes)
{
    // More loans than the run keeps answers for, each looked up once.
    const qsizetype kept = db::LookupRun::kAnswersKept;
    Db().ExecSQL("WITH RECURSIVE n(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM n WHERE I < :N) "
                 "INSERT INTO LOANS (LOAN, LASTNAME, BRANCHCODE) "
                 "SELECT 'K' || CAST(100000 + I AS VARCHAR(8)), 'NAME' || CAST(I AS VARCHAR(8)), '001' FROM n",
                 {int(3 * kept)});
    const auto loan = [](qsizetype i) { return QStringLiteral("K%1").arg(100000 + i); };
    db::Table t(Db(), "LOANS");
    t.Open();
    const auto name = [&](qsizetype i) { return t.Lookup("LOAN", {loan(i)}, "LASTNAME").toString(); };
    const auto lookUpOthers = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i) ASSERT_EQ(name(i), QStringLiteral("NAME%1").arg(i));
    };

    db::LookupRun run;
    EXPECT_EQ(name(1), "NAME1");
    other_->ExecSQL("UPDATE LOANS SET LASTNAME = 'CHANGED' WHERE LOAN = ?", {loan(1)});
    EXPECT_EQ(name(1), "NAME1");  // the run's answer, kept
    // Asked again among the latest, it stays however many other keys come.
    for (qsizetype from = 2; from + kept / 2 <= 2 * kept; from += kept / 2) {
        lookUpOthers(from, kept / 2);
        EXPECT_EQ(name(1), "NAME1");
    }
    // Not asked while more than twice the answers kept came, it is asked again.
    lookUpOthers(2 * kept, kept);
    lookUpOthers(2, kept + 1);
    EXPECT_EQ(name(1), "CHANGED");
}

TEST_P(TableReadsTest, ALargeTableIsWalkedAndSearchedAPageAtATime)
{
    const int n = 1500;
    Db().StartTransaction();
    for (int i = 0; i < n; ++i)
        Db().ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, NOTEAMOUNT$, BRANCHCODE) VALUES (?, ?, ?, '001')",
                     {QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("NAME%1").arg(i % 7), double(i)});
    Db().Commit();
    const int total = n + 2;

    db::Table t(Db(), "LOANS");
    t.AddCalculatedField("DOUBLED", db::FieldType::Money);
    int rowsRead = 0;  // each row read from the database is calculated once
    t.OnCalcFields = [&](db::DataSet& ds) {
        ++rowsRead;
        ds.FieldByName("DOUBLED").SetAsFloat(ds.FieldByName("NOTEAMOUNT$").AsFloat() * 2);
    };
    t.Open();
    EXPECT_EQ(t.RecordCount(), total);
    EXPECT_LT(rowsRead, 200);

    // Walking forward reads every row once, in key order.
    rowsRead = 0;
    int seen = 0;
    QString previous;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString loan = t.FieldByName("LOAN").AsString();
        EXPECT_LT(previous, loan);
        previous = loan;
        ++seen;
    }
    EXPECT_EQ(seen, total);
    EXPECT_EQ(t.RecNo(), total);
    EXPECT_LE(rowsRead, total + 200);

    // Searches, the last row and any row by number read only around it.
    rowsRead = 0;
    ASSERT_TRUE(t.Locate("LOAN", {"L00777"}));
    EXPECT_EQ(t.RecNo(), 780);  // after "100", "300" and the 777 before it
    EXPECT_DOUBLE_EQ(t.FieldByName("DOUBLED").AsFloat(), 1554);
    t.Next();
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "L00778");
    t.Prior();
    t.Prior();
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "L00776");
    ASSERT_TRUE(t.Locate("LASTNAME;NOTEAMOUNT$", {"name3", 1207.0}, db::LocateOption::CaseInsensitive));
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "L01207");
    t.Last();
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "L01499");
    EXPECT_EQ(t.RowValue(1000, "LOAN").toString().trimmed(), "L00998");
    EXPECT_EQ(t.RowValue(1000, "DOUBLED").toDouble(), 1996.0);
    EXPECT_LT(rowsRead, 600);

    // An index on a column with nulls and repeats orders and places rows as a re-read does.
    t.IndexFieldNames = "LASTNAME";
    t.Refresh();
    ASSERT_TRUE(t.FindKey({"NAME3"}));
    const int first3 = t.RecNo();
    EXPECT_EQ(t.RowValue(first3 - 2, "LASTNAME").toString(), "NAME2");
    ASSERT_TRUE(t.Locate("LOAN", {"L00010"}));  // NAME3, the second of them by key
    EXPECT_EQ(t.RecNo(), first3 + 1);
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("");  // null orders first
    t.Post();
    EXPECT_EQ(t.RecNo(), 1);
    t.Next();
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "CARTER");
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(TableReadsTest);

} // namespace
