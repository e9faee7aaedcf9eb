// Fields set from typed text, null dates, and reading every row of a data set
// without moving its cursor, on both databases.
#include "LayerFixture.h"

#include "platform/db/Values.h"
#include "platform/text/Exception.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using dbtest::LayerTest;

namespace {

// Each test starts with three loans, 100, 200 and 300, all with RATE 5.5 and TERM 360. Loan 200
// has no open date. Rows are read in loan order, so row index 1 is loan 200.
class FieldTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would still run and use the database.
        if (IsSkipped()) return;
        AddLoan("100", "ADAMS", 100, QDate(2021, 1, 1), "CA");
        AddLoan("200", "BAKER", 200, {}, "NY");  // no open date
        AddLoan("300", "CARTER", 300, QDate(2021, 3, 1), "TX");
        Db().ExecSQL("UPDATE LOANS SET RATE = 5.5, TERM = 360");
        // Left closed, so a test can add calculated and lookup fields, or look at the closed
        // table, before it opens it.
        loans_ = std::make_unique<db::Table>(Db(), "LOANS");
    }
    db::Table& Loans() { return *loans_; }
    std::unique_ptr<db::Table> loans_;
};

// SET must raise text::EConvertError with MESSAGE.
void ExpectConvertError(const std::function<void()>& set, const std::string& message)
{
    try {
        set();
        // Reached only when set returns normally. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE() << "no error";
    } catch (const text::EConvertError& e) {
        // The whole message is compared, so its wording and the way it prints the value are part
        // of what is tested.
        EXPECT_EQ(e.Message().toStdString(), message);
    }
}

struct TypedText {
    const char* field;
    const char* text;
    QVariant expected;  // invalid: the field becomes null
};

TEST_P(FieldTest, SetAsStringReadsDatesAndNumbersAsTyped)
{
    // The cases run in order on the same row, each over what the last one stored. The empty TERM
    // follows -7 and the blank RATE follows 6.125, so null there is a real change.
    const TypedText cases[] = {
        {"OPENDATE", "02/03/2022", QDate(2022, 2, 3)},
        {"OPENDATE", " 2/3/22 ", QDate(2022, 2, 3)},
        {"TERM", "240", 240},
        {"TERM", "-7", -7},
        {"RATE", "6.125", 6.125},
        {"NOTEAMOUNT$", "1234.5", 1234.5},
        {"NOTEAMOUNT$", ".5", 0.5},
        {"OPENDATE", "", {}},
        {"OPENDATE", "   ", {}},
        {"TERM", "", {}},
        {"RATE", "  ", {}},
        {"LASTNAME", "", {}},
        {"LASTNAME", "  ", QString("  ")},  // text keeps its blanks
    };
    Loans().Open();
    for (const TypedText& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
        Loans().Edit();
        db::Field& f = Loans().FieldByName(c.field);
        f.SetAsString(c.text);
        Loans().Post();
        // Reads the row again after Post, so the checks see what the database stored. The field
        // reference taken before Post is still used after it.
        Loans().Refresh();
        // Empty text gives null for every type tried here. Blanks alone give null for dates and
        // numbers, but a string field keeps them.
        if (!c.expected.isValid()) {
            EXPECT_TRUE(f.IsNull());
        } else if (f.DataType() == db::FieldType::Date) {
            EXPECT_EQ(f.AsDateTime(), c.expected.toDate());
        } else if (f.DataType() == db::FieldType::Integer) {
            EXPECT_EQ(f.AsInteger(), c.expected.toInt());
        } else if (f.DataType() == db::FieldType::String) {
            EXPECT_EQ(f.AsString(), c.expected.toString());
        } else {
            // RATE and the money field NOTEAMOUNT$ both come here, as neither is a date, integer
            // or string.
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.expected.toDouble());
        }
    }
}

