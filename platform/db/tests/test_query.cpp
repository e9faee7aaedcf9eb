// Queries: ':NAME' parameters, reading results, statements and their errors.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;
using testing::HasSubstr;

namespace {

// Every test starts from the same few rows: loan 100 (ADAMS, CA) with two journal rows, -25.5 and
// -30, and loan 200 (BAKER, NY) with none. The counts, sums and positions expected below rest on
// them, so a row added here changes several tests.
class QueryTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts would still run.
        if (IsSkipped()) return;
        AddLoan("100", "ADAMS", 100, QDate(2021, 1, 1), "CA");
        AddLoan("200", "BAKER", 200, QDate(2021, 2, 1), "NY");
        AddDaily("100", QDate(2021, 1, 5), 1, -25.5);
        AddDaily("100", QDate(2021, 2, 5), 1, -30);
    }
};

TEST_P(QueryTest, DollarNamesAndRepeatedNamesBind)
{
    db::Query q(Db());
    q.SetSQL("INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONNUMBER, TOTALAMOUNT$, REFERENCE) "
             "VALUES (:LOAN, :TRANSACTIONDATE, :TRANSACTIONNUMBER, :TOTALAMOUNT$, :LOAN)");
    // Five placeholders make four parameters, since both uses of :LOAN share one.
    EXPECT_EQ(q.ParamCount(), 4);
    q.ParamByName("LOAN").SetAsString("200");
    q.ParamByName("transactiondate").SetAsDateTime(QDate(2021, 3, 1));
    // Parameters are numbered from zero in the order they first appear: LOAN 0, TRANSACTIONDATE 1,
    // TRANSACTIONNUMBER 2.
    q.Params(2).SetAsInteger(7);
    q.ParamByName("TOTALAMOUNT$").SetAsFloat(-12.25);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);

    db::Query r(Db());
    r.SetSQL("SELECT TOTALAMOUNT$, REFERENCE, TRANSACTIONDATE FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONNUMBER = :N");
    r.ParamByName("LOAN").SetAsString("200");
    r.ParamByName("N").SetAsInteger(7);
    r.Open();
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(r.FieldByName("TOTALAMOUNT$").AsFloat(), -12.25);
    // REFERENCE was never set by its own name; it reads 200 only if the one LOAN value was bound
    // at both places.
    EXPECT_EQ(r.FieldByName("REFERENCE").AsString(), "200");
    EXPECT_EQ(r.FieldByName("TRANSACTIONDATE").AsDateTime(), QDate(2021, 3, 1));
    EXPECT_THROW(r.ParamByName("NOPE"), db::DatabaseError);
}

// Inside a transaction every row is read, for tables and queries alike,
// whether or not a savepoint is open (PostgreSQL streams a forward-only
// result, and the next statement would cut it off).
TEST_P(QueryTest, EveryRowIsReadInsideATransaction)
{
    Db().StartTransaction();
    db::Query q(Db());
    q.SetSQL("SELECT LOAN FROM DAILY WHERE LOAN = :LOAN ORDER BY TRANSACTIONDATE");
    q.ParamByName("LOAN").SetAsString("100");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    db::Table loans(Db(), "LOANS");
    loans.Open();
    EXPECT_EQ(loans.RecordCount(), 2);
    {
        // The query is closed and opened again so that its rows are read while the savepoint is
        // open, then counted once more after the release.
        db::StatementSavepoint undo(Db());
        q.Close();
        q.Open();
        EXPECT_EQ(q.RecordCount(), 2);
        undo.Release();
    }
    EXPECT_EQ(q.RecordCount(), 2);
    Db().Rollback();
}

