// Tables: order, navigation, editing, keys, ranges, master-detail, events and
// client-side fields, on both databases.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;
using testing::ElementsAre;

namespace {

// The three loans are added out of key order, and their names differ in case, so that insertion
// order, key order and name order all differ. Tests rely on loan 100 coming first, 200 second and
// 300 third when a table opens by key.
class TableTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        AddLoan("300", "CARTER", 300, QDate(2021, 3, 1), "TX");
        AddLoan("100", "adams", 100, QDate(2021, 1, 1), "CA");
        AddLoan("200", "Baker", 200, QDate(2021, 2, 1), "NY");
    }

    // Walks the whole set and leaves the cursor on the last row with Eof set, so a test that cares
    // about position must move again afterwards. Values are trimmed, which hides the padding of
    // fixed-width fields but also leading blanks in ordinary text.
    static std::vector<std::string> Column(db::DataSet& ds, const QString& field)
    {
        std::vector<std::string> out;
        for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field).AsString().trimmed().toStdString());
        return out;
    }
};

TEST_P(TableTest, OpensInKeyOrderAndNavigates)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldByName("LOAN").AsString(), "100       ");  // fixed width, padded

    t.Next();
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "Baker");
    EXPECT_FALSE(t.Bof());
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3);
    t.Next();  // past the end: stays on the last row
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3);
    // MoveBy returns the distance really moved, with its sign: from row 3 a step of -5 stops at
    // row 1, so the result is -2.
    EXPECT_EQ(t.MoveBy(-5), -2);
    EXPECT_TRUE(t.Bof());
    t.Prior();
    EXPECT_EQ(t.RecNo(), 1);

    // The new order is read by Refresh. Capitals have lower code points than small letters, so
    // "adams" comes after "CARTER", where an order without case would put it first.
    t.IndexFieldNames = "LASTNAME";
    t.Refresh();
    // Text orders by code point on every database.
    EXPECT_THAT(Column(t, "LASTNAME"), ElementsAre("Baker", "CARTER", "adams"));
}

TEST_P(TableTest, FieldsCarryTheCatalogTypes)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    EXPECT_EQ(t.FieldCount(), 9);
    EXPECT_EQ(t.FieldByName("noteamount$").DataType(), db::FieldType::Money);
    EXPECT_EQ(t.FieldByName("OPENDATE").AsDateTime(), QDate(2021, 1, 1));
    EXPECT_EQ(t.FieldByName("OPENDATE").Value().metaType().id(), QMetaType::QDate);
    EXPECT_DOUBLE_EQ(t.FieldByName("NOTEAMOUNT$").AsFloat(), 100.0);
    EXPECT_TRUE(t.FieldByName("TERM").IsNull());
    // A null reads as 0 or false through the typed getters, so code that must tell a missing value
    // from a real zero has to ask IsNull.
    EXPECT_EQ(t.FieldByName("TERM").AsInteger(), 0);
    EXPECT_EQ(t.FieldByName("ACTIVE").AsBoolean(), false);
    EXPECT_EQ(t.FieldByName("STATE").AsString(), "CA");
    // The two lookups differ on an unknown name: FindField returns null for the caller to test,
    // while FieldByName throws and names the field.
    EXPECT_EQ(t.FindField("NOPE"), nullptr);
    try {
        t.FieldByName("NOPE");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'NOPE' not found");
    }
}

