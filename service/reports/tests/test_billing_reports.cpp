// The billing documents as their runners lay them out: the statement's
// figures and selection, its journal rows and remittance stub, the coupons,
// the mailing labels and the welcome letter.
#include "service/reports/BILLING01.h"
#include "service/reports/BILLING02.h"
#include "service/reports/BILLING03.h"
#include "service/reports/BILLING04.h"

#include "platform/db/Field.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/engine/RunProcedures.h"
#include "service/reports/tests/BillingFixture.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using reports::statement::Columns;
using reports::statement::DailyRate;
using reports::statement::InterestPayment;

// On a 360 basis the divisor is twelve times the days of the current month: February 2024 gives 29
// * 12 = 348, February 2023 gives 336, April 360 and January 372. A 365 basis stays 365 whatever
// the month, also in the leap year 2024.
TEST(StatementFigures, TheDailyRateOfA360DayBasisTakesTheDaysOfTodaysMonth) {
    struct Case { int basis; QDate today; double divisor; };
    for (const Case& c : {Case{360, QDate(2024, 2, 24), 348}, Case{360, QDate(2023, 2, 24), 336},
                          Case{360, QDate(2024, 4, 1), 360}, Case{360, QDate(2024, 1, 31), 372},
                          Case{365, QDate(2024, 2, 24), 365}, Case{365, QDate(2024, 4, 1), 365}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " basis " + std::to_string(c.basis));
        // The result is still in percent: 7.3 on 365 days is 0.02 percent a day.
        EXPECT_DOUBLE_EQ(DailyRate(7.3, c.basis, c.today), 7.3 / c.divisor);
    }
}

TEST(StatementFigures, InterestBeforeTheDueDateAddsTheDaysToComeOfDailyInterest) {
    const QDate due(2024, 2, 29);
    // 10,000.00 at 7.3 % on 365 days is 2.00 a day: five days before the due date add 10.00.
    EXPECT_NEAR(InterestPayment(10000, 40, 7.3, 365, due, QDate(2024, 2, 24)), 50.0, 1e-9);
    // From the due date on there are no days to come, so the accrued 40.00 stands alone; a later
    // date must not subtract interest.
    EXPECT_DOUBLE_EQ(InterestPayment(10000, 40, 7.3, 365, due, due), 40.0);
    EXPECT_DOUBLE_EQ(InterestPayment(10000, 40, 7.3, 365, due, QDate(2024, 3, 5)), 40.0);
    // A loan without a due date has no days to count either and keeps its accrued interest.
    EXPECT_DOUBLE_EQ(InterestPayment(10000, 40, 7.3, 365, QDate(), QDate(2024, 2, 24)), 40.0);
}

// The arguments after the code are the row's total, 25, and its interest, 7. Codes 10, 11 and 13
// put the total under late charges and 30 puts it under membership, both dropping the interest;
// the other codes tried show the interest and leave the total out.
TEST(StatementFigures, TheTransactionCodeDecidesTheDetailColumn) {
    struct Case { const char* code; double interestOnly, lateOnly, membership; };
    for (const Case& c : {Case{"10", 0, 25, 0}, Case{"11", 0, 25, 0}, Case{"13", 0, 25, 0}, Case{"30", 0, 0, 25},
                          Case{"01", 7, 0, 0}, Case{"99", 7, 0, 0}}) {
        SCOPED_TRACE(c.code);
        const auto columns = Columns(c.code, 25, 7);
        EXPECT_DOUBLE_EQ(columns.interestOnly, c.interestOnly);
        EXPECT_DOUBLE_EQ(columns.lateOnly, c.lateOnly);
        EXPECT_DOUBLE_EQ(columns.membership, c.membership);
    }
}

