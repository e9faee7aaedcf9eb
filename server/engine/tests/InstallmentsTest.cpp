// Hand-worked loans for what is now due: the installments due through the
// day (the current one from the first on), and their principal and interest
// parts. Every expected figure is worked out beside its case.
#include "EngineTest.h"

#include "server/engine/EngineObjects.h"
#include "server/engine/EngineSql.h"
#include "server/engine/Installments.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace enginetest {
namespace {

class InstallmentsTest : public EngineTest {
protected:
    void Pay(const QString& loan, const QDate& date, double amount)
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = date;
        row.totalAmount = -amount;
        Loans().AddDailyRow(row);
    }
    // Runs the days from the loans' note date, 01/15/2024, through the
    // latest of THROUGH; after each day CHECK(i) for every case i that ends on it.
    void RunAndCheck(const std::vector<QDate>& through, const std::function<void(int)>& check)
    {
        QDate last(2024, 1, 15);
        for (const QDate& d : through) last = std::max(last, d);
        for (QDate d(2024, 1, 15); d <= last; d = d.addDays(1)) {
            RunDay(d);
            for (int i = 0; i < int(through.size()); ++i)
                if (through[i] == d) check(i);
        }
    }
    bool Postgres() { return Driver() == QLatin1String("postgres"); }
    // LIST as the rows of a VALUES, each cast to TYPE on PostgreSQL, whose
    // VALUES take no type from a NULL or a quoted text.
    QString Values(const QStringList& list, const char* type)
    {
        QStringList rows;
        for (const QString& v : list)
            rows << (Postgres() ? QStringLiteral("(CAST(%1 AS %2))").arg(v, QLatin1String(type))
                                : QStringLiteral("(%1)").arg(v));
        return QStringLiteral("(VALUES %1)").arg(rows.join(QStringLiteral(", ")));
    }
    // Expects CALLED and WRITTENOUT to give the same on every row of TABLE
    // (a NULL on one side only differs); shows the first five rows that
    // differ by their COLUMNS, in the columns' order, and both results.
    void ExpectSameOnEveryRow(const QString& table, const QStringList& columns, const QString& called,
                              const QString& writtenOut)
    {
        const engine::EngineSql sql(Db());
        const QString differ = QStringLiteral("FROM %1 WHERE %2").arg(table, sql.Dialect().Differs(called, writtenOut));
        const int differing = Scalar(QStringLiteral("SELECT COUNT(*) %1").arg(differ)).toInt();
        QStringList shown;
        if (differing > 0) {
            const QString text =
                Postgres() ? QStringLiteral("COALESCE(CAST(%1 AS TEXT), 'null')") : QStringLiteral("quote(%1)");
            QStringList texts;
            for (const QString& c : columns + QStringList{called, writtenOut}) texts << text.arg(c);
            for (int i = 0; i < 5 && i < differing; ++i)
                shown << Scalar(QStringLiteral("SELECT %1 %2 ORDER BY %3 LIMIT 1 OFFSET %4")
                                    .arg(texts.join(QStringLiteral(" || ' ' || ")), differ,
                                         columns.join(QStringLiteral(", ")), QString::number(i)))
                             .toString();
        }
        EXPECT_EQ(differing, 0) << qPrintable(shown.join(QStringLiteral("; ")));
    }
};

struct Payment {
    QDate date;
    double amount;
};

