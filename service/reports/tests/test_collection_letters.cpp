// The collection letters as they come out of the report project: which
// loans get one, the amounts each states, and the company letterhead.
#include "service/reports/BVEMAIL.h"
#include "service/reports/COLLECTION.h"
#include "shared/AmountOwed.h"

#include "platform/shell/RecordingLauncher.h"
#include "service/reports/tests/ReportsFixture.h"

namespace {

class CollectionLetters : public ::testing::Test, public ReportsFixture {
protected:
    CollectionLetters() { PreviewLetters(); }
    template <class Runner>
    void Print() {
        shown.clear();
        forms::CreateForm<Runner>(app, dm(), vars);
    }
};

// What a letter states is owed on its date (today, 03/20/2024), worked by
// hand: due since 02/01 at 200.00 a month, the installments of 02/01 and
// 03/01 are past due. 300.00 due (100.00 left of February's and March's
// 200.00) and 15.00 of late charges: past due 300.00, total 315.00. 200.00
// due: past due 200.00, total 215.00 (the old letters told the first loan,
// two installments behind, that it owed 100.00 and demanded 215.00 of the
// second). Not yet due (03/25): nothing past due.
TEST(LetterAmounts, PastDueIsWhatIsOwedForInstallmentsDueBeforeTheLettersDate) {
    struct Case { QDate due; double paymentDue, late; QDate date; double pastDue, total; };
    for (const Case& c : {Case{QDate(2024, 2, 1), 300, 15, QDate(2024, 3, 20), 300, 315},
                          Case{QDate(2024, 2, 1), 200, 15, QDate(2024, 3, 20), 200, 215},
                          Case{QDate(2024, 3, 1), 100, 15, QDate(2024, 3, 20), 100, 115},
                          Case{QDate(2024, 3, 20), 200, 15, QDate(2024, 3, 20), 0, 215},
                          Case{QDate(2024, 3, 25), 200, 0, QDate(2024, 3, 20), 0, 200},
                          // A letter dated before the later installment: only the first.
                          Case{QDate(2024, 2, 1), 300, 0, QDate(2024, 2, 20), 100, 300}}) {
        SCOPED_TRACE(c.due.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.paymentDue));
        owed::LoanOwing loan;
        loan.dueDate = c.due;
        loan.paymentDue = c.paymentDue;
        loan.lateDue = c.late;
        loan.payment = 200;
        loan.frequency = "M";
        loan.paymentDay = 1;
        const owed::Owed o = owed::AmountOwed(loan, c.date);
        EXPECT_DOUBLE_EQ(o.pastDue, c.pastDue);
        EXPECT_DOUBLE_EQ(o.total, c.total);
        EXPECT_DOUBLE_EQ(o.pastDue + o.current + o.lateCharges, o.total);
    }
    // A paid-off loan owes nothing.
    owed::LoanOwing closed;
    closed.paidOff = true;
    closed.paymentDue = 200;
    EXPECT_DOUBLE_EQ(owed::AmountOwed(closed, QDate(2024, 3, 20)).total, 0.0);
}

TEST_F(CollectionLetters, EachDelinquencyLetterStatesTheAmountsOfItsLoan) {
    // Due since 02/01 (see LetterAmounts): 300.00 and 200.00 past due.
    AddLoan({.loan = "1001", .due = QDate(2024, 2, 1), .paymentDue = 300.0, .payment = 200.0, .lateDue = 15.0});
    AddLoan({.loan = "1002", .due = QDate(2024, 2, 1), .paymentDue = 200.0, .payment = 200.0, .lateDue = 15.0});
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 2, 1);
    Print<TfmCOLLECTION01>();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);  // one page per loan, in LOAN order
    const std::map<QString, QString>& first = pages[0];
    EXPECT_EQ(first.at("qtLoan"), "1001");
    EXPECT_EQ(first.at("qlRe"), "RE:  Loan Account ");
    EXPECT_EQ(first.at("qtPriorAmountDue"), "$300.00");
    EXPECT_EQ(first.at("qtCurrentLateDue"), "$15.00");
    EXPECT_EQ(first.at("qtCurrentTotalDue"), "$315.00");
    EXPECT_EQ(first.at("qtCurrentDueDate"), "02/01/2024");
    EXPECT_EQ(pages[1].at("qtPriorAmountDue"), "$200.00");
    EXPECT_EQ(pages[1].at("qtCurrentTotalDue"), "$215.00");
    // The letterhead is the loan's company; the date today's, written out.
    EXPECT_EQ(first.at("qtCompanyName"), "Lakeside Auto Credit");
    EXPECT_EQ(first.at("qtCompanyStreet"), "1 Harbor Way");
    EXPECT_EQ(first.at("qtCompanyCityStateZip"), "Duluth, MN 55802");
    EXPECT_EQ(first.at("qtCompanyPhone"), "(218)555-0100");
    EXPECT_EQ(first.at("qtLetterDate"), "March 20, 2024");
    EXPECT_EQ(first.at("qtCustomerName"), "Ann Q Smith");
    EXPECT_EQ(first.at("qtLine2"), "12 Main St");
    EXPECT_EQ(first.at("qtLine3"), "Springfield, IL 62701");
    EXPECT_NE(first.at("qlBody1").indexOf("not been received"), -1);

    Print<TfmCOLLECTION02>();
    ASSERT_EQ(Pages().size(), 2u);
    EXPECT_EQ(Pages()[0].at("qtCurrentTotalDue"), "$315.00");
    EXPECT_NE(Pages()[0].at("qlBody1").indexOf("second request"), -1);
    Print<TfmCOLLECTION03>();
    ASSERT_EQ(Pages().size(), 2u);
    EXPECT_NE(Pages()[0].at("qlBody1").indexOf("Demand"), -1);
}