// Combines the GoogleTest base, which TEST_F requires, with the plain billing fixture. Tests look
// at a report in two ways: Print lays it out and leaves its pages to be read by item name, while
// HeaderRows reads the computed fields without any layout.
class BillingReports : public ::testing::Test, public BillingFixture {
protected:
    // Set here so that no test can stop at the real output dialog; a test wanting another
    // destination replaces the hook itself.
    BillingReports() { PreviewLetters(); }
    // The days select loans by BILLINGDAY, while the dates select the journal rows a statement
    // lists. The two ranges are independent of each other.
    void StatementsFor(int beginDay, int endDay, QDate begin, QDate end) {
        vars.BillingBeginDay = beginDay;
        vars.BillingEndDay = endDay;
        vars.RangeBeginDate = begin;
        vars.RangeEndDate = end;
    }
    template <class Runner>
    void Print() {
        // Clearing first makes PageCount and Texts speak of this run alone.
        shown.clear();
        dm().taLOANS.Open();
        dm().taTRANSACTIONS.Open();
        // Creating the form also runs the report, so its pages are there when this returns. A test
        // that must reach the runner before it prints constructs it and calls DoCreate itself.
        forms::CreateForm<Runner>(app, dm(), vars);
    }
    void PrintLabels() {
        shown.clear();
        forms::CreateForm<TfmBILLING02>(app, dm());
    }
    // The statement header rows as the data sets compute them.
    std::vector<std::map<QString, QVariant>> HeaderRows(const QStringList& fields) {
        dm().taTRANSACTIONS.Open();
        reports::StatementDataSets data(dm(), app.Clock, vars);
        data.Open();
        std::vector<std::map<QString, QVariant>> rows;
        db::Query& header = data.quCustomerStatements;
        for (header.First(); !header.Eof(); header.Next()) {
            std::map<QString, QVariant> row;
            for (const QString& f : fields) row[f] = header.FieldByName(f).Value();
            rows.push_back(row);
        }
        data.Close();
        return rows;
    }
};