// The loan of the fixture: 10000.00 of 01/15/2024 at 12 % (3.287671 a day
// on 10000.00), 332.14 due on the 15th from 02/15/2024, 10 grace days, late
// charge 5 % (16.61). Each case runs its days from the note date.
TEST_P(InstallmentsTest, AmountDueIsEveryInstallmentDueThroughTheDay)
{
    struct Case {
        const char* name;
        std::vector<Payment> payments;
        QDate through;
        QDate dueDate;
        double paymentDue, interestDue, principalDue;  // principal = payment - interest
        double lateDue;
    } const cases[] = {
        // Before its first due date a new loan owes its first payment:
        // 30 days accrued, 98.630137, 98.63 of it interest.
        {"new, before its first due date", {}, QDate(2024, 2, 14), QDate(2024, 2, 15), 332.14, 98.63, 233.51, 0},
        // On the due date: still the one installment; 31 days, 101.917808.
        {"new, on its first due date", {}, QDate(2024, 2, 15), QDate(2024, 2, 15), 332.14, 101.92, 230.22, 0},
        // Paid on its day: the split takes the 98.63 accrued through 02/14
        // and 233.51 principal (balance 9766.49); the next installment is
        // due. 02/15 accrues 9766.49 x 0.12 / 365 = 3.210901, with the
        // 0.000137 left 3.211038: interest share 3.21.
        {"paid on time", {{QDate(2024, 2, 15), 332.14}}, QDate(2024, 2, 15), QDate(2024, 3, 15), 332.14, 3.21, 328.93, 0},
        // One behind on 03/14: one payment due, charged 16.61 on 02/26 but
        // the late charge is not in the amount due; 59 days on 10000.00
        // (the balance's late charge bears none): 193.972603.
        {"one behind", {}, QDate(2024, 3, 14), QDate(2024, 2, 15), 332.14, 193.97, 138.17, 16.61},
        // Two behind on 03/15: 2 x 332.14 = 664.28; 60 days, 197.260274.
        {"two behind", {}, QDate(2024, 3, 15), QDate(2024, 2, 15), 664.28, 197.26, 467.02, 16.61},
        // 100.00 on 02/20 is all interest (115.068493 accrued through 02/19):
        // 232.14 left of the first installment, plus 332.14 on 03/15 =
        // 564.28; accrued 115.068493 - 100 + 25 days x 3.287671 = 97.260274.
        // The first installment was not fully paid by its late date: 5 % of
        // the 232.14 unpaid of it, 11.607: 11.61.
        {"part paid, two due", {{QDate(2024, 2, 20), 100.00}}, QDate(2024, 3, 15), QDate(2024, 2, 15), 564.28, 97.26,
         467.02, 11.61},
        // Two behind, one paid on 03/16: the split takes 197.26 interest,
        // 16.61 late charge, 118.27 principal (balance 10016.61 - 134.88 =
        // 9881.73), and the whole 332.14 settles the installment of 02/15:
        // the one of 03/15 is due. 03/16 accrues 9881.73 x 0.12 / 365 =
        // 3.248788, with the 0.000274 left 3.249062: 3.25.
        {"two behind, one paid", {{QDate(2024, 3, 16), 332.14}}, QDate(2024, 3, 16), QDate(2024, 3, 15), 332.14, 3.25,
         328.89, 0},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs args;
        args.loan = QStringLiteral("D%1").arg(i);
        Loans().AddLoan(args);
        for (const Payment& p : cases[i].payments) Pay(args.loan, p.date, p.amount);
    }
    std::vector<QDate> through;
    for (const auto& c : cases) through.push_back(c.through);
    RunAndCheck(through, [&](int i) {
        const Case& c = cases[i];
        const QString loan = QStringLiteral("D%1").arg(i);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), c.dueDate);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), c.paymentDue, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTDUE$", loan), c.interestDue, 1e-9);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALDUE$", loan), c.principalDue, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue, 1e-9);
        // The day given again changes nothing.
        RunDay(c.through);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), c.paymentDue, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTINTERESTDUE$", loan), c.interestDue, 1e-9);
    });
}

