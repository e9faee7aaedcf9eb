// The dialects' expressions, evaluated by each database: month ends, day
// counts across months and years, floor of negatives, cents half to even.
#include "platform/db/Db.h"
#include "platform/db/Dialect.h"
#include "testsupport/DatabaseTest.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Expression = std::function<QString(const db::Dialect&)>;

// One row of the table below. The expression is a function because its SQL differs by dialect: it
// is called with the dialect of the database under test and returns text holding named parameters,
// which are then bound from params. The type of expected also picks the comparison, so 29 is
// compared as an integer, 2.34 as a double and D(2024, 2, 29) as a date.
struct ExpressionCase {
    const char* what;
    Expression expression;
    std::vector<std::pair<QString, QVariant>> params;
    QVariant expected;  // a QDate, an integer or a double (cents)
};

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Month indexes count from year 0 with January as 0: 2024 * 12 + 3 is April 2024. Thirteen months
// back from January 2024 is 24288 - 13 = 24275 = 2022 * 12 + 11, December 2022, and the separate
// DAY then gives the 5th. A DAY the month lacks falls back to its last day, so 31 in February 2024
// gives the 29th.
const std::vector<ExpressionCase>& Cases()
{
    // Built on the first call and kept, so the reference returned stays good for the whole run.
    static const std::vector<ExpressionCase> cases = {
        // The month's last day.
        {"last day of February in a leap year", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(2024, 2, 10)}}, 29},
        {"last day of February in a common year", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(2023, 2, 28)}}, 28},
        {"last day of February 1900, not a leap year", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(1900, 2, 1)}}, 28},
        {"last day of February 2000, a leap year", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(2000, 2, 29)}}, 29},
        {"last day of a 30-day month from its last day", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(2024, 4, 30)}}, 30},
        {"last day of December", [](const db::Dialect& s) { return s.LastDayOfMonth(s.DateArg("D")); },
         {{"D", D(2024, 12, 1)}}, 31},
        // Whole days between two dates.
        {"days across February's end, leap year",
         [](const db::Dialect& s) { return s.DaysBetween(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2024, 3, 1)}, {"B", D(2024, 2, 28)}}, 2},
        {"days across February's end, common year",
         [](const db::Dialect& s) { return s.DaysBetween(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2023, 3, 1)}, {"B", D(2023, 2, 28)}}, 1},
        {"days across the year's end",
         [](const db::Dialect& s) { return s.DaysBetween(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2025, 1, 1)}, {"B", D(2024, 12, 31)}}, 1},
        {"days backwards are negative",
         [](const db::Dialect& s) { return s.DaysBetween(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2024, 1, 15)}, {"B", D(2024, 2, 15)}}, -31},
        {"days over a leap year", [](const db::Dialect& s) { return s.DaysBetween(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2025, 1, 1)}, {"B", D(2024, 1, 1)}}, 366},
        // A date plus days.
        {"a day after February 28 in a leap year",
         [](const db::Dialect& s) { return s.AddDays(s.DateArg("D"), s.IntArg("N")); },
         {{"D", D(2024, 2, 28)}, {"N", 1}}, D(2024, 2, 29)},
        {"a day before March 1 in a common year",
         [](const db::Dialect& s) { return s.AddDays(s.DateArg("D"), s.IntArg("N")); },
         {{"D", D(2023, 3, 1)}, {"N", -1}}, D(2023, 2, 28)},
        {"days into the next year", [](const db::Dialect& s) { return s.AddDays(s.DateArg("D"), s.IntArg("N")); },
         {{"D", D(2024, 12, 20)}, {"N", 45}}, D(2025, 2, 3)},
        {"no days", [](const db::Dialect& s) { return s.AddDays(s.DateArg("D"), s.IntArg("N")); },
         {{"D", D(2024, 5, 5)}, {"N", 0}}, D(2024, 5, 5)},
        // A date moved by months onto a payment day.
        {"the 31st a month on, into a leap February",
         [](const db::Dialect& s) { return s.AddMonths(s.DateArg("D"), s.IntArg("N"), s.IntArg("DAY")); },
         {{"D", D(2024, 1, 31)}, {"N", 1}, {"DAY", 31}}, D(2024, 2, 29)},
        {"the 31st a month on, into a common February",
         [](const db::Dialect& s) { return s.AddMonths(s.DateArg("D"), s.IntArg("N"), s.IntArg("DAY")); },
         {{"D", D(2023, 1, 31)}, {"N", 1}, {"DAY", 31}}, D(2023, 2, 28)},
        {"months across the year's end",
         [](const db::Dialect& s) { return s.AddMonths(s.DateArg("D"), s.IntArg("N"), s.IntArg("DAY")); },
         {{"D", D(2024, 11, 15)}, {"N", 2}, {"DAY", 15}}, D(2025, 1, 15)},
        {"a month back from March 31 in a leap year",
         [](const db::Dialect& s) { return s.AddMonths(s.DateArg("D"), s.IntArg("N"), s.IntArg("DAY")); },
         {{"D", D(2024, 3, 31)}, {"N", -1}, {"DAY", 31}}, D(2024, 2, 29)},
        {"thirteen months back, onto another day",
         [](const db::Dialect& s) { return s.AddMonths(s.DateArg("D"), s.IntArg("N"), s.IntArg("DAY")); },
         {{"D", D(2024, 1, 10)}, {"N", -13}, {"DAY", 5}}, D(2022, 12, 5)},
        {"the 30th of a month by its index",
         [](const db::Dialect& s) { return s.MonthDay(s.IntArg("M"), s.IntArg("DAY")); },
         {{"M", 2024 * 12 + 3}, {"DAY", 30}}, D(2024, 4, 30)},
        // Parts of a date.
        {"day of a leap day", [](const db::Dialect& s) { return s.DayOf(s.DateArg("D")); }, {{"D", D(2024, 2, 29)}}, 29},
        {"month index of December", [](const db::Dialect& s) { return s.YearMonthIndex(s.DateArg("D")); },
         {{"D", D(2023, 12, 31)}}, 2023 * 12 + 11},
        // Floor goes down, also below zero.
        {"floor of a positive fraction", [](const db::Dialect& s) { return s.Floor(s.FloatArg("V")); }, {{"V", 2.75}}, 2},
        {"floor of a negative fraction", [](const db::Dialect& s) { return s.Floor(s.FloatArg("V")); }, {{"V", -2.25}}, -3},
        {"floor of a negative whole number", [](const db::Dialect& s) { return s.Floor(s.FloatArg("V")); }, {{"V", -3.0}},
         -3},
        {"floor of a small negative", [](const db::Dialect& s) { return s.Floor(s.FloatArg("V")); }, {{"V", -0.01}}, -1},
        // Least and greatest of two.
        {"least", [](const db::Dialect& s) { return s.Least(s.IntArg("A"), s.IntArg("B")); }, {{"A", 7}, {"B", -2}}, -2},
        {"greatest", [](const db::Dialect& s) { return s.Greatest(s.IntArg("A"), s.IntArg("B")); }, {{"A", 7}, {"B", -2}},
         7},
        {"least of dates", [](const db::Dialect& s) { return s.Least(s.DateArg("A"), s.DateArg("B")); },
         {{"A", D(2024, 10, 1)}, {"B", D(2024, 9, 30)}}, D(2024, 9, 30)},
        // Cents, half to even on the printed value.
        {"cents: a half rounds to the even cent below", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); },
         {{"V", 2.345}}, 2.34},
        {"cents: a half rounds to the even cent above", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); },
         {{"V", 2.355}}, 2.36},
        {"cents: a negative half", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); }, {{"V", -2.345}}, -2.34},
        {"cents: 1.005 stored below its half", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); },
         {{"V", 1.005}}, 1.0},
        {"cents: above the half", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); }, {{"V", 0.1251}}, 0.13},
        {"cents: a large amount's half", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); },
         {{"V", 123456.785}}, 123456.78},
        {"cents: a negative amount under half a cent", [](const db::Dialect& s) { return s.Cents(s.FloatArg("V")); },
         {{"V", -0.004}}, 0.0},
        // Differs counts nulls.
        {"a value differs from null",
         [](const db::Dialect& s) {
             // Differs gives a condition, so CASE turns it into a 1 or 0 that both databases
             // return as a number. A plain <> would give null for 1 against null, CASE would fall
             // to ELSE, and the result would be 0 where 1 is expected.
             return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(s.Differs(s.IntArg("A"), s.IntArg("B")));
         },
         {{"A", 1}, {"B", QVariant()}}, 1},
        {"null does not differ from null",
         [](const db::Dialect& s) {
             // Two nulls count as the same, which a test for "either side is null" would get
             // wrong.
             return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(s.Differs(s.IntArg("A"), s.IntArg("B")));
         },
         {{"A", QVariant()}, {"B", QVariant()}}, 0},
        {"equal values do not differ",
         [](const db::Dialect& s) {
             return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(s.Differs(s.IntArg("A"), s.IntArg("B")));
         },
         {{"A", 4}, {"B", 4}}, 0},
    };
    return cases;
}

