// ACHPAY (PROCESSDAY, COMPANYCODE): one "01" row of the day for each loan of
// the company whose automatic payment is due, and never an installment
// twice: not on a rerun, nor while an earlier ACH payment waits for the
// daily run.
#include "interfaces/sorbec/tests/SorbecTestSupport.h"

#include "platform/db/StoredProc.h"
#include "platform/db/TransactionGuard.h"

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