TEST_F(BillingReports, TheHeaderFiguresFollowTheLoansTerms) {
    // Due 515.00 of a 250.00 payment with 15.00 of late charges, due 02/29:
    // on 02/24 nothing is past due; the total is 515.00 + 15.00 = 530.00; the
    // installment of 02/29 has 15.00 unpaid (515.00 less two whole
    // payments), whose 5 % late charge is 0.75.
    AddBillingLoan({.loan = "1001", .due = QDate(2024, 2, 29), .paymentDue = 515.0, .payment = 250.0, .lateDue = 15.0},
                   {{"LATECHARGETYPECODE", "P"}, {"LATECHARGE", 5.0}, {"GRACEDAYS", 10},
                    {"CURRENTPRINCIPALBALANCE$", 10000.0}, {"CURRENTINTERESTRATE", 7.3},
                    {"CURRENTINTERESTACCRUED$", 40.0}, {"CUMULATIVEPAYMENT", 11.0}});
    // The counterpart of the first loan: its due date has passed, its late charge is a flat amount
    // and no payment count is set.
    AddBillingLoan({.loan = "1002", .due = QDate(2024, 2, 20), .paymentDue = 250.0, .payment = 250.0},
                   {{"LATECHARGETYPECODE", "F"}, {"LATECHARGE", 10.0}, {"GRACEDAYS", 0},
                    {"CURRENTPRINCIPALBALANCE$", 10000.0}, {"CURRENTINTERESTRATE", 7.3},
                    {"CURRENTINTERESTACCRUED$", 40.0}});
    StatementsFor(1, 31, QDate(2024, 2, 1), QDate(2024, 2, 29));
    const auto rows = HeaderRows({"LOAN", "LATEAMOUNT", "LATEDATE", "PASTDUEAMOUNT", "INTERESTPAYMENT",
                                  "CURRENTINSTALLMENT", "TOTALAMOUNTDUE",
                                  "PRINCIPALPAYMENT", "PAYMENTNUMBER", "STATEMENTDATE", "LATEFEE",
                                  "MINIMUMPAYMENT", "NORMALPAYMENT", "CUSTOMERNAME", "COMPANYCITYSTATEZIP"});
    ASSERT_EQ(rows.size(), 2u);
    const auto& a = rows[0];
    EXPECT_EQ(a.at("LOAN").toString().trimmed(), "1001");
    EXPECT_DOUBLE_EQ(a.at("LATEAMOUNT").toDouble(), 0.75);
    // The ten grace days run from the due date: 02/29 plus 10 is 03/10 in this leap year.
    EXPECT_EQ(a.at("LATEDATE").toDate(), QDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(a.at("PASTDUEAMOUNT").toDouble(), 0.0);
    // The due date is still ahead, so the whole 515.00 counts as current, including the 15.00
    // beyond two payments.
    EXPECT_DOUBLE_EQ(a.at("CURRENTINSTALLMENT").toDouble(), 515.0);
    EXPECT_DOUBLE_EQ(a.at("TOTALAMOUNTDUE").toDouble(), 530.0);
    EXPECT_DOUBLE_EQ(a.at("INTERESTPAYMENT").toDouble(), 50.0);     // five days before the due date
    EXPECT_DOUBLE_EQ(a.at("PRINCIPALPAYMENT").toDouble(), 465.0);   // of 515.00 due
    // One more than the 11 payments in CUMULATIVEPAYMENT.
    EXPECT_EQ(a.at("PAYMENTNUMBER").toInt(), 12);
    // The application clock's date, not the end of the range, which is 02/29.
    EXPECT_EQ(a.at("STATEMENTDATE").toDate(), QDate(2024, 2, 24));
    EXPECT_DOUBLE_EQ(a.at("LATEFEE").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(a.at("MINIMUMPAYMENT").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(a.at("NORMALPAYMENT").toDouble(), 1004.0);
    EXPECT_EQ(a.at("CUSTOMERNAME").toString(), "Ann Q Smith");
    EXPECT_EQ(a.at("COMPANYCITYSTATEZIP").toString(), "Duluth, MN 55802");
    const auto& b = rows[1];
    // Type F takes LATECHARGE as an amount, so 10.0 means 10.00, where type P above took 5.0 as a
    // percentage.
    EXPECT_DOUBLE_EQ(b.at("LATEAMOUNT").toDouble(), 10.0);
    // Due 02/20, before the statement's 02/24: its 250.00 is past due.
    EXPECT_DOUBLE_EQ(b.at("PASTDUEAMOUNT").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(b.at("CURRENTINSTALLMENT").toDouble(), 0.0);
    // 250.00 past due, nothing current and no late charges.
    EXPECT_DOUBLE_EQ(b.at("TOTALAMOUNTDUE").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(b.at("INTERESTPAYMENT").toDouble(), 40.0);     // past the due date: the accrued interest
    // 250.00 due less the 40.00 of interest.
    EXPECT_DOUBLE_EQ(b.at("PRINCIPALPAYMENT").toDouble(), 210.0);
    EXPECT_EQ(b.at("PAYMENTNUMBER").toInt(), 1);                   // no payment made yet
}

// Loan 1002 fails on its statement indicator and 1003 on its payoff date, though both have billing
// day 1 and would otherwise fall in the widest range. The other three differ in billing day alone:
// 1, 15 and 5.
TEST_F(BillingReports, OnlyOpenStatementLoansBilledInTheRangeGetAStatement) {
    AddBillingLoan({.loan = "1001"});
    AddBillingLoan({.loan = "1002", .statements = "N"});
    AddBillingLoan({.loan = "1003", .payoff = QDate(2024, 1, 15)});
    AddBillingLoan({.loan = "1004"}, {{"BILLINGDAY", 15}});
    AddBillingLoan({.loan = "1005"}, {{"BILLINGDAY", 5}});
    struct Case { int begin, end; QStringList loans; };
    // Both ends of the range count: 5 to 5 still finds the loan billed on the 5th, and 2 to 14
    // leaves out the 1st and the 15th just outside it.
    for (const Case& c : {Case{1, 31, {"1001", "1004", "1005"}}, Case{5, 5, {"1005"}}, Case{2, 14, {"1005"}},
                          Case{16, 45, {}}}) {
        SCOPED_TRACE(std::to_string(c.begin) + ".." + std::to_string(c.end));
        StatementsFor(c.begin, c.end, QDate(2024, 2, 1), QDate(2024, 2, 29));
        QStringList loans;
        for (const auto& row : HeaderRows({"LOAN"})) loans << row.at("LOAN").toString().trimmed();
        EXPECT_EQ(loans, c.loans);
    }
    // No statement loan: no pages.
    StatementsFor(16, 45, QDate(2024, 2, 1), QDate(2024, 2, 29));
    // Repeats the empty selection through the whole runner, since an empty header query must yield
    // no page at all rather than a blank statement.
    Print<TfmBILLING01>();
    EXPECT_EQ(PageCount(), 0);
}

// LEDGER fills the balances that the statement prints, so it has to finish before the queries read
// them. The test replaces the procedure with one that checks the queries are closed and then does
// the real work.
TEST_F(BillingReports, LedgerRunsBeforeAnyOfTheFourQueriesOpens) {
    AddBillingLoan({.loan = "1001"});
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 10), .code = "01", .principal = -200, .total = -250});
    db::ProcedureRegistry engine;
    // A second registry holds the real procedures, so the replacement can pass the call on without
    // calling itself.
    engine::RegisterRunProcedures(engine);
    int ledgerRuns = 0;
    TfmBILLING01* runner = nullptr;
    std::unique_ptr<TfmBILLING01> owned;
    dm().dbLOANS.Procedures()->Register("LEDGER", [&](db::Database& d, const db::ProcArgs& args) {
        ++ledgerRuns;
        // Fails if LEDGER is called as early as the constructor, before the runner is known. An
        // ASSERT inside the lambda leaves only the lambda, not the test.
        ASSERT_NE(runner, nullptr);
        for (db::Query* q : {&runner->quProperty, &runner->quCompanys, &runner->quCustomerStatements,
                             &runner->quStatementDetail})
            EXPECT_FALSE(q->Active());
        engine.Call(d, "LEDGER", args);
    });
    StatementsFor(1, 31, QDate(2024, 2, 1), QDate(2024, 2, 29));
    dm().taTRANSACTIONS.Open();
    // Construction and DoCreate are kept apart so that the pointer is set by the time LEDGER runs.
    owned = std::make_unique<TfmBILLING01>(app, dm(), vars);
    runner = owned.get();
    runner->DoCreate();
    EXPECT_EQ(ledgerRuns, 1);
    EXPECT_EQ(PageCount(), 1);
    // The queries end closed, the project too.
    EXPECT_FALSE(runner->quCustomerStatements.Active());
    EXPECT_FALSE(runner->quStatementDetail.Active());
}

// Follows one loan from its journal to the printed page. The rows around it are there to be left
// out: a January payment, which must still count in the balance, and a row of loan 1002, which
// must appear on that loan's page only.
TEST_F(BillingReports, AStatementListsThePeriodsJournalRowsInDateOrderWithTheirBalances) {
    AddBillingLoan({.loan = "1001", .due = QDate(2024, 3, 1), .paymentDue = 265.0, .payment = 250.0, .lateDue = 15.0},
                   {{"NOTEAMOUNT$", 10000.0}, {"CURRENTPRINCIPALBALANCE$", 9800.0}});
    // The loan's street is its first property's, whichever was entered first.
    Exec("insert into PROPERTY (LOAN, PROPERTY, STREET) values (?, ?, ?)", {"1001", 2, "9 Oak Lane"});
    Exec("insert into PROPERTY (LOAN, PROPERTY, STREET) values (?, ?, ?)", {"1001", 1, "4 Elm Court"});
    AddBillingLoan({.loan = "1002"});
    // Inserted out of order; one before the period and one of another loan.
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 20), .code = "10", .late = 15, .total = 15,
                .reference = "LATE"});
    // Payments carry negative amounts: the -200 of principal lowers the balance by 200.00.
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 5), .code = "01", .principal = -200, .interest = -50,
                .total = -250, .reference = "CHK 101"});
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 12), .code = "30", .total = 12, .reference = "DUES"});
    AddJournal({.loan = "1001", .date = QDate(2024, 1, 5), .code = "01", .principal = -100, .interest = -50,
                .total = -150});
    AddJournal({.loan = "1002", .date = QDate(2024, 2, 6), .code = "01", .principal = -1, .total = -1});
    StatementsFor(1, 31, QDate(2024, 2, 1), QDate(2024, 2, 29));
    Print<TfmBILLING01>();
    ASSERT_EQ(PageCount(), 2);  // one statement per loan, each on its own page
    EXPECT_EQ(Texts(0, "qtLoan"), QStringList{"1001"});
    EXPECT_EQ(Texts(0, "qtTransactionDate"), (QStringList{"02/05/2024", "02/12/2024", "02/20/2024"}));
    EXPECT_EQ(Texts(0, "qtDescription"),
              (QStringList{"Regular Payment", "", "Late Charge Assessment"}));  // "30" is no code of the table
    // REFERENCE is a fixed-width column: read back padded.
    QStringList references = Texts(0, "qtReference");
    for (QString& r : references) r = r.trimmed();
    EXPECT_EQ(references, (QStringList{"CHK 101", "DUES", "LATE"}));
    // LEDGER's balance after each row: 10,000.00 less 100.00 in January, less 200.00 on 02/05.
    EXPECT_EQ(Texts(0, "qtBalance"), (QStringList{"9,700.00", "9,700.00", "9,700.00"}));
    // Each row fills the column its code selects and prints 0.00 in the others: the payment shows
    // its interest of -50.00, the dues their 12.00 and the late charge its 15.00.
    EXPECT_EQ(Texts(0, "qtInterestOnly"), (QStringList{"-50.00", "0.00", "0.00"}));
    EXPECT_EQ(Texts(0, "qtLateOnly"), (QStringList{"0.00", "0.00", "15.00"}));
    EXPECT_EQ(Texts(0, "qtMembership"), (QStringList{"0.00", "12.00", "0.00"}));
    EXPECT_EQ(Texts(0, "qtPropertyAddress"), QStringList{"4 Elm Court"});
    // Due 03/01, after the statement's 02/24: 265.00 is the current
    // installment, nothing past due, and with 15.00 of late charges the
    // total is 280.00.
    EXPECT_EQ(Texts(0, "qtCurrentInstallment"), QStringList{"$265.00"});
    EXPECT_EQ(Texts(0, "qtPastDueAmount"), QStringList{"$0.00"});
    EXPECT_EQ(Texts(0, "qtTotalAmountDue"), QStringList{"$280.00"});
    // The stub at the foot of the page is the same loan's.
    EXPECT_EQ(Texts(0, "qtStubLoan"), QStringList{"1001"});
    EXPECT_EQ(Texts(0, "qtStubTotalDue"), QStringList{"$280.00"});
    EXPECT_EQ(Texts(0, "qtStubName"), QStringList{"Ann Q Smith"});
    EXPECT_EQ(Texts(0, "qtRemitName"), QStringList{"Lakeside Auto Credit"});
    // The second page shows that both the stub and the journal rows move on with the loan.
    EXPECT_EQ(Texts(1, "qtStubLoan"), QStringList{"1002"});
    EXPECT_EQ(Texts(1, "qtTransactionDate"), QStringList{"02/06/2024"});
    // Only LEDGER wrote: the journal rows' balances.
    EXPECT_EQ(boxes.Count(), 0);
}

