// A desk closed for a month: thirty daily runs (each its own transaction with
// its log record, the month end in between) over a small book of loans of
// every kind the engine serves (every payment frequency, with and without a
// payment schedule, current and late, paid off during the month), compared
// row for row with the rows a known-good engine wrote. The month is run twice,
// on a year of 365 interest days (fixtures/catchup-30-days.txt) and of 360
// (fixtures/catchup-30-days-360.txt). Any change to the engine that alters
// what a run writes shows here, table and row; it is the guard of every
// change made for speed.
//
// To write the files again from the present engine (only after a change that
// is meant to alter what the runs write): LOANS_WRITE_ENGINE_FIXTURE=1 and run
// this test on SQLite; then read the difference before committing it.
#include "EngineTest.h"

#include "server/LoanSchema.h"

#include "platform/db/Query.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace enginetest {
namespace {

const QDate kFirstDay(2024, 2, 15);
const int kDays = 30;  // through 03/15/2024, across the end of February

class CatchUpTest : public EngineTest {
protected:
    void BuildBook();
    // A current, a late, a scheduled and a paid-off loan of each payment
    // frequency but monthly (the monthly ones are above).
    void AddLoansOfEveryFrequency();
    // The login's catch-up: every day in its own transaction with its log
    // record, DAYINTER on a year of INTERESTDAYS days; the month end follows
    // its last day.
    void CatchUp(int interestDays);
    // The month caught up on INTERESTDAYS (the system parameters' basis too,
    // as the journal steps read it there) against the rows of FIXTURE.
    void CompareWithFixture(int interestDays, const QString& fixture);
    // Every table the runs may write, as text: the tables of the loan
    // database that differ from SEEDED (what a fresh database holds), and
    // the engine's own bookkeeping.
    QString Dump(const QString& seeded = {});
    QString DumpTable(const QString& table, const QStringList& columns, const QList<db::FieldType>& types);
};

// A value as the fixture keeps it: money and rates to six places (both
// databases add in their own order, so the last bits may differ), dates as
// yyyy-MM-dd, fixed-width text without its padding, null as "~".
QString Cell(const QVariant& value, db::FieldType type)
{
    if (value.isNull()) return QStringLiteral("~");
    switch (type) {
    case db::FieldType::Float:
    case db::FieldType::Money: {
        const double v = std::round(value.toDouble() * 1e6) / 1e6;
        return QString::number(v == 0 ? 0.0 : v, 'f', 6);
    }
    case db::FieldType::Integer:
        return QString::number(value.toLongLong());
    case db::FieldType::Date:
        return value.toDate().toString(Qt::ISODate);
    case db::FieldType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = value.toString();
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s;
    }
    }
}

QString CatchUpTest::DumpTable(const QString& table, const QStringList& columns, const QList<db::FieldType>& types)
{
    QString text = QStringLiteral("== %1\n").arg(table);
    QStringList lines;
    db::Query q(Db());
    // Table and column names come from the catalog, never from outside.
    q.SetSQL(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < columns.size(); ++i) cells << Cell(q.Fields(i).Value(), types[i]);
        lines << cells.join(QLatin1Char('|'));
    }
    q.Close();
    lines.sort();
    for (const QString& line : lines) text += line + QLatin1Char('\n');
    return text;
}

QString CatchUpTest::Dump(const QString& seeded)
{
    QString text;
    for (const auto& table : server::LoanCatalog().tables) {
        QStringList columns;
        QList<db::FieldType> types;
        for (const auto& c : table.columns) {
            columns << c.name;
            types << c.type;
        }
        const QString rows = DumpTable(table.name, columns, types);
        if (!seeded.contains(rows)) text += rows;
    }
    if (seeded.isEmpty()) return text;
    const QList<db::FieldType> key = {db::FieldType::String, db::FieldType::Date, db::FieldType::String,
                                      db::FieldType::Integer};
    text += DumpTable(QStringLiteral("APPLIEDJOURNAL"),
                      {"LOAN", "TRANSACTIONDATE", "TRANSACTIONCODE", "TRANSACTIONNUMBER"}, key);
    text += DumpTable(QStringLiteral("LOANFEES"), {"LOAN", "FEES"}, {db::FieldType::String, db::FieldType::Money});
    text += DumpTable(QStringLiteral("LOANDUEBEFORE"), {"LOAN", "PROCESSDATE"},
                      {db::FieldType::String, db::FieldType::Date});
    return text;
}