TEST_P(FieldTest, TextThatIsNoDateOrNumberRaisesAndChangesNothing)
{
    // "02/30/2021" has the right form but names no day of the calendar, and "12.5" is a number but
    // no integer, so both the form and the value have to be checked.
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"OPENDATE", "13/45/2021", "'13/45/2021' is not a valid date"},
        {"OPENDATE", "tomorrow", "'tomorrow' is not a valid date"},
        {"OPENDATE", "02/30/2021", "'02/30/2021' is not a valid date"},
        {"NOTEAMOUNT$", "1,000", "'1,000' is not a valid floating point value"},
        {"NOTEAMOUNT$", "$10", "'$10' is not a valid floating point value"},
        {"RATE", "five", "'five' is not a valid floating point value"},
        {"TERM", "12.5", "'12.5' is not a valid integer value"},
        {"TERM", "x", "'x' is not a valid integer value"},
    };
    Loans().Open();  // on loan 100
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
        Loans().Edit();
        db::Field& f = Loans().FieldByName(c.field);
        const QVariant before = f.Value();
        ExpectConvertError([&] { f.SetAsString(c.text); }, c.message);
        EXPECT_EQ(f.Value(), before);
        // A refused text must not mark the row as changed either, or the Post below would have
        // something to write.
        EXPECT_FALSE(Loans().Modified());
        Loans().Post();
        Loans().Refresh();
        EXPECT_EQ(f.Value(), before) << "stored";
    }
    // before is taken anew in each round, so a change that slipped through once would become the
    // next round's before. These fixed values from SetUp catch that.
    EXPECT_EQ(Loans().FieldByName("OPENDATE").AsDateTime(), QDate(2021, 1, 1));
    EXPECT_DOUBLE_EQ(Loans().FieldByName("NOTEAMOUNT$").AsFloat(), 100);
    EXPECT_EQ(Loans().FieldByName("TERM").AsInteger(), 360);
}

TEST_P(FieldTest, ANumberOutsideTheFieldsRangeIsRefusedAndChangesNothing)
{
    // The range applies to the value as the field would hold it: 360.9 is held as 360 and passes.
    // 5e9 does not fit 32 bits, yet the message shows it in full, so it is refused before any
    // narrowing. NaN is neither below the minimum nor above the maximum, so a check for those two
    // alone would let it in.
    const struct {
        const char* field;
        QVariant value;  // set through SetValue; a string through SetAsString
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"TERM", 1, nullptr},
        {"TERM", 360, nullptr},
        {"TERM", 0, "0 is not a valid value for field 'TERM'. The allowed range is 1 to 360"},
        {"TERM", 361, "361 is not a valid value for field 'TERM'. The allowed range is 1 to 360"},
        {"TERM", -5, "-5 is not a valid value for field 'TERM'. The allowed range is 1 to 360"},
        {"TERM", QString("361"), "361 is not a valid value for field 'TERM'. The allowed range is 1 to 360"},
        {"TERM", 360.9, nullptr},  // held as 360
        {"TERM", 5e9, "5000000000 is not a valid value for field 'TERM'. The allowed range is 1 to 360"},
        {"TERM", QString(""), nullptr},  // typed empty: no value
        {"NOTEAMOUNT$", 100000.0, nullptr},
        {"NOTEAMOUNT$", -100000.0, nullptr},
        {"NOTEAMOUNT$", QString("99999.99"), nullptr},
        {"NOTEAMOUNT$", 100000.01,
         "100000.01 is not a valid value for field 'NOTEAMOUNT$'. The allowed range is -100000 to 100000"},
        {"NOTEAMOUNT$", QString("-100000.5"),
         "-100000.5 is not a valid value for field 'NOTEAMOUNT$'. The allowed range is -100000 to 100000"},
        {"NOTEAMOUNT$", std::nan(""),
         "nan is not a valid value for field 'NOTEAMOUNT$'. The allowed range is -100000 to 100000"},
        {"RATE", 1e300, nullptr},  // no range
    };
    Loans().Open();  // on loan 100: TERM 360, NOTEAMOUNT$ 100
    Loans().FieldByName("TERM").MinValue = 1;
    Loans().FieldByName("TERM").MaxValue = 360;
    Loans().FieldByName("NOTEAMOUNT$").MinValue = -100000;
    Loans().FieldByName("NOTEAMOUNT$").MaxValue = 100000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.value.toString().toStdString());
        Loans().Edit();
        db::Field& f = Loans().FieldByName(c.field);
        const QVariant before = f.Value();
        // A QString stands for typed text and goes through SetAsString, anything else through
        // SetValue, so both ways in meet the same range.
        const bool typed = c.value.metaType().id() == QMetaType::QString;
        auto set = [&] { typed ? f.SetAsString(c.value.toString()) : f.SetValue(c.value); };
        if (!c.refusal) {
            EXPECT_NO_THROW(set());
            // Drops the accepted value, so the next case starts again from TERM 360 and
            // NOTEAMOUNT$ 100.
            Loans().Cancel();
            continue;
        }
        ExpectConvertError(set, c.refusal);
        EXPECT_EQ(f.Value(), before);
        EXPECT_FALSE(Loans().Modified());
        Loans().Cancel();
    }
    // Every setter goes through the range, and clearing is always allowed.
    Loans().Edit();
    db::Field& term = Loans().FieldByName("TERM");
    EXPECT_THROW(term.SetAsInteger(400), text::EConvertError);
    // 0.5 is under the minimum of 1 both as given and cut to 0.
    EXPECT_THROW(term.SetAsFloat(0.5), text::EConvertError);
    EXPECT_EQ(term.AsInteger(), 360);
    term.Clear();
    EXPECT_TRUE(term.IsNull());
    Loans().Cancel();
}