TEST_P(QueryTest, ResultsReadWithTheirTypesAndUpperCaseNames)
{
    db::Query q(Db());
    // The LEFT JOIN keeps loan 200, which has no journal rows. COUNT(d.LOAN) skips the null of
    // that joined row and gives 0, where COUNT(*) would give 1. The lower-case names and aliases
    // are there to be read back in upper case.
    q.SetSQL("SELECT l.LOAN, l.lastname, COUNT(d.LOAN) AS entries, SUM(d.TOTALAMOUNT$) AS total, "
             "MAX(d.TRANSACTIONDATE) AS lastdate FROM LOANS l LEFT JOIN DAILY d ON d.LOAN = l.LOAN "
             "GROUP BY l.LOAN, l.LASTNAME ORDER BY l.LOAN");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Fields(1).FieldName(), "LASTNAME");
    EXPECT_EQ(q.Fields(2).FieldName(), "ENTRIES");
    EXPECT_EQ(q.FieldByName("LOAN").AsString(), "100       ");  // a fixed-width column of the catalog
    EXPECT_EQ(q.FieldByName("ENTRIES").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL").AsFloat(), -55.5);
    EXPECT_EQ(q.FieldByName("LASTDATE").DataType(), db::FieldType::Date);
    EXPECT_EQ(q.FieldByName("LASTDATE").AsDateTime(), QDate(2021, 2, 5));
    q.Next();
    EXPECT_EQ(q.FieldByName("ENTRIES").AsInteger(), 0);
    EXPECT_TRUE(q.FieldByName("TOTAL").IsNull());
    EXPECT_TRUE(q.FieldByName("LASTDATE").IsNull());
    // A null date reads as 1899-12-30 instead of failing, so only IsNull tells it from a stored
    // date.
    EXPECT_EQ(q.FieldByName("LASTDATE").AsDateTime(), QDate(1899, 12, 30));
}

// Columns of one name (PostgreSQL names every MAX "max") each keep their own value.
TEST_P(QueryTest, ColumnsOfOneNameEachReadTheirOwn)
{
    db::Query q(Db());
    q.SetSQL("SELECT MIN(TOTALAMOUNT$) AS AMOUNT, MAX(TOTALAMOUNT$) AS AMOUNT, COUNT(*) AS AMOUNT FROM DAILY");
    q.Open();
    // The three columns share a name, so they are told apart by index; the values differ (-30,
    // -25.5 and 2) so that a mix-up shows.
    ASSERT_EQ(q.FieldCount(), 3);
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), -30);
    EXPECT_DOUBLE_EQ(q.Fields(1).AsFloat(), -25.5);
    EXPECT_EQ(q.Fields(2).AsInteger(), 2);
}

TEST_P(QueryTest, AggregateOverNoRowsIsOneRowOfNull)
{
    db::Query q(Db());
    q.SetSQL("SELECT SUM(TOTALAMOUNT$) AS TOTAL, MAX(TRANSACTIONDATE) AS LASTDATE FROM DAILY WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("999");
    q.Open();
    // An aggregate without GROUP BY returns one row even when nothing matches, so neither Eof nor
    // the row count shows that loan 999 has no entries; only the nulls do.
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_FALSE(q.Eof());
    EXPECT_TRUE(q.FieldByName("TOTAL").IsNull());
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL").AsFloat(), 0);
    EXPECT_TRUE(q.FieldByName("LASTDATE").IsNull());
}

TEST_P(QueryTest, ParametersSurviveCloseAndOpenAndUnsetIsNull)
{
    db::Query q(Db());
    q.SetSQL("SELECT LOAN FROM LOANS WHERE LASTNAME = :NAME");
    q.ParamByName("NAME").SetAsString("BAKER");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("LOAN").AsString().trimmed(), "200");
    q.SetSQL("SELECT LOAN FROM LOANS WHERE LASTNAME = :NAME OR STATE = :STATE");  // same name keeps its value
    EXPECT_TRUE(q.ParamByName("STATE").IsNull());
    // NAME is still BAKER and STATE is null. A comparison with null is never true, so loan 200
    // matches by name alone; had NAME been lost, no row would come back.
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // With both parameters null neither comparison can be true, and the result is empty.
    q.ParamByName("NAME").Clear();
    q.Close();
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

TEST_P(QueryTest, ResultsAreReadOnly)
{
    db::Query q(Db());
    q.SetSQL("SELECT * FROM LOANS");
    q.Open();
    EXPECT_THROW(q.Edit(), db::DatabaseError);
    EXPECT_THROW(q.Append(), db::DatabaseError);
    EXPECT_THROW(q.Delete(), db::DatabaseError);
    EXPECT_TRUE(q.FieldByName("LOAN").ReadOnly);
    // The refused calls must not leave the query half way into an edit or insert.
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
}

TEST_P(QueryTest, StatementErrorsCarryTheDatabaseMessage)
{
    db::Query q(Db());
    q.SetSQL("SELECT NOSUCHCOLUMN FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("100");
    try {
        q.Open();
        FAIL() << "a missing column was accepted";
    } catch (const db::DatabaseError& e) {
        // The text is lowered first so that the check does not depend on the case in which a
        // database reports the name.
        EXPECT_THAT(e.Message().toLower().toStdString(), HasSubstr("nosuchcolumn"));
    }
    // A failed open leaves the query closed, and the same object then takes another statement and
    // runs it.
    EXPECT_FALSE(q.Active());
    q.SetSQL("UPDATE LOANS SET NOTEAMOUNT$ = NOTEAMOUNT$ + 1 WHERE STATE = :STATE");
    q.ParamByName("STATE").SetAsString("NY");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    q.SetSQL("");
    EXPECT_THROW(q.Open(), db::DatabaseError);
}

TEST_P(QueryTest, FilterAndCalculatedFieldsOnAQuery)
{
    db::Query q(Db());
    q.SetSQL("SELECT LOAN, LASTNAME, NOTEAMOUNT$ FROM LOANS ORDER BY LOAN");
    q.AddCalculatedField("LABEL", db::FieldType::String, 40);
    q.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName("LABEL").SetAsString(ds.FieldByName("LOAN").AsString().trimmed() + " " +
                                            ds.FieldByName("LASTNAME").AsString());
    };
    q.SetFilter("LASTNAME", "BAKER");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("LABEL").AsString(), "200 BAKER");
    q.ClearFilter();
    EXPECT_EQ(q.RecordCount(), 2);
    // Clearing the filter on the open query brings back both rows and puts it on the first, loan
    // 100, not on the loan 200 it was showing.
    EXPECT_EQ(q.FieldByName("LABEL").AsString(), "100 ADAMS");
}