// The due dates of each payment frequency. Every loan: 10000.00 of
// 01/15/2024 at 0 % (so all that is due is principal), 100.00 an
// installment, late charge 5 % (5.00), 10 grace days (weekly: 3); a late
// charge falls on the day after due date + grace days. Semimonthly loans
// fall due on the day before the 16th that the payment day gives and 15 days
// later, clamped to the month (day 15: 15th and 30th, February's 29th; day
// 20: 5th and 20th; day 31: 16th and the last day).
TEST_P(InstallmentsTest, EachPaymentFrequencyMovesTheDueDateAndCountsItsInstallments)
{
    struct Case {
        const char* name;
        const char* frequency;
        int paymentDay;
        QDate firstDue;
        std::vector<Payment> payments;
        QDate returned;  // when valid, the first payment comes back on that day
        QDate through;
        QDate dueDate;
        double paymentDue, lateDue;
    } const cases[] = {
        // 01/22, 01/29, 02/05 due by 02/07: 300.00; charged 01/26 and 02/02.
        {"weekly, three due", "W", 22, QDate(2024, 1, 22), {}, {}, QDate(2024, 2, 7), QDate(2024, 1, 22), 300.00, 10.00},
        // 200.00 on 01/23 pays 01/22 and 01/29: 02/05 is due.
        {"weekly, two paid", "W", 22, QDate(2024, 1, 22), {{QDate(2024, 1, 23), 200.00}}, {}, QDate(2024, 2, 7),
         QDate(2024, 2, 5), 100.00, 0},
        // 01/29, 02/12, 02/26 due by 03/01; charged 02/09 and 02/23.
        {"biweekly, three due", "B", 29, QDate(2024, 1, 29), {}, {}, QDate(2024, 3, 1), QDate(2024, 1, 29), 300.00,
         10.00},
        // Paid on 01/29 and 02/12: 02/26 is next, owed before its day.
        {"biweekly, paid on time", "B", 29, QDate(2024, 1, 29), {{QDate(2024, 1, 29), 100.00}, {QDate(2024, 2, 12), 100.00}},
         {}, QDate(2024, 2, 20), QDate(2024, 2, 26), 100.00, 0},
        // 01/30, 02/15, 02/29 due by 03/01; charged 02/10 and 02/26.
        {"semimonthly, three due", "S", 15, QDate(2024, 1, 30), {}, {}, QDate(2024, 3, 1), QDate(2024, 1, 30), 300.00,
         10.00},
        // 200.00 on 01/30 pays through 02/15 (due 02/29); 100.00 on 03/04
        // pays 02/29: 03/15 is next.
        {"semimonthly, over February", "S", 15, QDate(2024, 1, 30),
         {{QDate(2024, 1, 30), 200.00}, {QDate(2024, 3, 4), 100.00}}, {}, QDate(2024, 3, 5), QDate(2024, 3, 15), 100.00,
         0},
        // Day 20: 02/05, 02/20, 03/05 due by 03/06; charged 02/16 and 03/02.
        {"semimonthly, day 20", "S", 20, QDate(2024, 2, 5), {}, {}, QDate(2024, 3, 6), QDate(2024, 2, 5), 300.00, 10.00},
        // Day 31: 01/31, 02/16, 02/29 due by 03/01; charged 02/11 and 02/27.
        {"semimonthly, day 31", "S", 31, QDate(2024, 1, 31), {}, {}, QDate(2024, 3, 1), QDate(2024, 1, 31), 300.00,
         10.00},
        // 300.00 on 01/31 pays 01/31, 02/16 and 02/29: 03/16 is next.
        {"semimonthly, day 31, three paid", "S", 31, QDate(2024, 1, 31), {{QDate(2024, 1, 31), 100.00 * 3}}, {},
         QDate(2024, 3, 1), QDate(2024, 3, 16), 100.00, 0},
        // Paid 01/30 (due 02/15), the check returned 02/05: 01/30 is owed
        // again, and charged on 02/10, the day after its late date.
        {"semimonthly, returned check", "S", 15, QDate(2024, 1, 30), {{QDate(2024, 1, 30), 100.00}}, QDate(2024, 2, 5),
         QDate(2024, 2, 12), QDate(2024, 1, 30), 100.00, 5.00},
        // 02/15 and 05/15 due by 05/16; only 02/15 is past its late date (02/26).
        {"quarterly, two due", "Q", 15, QDate(2024, 2, 15), {}, {}, QDate(2024, 5, 16), QDate(2024, 2, 15), 200.00, 5.00},
        {"quarterly, paid", "Q", 15, QDate(2024, 2, 15), {{QDate(2024, 2, 15), 100.00}}, {}, QDate(2024, 5, 16),
         QDate(2024, 5, 15), 100.00, 0},
        // One installment a year: four months on, still the one.
        {"yearly, one due", "Y", 15, QDate(2024, 2, 15), {}, {}, QDate(2024, 5, 16), QDate(2024, 2, 15), 100.00, 5.00},
        {"yearly, paid", "Y", 15, QDate(2024, 2, 15), {{QDate(2024, 2, 15), 100.00}}, {}, QDate(2024, 5, 16),
         QDate(2025, 2, 15), 100.00, 0},
        // 02/15 to 05/15 due by 05/16: 400.00; charged 02/26, 03/26, 04/26.
        {"monthly, four due", "M", 15, QDate(2024, 2, 15), {}, {}, QDate(2024, 5, 16), QDate(2024, 2, 15), 400.00, 15.00},
        // Day 31, paid on each due date: 01/31, then February's last day
        // (02/29), back to the 31st in March, 04/30: 04/30 is next.
        {"monthly, day 31, paid each month", "M", 31, QDate(2024, 1, 31),
         {{QDate(2024, 1, 31), 100.00}, {QDate(2024, 2, 29), 100.00}, {QDate(2024, 3, 31), 100.00}}, {},
         QDate(2024, 4, 1), QDate(2024, 4, 30), 100.00, 0},
        // 400.00 on 01/31 pays 01/31, 02/29, 03/31 and 04/30: 05/31 is next.
        {"monthly, day 31, four paid", "M", 31, QDate(2024, 1, 31), {{QDate(2024, 1, 31), 100.00 * 4}}, {},
         QDate(2024, 2, 1), QDate(2024, 5, 31), 100.00, 0},
        // Day 30: 01/30, then 02/29, back to 03/30.
        {"monthly, day 30, over February", "M", 30, QDate(2024, 1, 30),
         {{QDate(2024, 1, 30), 100.00}, {QDate(2024, 2, 29), 100.00}}, {}, QDate(2024, 3, 1), QDate(2024, 3, 30), 100.00,
         0},
        // A code the engine does not know reads as monthly.
        {"unknown code", "X", 15, QDate(2024, 2, 15), {}, {}, QDate(2024, 5, 16), QDate(2024, 2, 15), 400.00, 15.00},
    };
    const int n = int(std::size(cases));
    std::vector<QDate> through;
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        testsupport::LoanArgs args;
        args.loan = QStringLiteral("F%1").arg(i);
        args.noteRate = 0;
        args.paymentAmount = 100.00;
        args.paymentFrequency = QString::fromLatin1(c.frequency);
        args.currentDueDate = c.firstDue;
        args.graceDays = QLatin1String(c.frequency) == QLatin1String("W") ? 3 : 10;
        args.columns = {{"PAYMENTDAY", c.paymentDay}};
        Loans().AddLoan(args);
        for (const Payment& p : c.payments) Pay(args.loan, p.date, p.amount);
        if (c.returned.isValid()) {
            testsupport::DailyArgs back;
            back.loan = args.loan;
            back.transactionDate = c.payments.front().date;
            back.transactionCode = QStringLiteral("21");
            back.moneyType = QStringLiteral("R");
            back.totalAmount = c.payments.front().amount;
            back.entryDate = c.returned;
            Loans().AddDailyRow(back);
        }
        through.push_back(c.through);
    }
    RunAndCheck(through, [&](int i) {
        const Case& c = cases[i];
        const QString loan = QStringLiteral("F%1").arg(i);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), c.dueDate);
        EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), c.paymentDue, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALDUE$", loan), c.paymentDue, 1e-6);
        EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue, 1e-9);
        EXPECT_EQ(Loan("CURRENTDAYSLATE", loan).toInt(), std::max<qint64>(0, c.dueDate.daysTo(c.through)));
    });
}

