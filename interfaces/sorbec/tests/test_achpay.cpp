// ACHPAY (PROCESSDAY, COMPANYCODE): one "01" row of the day for each loan of
// the company whose automatic payment is due, and never an installment
// twice: not on a rerun, nor while an earlier ACH payment waits for the
// daily run.
#include "interfaces/sorbec/tests/SorbecTestSupport.h"

#include "platform/db/StoredProc.h"
#include "platform/db/TransactionGuard.h"
#include "server/engine/RunProcedures.h"
#include "testsupport/LoanFixture.h"

namespace {

using sorbectest::Loan;

class AchPay : public sorbectest::SorbecFixture {
public:
    void RunAchPay(const QDate& day, const QString& company = QStringLiteral("MMM"))
    {
        db::TransactionGuard transaction(Db());
        db::StoredProc proc(Db(), "ACHPAY");
        proc.AddParam("PROCESSDAY", db::FieldType::Date).SetAsDateTime(day);
        proc.AddParam("COMPANYCODE", db::FieldType::String).SetAsString(company);
        proc.ExecProc();
        transaction.Commit();
    }
    int Rows(const QString& loan)
    {
        return Count("select count(*) from DAILY where LOAN = :LOAN and TRANSACTIONDATE = :D", {loan, achDay});
    }
};

TEST_F(AchPay, PostsEachLoanOfTheCompanyDueOnTheDayOnce)
{
    struct Case {
        Loan loan;
        bool posted;
    } const cases[] = {
        {{.loan = "A01", .due = 125.50}, true},
        {{.loan = "A02", .due = 80.0, .dueDate = QDate(2024, 3, 15)}, true},
        {{.loan = "B00", .company = "ZZZ", .due = 80.0}, false},
        {{.loan = "A03", .due = 0.11}, true},
        {{.loan = "B01", .due = 0.10}, false},
        {{.loan = "B02", .due = 125.0, .dueDate = QDate(2024, 3, 16)}, false},
        {{.loan = "B03", .routing = " ", .due = 125.0}, false},
        {{.loan = "B04", .account = "", .due = 125.0}, false},
        {{.loan = "B05", .due = 125.0, .payoff = QDate(2024, 3, 1)}, false},
        {{.loan = "B06", .due = 125.0, .phaseEnd = QDate(2024, 3, 15)}, false},
        {{.loan = "B07", .due = 125.0, .phaseBegin = QDate(2024, 3, 16)}, false},
        {{.loan = "B08", .due = 125.0, .phaseBegin = QDate()}, false},
    };
    for (const Case& c : cases) AddLoan(c.loan);
    // One already paid by ACH today ("02"); one paid at the desk, whose ACH
    // row then takes the next number.
    AddLoan({.loan = "C01", .due = 50.0});
    AddPaymentRow("C01", -50.0, "02");
    AddLoan({.loan = "C02", .due = 60.0});
    AddPaymentRow("C02", -60.0, "01", "DESK");
    // One debited by the file of an earlier day that the daily run has not
    // applied yet (BALANCE null), one whose earlier ACH payment is applied.
    AddLoan({.loan = "C03", .due = 70.0});
    AddPaymentRow("C03", -70.0, "05", "ACH", 1, achDay.addDays(-3));
    AddLoan({.loan = "C04", .due = 90.0});
    AddPaymentRow("C04", -90.0, "01", "ACH", 1, achDay.addDays(-30));
    Db().ExecSQL(QStringLiteral("update DAILY set BALANCE = 1000 where LOAN = 'C04'"));

    RunAchPay(achDay);
    RunAchPay(achDay);  // a rerun posts nothing twice

    for (const Case& c : cases) EXPECT_EQ(Rows(c.loan.loan), c.posted ? 1 : 0) << c.loan.loan.toStdString();
    EXPECT_EQ(Rows("C01"), 1);
    EXPECT_EQ(Rows("C02"), 2);
    EXPECT_EQ(Rows("C03"), 0);
    EXPECT_EQ(Rows("C04"), 1);
    // The other company's run takes its own loans.
    RunAchPay(achDay, "ZZZ");
    EXPECT_EQ(Rows("B00"), 1);

    db::Query q(Db());
    q.SetSQL("select * from DAILY where LOAN = :LOAN and REFERENCE = 'ACH'");
    q.Params(0).SetAsString("C02");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("TRANSACTIONCODE").AsString(), "01");
    EXPECT_EQ(q.FieldByName("TRANSACTIONNUMBER").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("TRANSACTIONDATE").AsDateTime(), achDay);
    EXPECT_EQ(q.FieldByName("EMPLOYEEID").AsString().trimmed(), "SYSDBA");
    EXPECT_EQ(q.FieldByName("MONEYTYPECODE").AsString(), "C");
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTALAMOUNT$").AsFloat(), -60.0);
    EXPECT_DOUBLE_EQ(q.FieldByName("PRINCIPAL$").AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(q.FieldByName("INTEREST$").AsFloat(), 0.0);
    EXPECT_DOUBLE_EQ(q.FieldByName("LATECHARGE$").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("ENTRYDATE").AsDateTime(), QDate::currentDate());
    q.Close();
}

} // namespace