// Forty monthly loans standing on 02/14/2024, each a mix of the terms that
// matter to the runs: payment day (short months clamp 29 to 31), how far
// behind, grace days, late charge type, variable rate with its caps, payment
// schedule, investors; then what the desk posted while it was closed.
void CatchUpTest::BuildBook()
{
    const int payDays[] = {1, 5, 10, 14, 15, 20, 25, 28, 29, 30, 31};
    const int graces[] = {0, 5, 10, 15};
    const char* const chargeTypes[] = {"P", "F", "P", "X"};
    const QDate standing = kFirstDay.addDays(-1);
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 2, 20)}, {"ANNUALRATE", 7.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 3, 5)}, {"ANNUALRATE", 9.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "N"}, {"CHANGEFREQUENCYCODE", "M"}});
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "1"}, {"BEGINDATE", QDate(2024, 3, 10)}, {"ANNUALRATE", 6.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    Loans().Execute("RATESADD", {{"RATEINDEXCODE", "2"}, {"BEGINDATE", QDate(2024, 3, 1)}, {"ANNUALRATE", 11.0},
                                 {"ENDDATE", QDate(9999, 9, 9)}, {"APPLYSTATUS", "Y"}, {"CHANGEFREQUENCYCODE", "M"}});
    for (int i = 0; i < 40; ++i) {
        const QString loan = QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0'));
        const int payDay = payDays[i % 11];
        const int behind = i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : 0;
        testsupport::LoanArgs a;
        a.loan = loan;
        a.noteDate = QDate(2023, 10, payDay);
        a.noteAmount = 4000 + 500 * (i % 9);
        a.noteRate = 6 + i % 7;
        a.paymentAmount = std::round(a.noteAmount / 24 * 100) / 100;
        a.graceDays = graces[(i / 4) % 4];
        a.lateChargeType = QString::fromLatin1(chargeTypes[(i / 2) % 4]);
        a.lateCharge = a.lateChargeType == QLatin1String("F") ? 25.0 : 5.0;
        // The next installment on or after the standing day, less the ones behind.
        QDate due(2024, 2, std::min(payDay, 29));
        if (due <= standing) due = QDate(2024, 3, payDay);
        due = QDate(due.year(), due.month(), 1).addMonths(-behind);
        due = QDate(due.year(), due.month(), std::min(payDay, due.daysInMonth()));
        a.currentDueDate = due;
        a.columns = {{"CURRENTPRINCIPALBALANCE$", a.noteAmount * 0.9 + (i % 3 == 0 ? 15.0 : 0.0)},
                     {"CURRENTINTERESTACCRUED$", 10.0 + i * 0.37},
                     {"CURRENTLATEDUE$", i % 3 == 0 ? 15.0 : 0.0},
                     {"CURRENTINTERESTRATE", a.noteRate},
                     {"CURRENTPAYMENTDUE$", i % 5 == 4 ? a.paymentAmount * 0.6 : a.paymentAmount},
                     {"LASTUPDATEDATE", standing}};
        if (i % 7 == 3) {
            a.rateType = QStringLiteral("V");
            a.columns.insert("RATEMARGIN", 1.25);
            a.columns.insert("ANNUALCAP", i % 14 == 3 ? 0.0 : 1.0);
            a.columns.insert("LIFETIMECAP", i % 21 == 3 ? 3.0 : 0.0);
            if (i == 24) a.columns.insert("RATEINDEXCODE", "2");
        }
        Loans().AddLoan(a);
        if (i % 6 == 5) {
            Loans().Execute("LSCHEDUL", {{"LOAN", loan}, {"PHASE", 1}, {"PAYMENTAMOUNT$", a.paymentAmount},
                                         {"INTERESTRATE", a.noteRate}, {"BEGINDATE", a.noteDate},
                                         {"ENDDATE", QDate(2024, 2, 29)}});
            Loans().Execute("LSCHEDUL", {{"LOAN", loan}, {"PHASE", 2},
                                         {"PAYMENTAMOUNT$", std::round(a.paymentAmount * 110) / 100},
                                         {"INTERESTRATE", i % 12 == 5 ? 0.0 : 9.5}, {"BEGINDATE", QDate(2024, 3, 1)},
                                         {"ENDDATE", QDate(2026, 10, 1)}});
        }
        if (i % 3 == 0)
            Loans().Execute("ILOANS", {{"INVESTORID", "INV1"}, {"LOAN", loan}, {"INVESTMENTAMOUNT", a.noteAmount},
                                       {"PERCENTOFLOAN", i % 2 == 0 ? 100.0 : 50.0}, {"SERVICINGRATE", 0.25}});
        if (i % 6 == 3)
            Loans().Execute("ILOANS", {{"INVESTORID", "INV2"}, {"LOAN", loan}, {"INVESTMENTAMOUNT", a.noteAmount / 2},
                                       {"PERCENTOFLOAN", 50.0}, {"SERVICINGRATE", 0.5}});

        // What the customer paid while the desk was closed: on time, or
        // after the grace days (charged), or nothing at all (loans two behind).
        const double pmt = a.paymentAmount;
        if (behind == 2 || i >= 30) continue;
        const QDate end = kFirstDay.addDays(kDays);
        for (QDate month(due.year(), due.month(), 1); month < end; month = month.addMonths(1)) {
            const QDate d(month.year(), month.month(), std::min(payDay, month.daysInMonth()));
            const QDate paid = d.addDays(i % 4 == 3 ? a.graceDays + 2 : 0);
            if (paid >= kFirstDay && paid < end) Post(loan, paid, "01", "C", behind == 1 ? -2 * pmt : -pmt);
        }
    }
    // New loans: one made during the closing, one just before it.
    for (const auto& [loan, noteDate] : {std::pair{"N1", QDate(2024, 2, 20)}, std::pair{"N2", QDate(2024, 1, 25)}}) {
        testsupport::LoanArgs a;
        a.loan = QString::fromLatin1(loan);
        a.noteDate = noteDate;
        a.noteAmount = 8000;
        a.paymentAmount = 376.59;
        a.currentDueDate = noteDate.addMonths(1);
        if (a.loan == QLatin1String("N2")) a.columns = {{"LASTUPDATEDATE", kFirstDay.addDays(-1)}};
        Loans().AddLoan(a);
    }
    // A loan paid off in January that a fee is still posted to.
    {
        testsupport::LoanArgs a;
        a.loan = QStringLiteral("C1");
        a.columns = {{"PAYOFFDATE", QDate(2024, 1, 10)}, {"CURRENTPRINCIPALBALANCE$", 0.0},
                     {"CURRENTINTERESTACCRUED$", 0.0}, {"CURRENTPAYMENTDUE$", 0.0},
                     {"LASTUPDATEDATE", QDate(2024, 1, 10)}};
        Loans().AddLoan(a);
        Post(a.loan, QDate(2024, 2, 21), "20", "J", 25.0);
    }
    // A loan without interest whose last payment brings it to zero.
    {
        testsupport::LoanArgs a;
        a.loan = QStringLiteral("Z1");
        a.noteRate = 0;
        a.paymentAmount = 150;
        a.currentDueDate = QDate(2024, 2, 15);
        a.columns = {{"CURRENTPRINCIPALBALANCE$", 300.0}, {"CURRENTINTERESTACCRUED$", 0.0},
                     {"CURRENTINTERESTRATE", 0.0}, {"LASTUPDATEDATE", kFirstDay.addDays(-1)}};
        Loans().AddLoan(a);
        Post(a.loan, QDate(2024, 2, 15), "01", "C", -150.0);
        Post(a.loan, QDate(2024, 3, 1), "01", "C", -150.0, 0, 0, 0, QDate(2024, 3, 4));
    }
    AddLoansOfEveryFrequency();
    // The journal rows of LSETUP were entered today: dated the note date
    // here, those of the standing loans already applied.
    Exec("UPDATE DAILY SET ENTRYDATE = TRANSACTIONDATE WHERE TRANSACTIONCODE = '00'");
    Exec("UPDATE DAILY SET BALANCE = TOTALAMOUNT$ WHERE TRANSACTIONCODE = '00' AND LOAN <> 'N1'");

    // The rest of what the desk posted, one kind of row each.
    const auto day = [](int n) { return kFirstDay.addDays(n); };
    Post("E30", day(1), "01", "C", -100.0);                              // part payment
    Post("E30", day(8), "01", "C", -66.67);                              // the rest
    Post("E31", day(2), "01", "C", -208.33);                             // payment...
    Post("E31", day(2), "21", "C", 208.33, 0, 0, 0, day(6));             // ...returned
    Post("E31", day(2), "20", "J", 25.0, 0, 0, 0, day(6));               // NSF fee
    Post("E32", day(4), "99", "C", -3700.0);                             // payoff, short
    Post("E32", day(4), "90", "J", 50.0, 0, 50.0);                       // prepayment penalty
    Post("E32", day(4), "91", "J", -20.0, 0, -20.0);                     // its waiver in part
    Post("E33", day(3), "05", "C", -30.0);                               // interest only
    Post("E33", day(5), "13", "C", -15.0);                               // late charge paid
    Post("E36", day(5), "11", "J", -15.0);                               // late charge waived
    Post("E34", QDate(2024, 4, 10), "25", "J", 0.0, 0, 0, 0, day(5));    // due date change
    Post("E35", day(7), "01", "C", -229.17);                             // payment...
    Post("E35", day(7), "01", "R", 229.17, 0, 0, 0, day(10));            // ...reversed
    Post("E37", day(20), "99", "C", -5200.0);                            // payoff, over
    Post("E38", day(9), "93", "J", -40.0);                               // principal adjustment
    Post("E39", day(11), "02", "C", -270.83);                            // payment by ACH
    Post("E39", day(11), "23", "C", 270.83, 0, 0, 0, day(14));           // returned
    Post("E01", day(-5), "01", "C", -100.0, 0, 0, 0, day(-5));           // entered before, pending
    Post("E05", day(29), "01", "C", -100.0, 0, 0, 0, day(31));           // entered after the last day
}