// Guards the way the detail is read as well as what prints: rows of loans without a statement are
// to be passed over in one forward sweep, not by starting again from the top for each loan.
TEST_F(BillingReports, AStatementOfTheRangeReadsTheJournalOnceFromItsStart) {
    // The journal holds every statement loan's rows; the loans billed on the
    // 5th and the 25th get no statement for a range of the 10th to the 20th.
    struct Loan { const char* loan; int billingDay; };
    for (const Loan& l : {Loan{"1001", 5}, Loan{"1002", 15}, Loan{"1003", 25}}) {
        AddBillingLoan({.loan = l.loan}, {{"BILLINGDAY", l.billingDay}});
        AddJournal({.loan = l.loan, .date = QDate(2024, 2, 5), .code = "01", .principal = -200, .total = -250,
                    .reference = QString("CHK %1").arg(l.loan)});
        AddJournal({.loan = l.loan, .date = QDate(2024, 2, 20), .code = "10", .late = 15, .total = 15,
                    .reference = QString("LATE %1").arg(l.loan)});
    }
    StatementsFor(10, 20, QDate(2024, 2, 1), QDate(2024, 2, 29));
    shown.clear();
    dm().taLOANS.Open();
    dm().taTRANSACTIONS.Open();
    auto runner = std::make_unique<TfmBILLING01>(app, dm(), vars);
    std::vector<int> visited;  // the detail's rows as the report reaches them
    // Attached before DoCreate, which runs the report; set any later it would see none of the
    // reading.
    runner->quStatementDetail.AfterScroll = [&](db::DataSet& ds) { visited.push_back(ds.RecNo()); };
    runner->DoCreate();
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(Texts(0, "qtStubLoan"), QStringList{"1002"});
    QStringList references = Texts(0, "qtReference");
    for (QString& r : references) r = r.trimmed();
    EXPECT_EQ(references, (QStringList{"CHK 1002", "LATE 1002"}));
    // Each row once, in order, from the first: never back to a row read before.
    ASSERT_FALSE(visited.empty());
    // Three loans with two rows each make six at most. Fewer is fine, as the reading may end once
    // the rows of 1002 are past.
    EXPECT_LE(visited.size(), 6u);
    // Record numbers must run 1, 2, 3 and so on, which rules out a repeated row and a skipped one
    // alike.
    for (size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], int(i) + 1);
}