namespace {

// A loan set up as the new-loan form sets it up, paying by ACH, carried
// through the daily runs: an installment is debited once, however the runs
// and ACHPAY fall. ACHPAY enters its rows today, and a run applies the rows
// entered by its day, so the days are counted from today: the loan is due
// today, and next a month later.
class AchPayOverDays : public testsupport::LoanDatabaseTest {
public:
    const QDate due = QDate::currentDate();
    const QDate next = due.addMonths(1);

    void SetUp() override
    {
        testsupport::LoanDatabaseTest::SetUp();
        if (IsSkipped()) return;
        // 10,000.00 at 12 % over 36 months: 332.14 a month.
        Loans().AddLoan({.noteDate = due.addMonths(-1),
                         .currentDueDate = due,
                         .companyCode = "MMM",
                         .columns = {{"BANKROUTINGNUMBER", "123456780"},
                                     {"CHECKINGACCOUNT", "5551234"},
                                     {"CURRENTPAYMENTDUE$", 332.14}}});
        Loans().Execute("LSCHEDUL", {{"LOAN", "1001"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 332.14},
                                     {"INTERESTRATE", 12.0}, {"BEGINDATE", due.addMonths(-1)},
                                     {"ENDDATE", due.addMonths(35)}});
    }
    void AchPay(const QDate& day) { Loans().Execute("ACHPAY", {{"PROCESSDAY", day}, {"COMPANYCODE", "MMM"}}); }
    // The daily run of DAY, its chain as the processing runs it.
    void RunDay(const QDate& day)
    {
        for (const QString& step : engine::DailyChain()) {
            QVariantMap values{{"PROCESSDAY", day}};
            if (step == QLatin1String("DAYPAY")) values.insert("TODAY", day.day());
            if (step == QLatin1String("DAYINTER")) values.insert("INTERESTDAYS", 365);
            Loans().Execute(step, values);
        }
        Loans().Execute("IDAILY", {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
                                   {"ENDDATE", day},
                                   {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
    }
    // The loan's ACH debits: "day amount" each, the day counted from DUE.
    QStringList Debits()
    {
        db::Query q(Db());
        q.SetSQL("select TRANSACTIONDATE, TOTALAMOUNT$ from DAILY where LOAN = '1001' and REFERENCE = 'ACH' "
                 "order by TRANSACTIONDATE");
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << QStringLiteral("%1 %2").arg(due.daysTo(q.Fields(0).AsDateTime())).arg(q.Fields(1).AsFloat(), 0, 'f', 2);
        q.Close();
        return rows;
    }
};

TEST_P(AchPayOverDays, AnInstallmentIsDebitedOnce)
{
    const QString first = "0 -332.14";
    // The due day and the day after, nothing applied between: the one installment once.
    AchPay(due);
    AchPay(due.addDays(1));
    EXPECT_EQ(Debits(), QStringList{first});
    // Once the due day's run has applied it the loan is due a month later:
    // the day after posts nothing, the next due day the next installment.
    RunDay(due);
    EXPECT_EQ(Loans().Scalar("select CURRENTDUEDATE from LOANS where LOAN = '1001'").toDate(), next);
    AchPay(due.addDays(1));
    EXPECT_EQ(Debits(), QStringList{first});
    for (QDate day = due.addDays(1); day < next; day = day.addDays(1)) RunDay(day);
    AchPay(next);
    EXPECT_EQ(Debits(), (QStringList{first, QStringLiteral("%1 -332.14").arg(due.daysTo(next))}));
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(AchPayOverDays);

} // namespace