TEST_P(QueryTest, QuotedTextAndCastsAreNotParameters)
{
    db::Query q(Db());
    q.SetSQL("SELECT LOAN, 'a:b' AS T FROM LOANS WHERE LASTNAME = :NAME -- :NOTAPARAM\n");
    // Only :NAME counts: the colon inside the quoted text and the name after the comment dashes
    // are passed over.
    EXPECT_EQ(q.ParamCount(), 1);
    q.ParamByName("NAME").SetAsString("ADAMS");
    q.Open();
    EXPECT_EQ(q.FieldByName("T").AsString(), "a:b");
}

// A bookmark finds its row again by the first field after the rows are read
// afresh (rows added before it), falls back to its position when the row is
// gone, and moves nothing once released.
TEST_P(QueryTest, BookmarksReturnToTheirRowAfterAReopen)
{
    AddLoan("300", "CARTER", 300, QDate(2021, 3, 1), "TX");
    db::Query q(Db());
    q.SetSQL("SELECT LOAN, LASTNAME FROM LOANS ORDER BY LASTNAME");
    q.Open();
    q.Next();
    db::DataSet::Bookmark mark = q.GetBookmark();
    ASSERT_TRUE(mark.Valid());
    EXPECT_EQ(q.FieldByName("LOAN").AsString().trimmed(), "200");

    // AARON sorts before ADAMS, so BAKER moves from row 2 to row 3 and a bookmark that kept only a
    // position would land on ADAMS.
    AddLoan("050", "AARON", 50, QDate(2021, 1, 1), "CA");
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecNo(), 1);
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName("LOAN").AsString().trimmed(), "200");
    EXPECT_EQ(q.RecNo(), 3);

    // AARON, ADAMS and CARTER remain. The bookmark falls back to row 2, where it was taken, not to
    // row 3, where it last found its loan.
    Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = '200'");
    q.Close();
    q.Open();
    q.GotoBookmark(mark);
    EXPECT_EQ(q.RecNo(), 2);  // the row at its old position

    db::DataSet::FreeBookmark(mark);
    EXPECT_FALSE(mark.Valid());
    // The query stands on row 2, the bookmark's own position; moving to row 1 first makes a wrong
    // jump visible.
    q.First();
    q.GotoBookmark(mark);
    EXPECT_EQ(q.RecNo(), 1);
}

// TEST_P bodies run only for the parameters given by an instantiation; this one covers every test
// of the fixture, so a new one needs no line of its own.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(QueryTest);

} // namespace