TEST_P(TableTest, AppendEditDeleteWriteByPrimaryKey)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    t.Append();
    EXPECT_EQ(t.State(), db::DataSetState::Insert);
    t.FieldByName("LOAN").SetAsString("150");
    t.FieldByName("LASTNAME").SetAsString("  Blanks kept  ");
    t.FieldByName("NOTEAMOUNT$").SetAsFloat(1234.5);
    t.FieldByName("OPENDATE").SetAsDateTime(QDate(2022, 12, 31));
    t.FieldByName("ACTIVE").SetAsBoolean(true);
    t.FieldByName("TERM").SetAsInteger(36);
    t.FieldByName("BRANCHCODE").SetAsString("7  ");
    t.FieldByName("STATE").SetAsString("TEXAS");  // cut to its width of 2
    EXPECT_EQ(t.FieldByName("STATE").AsString(), "TE");
    t.Post();
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    // Append does not fix where the row ends up: after Post the keys run 100, 150, 200, 300, so
    // the new row is number 2 and stays current.
    EXPECT_EQ(t.RecNo(), 2);  // the posted row, now in key order
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "150");

    db::Query q(Db());
    q.SetSQL("SELECT LOAN, LASTNAME, NOTEAMOUNT$, OPENDATE, ACTIVE, TERM, BRANCHCODE FROM LOANS WHERE LOAN = :LOAN");
    q.ParamByName("LOAN").SetAsString("150       ");  // a fixed-width parameter matches without its blanks
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("LASTNAME").AsString(), "  Blanks kept  ");
    EXPECT_DOUBLE_EQ(q.FieldByName("NOTEAMOUNT$").AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName("OPENDATE").AsDateTime(), QDate(2022, 12, 31));
    EXPECT_TRUE(q.FieldByName("ACTIVE").AsBoolean());
    EXPECT_EQ(q.FieldByName("TERM").AsInteger(), 36);
    EXPECT_EQ(q.FieldByName("BRANCHCODE").AsString(), "7  ");
    // Stored without the trailing blanks.
    db::Query raw(Db());
    raw.SetSQL("SELECT LENGTH(BRANCHCODE) AS N FROM LOANS WHERE LOAN = '150'");
    raw.Open();
    EXPECT_EQ(raw.FieldByName("N").AsInteger(), 1);

    ASSERT_TRUE(t.FindKey({"200"}));
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("BAKER-JONES");
    t.Post();
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "BAKER-JONES");
    ASSERT_TRUE(t.FindKey({"100"}));
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 3);
    // After a delete the following row becomes current, so the cursor moves from the removed 100
    // to 150 and not to the end.
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "150");

    // Reopening compares the rows with what the database holds, not with what the table kept in
    // memory. The first name appears without its blanks because Column trims it.
    t.Close();
    t.Open();
    EXPECT_THAT(Column(t, "LASTNAME"), ElementsAre("Blanks kept", "BAKER-JONES", "CARTER"));
    EXPECT_EQ(LoanCount(), 3);
}

TEST_P(TableTest, ChangingTheKeyMovesTheRowAndUpdatesByTheOldKey)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    // The table opens on loan 100, so this edits that row's key. The update must look for the old
    // key 100, since no stored row has 999 yet; the unchanged count of 3 shows that no second row
    // was inserted.
    t.Edit();
    t.FieldByName("LOAN").SetAsString("999");
    t.Post();
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "adams");
    EXPECT_EQ(LoanCount(), 3);
    EXPECT_THAT(Column(t, "LOAN"), ElementsAre("200", "300", "999"));
}

TEST_P(TableTest, PostedRowsTakeThePlaceARereadGivesThem)
{
    db::Table t(Db(), "LOANS");
    t.IndexFieldNames = "STATE;LASTNAME";
    t.Open();
    struct Entry {
        const char* loan;
        const char* state;  // empty: null, which orders first
        const char* name;
    };
    // The entries cover a null in the leading column, names differing only in case, and a full
    // tie: loans 100 and 600 share both CA and "adams".
    const Entry entries[] = {{"400", "", "zed"}, {"500", "NY", "Able"}, {"600", "CA", "adams"}, {"700", "", "Zed"}};
    for (const Entry& e : entries) {
        t.Append();
        t.FieldByName("LOAN").SetAsString(e.loan);
        t.FieldByName("STATE").SetAsString(e.state);
        t.FieldByName("LASTNAME").SetAsString(e.name);
        t.FieldByName("BRANCHCODE").SetAsString("001");
        t.Post();
    }
    // Taken before the refresh, this records the places Post gave the rows, to be compared with
    // the order the database returns.
    const auto inMemory = Column(t, "LOAN");
    t.Refresh();
    EXPECT_EQ(Column(t, "LOAN"), inMemory);
    // Null states come first, with "Zed" (700) before "zed" (400). In CA the tie is settled by the
    // primary key, 100 before 600. In NY "Able" (500) precedes "Baker" (200), and TX (300) ends
    // the list.
    EXPECT_THAT(inMemory, ElementsAre("700", "400", "100", "600", "500", "200", "300"));
}

TEST_P(TableTest, ScrollingPostsAChangedRowAndDropsAnUnchangedInsert)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("ADAMS");
    // Moving off a changed row posts it without a call to Post; the reopen at the end shows that
    // the value reached the database.
    t.Next();
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(t.RecNo(), 2);
    t.Append();
    t.Prior();  // nothing typed: the new row goes away
    EXPECT_EQ(t.RecordCount(), 3);
    t.Close();
    t.Open();
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "ADAMS");
}