// The next due date after DUE of a loan of FREQUENCY paid on PAYDAY (a
// semimonthly loan on PAYDAY and 15 days later, PAYDAY at most 15 here).
QDate NextDue(const QString& frequency, const QDate& due, int payDay)
{
    const auto onDay = [](const QDate& month, int day) {
        return QDate(month.year(), month.month(), std::min(day, month.daysInMonth()));
    };
    if (frequency == QLatin1String("W")) return due.addDays(7);
    if (frequency == QLatin1String("B")) return due.addDays(14);
    if (frequency == QLatin1String("S"))
        return due.day() == payDay ? onDay(due, payDay + 15) : onDay(due.addMonths(1), payDay);
    return onDay(due.addMonths(frequency == QLatin1String("Q") ? 3 : 12), payDay);
}

void CatchUpTest::AddLoansOfEveryFrequency()
{
    struct Kind {
        const char* frequency;
        QDate noteDate;
        double payment;
    };
    const Kind kinds[] = {{"W", QDate(2023, 12, 4), 44.00},  {"B", QDate(2023, 12, 4), 88.00},
                          {"S", QDate(2023, 12, 10), 95.00}, {"Q", QDate(2023, 11, 20), 560.00},
                          {"Y", QDate(2023, 3, 1), 2300.00}};
    const QDate standing = kFirstDay.addDays(-1);
    const QDate end = kFirstDay.addDays(kDays);
    for (const Kind& k : kinds) {
        const QString frequency = QString::fromLatin1(k.frequency);
        const int payDay = k.noteDate.day();
        // The first installment due on or after the first day, all before it paid.
        QDate next = NextDue(frequency, k.noteDate, payDay);
        QDate previous;
        while (next < kFirstDay) {
            previous = next;
            next = NextDue(frequency, next, payDay);
        }
        // C current, L late (one installment behind where one has fallen
        // due, paying nothing), S current with a schedule whose second
        // phase begins on 03/01, P current and paid off (over) on 03/02.
        for (const char role : {'C', 'L', 'S', 'P'}) {
            testsupport::LoanArgs a;
            a.loan = frequency + QLatin1Char(role);
            a.noteDate = k.noteDate;
            a.noteAmount = 6000;
            a.noteRate = 10;
            a.paymentAmount = k.payment;
            a.paymentFrequency = frequency;
            a.currentDueDate = role == 'L' && previous.isValid() ? previous : next;
            a.columns = {{"CURRENTPRINCIPALBALANCE$", 5400.0}, {"CURRENTINTERESTACCRUED$", 4.0},
                         {"CURRENTLATEDUE$", 0.0}, {"CURRENTINTERESTRATE", a.noteRate},
                         {"CURRENTPAYMENTDUE$", a.paymentAmount}, {"LASTUPDATEDATE", standing}};
            Loans().AddLoan(a);
            if (role == 'S') {
                Loans().Execute("LSCHEDUL", {{"LOAN", a.loan}, {"PHASE", 1}, {"PAYMENTAMOUNT$", a.paymentAmount},
                                             {"INTERESTRATE", a.noteRate}, {"BEGINDATE", a.noteDate},
                                             {"ENDDATE", QDate(2024, 2, 29)}});
                Loans().Execute("LSCHEDUL", {{"LOAN", a.loan}, {"PHASE", 2},
                                             {"PAYMENTAMOUNT$", std::round(a.paymentAmount * 110) / 100},
                                             {"INTERESTRATE", 9.5}, {"BEGINDATE", QDate(2024, 3, 1)},
                                             {"ENDDATE", QDate(2026, 10, 1)}});
            }
            if (role == 'L') continue;
            for (QDate d = next; d < end; d = NextDue(frequency, d, payDay)) {
                if (role == 'P' && d > QDate(2024, 3, 2)) break;
                Post(a.loan, d, "01", "C", -a.paymentAmount);
            }
            if (role == 'P') Post(a.loan, QDate(2024, 3, 2), "99", "C", -5500.0);
        }
    }
}

