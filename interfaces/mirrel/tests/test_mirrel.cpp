// Mirrel as a user runs it, on both databases: every open loan written to
// "ExcelData.csv" in the installation folder after the header, in loan
// order, its numbers in the shortest form, the names quoted where they hold
// a comma; the file replaced by the next run; a file that cannot be written
// named, the window left open.
#include "interfaces/common/tests/ExportTestSupport.h"
#include "interfaces/common/tests/OutsideCheck.h"
#include "interfaces/mirrel/MirrelProgram.h"
#include "platform/forms/Label.h"

namespace {

using exporttest::Loan;
using exporttest::Outcome;

// Repeated here and not taken from the program, so that a changed title or spacing there fails
// these tests.
const char* const kHeader = "Loan Number, Branch, Loan Type, Broker, Customer Name, Principal, Interest, Rate, "
                            "Payment Due, Due Date, Days Late, Late Charge";

// Runs the program from start to outcome inside one call. The application and the form are gone
// when RunMirrel returns, so whatever a test wants to check must be in the Outcome or be copied
// out by the BEFORE callback.
class MirrelRun : public exporttest::ExportFixture {
public:
    // Mirrel started; OK pressed PRESSES times while the window stays open
    // (Cancel when PRESSES is 0).
    Outcome RunMirrel(int presses = 1, const std::function<void(mirrel::TfmXLDialog&)>& before = {})
    {
        Outcome run;
        forms::Application app;
        // Set up before the start, so that boxes shown while starting are recorded too; each is
        // answered with OK at once.
        forms::MessageBoxHookScope boxes([&](const forms::MessageBoxRequest& request) {
            run.boxes.push_back({request.text, request.caption});
            return forms::mrOk;
        });
        auto parts = shared::StartProgram(app, fresh.folder.path(), "MIRREL.HLP",
                                          interfaces::Framed("Mirrel Program", clock, mirrel::CreateMirrel));
        run.started = parts != nullptr;
        if (!run.started) return run;
        // The cast is to a reference, so parts of another type throw here and do not give a null
        // form.
        auto* form = dynamic_cast<mirrel::MirrelParts&>(*parts).dialog.get();
        EXPECT_EQ(app.MainForm(), form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->ShowingModal());
        EXPECT_EQ(app.Title, "Mirrel Program");
        run.caption = form->Caption();
        // Runs with the window visible but before any button is pressed.
        if (before) before(*form);
        if (presses == 0) form->CancelBtn->Click();
        // A successful OK ends the program, so Terminated is checked before each press and no
        // further click reaches a finished form.
        for (int i = 0; i < presses && !app.Terminated(); ++i) form->OKBtn->Click();
        run.terminated = app.Terminated();
        return run;
    }
    QString File() const { return Installed("ExcelData.csv"); }
};

TEST_F(MirrelRun, WritesTheHeaderAndEveryOpenLoanInLoanOrder)
{
    // Added first though its number is the highest, so the expected order can only come from the
    // query. The spaces around the names must be trimmed, the comma forces quotes, and the missing
    // due date comes out as 12/30/1899.
    AddLoan({.loan = "2002", .lastName = "  SMITH, JR. ", .firstName = " BOB ", .dueDate = QDate()});
    AddLoan({.principal = 1500.00, .interest = 0.0, .rate = 7.25, .paymentDue = 1234.56789, .daysLate = 12,
             .lateDue = 25.5});
    // Two ties at the fourth decimal: 0.00005 goes down to the even 0 and 0.00015 up to the even
    // 0.0002. The empty first name leaves LEE alone, without a leading space.
    AddLoan({.loan = "1500", .firstName = "", .principal = 0.00005, .interest = 0.00015, .rate = 10.0,
             .paymentDue = -3.25});
    AddLoan({.loan = "1800", .payoff = QDate(2024, 3, 1)});  // paid off: never written
    const Outcome run = RunMirrel();
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_TRUE(run.terminated);
    EXPECT_EQ(Lines(File()), (QStringList{kHeader, "1001,BR1,C,B01,ANN LEE,1500,0,7.25,1234.5679,04/01/2024,12,25.5",
                                          "1500,BR1,C,B01,LEE,0,0.0002,10,-3.25,04/01/2024,5,0",
                                          "2002,BR1,C,B01,\"BOB SMITH, JR.\",1500,12.345,7.25,250,12/30/1899,5,0"}));
    // The file belongs in the installation folder, not in the folder the program runs in.
    EXPECT_FALSE(QFileInfo::exists(Working("ExcelData.csv")));
    EXPECT_TRUE(testsupport::IsPrivateFile(File()));
}

// Text a spreadsheet would run as a formula gets a leading apostrophe in
// each of the five text columns; numbers are written as they are. Python's
// csv module reads every row back as stored.
TEST_F(MirrelRun, FormulaTextGetsAnApostropheAndEveryRowReadsBack)
{
    // Each text column starts with a different risk, while the payment due of -5 also starts with
    // a minus but must stay a plain number.
    AddLoan({.loan = "=1+1", .lastName = "=HYPERLINK(\"x\",1)", .firstName = "",
             .branch = "+1", .loanType = "-x", .broker = "@SUM", .paymentDue = -5.0});
    // The first name leads the customer name, so its minus calls for an apostrophe while the comma
    // and quotes call for quoting: both rules meet in one value.
    AddLoan({.loan = "2001", .lastName = "O'Neil, \"Jr\"", .firstName = "-Ann"});
    ASSERT_TRUE(RunMirrel().boxes.empty());
    // Splitting at the bare comma keeps the space before each later title, as the file has it.
    // Loan 2001 comes first because the digit 2 sorts before the equals sign.
    const std::vector<QStringList> rows = {
        QString(kHeader).split(','),
        {"2001", "BR1", "C", "B01", "'-Ann O'Neil, \"Jr\"", "1500", "12.345", "7.25", "250", "04/01/2024", "5",
         "0"},
        {"'=1+1", "'+1", "'-x", "'@SUM", "'=HYPERLINK(\"x\",1)", "1500", "12.345", "7.25", "-5",
         "04/01/2024", "5", "0"}};
    EXPECT_EQ(outside::CsvFaults(File(), rows), "");
}

TEST_F(MirrelRun, WithoutOpenLoansWritesTheHeaderOnly)
{
    // The only loan is paid off, so the query returns no rows, yet the file is still written.
    AddLoan({.payoff = QDate(2024, 3, 1)});
    const Outcome run = RunMirrel();
    EXPECT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_EQ(Lines(File()), QStringList{kHeader});
}

TEST_F(MirrelRun, ShowsWhereItWritesAndCancelWritesNothing)
{
    QStringList texts;
    // Zero presses means Cancel; the label texts are copied in the callback, while the form still
    // exists.
    const Outcome run = RunMirrel(0, [&](mirrel::TfmXLDialog& form) {
        texts << form.laPlease->text() << form.laExport->text() << form.laFilePath->text();
    });
    EXPECT_EQ(run.caption, "Mirrel");
    EXPECT_EQ(texts, (QStringList{"Please click the OK button ", "to export the loan data to the excel file:",
                                  QDir::toNativeSeparators(File())}));
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(MirrelRun, ASecondRunReplacesTheFile)
{
    AddLoan({});
    AddLoan({.loan = "1002"});
    ASSERT_TRUE(RunMirrel().boxes.empty());
    // The header and two loans.
    ASSERT_EQ(Lines(File()).size(), 3);
    // Paying off 1001 leaves the header and loan 1002. Two lines after the second run show that
    // the old rows were replaced, not added to.
    Db().ExecSQL("update LOANS set PAYOFFDATE = ? where LOAN = '1001'", {QDate(2024, 3, 15)});
    ASSERT_TRUE(RunMirrel().boxes.empty());
    const QStringList lines = Lines(File());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("1002,"));
}

TEST_F(MirrelRun, AFileThatCannotBeWrittenIsNamedAndTheWindowStaysOpen)
{
    AddLoan({});
    // A folder that already has the file's name makes the write fail.
    ASSERT_TRUE(QDir(fresh.folder.path()).mkdir("ExcelData.csv"));
    const Outcome run = RunMirrel();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].text.contains(QDir::toNativeSeparators(File()))) << run.boxes[0].text.toStdString();
    EXPECT_FALSE(run.terminated);
}

TEST(MirrelNumber, FourDecimalsInTheShortestForm)
{
    // -0.00001 checks that a rounded negative zero loses its sign, and 1000000.5 that a large
    // value is not written with an exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {{7.25, "7.25"},       {1500.00, "1500"},   {0, "0"},       {1234.56789, "1234.5679"},
                 {-0.00001, "0"},      {0.00005, "0"},      {0.00015, "0.0002"}, {-3.25, "-3.25"},
                 {1000000.5, "1000000.5"}};
    for (const auto& c : cases) EXPECT_EQ(mirrel::TfmXLDialog::Number(c.value), c.text) << c.value;
}

} // namespace