TEST_P(TableTest, BrowseRefusesValuesAndRequiredFieldsAreChecked)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    try {
        t.FieldByName("LASTNAME").SetAsString("X");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Message(), "Not in edit or insert mode");
    }
    t.Append();
    t.FieldByName("LOAN").SetAsString("400");
    try {
        t.Post();
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'BRANCHCODE' must have a value");
    }
    EXPECT_EQ(t.State(), db::DataSetState::Insert);  // the entry stays to be completed
    t.FieldByName("BRANCHCODE").SetAsString("");      // an empty text is no value
    EXPECT_THROW(t.Post(), db::DatabaseError);
    t.FieldByName("BRANCHCODE").SetAsString("002");
    t.Post();
    EXPECT_EQ(LoanCount(), 4);
}

TEST_P(TableTest, DuplicateKeyReachesTheCallerAndTheEntryStays)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    t.Append();
    t.FieldByName("LOAN").SetAsString("100");
    t.FieldByName("BRANCHCODE").SetAsString("001");
    EXPECT_THROW(t.Post(), db::DatabaseError);
    EXPECT_EQ(t.State(), db::DataSetState::Insert);
    // A failed Post keeps the insert open, so it is the caller who must end it. Cancel drops the
    // entry and returns to the row that was current before Append.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.RecNo(), 1);
}

TEST_P(TableTest, EditOfARowDeletedMeanwhileIsReported)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    // The row is removed behind the table's back. Edit still works on the copy the table holds; it
    // is Post that finds no stored row to update and throws.
    Db().ExecSQL("DELETE FROM LOANS WHERE LOAN = '100'");
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("GONE");
    EXPECT_THROW(t.Post(), db::DatabaseError);
}

TEST_P(TableTest, FindKeyFindNearestAndLocate)
{
    AddDaily("100", QDate(2021, 1, 5), 1, 10);
    AddDaily("100", QDate(2021, 1, 5), 2, 20);
    AddDaily("100", QDate(2021, 2, 5), 1, 30);
    AddDaily("200", QDate(2021, 1, 7), 1, 40);
    db::Table d(Db(), "DAILY");
    d.Open();
    // Key values are given in the order of the key's columns, and trailing ones may be left out.
    // Here all three are given, which tells transaction 2 from transaction 1 on the same day.
    EXPECT_TRUE(d.FindKey({"100", QDate(2021, 1, 5), 2}));
    EXPECT_DOUBLE_EQ(d.FieldByName("TOTALAMOUNT$").AsFloat(), 20);
    EXPECT_TRUE(d.FindKey({"200"}));  // a partial key finds the first row of it
    EXPECT_DOUBLE_EQ(d.FieldByName("TOTALAMOUNT$").AsFloat(), 40);
    const int before = d.RecNo();
    EXPECT_FALSE(d.FindKey({"150"}));
    // A failed search leaves the cursor where it was, so callers need no bookmark to get back.
    EXPECT_EQ(d.RecNo(), before);

    // FindNearest stops at the first row at or after the given key. No row of loan 100 is dated
    // January 20, so it lands on February 5, whose amount is 30.
    d.FindNearest({"100", QDate(2021, 1, 20)});
    EXPECT_DOUBLE_EQ(d.FieldByName("TOTALAMOUNT$").AsFloat(), 30);
    d.FindNearest({"150"});
    EXPECT_EQ(d.FieldByName("LOAN").AsString().trimmed(), "200");
    // This key lies beyond every row, so there is nothing at or after it and the cursor ends at
    // Eof.
    d.FindNearest({"999"});
    EXPECT_TRUE(d.Eof());

    db::Table t(Db(), "LOANS");
    t.Open();
    struct Case {
        QString value;
        db::LocateOptions options;
        QString found;  // empty: not found
    };
    // Without options the whole value must match, case included. Each option relaxes one of these
    // rules alone: "car" with PartialKey still fails on case, and "CAR" needs both options only if
    // its case differs from the stored name.
    const Case cases[] = {
        {"Baker", {}, "200"},
        {"baker", {}, ""},
        {"baker", db::LocateOption::CaseInsensitive, "200"},
        {"Bak", {}, ""},
        {"Bak", db::LocateOption::PartialKey, "200"},
        {"CAR", db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive, "300"},
        {"car", db::LocateOption::PartialKey, ""},
    };
    for (const Case& c : cases) {
        // Each case starts again from loan 100, which none of them expects, so a position left by
        // the case before cannot make a search seem to succeed.
        t.First();
        EXPECT_EQ(t.Locate("LASTNAME", {c.value}, c.options), !c.found.isEmpty()) << c.value.toStdString();
        if (!c.found.isEmpty()) {
            EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), c.found);
        }
    }
    // Field names are separated by semicolons and paired with the values by position; both must
    // match in the same row.
    EXPECT_TRUE(t.Locate("STATE;NOTEAMOUNT$", {"TX", 300.0}));
    EXPECT_EQ(t.FieldByName("LOAN").AsString().trimmed(), "300");
}