void CatchUpTest::CatchUp(int interestDays)
{
    for (int n = 0; n < kDays; ++n) {
        const QDate day = kFirstDay.addDays(n);
        Db().StartTransaction();
        RunDay(day, interestDays);
        Loans().Execute("LOG", {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", day}, {"LOAN", "          "},
                                {"BEGINDATE", day}, {"ENDDATE", day}});
        Db().Commit();
        if (day.day() == day.daysInMonth()) {
            const QDate next = day.addDays(1);
            Db().StartTransaction();
            Run("MONEND", {{"LASTMONTH", day.year() * 100 + day.month()},
                           {"NEXTMONTH", next.year() * 100 + next.month()},
                           {"MDATE", next}});
            Run("IUPDATE", {{"BEGINDATE", QDate(day.year(), day.month(), 1)}, {"ENDDATE", day}});
            Run("IMONTHLY", {{"MONTHNUMBER", day.month()}, {"YEARNUMBER", day.year()}});
            Loans().Execute("LOG", {{"PROCESSINGTYPECODE", "M"}, {"PROCESSINGDATE", next}, {"LOAN", "          "},
                                    {"BEGINDATE", QDate(day.year(), day.month(), 1)}, {"ENDDATE", day}});
            Db().Commit();
        }
    }
}