TEST_F(CollectionLetters, TheReturnedCheckLetterGivesPaymentAndLateChargeTogether) {
    AddLoan({.loan = "1001", .paymentDue = 250.0, .payment = 200.0, .lateDue = 15.0});
    AddLoan({.loan = "1002"});
    vars.SelectedLoan = "1001";
    Print<TfmCOLLECTION04>();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at("qtLoan"), "1001");
    EXPECT_EQ(pages[0].at("qtCurrentTotalDue"), "$265.00");
    EXPECT_NE(pages[0].at("qlBody1").indexOf("returned to us unpaid"), -1);
}

TEST_F(CollectionLetters, ASelectionTakesTheDueDatesOfTheRangeAndNoPaidOffLoan) {
    AddLoan({.loan = "1003", .due = QDate(2024, 3, 2)});
    AddLoan({.loan = "1001", .due = QDate(2024, 3, 1)});
    AddLoan({.loan = "1002", .due = QDate(2024, 3, 1), .payoff = QDate(2024, 2, 20)});
    AddLoan({.loan = "1000", .due = QDate(2024, 2, 29)});
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 3, 1);
    Print<TfmCOLLECTION01>();
    EXPECT_EQ(PageLoans(), QStringList{"1001"});
    vars.RangeEndDate = QDate(2024, 3, 2);
    Print<TfmCOLLECTION02>();
    EXPECT_EQ(PageLoans(), (QStringList{"1001", "1003"}));

    // The batches of types 3 to 5 take the same loans.
    shell::RecordingLauncher launcher;
    ScriptedWait wait(app.InstallationFolder);
    forms::CreateForm<TfmBVEMAIL3>(app, dm(), vars, launcher, wait);
    forms::CreateForm<TfmBVEMAIL4>(app, dm(), vars, launcher, wait);
    forms::CreateForm<TfmBVEMAIL5>(app, dm(), vars, launcher, wait);
    QStringList loans;
    for (const QString& line : wait.taken) loans << line.left(10).trimmed() + line.mid(10, 1);
    EXPECT_EQ(loans, (QStringList{"10013", "10033", "10014", "10034", "10015", "10035"}));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(CollectionLetters, AnEmptyRangePrintsNothing) {
    AddLoan({.loan = "1001", .due = QDate(2024, 5, 1)});
    vars.RangeBeginDate = vars.RangeEndDate = QDate(2024, 3, 1);
    Print<TfmCOLLECTION03>();
    EXPECT_TRUE(Pages().empty());
}

TEST_F(CollectionLetters, TheShippedProjectHoldsTheFourLettersOverTheirConnections) {
    const QByteArray project = Read(QDir(app.InstallationFolder).filePath("ReportWriter.rav"));
    for (const char* report : {"Delinquent10DayNotice", "DelinquentCollectionLetter", "DelinquentDemandLetter",
                               "ReturnedCheckLetter"}) {
        SCOPED_TRACE(report);
        EXPECT_NE(project.indexOf(QByteArray("report \"") + report + "\"\n"), -1);
        EXPECT_NE(project.indexOf(QByteArray("data RvDS") + report + "\n"), -1);
    }
    auto runner = std::make_unique<TfmCOLLECTION01>(app, dm(), vars);
    EXPECT_EQ(runner->Caption(), "Print Delinquent Payment  -  10 Day Notice");
    EXPECT_EQ(TfmReportRunner::ConnectionName("quDelinquent10DayNotice"), "RvDSDelinquent10DayNotice");
}

} // namespace
