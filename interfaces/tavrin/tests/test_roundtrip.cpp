// The round trip through the bank and the day's runs, on both databases:
// Sorbec's file for the due day made into the bank's return file (a return
// "R01" for two of its entries, and a batch with a notification of change
// for the third) and imported by Tavrin; then the day's run takes each
// returned payment back. Each returned loan's interest paid this year and
// due date are what they were before its ACH payment, and its principal is
// that of before plus the NSF fee; the loan of the notification keeps its
// payment.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/common/tests/AchFileCheck.h"
#include "interfaces/common/tests/OutsideCheck.h"
#include "interfaces/sorbec/SorbecProgram.h"
#include "interfaces/tavrin/TavrinProgram.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/MessageBox.h"
#include "server/engine/RunProcedures.h"
#include "testsupport/FreshLoanDatabase.h"
#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

// A namespace of its own: the test files of a folder compile as one.
namespace roundtriptest {

QString Pad(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }
QString Count(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

struct LoanState {
    double ytdInterestPaid = 0, principal = 0;
    QDate dueDate;
    bool operator==(const LoanState&) const = default;
};
void PrintTo(const LoanState& s, std::ostream* os)
{
    *os << "interest paid " << s.ytdInterestPaid << ", principal " << s.principal << ", due "
        << s.dueDate.toString("MM/dd/yyyy").toStdString();
}

class RoundTrip : public ::testing::Test {
public:
    const QDate achDay = QDate(2024, 3, 15);
    const QStringList loans = {"1001", "1002", "1003"};

    void SetUp() override
    {
        if (IsSkipped()) return;
        ASSERT_TRUE(work.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        Db().ExecSQL("insert into COMPANYS (COMPANYCODE, COMPANYNAME, TAXID, BANKNAME, ACHDESTINATIONABA, "
                     "ACHORIGINABA) values ('MMM', 'MAIN STREET MORTGAGE COMPANY', '12-3456789', "
                     "'FIRST NATIONAL BANK', ' 123456780', '987654320')");
        Db().ExecSQL("insert into BRANCHS (BRANCHCODE, BRANCHNAME, NSFCHARGE) values ('BR1', 'MAIN', 25)");
        // 10,000.00 at 12 % over 36 months, 332.14 a month, due on the ACH day.
        const QStringList routings = {"123456780", "021000021", "111000025"};
        for (int i = 0; i < loans.size(); ++i) {
            testsupport::AddLoan(Db(), {.loan = loans[i],
                                          .noteDate = achDay.addMonths(-1),
                                          .currentDueDate = achDay,
                                          .branchCode = "BR1",
                                          .companyCode = "MMM",
                                          .columns = {{"BANKROUTINGNUMBER", routings[i]},
                                                      {"CHECKINGACCOUNT", QString("55512%1").arg(i)}}});
            testsupport::Execute(Db(), "LSCHEDUL",
                                   {{"LOAN", loans[i]}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 332.14},
                                    {"INTERESTRATE", 12.0}, {"BEGINDATE", achDay.addMonths(-1)},
                                    {"ENDDATE", achDay.addMonths(35)}});
        }
    }
    void TearDown() override
    {
        if (!previous.isEmpty()) QDir::setCurrent(previous);
    }

    db::Database& Db() { return fresh.dm->dbLOANS; }
    void RunDay(const QDate& day)
    {
        for (const QString& step : engine::DailyChain()) {
            QVariantMap values{{"PROCESSDAY", day}};
            if (step == QLatin1String("DAYPAY")) values.insert("TODAY", day.day());
            if (step == QLatin1String("DAYINTER")) values.insert("INTERESTDAYS", 365);
            testsupport::Execute(Db(), step, values);
        }
        testsupport::Execute(Db(), "IDAILY",
                               {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
                                {"ENDDATE", day},
                                {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
    }
    LoanState State(const QString& loan)
    {
        db::Query q(Db());
        q.SetSQL("select YTDINTERESTPAID$, CURRENTPRINCIPALBALANCE$, CURRENTDUEDATE from LOANS where LOAN = :LOAN");
        q.Params(0).SetAsString(loan);
        q.Open();
        LoanState s{q.Fields(0).AsFloat(), q.Fields(1).AsFloat(), q.Fields(2).AsDateTime()};
        q.Close();
        return s;
    }
    // Sorbec run for the ACH day, as a user runs it; its file's bytes.
    QByteArray RunSorbec(QStringList& boxes)
    {
        clock.Set(QDateTime(achDay, QTime(10, 5)));
        forms::Application app;
        forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& r) {
            boxes << r.text;
            return forms::mrOk;
        });
        forms::ModalHookScope press([&](forms::Form& shown) {
            auto* form = dynamic_cast<sorbec::TACHFORM*>(&shown);
            if (!form) return forms::mrCancel;
            form->deTransactionDate->setText(achDay.toString("MM/dd/yyyy"));
            form->OKBtn->Click();
            return forms::mrNone;
        });
        shared::StartProgram(app, fresh.folder.path(), "SORBEC.HLP",
                             interfaces::Framed("Sorbec", clock, sorbec::CreateSorbec));
        QFile f(QDir(fresh.folder.path()).filePath("ACH Files/" + sorbec::TACHFORM::FileName(achDay, "MMM")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Tavrin run on TODAY for the file of the ACH day.
    void RunTavrin(const QDate& today, QStringList& boxes)
    {
        clock.Set(QDateTime(today, QTime(9, 0)));
        forms::Application app;
        forms::MessageBoxHookScope answer([&](const forms::MessageBoxRequest& r) {
            boxes << r.text;
            return forms::mrOk;
        });
        auto parts = shared::StartProgram(app, fresh.folder.path(), "TAVRIN.HLP",
                                          interfaces::Framed("Tavrin", clock, tavrin::CreateTavrin));
        ASSERT_NE(parts, nullptr);
        auto& form = *dynamic_cast<tavrin::TavrinParts&>(*parts).dialog;
        form.deFileDate->setText(achDay.toString("MM/dd/yy"));
        form.OKBtn->Click();
        EXPECT_TRUE(app.Terminated());
    }

    FreshLoanDatabase fresh;
    QTemporaryDir work;
    QString previous;
    interfaces::Clock clock;
};

// The bank's return file for Sorbec's file SENT: the entries of RETURNED
// each with an addenda "99" R01, then a batch of the entry of CHANGED with
// a notification of change C01; the controls counted, the last block filled.
QByteArray ReturnFileOf(const QByteArray& sent, const QStringList& returned, const QString& changed)
{
    const achtest::AchRecords r = achtest::CheckAchFile(sent);
    const QString fileHeader = r.records[0], batchHeader = r.records[1];
    auto loanOf = [](const QString& entry) { return entry.mid(39, 15).trimmed(); };
    QStringList out = {fileHeader, batchHeader};
    int inBatch = 0;
    for (const QString& entry : r.entries)
        if (returned.contains(loanOf(entry))) {
            out << entry << Pad("799R01" + entry.mid(79, 15), 94);
            inBatch += 2;
        }
    out << Pad("8200" + Count(inBatch, 6), 94);
    int changes = 0;
    out << batchHeader.left(87) + "0000002";
    for (const QString& entry : r.entries)
        if (loanOf(entry) == changed) {
            out << entry.left(29) + Count(0, 10) + entry.mid(39)
                << Pad(Pad("798C01" + entry.mid(79, 15), 35) + Pad("0099887766", 29), 94);
            changes += 2;
        }
    out << Pad("8200" + Count(changes, 6), 94);
    out << Pad("9000002" + Count((int(out.size()) + 1 + 9) / 10, 6) + Count(inBatch + changes, 8), 94);
    while (out.size() % 10) out << QString(94, '9');
    return (out.join("\r\n") + "\r\n").toLatin1();
}

TEST_F(RoundTrip, AReturnedPaymentIsTakenBackByTheDaysRun)
{
    // The day before the ACH day: the loans as they stand before their payment.
    RunDay(achDay.addDays(-1));
    std::map<QString, LoanState> before;
    for (const QString& loan : loans) before[loan] = State(loan);

    QStringList boxes;
    const QByteArray sent = RunSorbec(boxes);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
    ASSERT_EQ(achtest::CheckAchFile(sent).entries.size(), 3);
    // ACHPAY enters its rows on the server's today; the run takes a row on
    // or after its entry day, so they are entered on the ACH day, as they
    // are when Sorbec runs that day.
    Db().ExecSQL("update DAILY set ENTRYDATE = ? where REFERENCE = 'ACH'", {achDay});
    {
        const QString path = QDir(fresh.folder.path()).filePath("ACH Files/" + sorbec::TACHFORM::FileName(achDay, "MMM"));
        EXPECT_EQ(outside::NachaFaults(path), "");
    }
    // The day's run applies the three payments.
    RunDay(achDay);
    for (const QString& loan : loans) {
        EXPECT_EQ(State(loan).dueDate, achDay.addMonths(1)) << loan.toStdString();
        EXPECT_GT(State(loan).ytdInterestPaid, before[loan].ytdInterestPaid) << loan.toStdString();
    }

    // The bank returns two; the third comes back as a notification of change.
    const QString folder = QDir(fresh.folder.path()).filePath("ACH Returns Files");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile returns(QDir(folder).filePath("H" + achDay.toString("yyMMdd") + ".TXT"));
    ASSERT_TRUE(returns.open(QIODevice::WriteOnly));
    returns.write(ReturnFileOf(sent, {"1001", "1002"}, "1003"));
    returns.close();
    const QDate next = achDay.addDays(1);
    RunTavrin(next, boxes);
    ASSERT_EQ(boxes.size(), 1) << boxes.join("; ").toStdString();
    EXPECT_TRUE(boxes[0].contains("loan 1003, notification of change C01, corrected data \"0099887766\""))
        << boxes[0].toStdString();
    RunDay(next);

    for (const QString& loan : {QString("1001"), QString("1002")}) {
        SCOPED_TRACE(loan.toStdString());
        const LoanState after = State(loan);
        EXPECT_EQ(after.dueDate, before[loan].dueDate);
        EXPECT_NEAR(after.ytdInterestPaid, before[loan].ytdInterestPaid, 0.005);
        // The principal of before and the NSF fee of 25.00.
        EXPECT_NEAR(after.principal, before[loan].principal + 25.0, 0.005);
    }
    // The notification moves no money: the third payment stands.
    EXPECT_EQ(State("1003").dueDate, achDay.addMonths(1));
    EXPECT_LT(State("1003").principal, before["1003"].principal);
}

} // namespace roundtriptest