// Read back as printed: a loan due since 01/01 at 250.00 a month, owing
// 15.00 of January's installment and February's 250.00 (265.00) with 15.00
// of late charges, on 02/24: past due 265.00, current installment 0.00, late
// charges 15.00, and "Total Amount Due" their sum, 280.00, on the statement
// and its stub.
TEST_F(BillingReports, AStatementRenderedToPdfReadsBack) {
    AddBillingLoan({.loan = "1001", .due = QDate(2024, 1, 1), .paymentDue = 265.0, .payment = 250.0, .lateDue = 15.0});
    AddJournal({.loan = "1001", .date = QDate(2024, 2, 5), .code = "01", .principal = -200, .total = -250,
                .reference = "CHK 101"});
    QTemporaryDir out;
    const QString pdf = out.filePath("statement.pdf");
    // Takes the place of the preview hook from the constructor. The hook it returns need not be
    // kept, because the fixture's destructor restores the one saved before.
    rave::OutputOptions::SetHook([&](rave::OutputOptions& dialog) {
        dialog.SetChoice({rave::Destination::PdfFile, pdf, 1});
        return true;
    });
    StatementsFor(1, 31, QDate(2024, 2, 1), QDate(2024, 2, 29));
    dm().taTRANSACTIONS.Open();
    // The runner is kept here, unlike in Print, to ask it whether it printed.
    auto runner = forms::CreateForm<TfmBILLING01>(app, dm(), vars);
    EXPECT_TRUE(runner->Printed());
    QProcess text;
    // Needs pdftotext on the path. The -layout option keeps a caption and its figure on one line,
    // which the checks below rely on, and the final dash sends the text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Also false if the program could not be started, so a machine without it fails here and not
    // in the text comparisons.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Loan Statement", "Lakeside Auto Credit", "Ann Q Smith", "1001", "CHK 101",
                                 "Regular Payment", "Amount Enclosed:"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(page.contains(QLatin1String(expected)));
    }
    // Each line of the amount due with its figure, as the page reads.
    const auto lineWith = [&](const QString& label) {
        // Gives the first line holding the label, with runs of blanks collapsed and the ends
        // trimmed so that column spacing does not matter. No match gives an empty string, which
        // fails the endsWith checks.
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.contains(label)) return line.simplified();
        return QString();
    };
    EXPECT_TRUE(lineWith("Past Due Amount:").endsWith("$265.00")) << lineWith("Past Due Amount:").toStdString();
    // The dollar sign is part of the comparison, so a figure such as $10.00 would not pass for
    // $0.00.
    EXPECT_TRUE(lineWith("Current Installment:").endsWith("$0.00")) << lineWith("Current Installment:").toStdString();
    EXPECT_TRUE(lineWith("Late Charges Due:").endsWith("$15.00")) << lineWith("Late Charges Due:").toStdString();
    EXPECT_EQ(page.count(QStringLiteral("Total Amount Due:")), 2);  // the statement and its stub
    // Goes through the lines itself because lineWith stops at the first match and would never see
    // the stub.
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Total Amount Due:")))
            EXPECT_TRUE(line.contains(QStringLiteral("$280.00"))) << line.toStdString();
}

