// What the documents state against the engine and a spreadsheet: the
// schedule, APR 1 and payoff figures against the spreadsheet reference
// (PMT, IPMT, RATE, EDATE, ROUND), and a loan run day by day on which every
// statement and letter states the same past due, late charges and total and
// the payoff worksheet's total closes the loan through DAY99 at 0.00.
#include "service/reports/BILLING01.h"
#include "service/reports/COLLECTION.h"
#include "service/reports/PayoffFigures.h"
#include "service/reports/tests/ReportsFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "server/ProcedureSignatures.h"
#include "platform/text/Rounding.h"
#include "shared/AmortizationFigures.h"
#include "shared/AmountOwed.h"
#include "shared/Processing.h"
#include "shared/SetupDerived.h"
#include "testsupport/LoanFixture.h"
#include "testsupport/LoanLivesSheet.h"

namespace {

using testsupport::LoanLivesSheet;

// The usual loan: 10,000.00 at 12 % noted 01/15/2024, 36 x 332.14 monthly
// from 02/15/2024, grace 10 days, late charge 5 % of the installment.
testsupport::LoanArgs UsualLoan()
{
    testsupport::LoanArgs a;
    a.companyCode = QStringLiteral("C1");
    return a;
}

class MoneyDocuments : public ::testing::Test, public ReportsFixture {
protected:
    MoneyDocuments() : runs_(dm(), vars, [this] { return app.Clock.Today(); }) { vars.InterestDayBasis = 365; }

    void AddUsualLoan()
    {
        testsupport::AddLoan(dm().dbLOANS, UsualLoan());
        Exec("insert into SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) "
             "values ('1001', 1, 332.14, 12, ?, ?)",
             {QDate(2024, 2, 15), QDate(2027, 1, 15)});
    }
    // The daily runs from FROM through THROUGH, each month closed on its last day.
    void RunDays(const QDate& from, const QDate& through)
    {
        for (QDate d = from; d <= through; d = d.addDays(1)) RunDay(d);
    }
    void RunDay(const QDate& d)
    {
        runs_.RunDailyProcessing(d);
        if (d.addDays(1).month() != d.month()) runs_.RunMonthEndProcessing(d.month(), d.year());
    }
    void Post(const QString& code, const QDate& date, double total, const QString& moneyType = "C")
    {
        testsupport::DailyArgs row;
        row.transactionCode = code;
        row.transactionDate = date;
        row.entryDate = date;
        row.totalAmount = total;
        row.moneyType = moneyType;
        testsupport::AddDailyRow(dm().dbLOANS, row);
    }
    QVariant Value(const QString& sql) { return testsupport::Scalar(dm().dbLOANS, sql); }

