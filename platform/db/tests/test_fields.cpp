// Fields set from typed text, and null dates, on both databases.
#include "LayerFixture.h"

#include "platform/db/Values.h"
#include "platform/text/Exception.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;

namespace {

class FieldTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        AddLoan("100", "ADAMS", 100, QDate(2021, 1, 1), "CA");
        AddLoan("200", "BAKER", 200, {}, "NY");  // no open date
        AddLoan("300", "CARTER", 300, QDate(2021, 3, 1), "TX");
        Db().ExecSQL("UPDATE LOANS SET RATE = 5.5, TERM = 360");
        loans_ = std::make_unique<db::Table>(Db(), "LOANS");
    }
    db::Table& Loans() { return *loans_; }
    std::unique_ptr<db::Table> loans_;
};

struct TypedText {
    const char* field;
    const char* text;
    QVariant expected;  // invalid: the field becomes null
};

TEST_P(FieldTest, SetAsStringReadsDatesAndNumbersAsTyped)
{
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
        Loans().Refresh();
        if (!c.expected.isValid()) {
            EXPECT_TRUE(f.IsNull());
        } else if (f.DataType() == db::FieldType::Date) {
            EXPECT_EQ(f.AsDateTime(), c.expected.toDate());
        } else if (f.DataType() == db::FieldType::Integer) {
            EXPECT_EQ(f.AsInteger(), c.expected.toInt());
        } else if (f.DataType() == db::FieldType::String) {
            EXPECT_EQ(f.AsString(), c.expected.toString());
        } else {
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.expected.toDouble());
        }
    }
}

TEST_P(FieldTest, TextThatIsNoDateOrNumberRaisesAndChangesNothing)
{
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
        try {
            f.SetAsString(c.text);
            ADD_FAILURE() << "no error";
        } catch (const text::EConvertError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        EXPECT_EQ(f.Value(), before);
        EXPECT_FALSE(Loans().Modified());
        Loans().Post();
        Loans().Refresh();
        EXPECT_EQ(f.Value(), before) << "stored";
    }
    EXPECT_EQ(Loans().FieldByName("OPENDATE").AsDateTime(), QDate(2021, 1, 1));
    EXPECT_DOUBLE_EQ(Loans().FieldByName("NOTEAMOUNT$").AsFloat(), 100);
    EXPECT_EQ(Loans().FieldByName("TERM").AsInteger(), 360);
}

TEST_P(FieldTest, ANullDateShowsNothingButReadsAsTheDateValueZero)
{
    Loans().Open();
    ASSERT_TRUE(Loans().FindKey({"200"}));
    db::Field& opened = Loans().FieldByName("OPENDATE");
    opened.DisplayFormat = "mm/dd/yyyy";
    EXPECT_TRUE(opened.IsNull());
    EXPECT_EQ(opened.DisplayText(), "");
    EXPECT_EQ(opened.AsString(), "");
    EXPECT_EQ(opened.AsDateTime(), QDate(1899, 12, 30));
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(FieldTest);

} // namespace