class BillingCoupons : public BillingReports {
protected:
    // Generates the loan's rows with the stored procedure and then prints them. The order matters,
    // since the report reads what the procedure wrote; SelectedLoan names the loan to the report
    // as the parameter does to the procedure.
    void Coupons(const QString& loan) {
        dm().taLOANS.Open();
        dm().spCoupons.ParamByName("LOAN").SetAsString(loan);
        dm().spCoupons.ExecProc();
        vars.SelectedLoan = loan;
        Print<TfmBILLING03>();
    }
};

TEST_F(BillingCoupons, CouponsPrintInDueDateOrderThreeToAPage) {
    AddBillingLoan({.loan = "1001", .due = QDate(2024, 3, 1), .payment = 200.0},
                   {{"PAYMENTFREQUENCYCODE", "M"}, {"TAXPAYMENTAMOUNT", 20.0}, {"INSURANCEPAYMENTAMOUNT", 5.0},
                    {"OTHERPAYMENTAMOUNT", 3.0}, {"LATECHARGETYPECODE", "F"}, {"LATECHARGE", 10.0},
                    {"GRACEDAYS", 10}, {"ADDRESSLINE2", "Apt 4"}});
    Coupons("1001");
    const int coupons = fresh.Count("COUPONS");
    // More than three, so that the coupons need a second page and the paging is really exercised.
    ASSERT_GT(coupons, 3);
    // Rounds up to whole pages: four coupons take (4 + 2) / 3 = 2 pages, and six also take 2.
    EXPECT_EQ(PageCount(), (coupons + 2) / 3);
    EXPECT_EQ(Texts(0, "qtDueDate").size(), 3);
    QStringList dueDates;
    for (int p = 0; p < PageCount(); ++p) dueDates << Texts(p, "qtDueDate");
    ASSERT_EQ(dueDates.size(), coupons);
    EXPECT_EQ(dueDates.first(), "03/01/2024");
    // Compared as dates, because the printed month-first texts would sort wrongly across a change
    // of year. The strict comparison also rules out two coupons with one due date.
    for (int i = 1; i < dueDates.size(); ++i)
        EXPECT_LT(QDate::fromString(dueDates[i - 1], "MM/dd/yyyy"), QDate::fromString(dueDates[i], "MM/dd/yyyy"));
    // The payment of 200.00 with 20.00 for tax, 5.00 for insurance and 3.00 of other payments.
    EXPECT_EQ(Texts(0, "qtTotalPayment").first(), "$228.00");
    // The same 228.00 with the flat late charge of 10.00, owed from ten grace days after 03/01,
    // which is 03/11.
    EXPECT_EQ(Texts(0, "qeLateTotal").first(), "$238.00");
    EXPECT_EQ(Texts(0, "qtLateDate").first(), "03/11/2024");
    EXPECT_EQ(Texts(0, "qtCustomerName").first(), "Ann Q Smith");
    EXPECT_EQ(Texts(0, "qtLine3").first(), "Apt 4");
    EXPECT_EQ(Texts(0, "qtLine4").first(), "Springfield, IL 62701");
    EXPECT_EQ(Texts(0, "qtCompanyName").first(), "Lakeside Auto Credit");
    EXPECT_EQ(Texts(0, "qtCompanyCityStateZip").first(), "Duluth, MN 55802");
}

