#include "platform/report/Expression.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

namespace report {
namespace {

std::vector<Row> Rows()
{
    return {
        {{"a", 1.0}, {"b", 10.0}, {"totalamount$", 2.5}, {"n", 4.0}},
        {{"a", 2.0}, {"b", 20.0}, {"totalamount$", 2.5}, {"n", QVariant()}},
        {{"a", 3.0}, {"b", 30.0}, {"totalamount$", 5.0}, {"n", 8.0}},
    };
}

struct Case {
    const char* text;
    double expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }

class ExpressionValue : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionValue, AfterThreeRecords)
{
    Expression e(QString::fromLatin1(GetParam().text));
    for (const Row& row : Rows())
        e.Accumulate(row);
    EXPECT_DOUBLE_EQ(e.Evaluate(Rows().back()).toDouble(), GetParam().expected) << GetParam().text;
}

// The same records held as lists of values, the aggregates bound to their
// places (an order other than the rows' own), add up the same.
TEST_P(ExpressionValue, AfterThreeRecordsByPlace)
{
    const QStringList places{"n", "totalamount$", "b", "a"};
    Expression e(QString::fromLatin1(GetParam().text));
    e.Bind(places);
    for (const Row& row : Rows()) {
        std::vector<QVariant> values;
        for (const QString& place : places)
            values.push_back(row.value(place));
        e.Accumulate(values);
    }
    EXPECT_DOUBLE_EQ(e.Evaluate(Rows().back()).toDouble(), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Aggregates, ExpressionValue,
                         ::testing::Values(Case{"SUM(A)", 6}, Case{"sum(a)", 6}, Case{"AVERAGE(B)", 20},
                                           Case{"COUNT", 3}, Case{"COUNT()", 3},
                                           Case{"SUM(TOTALAMOUNT$)", 10},
                                           Case{"SUM(B) - SUM(A)", 54}, Case{"SUM(A * B)", 140},
                                           Case{"-SUM(A) + 2 * (COUNT + 1)", 2},
                                           Case{"SUM(B) / COUNT", 20},
                                           // A null is no value: the average of 4 and 8.
                                           Case{"AVERAGE(N)", 6},
                                           // Division by zero prints 0 rather than infinity.
                                           Case{"SUM(A) / 0", 0},
                                           // Plain arithmetic reads the current record.
                                           Case{"A * 2 + B", 36}, Case{"1.5 * 4", 6},
                                           // MAX: the larger of two values, aggregates or not.
                                           Case{"SUM(B) / MAX(SUM(A), 1)", 10}, Case{"SUM(B) / MAX(SUM(A) - 6, 1)", 60},
                                           Case{"max(-A, -4)", -3}));

TEST(Expression, LoneFieldKeepsItsValueAndType)
{
    Expression e(QStringLiteral("BRANCHCODE"));
    EXPECT_FALSE(e.HasAggregates());
    EXPECT_EQ(e.Evaluate(Row{{"branchcode", QStringLiteral("B1  ")}}), QVariant(QStringLiteral("B1  ")));
    EXPECT_FALSE(e.Evaluate(Row{}).isValid()); // a field the record lacks reads as null
    EXPECT_EQ(e.FieldNames(), QStringList{"branchcode"});
}

TEST(Expression, BindingRefusesAnAggregateOfAFieldWithoutPlace)
{
    Expression e(QStringLiteral("SUM(A) + B"));
    EXPECT_THROW(e.Bind({QStringLiteral("b")}), text::Exception);
    // A field read outside the aggregates is read from the record by name.
    EXPECT_NO_THROW(e.Bind({QStringLiteral("a")}));
    EXPECT_EQ(e.RecordFieldNames(), QStringList{"b"});
}

TEST(Expression, ResetStartsTheAggregatesAgain)
{
    Expression e(QStringLiteral("SUM(A) + COUNT"));
    for (const Row& row : Rows())
        e.Accumulate(row);
    e.Reset();
    EXPECT_DOUBLE_EQ(e.Evaluate({}).toDouble(), 0);
    e.Accumulate(Rows().front());
    EXPECT_DOUBLE_EQ(e.Evaluate({}).toDouble(), 2);
    EXPECT_EQ(e.FieldNames(), QStringList{"a"});
}

TEST(Expression, TextItCannotReadIsRefusedWithTheText)
{
    for (const char* bad : {"", "SUM(", "SUM(SUM(A))", "SUM(COUNT)", "FOO(A)", "A +", "(A", "A B", "COUNT(A)", "1..2", "MAX(A)", "MAX(A, B"}) {
        try {
            Expression e{QString::fromLatin1(bad)};
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const text::Exception& ex) {
            EXPECT_TRUE(ex.Message().startsWith(QStringLiteral("Invalid expression '%1'").arg(QString::fromLatin1(bad))))
                << ex.Message().toStdString();
        }
    }
}

} // namespace
} // namespace report