// PostgreSQL keeps the due date's move and the count of installments as
// functions of the database's own: a database made by an older program
// holds their older bodies, which must not go on moving the due dates.
TEST_P(InstallmentsTest, AFunctionBodyNotThisProgramsIsMadeAgain)
{
    if (!Postgres()) GTEST_SKIP() << "SQLite's functions are the program's own, kept in no database";
    const QString move = QStringLiteral("SELECT ENGINE_MOVEDUEDATE('M', 15, DATE '2024-02-15', DATE '2024-02-15', 1)");
    const QString count = QStringLiteral("SELECT ENGINE_INSTALLMENTS('M', 15, DATE '2024-02-15', DATE '2024-02-15', "
                                         "DATE '2024-04-20')");
    ASSERT_EQ(Scalar(move).toDate(), QDate(2024, 3, 15));
    ASSERT_EQ(Scalar(count).toInt(), 3);
    Exec(QStringLiteral("CREATE OR REPLACE FUNCTION ENGINE_MOVEDUEDATE(PAYMENTFREQUENCYCODE VARCHAR, PAYMENTDAY INTEGER, "
                        "CURRENTDUEDATE DATE, DUE DATE, N INTEGER) RETURNS DATE LANGUAGE plpgsql STABLE "
                        "AS $body$BEGIN RETURN DUE; END$body$"));
    Exec(QStringLiteral("DROP FUNCTION ENGINE_INSTALLMENTS(VARCHAR, INTEGER, DATE, DATE, DATE)"));
    engine::EnsureEngineObjects(Db());
    EXPECT_EQ(Scalar(move).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(Scalar(count).toInt(), 3);
}

// The statements call functions for the due date's move and the count of
// installments (SQLite the program's own, PostgreSQL the database's own,
// whose bodies take the expressions a branch at a time), where SQLite's
// triggers keep the expressions written out: both must give the same on
// every loan. Compared over every frequency code (in any case, unknown,
// none), payment day (none, out of range, each side of the 15th and of the
// month's end), due date (month ends, leap and common Februaries, none) and
// count, forward and back.
TEST_P(InstallmentsTest, TheFunctionsGiveWhatTheExpressionsGive)
{
    const QString codes = Values({"NULL", "'M'", "'W'", "'B'", "'S'", "'Q'", "'Y'", "'m'", "'w'", "'s'", "'q'", "'X'",
                                  "'WW'", "'W '", "'ſ'"},
                                 "VARCHAR(2)");
    const QString days = Values({"NULL", "0", "1", "14", "15", "16", "28", "29", "30", "31", "32"}, "INTEGER");
    const QString dates = Values({"NULL", "'2024-01-31'", "'2024-02-29'", "'2023-02-28'", "'2024-04-30'", "'2024-03-15'",
                                  "'2024-03-16'", "'2024-03-01'", "'2024-12-31'"},
                                 "DATE");
    const QString counts = Values({"NULL", "-13", "-2", "-1", "0", "1", "2", "5", "24"}, "INTEGER");
    const QString through = Values({"NULL", "'2024-01-30'", "'2024-02-28'", "'2024-03-15'", "'2024-03-31'",
                                    "'2024-06-15'", "'2025-03-16'", "'2029-12-31'"},
                                   "DATE");
    // This program's functions, whatever the database was made with.
    engine::EnsureEngineObjects(Db());
    const engine::EngineSql sql(Db());
    Exec(QStringLiteral("CREATE TABLE G AS SELECT c.column1 AS PAYMENTFREQUENCYCODE, p.column1 AS PAYMENTDAY, "
                        "d.column1 AS CURRENTDUEDATE, e.column1 AS DUE, n.column1 AS N, x.column1 AS X "
                        "FROM %1 c, %2 p, %3 d, %3 e, %4 n, %5 x WHERE NOT (%6) OR n.column1 = 1")
             .arg(codes, days, dates, counts, through,
                  sql.Dialect().Differs(QStringLiteral("e.column1"), QStringLiteral("d.column1"))));
    ASSERT_GT(Count(QStringLiteral("G")), 100000);
    const QString l = QStringLiteral("G");
    const QStringList columns = {"PAYMENTFREQUENCYCODE", "PAYMENTDAY", "CURRENTDUEDATE", "DUE", "N", "X"};
    struct Pair {
        const char* what;
        QString called, writtenOut;
    } const pairs[] = {
        {"the due date moved", engine::MoveDueDate(sql, l, QStringLiteral("G.DUE"), QStringLiteral("G.N")),
         engine::MoveDueDateInPlace(sql, l, QStringLiteral("G.DUE"), QStringLiteral("G.N"))},
        {"the installments counted", engine::InstallmentsThrough(sql, l, QStringLiteral("G.DUE"), QStringLiteral("G.X")),
         engine::InstallmentsThroughInPlace(sql, l, QStringLiteral("G.DUE"), QStringLiteral("G.X"))},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        ASSERT_TRUE(pair.called.contains(QLatin1String("ENGINE_"))) << qPrintable(pair.called);
        ASSERT_FALSE(pair.writtenOut.contains(QLatin1String("ENGINE_")));
        ExpectSameOnEveryRow(l, columns, pair.called, pair.writtenOut);
        // The grid reaches every branch: each frequency gives dates and counts.
        EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM G").arg(pair.called)).toInt(), 20);
    }
}

// The amount due: a grid of loans' frequencies, days, due dates (dates as
// the program stores them, or none), payments and amounts owed (reals,
// integers, nothing) against the days it is worked out for, each taken by
// the program's function and by the expression.
TEST_P(InstallmentsTest, TheAmountDuesFunctionGivesWhatItsExpressionGives)
{
    if (Postgres()) GTEST_SKIP() << "PostgreSQL's statements write the amount due out";
    const QString codes = Values({"NULL", "'M'", "'W'", "'B'", "'S'", "'Q'", "'y'", "'X'"}, "VARCHAR(2)");
    const QString days = Values({"NULL", "1", "15", "29", "31", "32"}, "INTEGER");
    const QString dates = Values({"NULL", "'2024-01-31'", "'2024-02-29'", "'2024-03-15'", "'2024-03-16'", "'2024-12-31'"},
                                 "DATE");
    const QString payments = Values({"NULL", "0", "-5.0", "100", "250.0", "333.33"}, "DOUBLE PRECISION");
    const QString owed = Values({"NULL", "0", "-1.0", "0.004", "100", "249.99", "250.0", "500.0", "750.005", "1000.0"},
                                 "DOUBLE PRECISION");
    const QString through = Values({"NULL", "'2024-01-30'", "'2024-03-15'", "'2024-03-16'", "'2024-06-15'", "'2029-12-31'"},
                                   "DATE");
    Exec(QStringLiteral("CREATE TABLE A AS SELECT c.column1 AS PAYMENTFREQUENCYCODE, p.column1 AS PAYMENTDAY, "
                        "d.column1 AS CURRENTDUEDATE, m.column1 AS PAYMENTAMOUNT$, o.column1 AS CURRENTPAYMENTDUE$, "
                        "x.column1 AS X FROM %1 c, %2 p, %3 d, %4 m, %5 o, %6 x")
             .arg(codes, days, dates, payments, owed, through));
    ASSERT_GT(Count(QStringLiteral("A")), 100000);
    const engine::EngineSql sql(Db());
    const QString called = engine::AmountDue(sql, QStringLiteral("A"), QStringLiteral("A.X"));
    const QString writtenOut = engine::AmountDue(sql, QStringLiteral("A"), QStringLiteral("A.X"), engine::Kept::InDatabase);
    ASSERT_TRUE(called.contains(QLatin1String("ENGINE_AMOUNTDUE"))) << qPrintable(called);
    ASSERT_FALSE(writtenOut.contains(QLatin1String("ENGINE_")));
    ExpectSameOnEveryRow(QStringLiteral("A"),
                         {"PAYMENTFREQUENCYCODE", "PAYMENTDAY", "CURRENTDUEDATE", "PAYMENTAMOUNT$", "CURRENTPAYMENTDUE$", "X"},
                         called, writtenOut);
    // Every branch gives amounts: owed as it stands, whole payments added, none.
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM A").arg(called)).toInt(), 50);
    EXPECT_GT(Scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE (%1) IS NULL").arg(called)).toInt(), 0);
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(InstallmentsTest);

} // namespace
} // namespace enginetest