TEST_P(FieldTest, ALoneBoundShowsTheTypesLimitAndStoredValuesAreNotChecked)
{
    Loans().Open();
    db::Field& term = Loans().FieldByName("TERM");
    // The limit is set below the value already stored, and neither reading nor Refresh objects,
    // because only setting a value is checked.
    term.MaxValue = 12;  // the stored 360 still reads
    EXPECT_EQ(term.AsInteger(), 360);
    Loans().Refresh();
    Loans().Edit();
    ExpectConvertError([&] { term.SetAsInteger(13); },
                       "13 is not a valid value for field 'TERM'. The allowed range is -2147483648 to 12");
    // With no MinValue set there is no lower limit besides the integer's own, so -1000 is taken
    // and stored.
    term.SetAsInteger(-1000);
    Loans().Post();
    Loans().Refresh();
    EXPECT_EQ(Loans().FieldByName("TERM").AsInteger(), -1000);
}

TEST_P(FieldTest, ANullDateShowsNothingButReadsAsTheDateValueZero)
{
    Loans().Open();
    // ASSERT, because every check below is about loan 200, the one with no open date.
    ASSERT_TRUE(Loans().FindKey({"200"}));
    db::Field& opened = Loans().FieldByName("OPENDATE");
    opened.DisplayFormat = "mm/dd/yyyy";
    EXPECT_TRUE(opened.IsNull());
    EXPECT_EQ(opened.DisplayText(), "");
    EXPECT_EQ(opened.AsString(), "");
    // This is a real date, so code that must tell a missing date from a given one has to ask
    // IsNull.
    EXPECT_EQ(opened.AsDateTime(), QDate(1899, 12, 30));
    // DisplayTextOf formats a value from any row with this field's DisplayFormat. Row 1 is loan
    // 200 and shows nothing, while row 0 is loan 100 and shows its date as mm/dd/yyyy.
    EXPECT_EQ(opened.DisplayTextOf(Loans().RowValue(1, opened.Index())), "");
    EXPECT_EQ(opened.DisplayTextOf(Loans().RowValue(0, opened.Index())), "01/01/2021");
}

