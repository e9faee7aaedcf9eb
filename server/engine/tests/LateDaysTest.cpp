// DAYLATE counts only the loans whose day in LOANLATEDAY has come: the
// charges must be those of counting every loan, for every payment frequency
// and every change that moves a loan's late dates.
#include "EngineTest.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>

namespace enginetest {
namespace {

class LateDaysTest : public EngineTest {
protected:
    QVariant LateDay(const QString& loan) { return Scalar("SELECT NEXTLATE FROM LOANLATEDAY WHERE LOAN = :L", {loan}); }
    // The loan's late charges, date and amount, in order.
    QStringList Charges(const QString& loan)
    {
        QStringList charges;
        db::Query q(Db());
        q.SetSQL(QStringLiteral("SELECT TRANSACTIONDATE, TOTALAMOUNT$ FROM DAILY WHERE LOAN = :L "
                                "AND TRANSACTIONCODE = '10' ORDER BY TRANSACTIONDATE, TRANSACTIONNUMBER"));
        q.Params(0).SetValue(loan);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            charges << q.Fields(0).Value().toDate().toString(Qt::ISODate) + QLatin1Char(' ') +
                           QString::number(q.Fields(1).Value().toDouble(), 'f', 2);
        q.Close();
        return charges;
    }
};

struct Terms {
    const char* loan;
    const char* frequency;
    int paymentDay;
    QDate firstDue;
    int grace;
    QDate noteDate = QDate(2024, 1, 15);
};

testsupport::LoanArgs LoanOf(const Terms& t, const QString& name)
{
    testsupport::LoanArgs args;
    args.loan = name;
    args.noteDate = t.noteDate;
    args.noteRate = 0;
    args.paymentAmount = 100.00;
    args.paymentFrequency = QString::fromLatin1(t.frequency);
    args.currentDueDate = t.firstDue;
    args.graceDays = t.grace;
    args.columns = {{"PAYMENTDAY", t.paymentDay}};
    return args;
}

// Every loan has a twin ("T" before its number) with the same terms and
// postings whose day is made unknown before each run, so the twin is counted
// in full every day, as every loan was before LOANLATEDAY: the two must be
// charged alike. The runs skip five days (a catch-up after missed days).
TEST_P(LateDaysTest, CountingTheLoansWhoseDayHasComeChargesAsCountingEveryLoan)
{
    const Terms terms[] = {
        {"W", "W", 22, QDate(2024, 1, 22), 3},
        {"B", "B", 29, QDate(2024, 1, 29), 10},
        {"S15", "S", 15, QDate(2024, 1, 30), 10},
        {"S20", "S", 20, QDate(2024, 2, 5), 10},
        {"S31", "S", 31, QDate(2024, 1, 31), 0},
        {"SOFF", "S", 15, QDate(2024, 1, 25), 5},  // a first due date off the loan's days
        {"M31", "M", 31, QDate(2024, 1, 31), 10},  // clamped to February's 29th
        {"M29", "M", 29, QDate(2024, 1, 29), 2},
        {"M15", "M", 15, QDate(2024, 2, 15), 10},
        {"Q", "Q", 15, QDate(2024, 2, 15), 10},
        {"Y", "Y", 15, QDate(2024, 2, 15), 10},
        {"X", "X", 15, QDate(2024, 2, 15), 10},  // an unknown code reads as monthly
        {"G", "M", 15, QDate(2024, 2, 15), 10},  // grace days cut to 2 on 02/17
        {"D", "M", 25, QDate(2024, 3, 25), 10},  // due date moved back to 02/28 on 03/05
        {"R", "S", 15, QDate(2024, 1, 30), 10},  // paid 01/30, the check returned 02/05
        {"P", "M", 10, QDate(2024, 2, 10), 5},   // paid within grace, then two at once
        {"F", "B", 29, QDate(2024, 1, 29), 10},  // turned weekly on 02/20
        {"N", "M", 5, QDate(2024, 3, 5), 3, QDate(2024, 3, 1)},  // made after the first runs
    };
    const Terms added = {"A", "M", 25, QDate(2024, 2, 25), 3, QDate(2024, 2, 20)};  // entered on 03/10
    auto both = [](const char* loan, const std::function<void(const QString&)>& f) {
        f(QString::fromLatin1(loan));
        f(QStringLiteral("T") + QLatin1String(loan));
    };
    for (const Terms& t : terms) both(t.loan, [&](const QString& name) { Loans().AddLoan(LoanOf(t, name)); });
    both("R", [&](const QString& l) {
        Post(l, QDate(2024, 1, 30), "01", "C", -100.0);
        Post(l, QDate(2024, 1, 30), "21", "R", 100.0, 0, 0, 0, QDate(2024, 2, 5));
    });
    both("P", [&](const QString& l) {
        Post(l, QDate(2024, 2, 12), "01", "C", -100.0);
        Post(l, QDate(2024, 3, 20), "01", "C", -200.0, 0, 0, 0, QDate(2024, 3, 25));
    });
    both("D", [&](const QString& l) { Post(l, QDate(2024, 2, 28), "25", "J", 0.0, 0, 0, 0, QDate(2024, 3, 5)); });

    const QDate last(2024, 4, 30);
    for (QDate d(2024, 1, 15); d <= last; d = d.addDays(1)) {
        if (d >= QDate(2024, 3, 20) && d < QDate(2024, 3, 25)) continue;
        if (d == QDate(2024, 2, 17)) both("G", [&](const QString& l) { SetLoan("GRACEDAYS", 2, l); });
        if (d == QDate(2024, 2, 20)) both("F", [&](const QString& l) { SetLoan("PAYMENTFREQUENCYCODE", "W", l); });
        if (d == QDate(2024, 3, 10)) both("A", [&](const QString& name) { Loans().AddLoan(LoanOf(added, name)); });
        Exec(QStringLiteral("UPDATE LOANLATEDAY SET NEXTLATE = NULL WHERE LOAN LIKE 'T%'"));
        RunDay(d);
    }

    for (const Terms& t : terms) {
        SCOPED_TRACE(t.loan);
        const QString loan = QString::fromLatin1(t.loan);
        EXPECT_FALSE(Charges(loan).isEmpty());
        EXPECT_EQ(Charges(loan), Charges(QStringLiteral("T") + loan));
    }
    EXPECT_EQ(Charges("A"), Charges("TA"));
    // The changes the loans' days rest on: the day each was first charged.
    EXPECT_EQ(Charges("G").value(0), "2024-02-18 5.00");  // 02/15 + 2 + 1, not 02/26
    EXPECT_EQ(Charges("D").value(0), "2024-03-10 5.00");  // 02/28 + 10 + 1, not 04/05
    EXPECT_EQ(Charges("A").value(0), "2024-03-10 5.00");  // its 02/29 late date had passed
    // And the fast path did leave loans uncounted: their days are ahead.
    EXPECT_GT(Scalar("SELECT COUNT(*) FROM LOANLATEDAY WHERE LOAN NOT LIKE 'T%' AND NEXTLATE > :D", {last}).toInt(), 10);
}

// A loan charged on a day takes the late date of its next installment at
// once (the run brings it up to the day), so it is not counted the next day.
TEST_P(LateDaysTest, ALoanChargedTakesItsNextInstallmentsDayAtOnce)
{
    const Terms t = {"M", "M", 15, QDate(2024, 2, 15), 10};
    Loans().AddLoan(LoanOf(t, QStringLiteral("M")));
    for (QDate d(2024, 2, 20); d <= QDate(2024, 2, 26); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Charges("M"), QStringList{"2024-02-26 5.00"});
    EXPECT_EQ(LateDay("M").toDate(), QDate(2024, 3, 26));  // 03/15 + 10 + 1
    for (QDate d(2024, 2, 27); d <= QDate(2024, 3, 26); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Charges("M"), (QStringList{"2024-02-26 5.00", "2024-03-26 5.00"}));
}

// A loan added gets its day; a change of what the day rests on leaves it
// unknown (counted in full by the next DAYLATE), or gives the late date of a
// due date still within grace; any other change keeps it.
TEST_P(LateDaysTest, AChangeToWhatTheDayRestsOnLeavesItUnknown)
{
    // Made with due date 02/15 (grace 10) on 01/15: 02/26, which stays a day
    // before which nothing runs out when the loan is brought up to 03/01
    // (LASTUPDATEDATE moving on is not watched).
    const QDate kept(2024, 2, 26);
    struct Case {
        const char* column;
        QVariant value;
        QDate lastUpdate;  // empty: none, the note date (01/15) stands for it
        QVariant expected;  // null: unknown
    } const cases[] = {
        {"CURRENTDUEDATE", QDate(2024, 3, 15), QDate(2024, 3, 1), QDate(2024, 3, 26)},  // within grace
        {"CURRENTDUEDATE", QDate(2024, 1, 15), QDate(2024, 3, 1), {}},
        {"CURRENTDUEDATE", QDate(2024, 2, 15), QDate(2024, 3, 1), kept},  // written, not changed
        {"GRACEDAYS", 5, QDate(2024, 3, 1), {}},
        {"PAYMENTFREQUENCYCODE", "W", QDate(2024, 3, 1), {}},
        {"PAYMENTDAY", 20, QDate(2024, 3, 1), {}},
        {"PAYOFFDATE", QDate(2024, 2, 1), QDate(2024, 3, 1), {}},
        {"NOTEDATE", QDate(2024, 1, 10), {}, kept},  // the last day goes back: 02/15 still within grace
        {"NOTEDATE", QDate(2024, 1, 10), QDate(2024, 3, 1), kept},  // not the last day
        {"LASTUPDATEDATE", QDate(2024, 3, 10), QDate(2024, 3, 1), kept},  // brought up to a later day
        {"CURRENTINTERESTACCRUED$", 5.0, QDate(2024, 3, 1), kept},
        {"LATECHARGE", 9.0, QDate(2024, 3, 1), kept},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs args;  // due 02/15, grace 10, made 01/15
        args.loan = QStringLiteral("K%1").arg(i);
        if (cases[i].lastUpdate.isValid()) args.columns = {{"LASTUPDATEDATE", cases[i].lastUpdate}};
        Loans().AddLoan(args);
        ASSERT_EQ(LateDay(args.loan).toDate(), kept);
    }
    for (int i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString loan = QStringLiteral("K%1").arg(i);
        SetLoan(QString::fromLatin1(c.column), c.value, loan);
        EXPECT_EQ(LateDay(loan).isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(LateDay(loan).toDate(), c.expected.toDate());
        }
    }
    // DAYLATE works the unknown days out again: a paid-off loan is charged no more.
    RunStep("DAYLATE", QDate(2024, 3, 2));
    EXPECT_EQ(LateDay("K6").toDate(), QDate(9999, 12, 31));
    EXPECT_EQ(LateDay("K3").toDate(), QDate(2024, 3, 21));  // grace 5: 03/15 + 6
    EXPECT_EQ(LateDay("K1").toDate(), QDate(2024, 3, 26));  // 01/15 and 02/15 past grace by 03/01: 03/15's
    EXPECT_EQ(Count("LOANLATEDAY"), n);

    // A loan renumbered takes its row along, unknown; one removed, its row.
    Exec(QStringLiteral("UPDATE LOANS SET LOAN = 'K99' WHERE LOAN = 'K1'"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LOANLATEDAY WHERE LOAN = 'K1'").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LOANLATEDAY WHERE LOAN = 'K99' AND NEXTLATE IS NULL").toInt(), 1);
    Exec(QStringLiteral("DELETE FROM LOANS WHERE LOAN = 'K2'"));
    EXPECT_EQ(Count("LOANLATEDAY"), n - 1);
}

// The history replay sets the loan back to its start: its day is its first
// due date's late date again.
TEST_P(LateDaysTest, TheHistoryReplayGivesTheLoanItsFirstLateDateAgain)
{
    Loans().AddLoan();  // due 02/15, grace 10
    for (QDate d(2024, 2, 20); d <= QDate(2024, 3, 1); d = d.addDays(1)) RunDay(d);
    ASSERT_EQ(Charges("1001"), QStringList{"2024-02-26 16.61"});
    ASSERT_FALSE(LateDay("1001").isNull());
    ASSERT_EQ(LateDay("1001").toDate(), QDate(2024, 3, 26));
    Run("REPRO", {{"LOAN", "1001"}});
    EXPECT_EQ(LateDay("1001").toDate(), QDate(2024, 2, 26));
}

// A database made before the table gets it from the day's run, with every
// loan's day.
TEST_P(LateDaysTest, ADatabaseWithoutTheTableGetsItWithEveryLoansDay)
{
    for (const char* trigger : {"LATEDAY_LOANS_INSERT", "LATEDAY_LOANS_DELETE", "LATEDAY_LOANS_KEY", "LATEDAY_LOANS_UPDATE"})
        Exec(QStringLiteral("DROP TRIGGER %1%2")
                 .arg(QLatin1String(trigger), Driver() == QLatin1String("sqlite") ? QString() : QStringLiteral(" ON LOANS")));
    Exec(QStringLiteral("DROP TABLE LOANLATEDAY"));
    Loans().AddLoan();  // due 02/15, grace 10, made 01/15
    RunDay(QDate(2024, 2, 1));
    EXPECT_EQ(LateDay("1001").toDate(), QDate(2024, 2, 26));
    for (QDate d(2024, 2, 2); d <= QDate(2024, 2, 26); d = d.addDays(1)) RunDay(d);
    EXPECT_EQ(Charges("1001"), QStringList{"2024-02-26 16.61"});
}

// On PostgreSQL the payments' credit writes the days of the loans whose due
// dates it moves itself, the trigger left out meanwhile. Each case runs
// twice on twin loans: first so ("N"), then ("O") on the database as one made
// before that, whose trigger does not stand aside and writes the days alone.
// Both must leave the same day, count of changes and due date.
TEST_P(LateDaysTest, TheCreditLeavesTheDaysTheTriggerLeaves)
{
    if (Driver() != QLatin1String("postgres")) GTEST_SKIP() << "SQLite's trigger writes the credit's days";
    const QDate paid(2024, 3, 5), returned(2024, 3, 8);
    struct Case {
        const char* loan;
        QDate due;
        QDate lastUpdate;
        double owed;  // CURRENTPAYMENTDUE$ (0: a whole payment)
        double payment;
        bool checkReturned;
        QDate maturity;  // empty: the loan's own
        QDate payoff;
        QDate dueAfter;  // the due date both leave
    } const cases[] = {
        {"ONE", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 100, false, {}, {}, QDate(2024, 4, 15)},
        {"THREE", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 300, false, {}, {}, QDate(2024, 6, 15)},
        // Still late after the payment: its next late date has passed.
        {"LATE", QDate(2024, 1, 15), QDate(2024, 3, 4), 300, 100, false, {}, {}, QDate(2024, 2, 15)},
        {"PART", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 50, false, {}, {}, QDate(2024, 3, 15)},
        // Moved on by the payment, set back by its returned check.
        {"RETURNED", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 100, true, {}, {}, QDate(2024, 3, 15)},
        {"LAST", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 500, false, QDate(2024, 4, 15), {}, QDate(2024, 4, 15)},
        {"PAIDOFF", QDate(2024, 3, 15), QDate(2024, 3, 1), 0, 100, false, {}, QDate(2024, 3, 1), QDate(2024, 3, 15)},
    };
    for (const Case& c : cases)
        for (const char* twin : {"N", "O"}) {
            testsupport::LoanArgs args;
            args.loan = QLatin1String(twin) + QLatin1String(c.loan);
            args.noteDate = QDate(2023, 12, 15);
            args.noteRate = 0;
            args.paymentAmount = 100.00;
            args.currentDueDate = c.due;
            args.columns = {{"LASTUPDATEDATE", c.lastUpdate}, {"CURRENTPAYMENTDUE$", c.owed}};
            Loans().AddLoan(args);
            if (c.maturity.isValid()) SetLoan("MATURITYDATE", c.maturity, args.loan);
            if (c.payoff.isValid()) SetLoan("PAYOFFDATE", c.payoff, args.loan);
        }
    const auto pay = [&](const char* twin) {
        for (const Case& c : cases) {
            const QString loan = QLatin1String(twin) + QLatin1String(c.loan);
            Post(loan, paid, "01", "C", -c.payment);
            if (c.checkReturned) Post(loan, paid, "21", "R", c.payment, 0, 0, 0, returned);
        }
        RunStep("DAY01", paid);
        RunStep("DAY21", returned);
    };
    pay("N");

    // The trigger as it was made before: its condition reads a setting that
    // is never set, and the credit finds none of its own there.
    QString trigger = Scalar("SELECT pg_get_triggerdef(oid) FROM pg_trigger "
                             "WHERE tgrelid = to_regclass('loans') AND tgname = 'lateday_loans_update'")
                          .toString();
    ASSERT_TRUE(trigger.contains(QLatin1String("loans.lateday_credit"))) << trigger.toStdString();
    trigger.replace(QLatin1String("loans.lateday_credit"), QLatin1String("loans.lateday_never"));
    Exec(QStringLiteral("DROP TRIGGER LATEDAY_LOANS_UPDATE ON LOANS"));
    Exec(trigger);
    pay("O");

    const auto state = [&](const QString& loan) {
        return Scalar("SELECT COALESCE(CAST(n.NEXTLATE AS VARCHAR(10)), 'unknown') || ' ' || CAST(n.CHANGES AS VARCHAR(10)) "
                      "|| ' ' || CAST(l.CURRENTDUEDATE AS VARCHAR(10)) FROM LOANLATEDAY n JOIN LOANS l ON l.LOAN = n.LOAN "
                      "WHERE n.LOAN = :L",
                      {loan})
            .toString()
            .toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        const QString n = QStringLiteral("N") + QLatin1String(c.loan);
        EXPECT_EQ(Loan("CURRENTDUEDATE", n).toDate(), c.dueAfter);
        EXPECT_EQ(state(n), state(QStringLiteral("O") + QLatin1String(c.loan)));
    }
}

// After the credit, failed or not, the trigger writes the days of every
// later change in the transaction.
TEST_P(LateDaysTest, AfterTheCreditFailedOrNotTheTriggerWritesTheDays)
{
    if (Driver() != QLatin1String("postgres")) GTEST_SKIP() << "SQLite's trigger writes the credit's days";
    for (const char* loan : {"F", "G"}) {
        testsupport::LoanArgs args;  // due 02/15, grace 10, made 01/15
        args.loan = QLatin1String(loan);
        Loans().AddLoan(args);
    }
    const QDate day(2024, 2, 10);
    Post("F", day, "01", "C", -332.14);
    Exec("CREATE FUNCTION LATEDAYTEST_REFUSE() RETURNS trigger LANGUAGE plpgsql AS "
         "$body$ BEGIN IF NEW.LOAN = 'F' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $body$");
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "applied");
        if (refused)
            Exec("CREATE TRIGGER LATEDAYTEST_REFUSE BEFORE UPDATE OF CURRENTDUEDATE ON LOANS FOR EACH ROW "
                 "EXECUTE FUNCTION LATEDAYTEST_REFUSE()");
        Db().StartTransaction();
        if (refused) {
            EXPECT_ANY_THROW(RunStep("DAY01", day));
        } else {
            RunStep("DAY01", day);
        }
        EXPECT_EQ(Loan("CURRENTDUEDATE", "F").toDate(), refused ? QDate(2024, 2, 15) : QDate(2024, 3, 15));
        SetLoan("CURRENTDUEDATE", QDate(2024, 3, 15), "G");
        EXPECT_EQ(LateDay("G").toDate(), QDate(2024, 3, 26));
        Db().Rollback();
        if (refused) Exec("DROP TRIGGER LATEDAYTEST_REFUSE ON LOANS");
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(LateDaysTest);

} // namespace
} // namespace enginetest