    // What one document states: past due, late charges, total.
    struct Stated {
        QString document;
        double pastDue = 0, late = 0, total = 0;
    };
    std::vector<Stated> EveryDocument()
    {
        std::vector<Stated> stated;
        vars.SelectedLoan = QStringLiteral("1001");
        vars.BillingBeginDay = 1;
        vars.BillingEndDay = 31;
        vars.RangeBeginDate = app.Clock.Today().addDays(-30);
        vars.RangeEndDate = app.Clock.Today();
        dm().taTRANSACTIONS.Open();
        const struct {
            const char* name;
            reports::StatementSelection selection;
            reports::StatementFigures figures;
        } statements[] = {
            {"statement", reports::StatementLoans(), reports::StatementFigures::Billing},
            {"one-loan statement", reports::OneStatementLoan(), reports::StatementFigures::OneLoan},
            {"e-mailed statement", reports::OneLoanStatement(), reports::StatementFigures::Billing},
        };
        for (const auto& s : statements) {
            reports::StatementDataSets sets(dm(), app.Clock, vars, s.selection, s.figures);
            sets.Open();
            db::Query& h = sets.quCustomerStatements;
            if (h.IsEmpty()) {
                ADD_FAILURE() << s.name << " has no row";
            } else {
                const double pastDue = h.FieldByName("PASTDUEAMOUNT").AsFloat();
                const double current = h.FieldByName("CURRENTINSTALLMENT").AsFloat();
                const double late = h.FieldByName("CURRENTLATEDUE$").AsFloat();
                const double total = h.FieldByName("TOTALAMOUNTDUE").AsFloat();
                // The statement's lines add up to its total, and its parts to the payment due.
                EXPECT_NEAR(pastDue + current + late, total, 1e-9) << s.name;
                EXPECT_NEAR(h.FieldByName("INTERESTPAYMENT").AsFloat() + h.FieldByName("PRINCIPALPAYMENT").AsFloat(),
                            h.FieldByName("CURRENTPAYMENTDUE$").AsFloat(), 1e-6)
                    << s.name;
                stated.push_back({s.name, pastDue, late, total});
            }
            sets.Close();
        }
        for (reports::CollectionLetter letter :
             {reports::CollectionLetter::TenDayNotice, reports::CollectionLetter::CollectionLetter,
              reports::CollectionLetter::DemandLetter, reports::CollectionLetter::ReturnedCheck}) {
            db::Query q(dm().dbLOANS), companys(dm().dbLOANS);
            reports::DefineLetterDataSet(q, companys, letter, app.Clock, true);
            companys.Open();
            reports::OpenLetterDataSet(q, letter, vars, true);
            if (q.IsEmpty()) ADD_FAILURE() << reports::Describe(letter).reportName.toStdString() << " has no row";
            else
                stated.push_back({reports::Describe(letter).reportName, q.FieldByName("PRIORAMOUNTDUE").AsFloat(),
                                  q.FieldByName("CURRENTLATEDUE$").AsFloat(), q.FieldByName("CURRENTTOTALDUE").AsFloat()});
            q.Close();
            companys.Close();
        }
        return stated;
    }
    // The worksheet's total for a payoff on PAYOFF, worked today.
    double WorksheetTotal(const QDate& payoff)
    {
        vars.SelectedLoan = QStringLiteral("1001");
        vars.SelectedPayoffDate = payoff;
        db::Query worksheet(dm().dbLOANS), companys(dm().dbLOANS);
        payoff::DefineWorksheetDataSet(worksheet, companys, vars, {}, app.Clock);
        companys.Open();
        worksheet.ParamByName("LOAN").SetAsString("1001");
        worksheet.Open();
        const double total = worksheet.FieldByName("TOTALAMOUNTDUE").AsFloat();
        worksheet.Close();
        companys.Close();
        return total;
    }
    // Pays the worksheet's total off on PAYOFF, in a transaction rolled back
    // afterwards: the loan must close that day at 0.00, nothing written off.
    void ExpectTheWorksheetClosesTheLoan(const QDate& payoff)
    {
        SCOPED_TRACE("payoff on " + payoff.toString(Qt::ISODate).toStdString());
        const QDate today = app.Clock.Today();
        const double total = WorksheetTotal(payoff);
        dm().dbLOANS.StartTransaction();
        Post("99", payoff, -total);
        RunDays(today, payoff);
        EXPECT_EQ(Value("select PAYOFFDATE from LOANS where LOAN = '1001'").toDate(), payoff);
        for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$"})
            EXPECT_NEAR(Value(QStringLiteral("select %1 from LOANS where LOAN = '1001'").arg(column)).toDouble(), 0.0,
                        0.005)
                << column;
        EXPECT_EQ(Value("select count(*) from DAILY where LOAN = '1001' and TRANSACTIONCODE in ('92', '93', '94') "
                        "and EMPLOYEEID is null and abs(TOTALAMOUNT$) >= 0.005")
                      .toInt(),
                  0)
            << "the engine wrote something off";
        dm().dbLOANS.Rollback();
    }