TEST_P(TableTest, FilterAndRangeSelectRowsWithBoundValues)
{
    db::Table t(Db(), "LOANS");
    t.SetFilter("STATE", "NY");
    t.Open();
    EXPECT_THAT(Column(t, "LOAN"), ElementsAre("200"));
    // A value that would be SQL if pasted stays a value.
    t.SetFilter("LASTNAME", "x' OR '1'='1");
    EXPECT_TRUE(t.IsEmpty());
    // In SQL a comparison with NULL is never true, so a null filter value cannot be sent as a
    // plain equality, which would give no rows instead of three.
    t.SetFilter("TERM", QVariant());
    EXPECT_EQ(t.RecordCount(), 3);
    t.ClearFilter();
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_THROW(t.SetFilter("NOSUCH", 1), db::DatabaseError);

    AddDaily("100", QDate(2021, 1, 5), 1, 10);
    AddDaily("100", QDate(2021, 2, 5), 1, 20);
    AddDaily("100", QDate(2021, 3, 5), 1, 30);
    AddDaily("200", QDate(2021, 2, 5), 1, 40);
    db::Table d(Db(), "DAILY");
    d.Open();
    // The bounds are whole keys: January 5 falls below the lower one, leaving the amounts 20 and
    // 30.
    d.SetRange({"100", QDate(2021, 2, 1)}, {"100", QDate(2021, 12, 31)});
    EXPECT_THAT(Column(d, "TOTALAMOUNT$"), ElementsAre("20", "30"));
    // A bound may stop after the first key column; equal partial bounds then take every row of
    // that loan, whatever its date.
    d.SetRange({"100"}, {"100"});
    EXPECT_EQ(d.RecordCount(), 3);
    // Keys are compared column by column as one value, not each column on its own. Loan 100 on
    // March 5 is inside because 100 is below 200, although its date is later than both bounds'
    // dates. Both end rows are included.
    d.SetRange({"100", QDate(2021, 2, 5)}, {"200", QDate(2021, 2, 5)});
    EXPECT_THAT(Column(d, "TOTALAMOUNT$"), ElementsAre("20", "30", "40"));
    d.CancelRange();
    EXPECT_EQ(d.RecordCount(), 4);
}

TEST_P(TableTest, DetailFollowsTheMaster)
{
    AddDaily("100", QDate(2021, 1, 5), 1, 10);
    AddDaily("100", QDate(2021, 2, 5), 1, 20);
    AddDaily("200", QDate(2021, 2, 5), 1, 40);
    db::Table loans(Db(), "LOANS");
    db::DataSource ds(&loans);
    db::Table daily(Db(), "DAILY");
    // Links the detail's LOAN to the master's current row. From here on, moving the master is
    // enough to change the detail's rows, with no call on the detail itself.
    daily.SetMasterSource(&ds, "LOAN");
    loans.Open();
    daily.Open();
    EXPECT_EQ(daily.RecordCount(), 2);
    loans.Next();
    EXPECT_EQ(daily.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(daily.FieldByName("TOTALAMOUNT$").AsFloat(), 40);
    loans.Next();
    EXPECT_TRUE(daily.IsEmpty());

    // A new detail row takes the master's key.
    daily.Append();
    EXPECT_EQ(daily.FieldByName("LOAN").AsString().trimmed(), "300");
    daily.FieldByName("TRANSACTIONDATE").SetAsDateTime(QDate(2021, 4, 1));
    daily.FieldByName("TRANSACTIONNUMBER").SetAsInteger(1);
    daily.Post();
    EXPECT_EQ(daily.RecordCount(), 1);
    loans.First();
    EXPECT_EQ(daily.RecordCount(), 2);
    // A closed master has no current row, so the detail shows nothing instead of keeping the rows
    // of loan 100.
    loans.Close();
    EXPECT_TRUE(daily.IsEmpty());
}

TEST_P(TableTest, BeforePostMayChangeValuesOrAbort)
{
    db::Table t(Db(), "LOANS");
    int afterPost = 0;
    t.BeforePost = [](db::DataSet& ds) {
        // Abort leaves the handler by an exception, so the upper-casing below is not reached,
        // nothing is written and AfterPost does not fire. The caller of Post receives EAbort.
        if (ds.FieldByName("LASTNAME").AsString() == "REFUSED") db::DataSet::Abort();
        ds.FieldByName("LASTNAME").SetAsString(ds.FieldByName("LASTNAME").AsString().toUpper());
    };
    t.AfterPost = [&](db::DataSet&) { ++afterPost; };
    t.Open();
    t.Next();
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("baker");
    t.Post();
    EXPECT_EQ(afterPost, 1);
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "BAKER");

    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("REFUSED");
    EXPECT_THROW(t.Post(), db::EAbort);
    // An aborted Post discards the edit and returns to Browse with the old values. This differs
    // from a missing required value or a duplicate key, after which the entry stays open.
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "BAKER");
    EXPECT_EQ(afterPost, 1);

    t.Append();
    t.FieldByName("LOAN").SetAsString("500");
    t.FieldByName("BRANCHCODE").SetAsString("001");
    t.FieldByName("LASTNAME").SetAsString("REFUSED");
    EXPECT_THROW(t.Post(), db::EAbort);
    // The aborted insert is gone too, and the cursor is back on row 2, where it stood before
    // Append.
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(LoanCount(), 3);
}