// One loan has a second address line and the other has none; the city must stay in ADDRESSLINE3
// for both instead of moving up into the gap.
TEST_F(BillingCoupons, AddressLine3IsAlwaysTheCityLine) {
    AddBillingLoan({.loan = "1001"}, {{"ADDRESSLINE2", "Apt 4"}});
    AddBillingLoan({.loan = "1002"});
    dm().taLOANS.Open();
    for (const char* loan : {"1001", "1002"}) {
        SCOPED_TRACE(loan);
        dm().spCoupons.ParamByName("LOAN").SetAsString(loan);
        dm().spCoupons.ExecProc();
        vars.SelectedLoan = loan;
        TfmBILLING03 runner(app, dm(), vars);
        // Opens the runner's queries without printing, so the computed fields can be read
        // directly; the matching OnCloseQueries ends each pass before the next loan.
        runner.OnOpenQueries();
        ASSERT_FALSE(runner.quPaymentCoupons.Eof());
        EXPECT_EQ(runner.quPaymentCoupons.FieldByName("ADDRESSLINE3").AsString(), "Springfield, IL 62701");
        EXPECT_EQ(runner.quPaymentCoupons.FieldByName("COMPANYCODE").AsString().trimmed(), "C1");
        runner.OnCloseQueries();
    }
}

TEST_F(BillingCoupons, ALoanWithoutCouponRowsGivesNoPage) {
    AddBillingLoan({.loan = "1001", .payoff = QDate(2024, 1, 31)});  // COUPON leaves a paid-off loan none
    Coupons("1001");
    // Shows that the missing pages come from an empty table and not from a report that failed to
    // find its rows.
    EXPECT_EQ(fresh.Count("COUPONS"), 0);
    EXPECT_EQ(PageCount(), 0);
}

// The borrowers go in out of order so that neither entry order nor loan number gives the expected
// list: it sorts by last name, then first name, then middle initial. Loans 1000 and 1004 carry the
// same name and both get a label, while Baker is paid off and gets none.
TEST_F(BillingReports, LabelsAreTheOpenLoansByNameThreeAcross) {
    struct Borrower { const char* loan; const char* last; const char* first; const char* middle; bool paidOff; };
    for (const Borrower& b : {Borrower{"1001", "Young", "Ann", "B", false}, Borrower{"1002", "Adams", "Carl", "", false},
                              Borrower{"1003", "Adams", "Beth", "Z", false}, Borrower{"1004", "Adams", "Beth", "A", false},
                              Borrower{"1000", "Adams", "Beth", "A", false}, Borrower{"1005", "Baker", "Dan", "", true}}) {
        AddLoan({.loan = b.loan, .payoff = b.paidOff ? QDate(2024, 1, 2) : QDate(), .lastName = b.last});
        Set(b.loan, {{"FIRSTNAME", b.first}, {"MIDDLEINITL", b.middle}});
    }
    PrintLabels();
    ASSERT_EQ(PageCount(), 1);
    // A blank middle initial leaves both of its surrounding spaces, hence the two in Carl's name.
    EXPECT_EQ(Texts(0, "qtCustomerName"),
              (QStringList{"Beth A Adams", "Beth A Adams", "Beth Z Adams", "Carl  Adams", "Ann B Young"}));
    // Three across, then the next row at the left again.
    std::vector<QPointF> at;
    for (const auto& prim : shown.at(0).GetPage(0).primitives)
        if (prim.itemName == "qtCustomerName") at.push_back(prim.rect.topLeft());
    ASSERT_EQ(at.size(), 5u);
    // Labels step 69.85 to the right within a row. The fourth returns to the x of the first and
    // sits 25.4 lower.
    EXPECT_NEAR(at[1].x() - at[0].x(), 69.85, 1e-6);
    EXPECT_NEAR(at[2].x() - at[0].x(), 2 * 69.85, 1e-6);
    EXPECT_DOUBLE_EQ(at[1].y(), at[0].y());
    EXPECT_DOUBLE_EQ(at[3].x(), at[0].x());
    EXPECT_NEAR(at[3].y() - at[0].y(), 25.4, 1e-6);
}