    PeriodRuns runs_;
};

// The suites that read the spreadsheet reference (SHEET_SUITES) and the one that does not.
class MoneyAgainstSheet : public MoneyDocuments {};
class DocumentsAgree : public MoneyDocuments {};

// The schedule AMORTISE writes, row by row, and the documents' schedule,
// against the spreadsheet's: each period's interest the IPMT of the period
// on the balance in cents, the last payment what is left (332.28), 11,957.18
// in all; weekly, 76.40 a week, 23.08 of interest first. Whatever the day
// basis passed. The level payments are the spreadsheet's PMT.
TEST_F(MoneyAgainstSheet, TheScheduleRowByRow)
{
    const LoanLivesSheet sheet;
    EXPECT_DOUBLE_EQ(text::RoundTo2(amortization::LevelPayment(10000, 36, 12)), sheet["l10000.pmt"]);
    EXPECT_DOUBLE_EQ(text::RoundTo2(amortization::LevelPayment(5000, 12, 9)), sheet["l5000.pmt"]);
    EXPECT_DOUBLE_EQ(sheet["sched.pmt"], 332.14);
    AddUsualLoan();
    testsupport::Execute(dm().dbLOANS, "AMORTISE",
                         {{"LOAN", "1001"}, {"SUMOFDIGITS", 666}, {"N1", 36}, {"PAY1", 332.14}, {"IR1", 12.0},
                          {"N2", 0}, {"PAY2", 0.0}, {"IR2", 0.0}, {"N3", 0}, {"PAY3", 0.0}, {"IR3", 0.0},
                          {"N4", 0}, {"PAY4", 0.0}, {"IR4", 0.0}, {"INTERESTDAYS", 360}});
    db::Query rows(dm().dbLOANS);
    rows.SetSQL("select PAYMENTNUMBER, PRINCIPALAMOUNT, INTERESTAMOUNT, TOTALPAYMENT, PRINCIPALBALANCE "
                "from AMORTIZATION where LOAN = '1001' order by PAYMENTNUMBER");
    rows.Open();
    int count = 0;
    double total = 0;
    for (; !rows.Eof(); rows.Next()) {
        const int j = rows.Fields(0).AsInteger();
        SCOPED_TRACE(j);
        EXPECT_NEAR(rows.Fields(1).AsFloat(), sheet[QStringLiteral("sched.%1.principal").arg(j)], 1e-9);
        EXPECT_NEAR(rows.Fields(2).AsFloat(), sheet[QStringLiteral("sched.%1.interest").arg(j)], 1e-9);
        EXPECT_NEAR(rows.Fields(4).AsFloat(), sheet[QStringLiteral("sched.%1.balance").arg(j)], 1e-9);
        total += rows.Fields(3).AsFloat();
        ++count;
    }
    rows.Close();
    EXPECT_EQ(count, 36);
    EXPECT_NEAR(total, sheet["sched.total"], 1e-6);
    EXPECT_NEAR(sheet["sched.total"], 11957.18, 1e-9);

    // The documents' schedule: the loan's phase, counted by its due dates
    // (02/15/2024 through 01/15/2027, the spreadsheet's EDATE 35 months on).
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(sheet["sched.lastdue"])), QDate(2027, 1, 15));
    db::Query phases(dm().dbLOANS);
    phases.SetSQL("select PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE from SCHEDULE where LOAN = :LOAN and "
                  "PHASE = :PHASE");
    const auto documents = amortization::LoanSchedule(
        phases, {"1001", 36, "M", 15, 10000, 332.14, 12, "S"});
    ASSERT_EQ(documents.size(), 36u);
    EXPECT_NEAR(documents.back().total, sheet["sched.last"], 1e-9);
    // The loan documents' payments are the schedule's: AMORTISE called as
    // the schedule dialog calls it (the phase counted by its due dates)
    // writes the very rows the documents count and add up.
    const amortization::AmortiseArguments dialog =
        amortization::ReadAmortiseArguments(phases, "1001", 36, "M", 15, 365);
    EXPECT_EQ(dialog.payments[0], 36);
    db::StoredProc amortise(dm().dbLOANS, "AMORTISE");
    for (const auto& p : server::ProcedureSignature("AMORTISE")) amortise.AddParam(p.name, p.type);
    amortization::CallAmortise(amortise, dialog);
    EXPECT_EQ(Value("select count(*) from AMORTIZATION where LOAN = '1001'").toInt(), int(documents.size()));
    double documentsTotal = 0;
    for (const auto& p : documents) documentsTotal += p.total;
    EXPECT_NEAR(Value("select sum(TOTALPAYMENT) from AMORTIZATION where LOAN = '1001'").toDouble(), documentsTotal,
                1e-6);

    amortization::AmortiseArguments weekly;
    weekly.payments = {156, 0, 0, 0};
    weekly.amounts = {sheet["weekly.pmt"], 0, 0, 0};
    weekly.rates = {12, 0, 0, 0};
    const auto w = amortization::SchedulePayments(weekly, 10000, 0, 0, "W");
    ASSERT_EQ(w.size(), 156u);
    double weeklyTotal = 0;
    for (const auto& r : w) {
        EXPECT_NEAR(r.interest, sheet[QStringLiteral("weekly.%1.interest").arg(r.number)], 1e-9) << r.number;
        weeklyTotal += r.total;
    }
    EXPECT_NEAR(w.back().total, sheet["weekly.last"], 1e-9);
    EXPECT_NEAR(weeklyTotal, sheet["weekly.total"], 1e-6);
}

// APR 1 of the schedule against the spreadsheet's RATE of the same payments
// (every one equal but the last, whose excess is RATE's future value),
// annualised by the payments a year: 12.0000 % for 36 x 332.14; weekly at 52;
// interest only 12 x 100.00; a zero rate 0.00 %; 700 months of the
// spreadsheet's PMT (60.22) at the note rate.
TEST_F(MoneyAgainstSheet, AprOne)
{
    const LoanLivesSheet sheet;
    const auto apr = [](double note, double rate, int term, double payment, const char* frequency = "M") {
        loanrecord::NewLoan loan(QDate(2024, 1, 15));
        loan.noteAmount = note;
        loan.noteRate = rate;
        loan.maturityTerm = term;
        loan.amortizationTerm = term;
        loan.payment = payment;
        loan.boxes.insert("dePaymentFrequencyCode", frequency);
        return loanrecord::NewLoanApr(loan);
    };
    EXPECT_NEAR(apr(10000, 12, 36, 332.14), sheet["sched.apr"], 1e-6);
    EXPECT_NEAR(apr(10000, 12, 36, sheet["weekly.pmt"], "W"), sheet["weekly.apr"], 1e-6);
    EXPECT_NEAR(apr(10000, 12, 12, 100), sheet["interestonly.apr"], 1e-6);
    EXPECT_NEAR(apr(10000, 0, 36, 0), sheet["zero.apr"], 1e-6);
    EXPECT_DOUBLE_EQ(sheet["long.pmt"], 60.22);
    EXPECT_NEAR(apr(10000, 7.1108, 700, sheet["long.pmt"]), 7.1108, 5e-4);
}

