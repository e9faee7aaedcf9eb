// The loan documents and the two checks: their data sets (the Truth-in-
// Lending amounts, the check amounts and pay lines, the names and address
// lines, missing lookups as 0 or empty), the shipped reports rendered to PDF,
// errors of the report engine and a pay line beyond what it holds.
#include "OrnavelFixture.h"

#include "ornavel/BORROWERCHECK.h"
#include "ornavel/BROKERCHECK.h"
#include "ornavel/LoanDocuments.h"
#include "ornavel/PRINTKAVU.h"
#include "platform/db/Field.h"
#include "platform/text/tests/QStringPrinter.h"
#include "shared/CheckText.h"

namespace {

// Prepares loan 5001 with everything the documents read: 10,000.00 note, 300 management and 200
// broker fees, two collateral records, a payment schedule and a broker. Most expected amounts
// below can be worked out from these rows.
class OrnavelDocuments : public OrnavelFixture {
protected:
    void SetUp() override {
        OrnavelFixture::SetUp();
        if (::testing::Test::IsSkipped()) return;
        AddLoan({.loan = "5001", .note = 10000, .management = 300, .broker = 200, .brokerID = "BRK1"});
        Exec("insert into PROPERTY (LOAN, PROPERTY, REGISTRATIONFEE, LIENFEE, COLLATERALMAKE) "
             "values ('5001', 1, 25, 15, 'FORD')");
        // A second record with fees and a make of its own: if a query took the wrong record or
        // added both up, the amounts and the make would no longer match.
        Exec("insert into PROPERTY (LOAN, PROPERTY, REGISTRATIONFEE, LIENFEE, COLLATERALMAKE) "
             "values ('5001', 2, 99, 99, 'OTHER')");
        // 10,000.00 at 12 %, 36 x 332.14 monthly from 02/15/2024.
        Exec("update LOANS set NOTERATE = 12, PAYMENTAMOUNT$ = 332.14, PAYMENTFREQUENCYCODE = 'M', PAYMENTDAY = 15 "
             "where LOAN = '5001'");
        // One phase from 15 February 2024 to 15 January 2027, which is 36 monthly payments.
        Exec("insert into SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) "
             "values ('5001', 1, 332.14, 12, ?, ?)",
             {QDate(2024, 2, 15), QDate(2027, 1, 15)});
        Exec("insert into BROKERS (BROKERID, LASTNAME, PAYEE, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE) "
             "values ('BRK1', 'DEALER', 'Best Cars Inc', '1 LOT RD', '', 'DALLAS', 'TX', '75201')");
        // RowOf builds the forms without their selection dialogs, so the loan has to be chosen
        // here.
        vars.SelectedLoan = "5001";
    }
    // The fields of the document's one row, read while it prints.
    template <class Print>
    std::map<QString, QVariant> RowOf(db::Query Print::*query, const QStringList& fields) {
        // Opens the form's queries, copies the wanted fields and closes them again, without
        // running the report. The values must be copied before OnCloseQueries. If the query finds
        // no row the map stays empty, and the test's at() then throws instead of comparing with a
        // default.
        std::map<QString, QVariant> row;
        auto form = std::make_unique<Print>(app, dm(), vars);
        form->OnOpenQueries();
        db::Query& q = (*form).*query;
        if (!q.IsEmpty())
            for (const QString& field : fields) row[field] = q.FieldByName(field).Value();
        form->OnCloseQueries();
        return row;
    }
};

TEST_F(OrnavelDocuments, TheTruthInLendingAmountsAndTheBorrowerCheck) {
    const auto docs = RowOf<ornavel::TfmPRINTKAVU>(
        &ornavel::TfmPRINTKAVU::quLoanDocuments,
        {"NUMBEROFPAYMENTS", "TOTALOFPAYMENTS", "FINANCECHARGE", "TOTALLOANAMOUNT", "AMOUNTPAIDTOBORROWER",
         "PROPERTYCOLLATERALMAKE", "CUSTOMERNAME", "COBORROWERNAME", "LINE3", "LINE4"});
    // By hand: the schedule's 35 x 332.14 + 332.28 (the last repays what is
    // left with its interest) = 11,957.18; finance charge 11,957.18 -
    // 10,000.00 + 300.00 of management fees = 2,257.18.
    EXPECT_EQ(docs.at("NUMBEROFPAYMENTS").toInt(), 36);
    EXPECT_NEAR(docs.at("TOTALOFPAYMENTS").toDouble(), 11957.18, 1e-9);
    EXPECT_NEAR(docs.at("FINANCECHARGE").toDouble(), 2257.18, 1e-9);
    // The note and the management fees: 10,000 + 300.
    EXPECT_DOUBLE_EQ(docs.at("TOTALLOANAMOUNT").toDouble(), 10300.00);
    // The note less the first record's 25 and 15 and the broker's 200. The management fees are not
    // taken off here, although the borrower's check does take them off.
    EXPECT_DOUBLE_EQ(docs.at("AMOUNTPAIDTOBORROWER").toDouble(), 9760.00);
    // The first collateral record of the loan only.
    EXPECT_EQ(docs.at("PROPERTYCOLLATERALMAKE").toString().trimmed(), "FORD");
    EXPECT_EQ(docs.at("CUSTOMERNAME").toString(), "ANN Q LEE");
    // The three parts of the name are empty, which leaves the two blanks that join them.
    EXPECT_EQ(docs.at("COBORROWERNAME").toString(), "  ");  // no coborrower
    EXPECT_EQ(docs.at("LINE3").toString(), "SPRINGFIELD, IL 62701");
    EXPECT_EQ(docs.at("LINE4").toString(), " ");

    const auto check = RowOf<ornavel::TfmBORROWERCHECK>(&ornavel::TfmBORROWERCHECK::quBorrowers,
                                                        {"AMOUNTPAIDTOBORROWER", "PAYLINE", "BORROWERNAME"});
    // 10,000 - 300 - 25 - 15 - 200: lower than the document's 9,760.00 by the management fees.
    EXPECT_DOUBLE_EQ(check.at("AMOUNTPAIDTOBORROWER").toDouble(), 9460.00);
    EXPECT_EQ(check.at("PAYLINE").toString(), "9460**DOLLARS***AND****0**CENTS**");
    EXPECT_EQ(check.at("BORROWERNAME").toString(), "ANN Q LEE");
}

// Loan 5002 has neither collateral nor schedule, so its fees and total of payments are 0 and not
// null. The document pays out 1,000 - 50 = 950 and the check 950 - 100 = 850. With the first name
// blank the middle initial is dropped too, and the name is plain JONES.
TEST_F(OrnavelDocuments, WithoutAPropertyTheFeesCountAsZeroAndABlankFirstNamePrintsTheLastName) {
    AddLoan({.loan = "5002", .last = "JONES", .first = "", .note = 1000, .management = 100, .broker = 50});
    vars.SelectedLoan = "5002";
    const auto docs = RowOf<ornavel::TfmPRINTKAVU>(
        &ornavel::TfmPRINTKAVU::quLoanDocuments,
        {"TOTALOFPAYMENTS", "AMOUNTPAIDTOBORROWER", "PROPERTYLIENFEE", "CUSTOMERNAME", "PROPERTYSTREET"});
    EXPECT_DOUBLE_EQ(docs.at("TOTALOFPAYMENTS").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(docs.at("AMOUNTPAIDTOBORROWER").toDouble(), 950.0);
    EXPECT_DOUBLE_EQ(docs.at("PROPERTYLIENFEE").toDouble(), 0.0);
    EXPECT_EQ(docs.at("CUSTOMERNAME").toString(), "JONES");
    EXPECT_EQ(docs.at("PROPERTYSTREET").toString(), "");
    const auto check = RowOf<ornavel::TfmBORROWERCHECK>(&ornavel::TfmBORROWERCHECK::quBorrowers,
                                                        {"AMOUNTPAIDTOBORROWER", "BORROWERNAME"});
    EXPECT_DOUBLE_EQ(check.at("AMOUNTPAIDTOBORROWER").toDouble(), 850.0);
    EXPECT_EQ(check.at("BORROWERNAME").toString(), "JONES");
}

// The amount is the loan's broker fee of 200, and payee and address come from the BROKERS row. The
// borrower's name is still that of the loan.
TEST_F(OrnavelDocuments, TheBrokerCheckPaysTheFeesToThePayee) {
    const auto check = RowOf<ornavel::TfmBROKERCHECK>(
        &ornavel::TfmBROKERCHECK::quBorrowers, {"PAYEE", "PAYLINE", "BORROWERNAME", "LINE2", "LINE3", "LINE4"});
    EXPECT_EQ(check.at("PAYEE").toString(), "Best Cars Inc");
    EXPECT_EQ(check.at("PAYLINE").toString(), "200**DOLLARS***AND****0**CENTS**");
    EXPECT_EQ(check.at("BORROWERNAME").toString(), "ANN Q LEE");
    EXPECT_EQ(check.at("LINE2").toString(), "1 LOT RD");
    EXPECT_EQ(check.at("LINE3").toString(), "DALLAS, TX 75201");
    EXPECT_EQ(check.at("LINE4").toString(), " ");
}

// Takes each document the whole way from the menu command through the selection dialog to the PDF.
// The amounts looked for are those worked out in the tests of the data sets above.
TEST_F(OrnavelDocuments, TheThreeDocumentsRenderFromTheShippedProject) {
    struct Case {
        const char* command;
        const char* dialog;
        QStringList texts;
    };
    const Case cases[] = {
        {"PrintLoanDocuments", "fmPRINTKAVUDIALOG", {"Truth-in-Lending", "9,760.00", "2,257.18", "FORD"}},
        {"PrintCheckToBorrower", "fmPRINTBORROWERCHECKDIALOG", {"9460**DOLLARS***AND****0**CENTS**", "ANN Q LEE"}},
        {"PrintCheckToBrokerDealer", "fmPRINTBROKERCHECKDIALOG", {"Best Cars Inc", "200**DOLLARS***AND****0**CENTS**"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Removes the last round's output, so the text read below can only come from this command.
        QFile::remove(Pdf());
        Select(c.dialog, "5001");
        vars.CurrentSecurityCode = "1";  // open to every level
        EXPECT_TRUE(Run(c.command));
        const QString text = PdfText();
        for (const QString& t : c.texts) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(Db().InTransaction());
    }
    // One pass through the output options for each document.
    EXPECT_EQ(outputs, 3);
}

// Creating the form directly goes past the selection dialog, which is how a loan number without a
// row gets this far. No step is queued, so any form shown would fail the test.
TEST_F(OrnavelDocuments, ALoanThatIsGoneGivesAnEmptyReport) {
    vars.SelectedLoan = "GONE";
    forms::CreateForm<ornavel::TfmPRINTKAVU>(app, dm(), vars);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
}

// Fails the print in two ways: first the project can be read but lacks the report, then the file
// itself is gone. Run returns true both times, since the command was carried out and the failure
// is told in one error box.
TEST_F(OrnavelDocuments, AMissingProjectOrReportGivesTheEnginesErrorAndTheFormIsStillFreed) {
    // A project without the report.
    QFile project(fresh.folder.filePath("ReportWriter.rav"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
    project.write("# no reports\n");
    project.close();
    Select("fmPRINTBORROWERCHECKDIALOG", "5001");
    EXPECT_TRUE(Run("PrintCheckToBorrower"));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].contains("BorrowerCheck")) << Errors()[0].toStdString();
    boxes.Clear();
    QFile::remove(fresh.folder.filePath("ReportWriter.rav"));
    Select("fmPRINTBORROWERCHECKDIALOG", "5001");
    EXPECT_TRUE(Run("PrintCheckToBorrower"));
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
    // The print forms would be children of the window, so none may be left after the two errors.
    EXPECT_EQ(window->findChildren<ornavel::TfmBORROWERCHECK*>().size(), 0);
}

// 21,474,836.48 is 2,147,483,648 cents, one more than a signed 32-bit integer holds. The error has
// to stop the print before any output is written.
TEST_F(OrnavelDocuments, APayLineBeyondWhatItHoldsRaisesTheOverflowAndPrintsNothing) {
    Exec("update LOANS set BROKERFEES$ = 21474836.48 where LOAN = '5001'");
    Select("fmPRINTBROKERCHECKDIALOG", "5001");
    EXPECT_TRUE(Run("PrintCheckToBrokerDealer"));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// Cents are printed without a leading zero, so 1234.05 ends in 5. 0.125 is exact in binary and
// lies halfway between 12 and 13 cents; 12 is expected. 21474836.47 makes 2,147,483,647 cents, the
// largest signed 32-bit value, and one cent more throws.
TEST(OrnavelPayLine, DollarsAndCentsOfTheAmount) {
    struct Case {
        double amount;
        const char* line;
    };
    for (const Case& c : {Case{99.99, "99**DOLLARS***AND****99**CENTS**"}, Case{0, "0**DOLLARS***AND****0**CENTS**"},
                          Case{10.5, "10**DOLLARS***AND****50**CENTS**"},
                          Case{1234.05, "1234**DOLLARS***AND****5**CENTS**"},
                          Case{0.125, "0**DOLLARS***AND****12**CENTS**"},
                          Case{21474836.47, "21474836**DOLLARS***AND****47**CENTS**"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(checks::PayLine(c.amount), c.line);
    }
    EXPECT_THROW(checks::PayLine(21474836.48), EIntOverflow);
}

// Checks the arithmetic without a database. Finance charge: 12,500 - 10,000 + 300 = 2,800. Total
// loan: 10,000 + 300 = 10,300. Paid to the borrower: 10,000 - 25 - 15 - 200 = 9,760, and 9,460 on
// the check, which also takes off the 300.
TEST(OrnavelAmounts, EachFromTheOnesBefore) {
    const ornavel::TruthInLending t = ornavel::LoanDocumentAmounts(36, 12500, 10000, 300, 25, 15, 200);
    EXPECT_EQ(t.numberOfPayments, 36);
    EXPECT_DOUBLE_EQ(t.totalOfPayments, 12500);
    EXPECT_DOUBLE_EQ(t.financeCharge, 2800);
    // Without fees: 11,957.18 of payments on 10,000.00 is 1,957.18.
    EXPECT_NEAR(ornavel::LoanDocumentAmounts(36, 11957.18, 10000, 0, 0, 0, 0).financeCharge, 1957.18, 1e-9);
    EXPECT_DOUBLE_EQ(t.totalLoanAmount, 10300);
    EXPECT_DOUBLE_EQ(t.amountPaidToBorrower, 9760);
    EXPECT_DOUBLE_EQ(ornavel::BorrowerCheckAmount(10000, 300, 25, 15, 200), 9460);
    // Four decimals are kept, and 0.12345 comes out as 0.1234, not 0.1235.
    EXPECT_DOUBLE_EQ(ornavel::Currency(0.12345), 0.1234);
}

} // namespace