void CatchUpTest::CompareWithFixture(int interestDays, const QString& fixture)
{
    Exec("UPDATE SYSTEMPARAMETERS SET INTERESTDAYS = :BASIS", {interestDays});
    const QString seeded = Dump();
    BuildBook();
    CatchUp(interestDays);
    const QString actual = Dump(seeded);

    const QString path = QStringLiteral(ENGINE_FIXTURE_DIR "/") + fixture;
    if (qEnvironmentVariableIsSet("LOANS_WRITE_ENGINE_FIXTURE") && Driver() == QLatin1String("sqlite")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    // The first rows that differ, under their table, are what to look at.
    QString table;
    int shown = 0;
    for (int i = 0; i < std::max(expected.size(), got.size()) && shown < 10; ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("(end)");
        const QString g = i < got.size() ? got[i] : QStringLiteral("(end)");
        if (e.startsWith(QLatin1String("== "))) table = e;
        if (e == g) continue;
        ADD_FAILURE() << table.toStdString() << " line " << i + 1 << "\n  expected: " << e.toStdString()
                      << "\n  written:  " << g.toStdString();
        ++shown;
    }
    EXPECT_EQ(expected.size(), got.size());
}

TEST_P(CatchUpTest, ThirtyDaysOn365DaysWriteTheRowsOfTheirFixture)
{
    CompareWithFixture(365, QStringLiteral("catchup-30-days.txt"));
}

TEST_P(CatchUpTest, ThirtyDaysOn360DaysWriteTheRowsOfTheirFixture)
{
    CompareWithFixture(360, QStringLiteral("catchup-30-days-360.txt"));
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(CatchUpTest);

} // namespace
} // namespace enginetest