TEST_P(FieldTest, EveryRowReadsWithoutMovingTheCursor)
{
    // NY is left out, so the lookup for loan 200 finds no row.
    Db().ExecSQL("INSERT INTO STATES (STATE, STATENAME) VALUES ('CA', 'California'), ('TX', 'Texas')");
    db::Table states(Db(), "STATES");
    states.Open();
    Loans().AddCalculatedField("DOUBLED", db::FieldType::Money);
    Loans().AddLookupField("STATENAME", db::FieldType::String, 35, "STATE", &states, "STATE", "STATENAME");
    // Works only from the data set it is handed. Reading another row's DOUBLED needs NOTEAMOUNT$
    // to be that row's amount, not the cursor's.
    Loans().OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName("DOUBLED").SetAsFloat(ds.FieldByName("NOTEAMOUNT$").AsFloat() * 2);
    };
    EXPECT_EQ(Loans().RowCount(), 0);  // closed
    Loans().Open();
    int scrolls = 0;
    Loans().AfterScroll = [&](db::DataSet&) { ++scrolls; };
    Loans().Next();  // on 200
    // Next itself scrolls, so the count starts again here. Any scroll counted later comes from
    // reading rows.
    scrolls = 0;

    // Reads one column through RowValue for every row index, trimmed because LOAN comes back
    // padded to ten characters.
    auto column = [&](const QString& field) {
        std::vector<std::string> out;
        for (int row = 0; row < Loans().RowCount(); ++row)
            out.push_back(db::ValueAsString(Loans().RowValue(row, field)).trimmed().toStdString());
        return out;
    };
    using testing::ElementsAre;
    ASSERT_EQ(Loans().RowCount(), 3);
    EXPECT_THAT(column("LOAN"), ElementsAre("100", "200", "300"));
    EXPECT_THAT(column("DOUBLED"), ElementsAre("200", "400", "600"));
    // The name is given in lower case to show that field names match without regard to case.
    EXPECT_THAT(column("statename"), ElementsAre("California", "", "Texas"));  // NY has no row
    EXPECT_EQ(Loans().RowValue(0, "LOAN").toString(), "100       ");        // padded as the field reads
    EXPECT_EQ(Loans().RowValue(2, Loans().FieldByName("OPENDATE").Index()), QVariant(QDate(2021, 3, 1)));
    // Another row's value shows as the field shows its own.
    db::Field& amount = Loans().FieldByName("NOTEAMOUNT$");
    EXPECT_EQ(amount.DisplayTextOf(Loans().RowValue(2, amount.Index())), "$300.00");
    EXPECT_EQ(amount.DisplayTextOf(Loans().RowValue(1, amount.Index())), amount.DisplayText());
    // RecNo counts from 1 and RowValue from 0, so record 2 is row 1: the cursor is still on loan
    // 200.
    EXPECT_EQ(Loans().RecNo(), 2);
    EXPECT_EQ(scrolls, 0);

    // The row being edited reads as its fields do; the others as stored.
    Loans().Edit();
    Loans().FieldByName("NOTEAMOUNT$").SetAsFloat(7);
    Loans().FieldByName("STATE").SetAsString("CA");
    // The edited amount 7 gives 14 in the middle row, and the new state CA finds California where
    // NY found nothing. Both are worked from the unposted values.
    EXPECT_THAT(column("DOUBLED"), ElementsAre("200", "14", "600"));
    EXPECT_THAT(column("STATENAME"), ElementsAre("California", "California", "Texas"));
    Loans().Cancel();
    EXPECT_THAT(column("DOUBLED"), ElementsAre("200", "400", "600"));

    // A row being inserted is not among them until it is posted.
    Loans().Append();
    Loans().FieldByName("LOAN").SetAsString("050");
    Loans().FieldByName("BRANCHCODE").SetAsString("001");
    EXPECT_EQ(Loans().RowCount(), 3);
    EXPECT_THAT(column("LOAN"), ElementsAre("100", "200", "300"));
    Loans().Post();
    // Once posted, "050" takes its place in key order as row 0 and the other rows move down by
    // one.
    EXPECT_THAT(column("LOAN"), ElementsAre("050", "100", "200", "300"));

    // There are four rows now, so 3 is the last valid index and 4 the first beyond it. In the same
    // way FieldCount is one past the last field index.
    EXPECT_THROW(Loans().RowValue(4, "LOAN"), db::DatabaseError);
    EXPECT_THROW(Loans().RowValue(-1, "LOAN"), db::DatabaseError);
    EXPECT_THROW(Loans().RowValue(0, Loans().FieldCount()), db::DatabaseError);
    EXPECT_THROW(Loans().RowValue(0, "NOSUCHFIELD"), db::DatabaseError);
    Loans().Close();
    EXPECT_EQ(Loans().RowCount(), 0);
    // A closed table has no rows, so even row 0 is out of range.
    EXPECT_THROW(Loans().RowValue(0, "LOAN"), db::DatabaseError);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(FieldTest);

} // namespace
