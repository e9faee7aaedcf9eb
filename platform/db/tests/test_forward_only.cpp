// Queries read forward only (a report's run): the rows as a walk reaches
// them, other statements running between, and every way back to the rows
// in any order.
#include "LayerFixture.h"

#include <gmock/gmock.h>

using dbtest::LayerTest;

namespace {

constexpr int kLoans = 700;  // more than two of the batches a forward read holds

class ForwardOnlyTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        Db().StartTransaction();
        for (int i = 1; i <= kLoans; ++i) {
            AddLoan(Loan(i), QStringLiteral("NAME%1").arg(i), i, QDate(2021, 1, 1).addDays(i));
            // Only the later loans have journal rows: the first batch's
            // computed dates are all empty.
            if (i > 400) AddDaily(Loan(i), QDate(2022, 1, 1).addDays(i), 1, -i);
        }
        Db().Commit();
    }
    static QString Loan(int i) { return QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0')); }
    static QString LoanOf(db::DataSet& q) { return q.FieldByName("LOAN").AsString().trimmed(); }

    // LASTPAID is computed, of no catalog type: its rows tell it is a date.
    void Define(db::Query& q)
    {
        q.SetSQL("SELECT LOAN, LASTNAME, NOTEAMOUNT$, (SELECT MAX(TRANSACTIONDATE) FROM DAILY d "
                 "WHERE d.LOAN = LOANS.LOAN) AS LASTPAID FROM LOANS WHERE NOTEAMOUNT$ >= :LEAST ORDER BY LOAN");
        q.ParamByName("LEAST").SetAsFloat(1);
        q.AddCalculatedField("LABEL", db::FieldType::String, 40);
        q.OnCalcFields = [](db::DataSet& ds) {
            ds.FieldByName("LABEL").SetAsString(ds.FieldByName("LOAN").AsString().trimmed() + "/" +
                                                ds.FieldByName("LASTNAME").AsString());
        };
        q.SetForwardOnly(true);
    }
};

// The walk reads every row in order, with its computed and calculated
// fields, while other statements run on the same connection at every row
// (a report's lookups and sub-details): none cuts the result off.
TEST_P(ForwardOnlyTest, AWalkReadsEveryRowInOrderWithStatementsBetween)
{
    db::Query q(Db());
    Define(q);
    q.Open();
    EXPECT_FALSE(q.HoldsAllRows());
    db::Query other(Db());
    other.SetSQL("SELECT LASTNAME FROM LOANS WHERE LOAN = :LOAN");
    int i = 0;
    for (; !q.Eof(); q.Next()) {
        ++i;
        ASSERT_EQ(LoanOf(q), Loan(i));
        EXPECT_EQ(q.FieldByName("LABEL").AsString(), Loan(i) + "/NAME" + QString::number(i));
        if (i > 400) {
            EXPECT_EQ(q.FieldByName("LASTPAID").AsDateTime(), QDate(2022, 1, 1).addDays(i)) << i;
            EXPECT_EQ(q.FieldByName("LASTPAID").DataType(), db::FieldType::Date);
        } else {
            EXPECT_TRUE(q.FieldByName("LASTPAID").IsNull());
        }
        other.Close();
        other.ParamByName("LOAN").SetAsString(Loan(kLoans + 1 - i));
        other.Open();
        ASSERT_EQ(other.FieldByName("LASTNAME").AsString(), QStringLiteral("NAME%1").arg(kLoans + 1 - i));
        EXPECT_EQ(q.RecNo(), i);
    }
    EXPECT_EQ(i, kLoans);
    EXPECT_FALSE(q.HoldsAllRows());  // the rows passed were dropped
}

// Whatever needs the rows in another order gets them all, at the same row:
// read on from the result while none was dropped, by the statement again
// once some were; First after rows were dropped reads forward anew.
TEST_P(ForwardOnlyTest, EveryOtherOrderReadsTheRowsWhole)
{
    struct Case {
        const char* name;
        int walked;                                  // rows moved over first
        std::function<void(db::Query&)> ask;
        int expectedRecNo;
        bool holdsAll;
    };
    const Case cases[] = {
        {"count at the start", 0, [](db::Query& q) { EXPECT_EQ(q.RecordCount(), kLoans); }, 1, true},
        {"count past dropped rows", 600, [](db::Query& q) { EXPECT_EQ(q.RecordCount(), kLoans); }, 601, true},
        {"back past the rows kept", 512, [](db::Query& q) { q.Prior(); }, 512, true},
        {"back within the rows kept", 300, [](db::Query& q) { q.Prior(); }, 300, false},
        {"last", 10, [](db::Query& q) { q.Last(); }, kLoans, true},
        {"a row by number behind", 600, [](db::Query& q) { EXPECT_EQ(q.RowValue(2, "LOAN").toString().trimmed(), Loan(3)); }, 601, true},
        {"locate behind", 600, [](db::Query& q) { EXPECT_TRUE(q.Locate("LOAN", {Loan(5)})); }, 5, true},
        {"lookup", 600, [](db::Query& q) { EXPECT_EQ(q.Lookup("LOAN", {Loan(7)}, "LASTNAME").toString(), "NAME7"); }, 601, true},
        {"first after dropped rows", 600, [](db::Query& q) { q.First(); }, 1, false},
        {"refresh", 600, [](db::Query& q) { q.Refresh(); }, 601, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Query q(Db());
        Define(q);
        q.Open();
        for (int k = 0; k < c.walked; ++k) q.Next();
        c.ask(q);
        EXPECT_EQ(q.RecNo(), c.expectedRecNo);
        EXPECT_EQ(LoanOf(q), Loan(c.expectedRecNo));
        EXPECT_EQ(q.FieldByName("LABEL").AsString(), Loan(c.expectedRecNo) + "/NAME" + QString::number(c.expectedRecNo));
        EXPECT_EQ(q.HoldsAllRows(), c.holdsAll);
        // Walking on from there reaches every later row, then the end.
        int at = q.RecNo();
        for (q.Next(); !q.Eof(); q.Next()) ASSERT_EQ(LoanOf(q), Loan(++at));
        EXPECT_EQ(at, kLoans);
    }
}

TEST_P(ForwardOnlyTest, AnEmptyOrShortResultAndAFilter)
{
    db::Query q(Db());
    Define(q);
    q.ParamByName("LEAST").SetAsFloat(kLoans + 1);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    q.Close();

    q.ParamByName("LEAST").SetAsFloat(kLoans - 2);
    q.Open();
    EXPECT_TRUE(q.HoldsAllRows());  // read to its end at once
    EXPECT_EQ(q.RecordCount(), 3);
    q.Close();

    // A filter applied here keeps only its rows, batch after batch.
    q.ParamByName("LEAST").SetAsFloat(1);
    q.SetFilter("LASTNAME", "NAME650");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(LoanOf(q), Loan(650));
    q.Next();
    EXPECT_TRUE(q.Eof());
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(ForwardOnlyTest);

} // namespace