// No test here reads a stored row. Operands come as bound parameters or from a counter made inside
// the query, so the fixture adds nothing.
class DialectExpressionTest : public testsupport::DatabaseTest {};

TEST_P(DialectExpressionTest, EachExpressionGivesItsValue)
{
    // The dialect must match the connection the query runs on, since the text it writes is meant
    // for that database alone.
    const db::Dialect& dialect = db::DialectFor(Driver());
    for (const ExpressionCase& c : Cases()) {
        // Names the case in a failure, as every case shares the same assertions.
        SCOPED_TRACE(c.what);
        const QString expression = c.expression(dialect);
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT %1 AS V").arg(expression));
        // The names come from the SQL text, so the values are set after SetSQL. An invalid
        // QVariant stands for null, as in the Differs cases.
        for (const auto& [name, value] : c.params) q.ParamByName(name).SetValue(value);
        // A dialect that writes SQL its database refuses fails here with the SQL printed. ASSERT
        // ends the test at once, as there would be no row to read below.
        ASSERT_NO_THROW(q.Open()) << expression.toStdString();
        const QVariant got = q.Fields(0).Value();
        // The expected type decides the branch, not the type returned, because the two databases
        // may hand back one result in different types.
        if (c.expected.typeId() == QMetaType::QDate) {
            // SQLite gives the date as its text.
            const QDate date = got.typeId() == QMetaType::QDate ? got.toDate()
                                                                : QDate::fromString(got.toString(), Qt::ISODate);
            // Text that is not an ISO date parses to an invalid QDate, which equals no expected
            // date, so it fails too. The raw value is printed to show what came back.
            EXPECT_EQ(date, c.expected.toDate()) << got.toString().toStdString();
        } else if (c.expected.typeId() == QMetaType::Double) {
            // The tolerance is far below a cent, so a wrong rounding such as 2.35 for 2.34 still
            // fails. It also takes a negative zero as 0.0 for the amount -0.004.
            EXPECT_NEAR(got.toDouble(), c.expected.toDouble(), 1e-9);
        } else {
            EXPECT_EQ(got.toLongLong(), c.expected.toLongLong()) << got.toString().toStdString();
        }
        q.Close();
    }
}