TEST_P(TableTest, BeforePostMayRestartTheChange)
{
    // As the code tables' checks do: cancel, start again, put corrected values back.
    db::Table t(Db(), "STATES");
    t.BeforePost = [](db::DataSet& ds) {
        // The state and the value must be read before Cancel, which ends the insert or edit and
        // drops what was entered.
        const bool inserting = ds.State() == db::DataSetState::Insert;
        const QVariant state = ds.FieldByName("STATE").Value();
        ds.Cancel();
        if (inserting) ds.Append();
        else ds.Edit();
        ds.FieldByName("STATE").SetValue(state);
        ds.FieldByName("STATENAME").SetAsString("Corrected");
    };
    t.Open();
    t.Append();
    t.FieldByName("STATE").SetAsString("TX");
    t.FieldByName("STATENAME").SetAsString("Wrong");
    t.Post();
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    // The Post under way goes on with the restarted entry: one row is stored, carrying the
    // handler's text and not "Wrong".
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "Corrected");
}

TEST_P(TableTest, CalculatedAndLookupFields)
{
    Db().ExecSQL("INSERT INTO STATES (STATE, STATENAME) VALUES ('CA', 'California'), ('NY', 'New York')");
    db::Table states(Db(), "STATES");
    db::Table t(Db(), "LOANS");
    t.AddCalculatedField("DOUBLED", db::FieldType::Money);
    t.AddLookupField("STATENAME", db::FieldType::String, 35, "STATE", &states, "STATE", "STATENAME");
    int calculations = 0;
    // The handler runs again after each change to a field as well as on reading, so it should
    // depend on nothing but the row it is given.
    t.OnCalcFields = [&](db::DataSet& ds) {
        ++calculations;
        ds.FieldByName("DOUBLED").SetAsFloat(ds.FieldByName("NOTEAMOUNT$").AsFloat() * 2);
    };
    t.Open();
    EXPECT_EQ(calculations, 3);  // every row read
    EXPECT_DOUBLE_EQ(t.FieldByName("DOUBLED").AsFloat(), 200);
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "");  // looked-up table closed
    states.Open();
    // Opening the looked-up table is enough; the loans are neither refreshed nor moved for the
    // description to appear.
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "California");
    t.Last();
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "");  // TX has no row
    EXPECT_TRUE(t.FieldByName("STATENAME").IsNull());

    t.Edit();
    t.FieldByName("NOTEAMOUNT$").SetAsFloat(7);
    // The new 14 (7 * 2) is there before Post, so screens can show derived values while the user
    // is still editing.
    EXPECT_DOUBLE_EQ(t.FieldByName("DOUBLED").AsFloat(), 14);  // after every change
    // Choosing a description stores its code.
    t.FieldByName("STATENAME").SetAsString("New York");
    EXPECT_EQ(t.FieldByName("STATE").AsString(), "NY");
    // A description with no matching row is refused, and the code set before it, NY, is left
    // alone.
    EXPECT_THROW(t.FieldByName("STATENAME").SetAsString("Atlantis"), db::DatabaseError);
    EXPECT_EQ(t.FieldByName("STATE").AsString(), "NY");
    t.Post();
    EXPECT_EQ(t.FieldByName("STATENAME").AsString(), "New York");
    EXPECT_THROW(t.FieldByName("DOUBLED").SetAsFloat(1), db::DatabaseError);
}