// The payoff worksheet's three loans against the spreadsheet, and the usual
// loan's on the database: run through 02/26 (the 16.61 late charge of 02/26
// on its balance), worked on 02/27 for 03/08: 10,187.57, which pays it off
// that day at 0.00.
TEST_F(MoneyAgainstSheet, ThePayoffWorksheets)
{
    const LoanLivesSheet sheet;
    payoff::LoanTerms worksheet;
    worksheet.principal = 10000;
    worksheet.lateDue = 25;
    worksheet.accrued = 40;
    worksheet.rate = 7.3;
    worksheet.accruedThrough = QDate(2024, 2, 29);
    EXPECT_NEAR(payoff::WorksheetFigures(worksheet, {}, 365, QDate(2024, 3, 11), QDate(2024, 3, 1)).totalDue,
                sheet["payoff.worksheet"], 1e-9);
    payoff::LoanTerms days360;
    days360.principal = 10000;
    days360.accrued = 10000 * 0.01 * 30 / 31;
    days360.rate = 12;
    days360.accruedThrough = QDate(2024, 5, 30);
    EXPECT_NEAR(payoff::WorksheetFigures(days360, {}, 360, QDate(2024, 6, 10), QDate(2024, 5, 31)).totalDue,
                sheet["payoff.days360"], 1e-9);

    AddUsualLoan();
    RunDays(QDate(2024, 1, 16), QDate(2024, 2, 26));
    app.Clock.Set(QDate(2024, 2, 27));
    EXPECT_NEAR(Value("select CURRENTLATEDUE$ from LOANS where LOAN = '1001'").toDouble(), 16.61, 1e-9);
    EXPECT_NEAR(WorksheetTotal(QDate(2024, 3, 8)), sheet["payoff.usual"], 1e-9);
    EXPECT_NEAR(sheet["payoff.usual"], 10187.57, 1e-9);
    ExpectTheWorksheetClosesTheLoan(QDate(2024, 3, 8));
}

// The usual loan day by day from its note date to the end of April, paid
// late: every statement and letter states the same past due, late charges
// and total each day, and on chosen days the worksheet's total closes it.
// By hand, worked the day after each run: on 02/15 nothing is past due
// (the installment is due that day) and 332.14 is owed; on 02/27, after the
// 16.61 late charge of 02/26, 332.14 is past due and 348.75 owed.
TEST_F(DocumentsAgree, EveryStatementAndLetterEveryDay)
{
    AddUsualLoan();
    struct Named {
        QDate day;
        double pastDue, late, total;
    };
    const Named named[] = {{QDate(2024, 2, 15), 0.00, 0.00, 332.14}, {QDate(2024, 2, 27), 332.14, 16.61, 348.75}};
    for (QDate run = QDate(2024, 1, 16); run <= QDate(2024, 4, 30); run = run.addDays(1)) {
        if (run == QDate(2024, 2, 27)) Post("01", run, -348.75);
        if (run == QDate(2024, 3, 20)) Post("01", run, -332.14);
        RunDay(run);
        const QDate day = run.addDays(1);
        app.Clock.Set(day);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const std::vector<Stated> stated = EveryDocument();
        ASSERT_EQ(stated.size(), 7u);
        for (const Stated& s : stated) {
            EXPECT_NEAR(s.pastDue, stated.front().pastDue, 1e-9) << s.document.toStdString();
            EXPECT_NEAR(s.late, stated.front().late, 1e-9) << s.document.toStdString();
            EXPECT_NEAR(s.total, stated.front().total, 1e-9) << s.document.toStdString();
        }
        for (const Named& n : named)
            if (n.day == day) {
                EXPECT_NEAR(stated.front().pastDue, n.pastDue, 1e-9);
                EXPECT_NEAR(stated.front().late, n.late, 1e-9);
                EXPECT_NEAR(stated.front().total, n.total, 1e-9);
            }
        if (day == QDate(2024, 3, 1) || day == QDate(2024, 4, 10)) ExpectTheWorksheetClosesTheLoan(day.addDays(9));
    }
}

} // namespace