// Cents rounds most amounts in floating point and only those near a half
// cent (or large) the exact way: over runs of amounts both give the same
// double, to the bit. So does SQLite's CENTS, the written-out form worked at
// once, over the same runs and over integers and amounts too large for
// floating point to hold six places.
TEST_P(DialectExpressionTest, CentsAgreeWithTheExactWayToTheBit)
{
    const db::Dialect& dialect = db::DialectFor(Driver());
    // The counter is cast so the sums are worked in double precision. Without the cast PostgreSQL
    // would take a literal such as 0.001 as NUMERIC and work the amount in decimal, and the runs
    // would no longer hold the inexact doubles they are meant to try.
    const QString i = QStringLiteral("CAST(n.I AS DOUBLE PRECISION)");
    // Each amount is SQL over a counter from 0 to 20000. The first run goes from (0 - 10000) *
    // 0.001 = -10 to 10 in steps of 0.001, the second from 100.005 to 300.005 in whole cents, so
    // every amount in it is a half cent. In the run either side of a half, n.I % 3 - 1 gives -1, 0
    // or 1, which puts amounts just below, on and just above the half. That % uses the uncast n.I
    // because PostgreSQL has no % for double precision.
    const std::vector<std::pair<const char*, QString>> runs = {
        {"every tenth of a cent from -10 to 10", QStringLiteral("(%1 - 10000) * 0.001").arg(i)},
        {"half cents from 100 to 300", QStringLiteral("100 + %1 * 0.01 + 0.005").arg(i)},
        {"across 100,000", QStringLiteral("99995 + %1 * 0.0005").arg(i)},
        {"daily accruals", QStringLiteral("%1 * 1234.5678901 * 7.25 / 100.0 / 365").arg(i)},
        {"negative payments' parts", QStringLiteral("-(%1 * 0.37 + 0.0049999)").arg(i)},
        {"a millionth of a cent either side of a half", QStringLiteral("(%1 - 10000) * 0.01 + 0.005 + (n.I % 3 - 1) * 0.00000001").arg(i)},
        {"large half cents, to ten million", QStringLiteral("-(%1 * 499.99 + 0.005)").arg(i)},
        {"beyond sixteen digits of cents", QStringLiteral("%1 * 98765432109.876543 + 0.005").arg(i)},
    };
    // All three forms are written over v.V, the column that the query in differences names, so
    // they mean something only inside that query. This one gives the value snapped by CentsSnapped
    // to CentsFromSnapped for every amount, with no shortcut.
    const QString exact = dialect.CentsFromSnapped(QStringLiteral("v.V"), dialect.CentsSnapped(QStringLiteral("v.V")));
    const QString cents = dialect.Cents(QStringLiteral("v.V"));
    const QString writtenOut = dialect.WrittenOutCents(QStringLiteral("v.V"));
    auto differences = [&](const QString& amount, const QString& sum) {
        db::Query q(Db());
        // Both texts go in with a single arg call, which fills the two places in one pass. Chained
        // calls would search the SQL just put in for further place markers.
        q.SetSQL(QStringLiteral("WITH RECURSIVE n(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM n WHERE I < 20000) "
                                "SELECT COUNT(*), %1 FROM (SELECT %2 AS V FROM n) v")
                     .arg(sum, amount));
        // EXPECT is used because an ASSERT returns nothing and so cannot stand in a lambda that
        // returns a value.
        EXPECT_NO_THROW(q.Open());
        // Guards the zero expected below: a run that came out short or empty would have few or no
        // differences to count and would seem to agree.
        EXPECT_EQ(q.Fields(0).AsInteger(), 20001);
        return q.Fields(1).AsInteger();
    };
    // First the written-out form is held against the exact one. Differs compares with no
    // tolerance, so a result one step away in the last place is counted.
    for (const auto& [what, amount] : runs) {
        SCOPED_TRACE(what);
        EXPECT_EQ(differences(amount, QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(dialect.Differs(writtenOut, exact))),
                  0);
    }
    // Then Cents is held against the written-out form. With the loop above, zero in both means
    // Cents also equals the exact way on every run.
    for (const auto& [what, amount] : runs) {
        SCOPED_TRACE(what);
        EXPECT_EQ(differences(amount, QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(dialect.Differs(cents, writtenOut))),
                  0);
    }
    // Integers (SQLite keeps them apart from doubles), and null.
    for (const QString& amount : {QStringLiteral("n.I - 10000"), QStringLiteral("n.I * 79"),
                                  QStringLiteral("CASE WHEN n.I % 2 = 0 THEN NULL ELSE n.I * 0.015 END")}) {
        SCOPED_TRACE(amount.toStdString());
        // The counter is not cast here, so SQLite sees true integers in the first two amounts. In
        // the third, even counters give null and odd ones multiples of 0.015, such as 0.015 for 1.
        // Differs counts null against a number, so both forms must give null for null.
        EXPECT_EQ(differences(amount, QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(dialect.Differs(cents, writtenOut))),
                  0);
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(DialectExpressionTest);

} // namespace