TEST_P(TableTest, EventsFireInOrder)
{
    db::Table t(Db(), "LOANS");
    std::vector<std::string> events;
    // The returned handler outlives this call, so it holds the name by value; the event list is
    // held by reference because every handler must add to the same one.
    auto log = [&](const char* name) { return [&events, name](db::DataSet&) { events.push_back(name); }; };
    t.BeforeOpen = log("BeforeOpen");
    t.AfterOpen = log("AfterOpen");
    t.AfterScroll = log("AfterScroll");
    // Defaults set here do not count as a change by the user, so Modified stays false. That is
    // what lets an untouched new row be dropped on scrolling even when it carries defaults.
    t.OnNewRecord = [&](db::DataSet& ds) {
        events.push_back("OnNewRecord");
        ds.FieldByName("BRANCHCODE").SetAsString("009");
    };
    t.BeforeCancel = log("BeforeCancel");
    t.AfterCancel = log("AfterCancel");
    t.BeforeDelete = log("BeforeDelete");
    t.AfterDelete = log("AfterDelete");
    t.Open();
    t.Next();
    t.Append();
    EXPECT_EQ(t.FieldByName("BRANCHCODE").AsString(), "009");
    EXPECT_FALSE(t.Modified());
    t.Cancel();
    t.Delete();
    // Opening scrolls to the first row and Next scrolls once more. Append and Cancel raise no
    // AfterScroll of their own, while Delete ends with one for the row that takes the deleted
    // one's place.
    EXPECT_THAT(events, ElementsAre("BeforeOpen", "AfterOpen", "AfterScroll", "AfterScroll", "OnNewRecord",
                                    "BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete", "AfterScroll"));
}

TEST_P(TableTest, EmptyTableAndClosedTable)
{
    db::Table t(Db(), "STATES");
    EXPECT_THROW(t.Next(), db::DatabaseError);
    t.Open();
    EXPECT_TRUE(t.IsEmpty());
    // With no rows the cursor is at both ends at once and the record number is 0, so a loop
    // testing Eof never enters its body.
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_TRUE(t.FieldByName("STATE").IsNull());
    EXPECT_THROW(t.Delete(), db::DatabaseError);
    t.Edit();  // on an empty table: a new row
    EXPECT_EQ(t.State(), db::DataSetState::Insert);
    t.Cancel();
    // Naming an unknown table is accepted here; the error comes from Open, which leaves the table
    // inactive.
    db::Table missing(Db(), "NOSUCHTABLE");
    EXPECT_THROW(missing.Open(), db::DatabaseError);
    EXPECT_FALSE(missing.Active());
}

TEST_P(TableTest, PostedRowsRollBackWithTheTransaction)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    Db().StartTransaction();
    t.Edit();
    t.FieldByName("LASTNAME").SetAsString("CHANGED");
    t.Post();
    Db().Rollback();
    // The rollback restores the stored row, and the refresh reads it again, so the check sees the
    // database's value and not the one posted earlier.
    t.Refresh();
    EXPECT_EQ(t.FieldByName("LASTNAME").AsString(), "adams");
}

TEST_P(TableTest, DisplayTextUsesTheFormat)
{
    db::Table t(Db(), "LOANS");
    t.Open();
    EXPECT_EQ(t.FieldByName("OPENDATE").DisplayText(), "01/01/2021");
    t.FieldByName("OPENDATE").DisplayFormat = "mmmm d, yyyy";
    EXPECT_EQ(t.FieldByName("OPENDATE").DisplayText(), "January 1, 2021");
    // Text in quotes is shown as it stands. Unused # places and their commas disappear, while the
    // zeros after the point are always shown, so 100 becomes $100.00.
    t.FieldByName("NOTEAMOUNT$").DisplayFormat = "'$'###,###,###.00";
    EXPECT_EQ(t.FieldByName("NOTEAMOUNT$").DisplayText(), "$100.00");
    // A null displays as empty text, although the date getter below returns the zero day for the
    // same field.
    EXPECT_EQ(t.FieldByName("TERM").DisplayText(), "");
    EXPECT_EQ(t.FieldByName("TERM").AsDateTime(), QDate(1899, 12, 30));
}

// TEST_P only defines the tests; this line supplies the databases they run on, so a fixture
// without it would have no running cases.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(TableTest);

} // namespace