TEST_F(BillingReports, ThirtyLabelsFillAPage) {
    // One loan more than a page holds: ten rows of three fill the first page and the last label
    // goes to the second.
    for (int i = 0; i < 31; ++i) AddLoan({.loan = QString::number(2000 + i)});
    PrintLabels();
    ASSERT_EQ(PageCount(), 2);
    EXPECT_EQ(Texts(0, "qtCustomerName").size(), 30);
    EXPECT_EQ(Texts(1, "qtCustomerName").size(), 1);
}

TEST_F(BillingReports, TheWelcomeLetterStatesTheLoansTermsAndWhereToPay) {
    AddBillingLoan({.loan = "1001", .due = QDate(2024, 3, 15), .payment = 245.5},
                   {{"NOTEDATE", QDate(2024, 2, 15)}, {"NOTEAMOUNT$", 12000.0}, {"CURRENTINTERESTRATE", 6.5}});
    // A second loan that must get no letter: SelectedLoan alone decides who is written to, so one
    // page is expected.
    AddBillingLoan({.loan = "1002"});
    vars.SelectedLoan = "1001";
    Print<TfmBILLING04>();
    ASSERT_EQ(PageCount(), 1);
    // Every item of the letter is looked up with at, so an item missing from the layout throws and
    // fails the test.
    const auto page = Pages().at(0);
    EXPECT_EQ(page.at("qtLetterDate"), "February 24, 2024");
    EXPECT_EQ(page.at("qtCustomerName"), "Ann Q Smith");
    EXPECT_EQ(page.at("qtLine3"), "Springfield, IL 62701");
    // Ends in a space because the loan number follows as an item of its own.
    EXPECT_EQ(page.at("qlRe"), "RE:  Loan Account ");
    EXPECT_EQ(page.at("qtLoan"), "1001");
    EXPECT_EQ(page.at("qtNoteDate"), "02/15/2024");
    EXPECT_EQ(page.at("qtNoteAmount"), "$12,000.00");
    EXPECT_EQ(page.at("qtInterestRate"), "6.500");
    EXPECT_EQ(page.at("qtPaymentAmount"), "$245.50");
    // Comes from the loan's current due date, set to 03/15 above.
    EXPECT_EQ(page.at("qtFirstDueDate"), "03/15/2024");
    EXPECT_EQ(page.at("qtCompanyAddress"), "1 Harbor Way");
    EXPECT_EQ(page.at("qtCompanyCityStateZip"), "Duluth, MN 55802");
    EXPECT_EQ(page.at("qtCallPhone"), "(218)555-0100");
    EXPECT_EQ(page.at("qlSincerely"), "Sincerely,");
    EXPECT_EQ(page.at("qlDepartment"), "Loan Servicing Department");
}

TEST_F(BillingReports, TheShippedProjectHoldsTheFourBillingReportsOverTheirConnections) {
    const QByteArray project = Read(QDir(app.InstallationFolder).filePath("ReportWriter.rav"));
    for (const char* report : {"CustomerStatements", "PaymentCoupons", "CustomerMailingLabels", "WelcomeLetter"}) {
        SCOPED_TRACE(report);
        // The closing line feed makes the name match in full, so a longer name that merely begins
        // alike does not count. It also expects lines ending in a bare line feed.
        EXPECT_NE(project.indexOf(QByteArray("report \"") + report + "\"\n"), -1);
        EXPECT_NE(project.indexOf(QByteArray("data RvDS") + report + "\n"), -1);
    }
    // The journal rows are tied to their statement by LOAN on both sides; without this link a
    // statement could not keep to its own loan's rows.
    EXPECT_NE(project.indexOf("subdetail qbTransactions data RvDSStatementDetail masterkey LOAN detailkey LOAN"), -1);
    struct Case { std::unique_ptr<TfmReportRunner> runner; const char* caption; };
    // The runners are only constructed, never run, so nothing prints and no table has to be open
    // to read the captions.
    Case cases[] = {{std::make_unique<TfmBILLING01>(app, dm(), vars), "Print Customer Statements"},
                    {std::make_unique<TfmBILLING02>(app, dm()), "Print Mailing Labels For Borrowers"},
                    {std::make_unique<TfmBILLING03>(app, dm(), vars), "Print Payment Coupons"},
                    {std::make_unique<TfmBILLING04>(app, dm(), vars), "Print Welcome Letter"}};
    for (const Case& c : cases) EXPECT_EQ(c.runner->Caption(), c.caption);
}

} // namespace
