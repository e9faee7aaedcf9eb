/*
 * Runs a report project end to end and checks what comes out: page text, PDF files, status
 * messages, error texts and the layouts read from project text. In the runner tests the project is
 * opened and the connections are set first, then an output is chosen, then Prepare or Execute
 * runs. Prepare returns the laid-out document, while Execute also sends it to a destination and
 * tells whether anything was output. Dialogs are answered through static hooks that outlast a
 * test, so the tests that install one put the previous one back. The ProjectFile tests use no
 * runner.
 */
#include "platform/report/Preview.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/report/VectorCursor.h"
#include "platform/reportproject/OutputOptions.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/reportproject/Runner.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rave {
namespace {

using report::VectorCursor;

using report::testing::EnsureApplication;
using report::testing::PdfText;

// Three loans, the middle one without payments; payments out of loan order.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        project.Open();
        runner.SetConnection("RvDSLoans", &loans);
        runner.SetConnection("RvDSPayments", &payments);
        // The status display is off, yet OnStatus still gets the messages, which the tests collect
        // in statuses.
        runner.SetShowStatus(false);
        runner.OnStatus = [this](const QString& s) { statuses << s; };
    }
    // The cursors and the project stand before the runner, which keeps using them, so they are
    // destroyed after it. The loan numbers here are padded to ten characters while the payments
    // hold bare ones, so pairing must ignore trailing blanks.
    VectorCursor loans{{"LOAN", "LASTNAME"}, {{"100001    ", "Adams"}, {"100002    ", "Baker"}, {"100003    ", "Clark"}}};
    // The payment of loan 100003 comes first, so a single forward pass through the payments, loan
    // by loan, would have gone past it.
    VectorCursor payments{{"LOAN", "TRANSACTIONDATE", "AMOUNT$"},
                          {{"100003", QDate(2024, 2, 1), 75.0},
                           {"100001", QDate(2024, 1, 15), 100.0},
                           {"100001", QDate(2024, 2, 15), 0.0}}};
    Project project{QStringLiteral(TEST_PROJECT)};
    Runner runner{project};
    QStringList statuses;
    QTemporaryDir dir;
};

// Checks the whole text of the page, so a missing, doubled or misplaced band shows up as well as a
// wrong value.
TEST_F(RunnerTest, NamedReportRunsOverTwoConnectionsPairedByKey)
{
    EXPECT_EQ(project.ReportNames(), (QStringList{"LoanPayments", "EmptyTitle"}));
    report::Document doc = runner.Prepare("loanpayments"); // names match regardless of case
    // Fatal on failure, because the checks below read page 0.
    ASSERT_EQ(doc.PageCount(), 1);
    // The footer sum starts afresh for each loan: 100.00 + 0.00 gives $100.00, loan 100002 has
    // nothing to add and gives $0.00, and loan 100003 gives $75.00 rather than a running $175.00.
    // Loan 100002 still gets its payments header and footer. The zero payment prints as $.00 in
    // its row, unlike the $0.00 of the empty sum.
    EXPECT_EQ(doc.PageText(0).split('\n'),
              (QStringList{
                  "PageHeader qbPageHeader: Payments By Loan | Page 1",
                  "ColumnHeader qbColumnHeader: Loan | Name | Amount",
                  "Detail qbDetail: 100001     | Adams",
                  "SubDetailHeader qbPaymentsHeader: Payments:",
                  "SubDetail qbPayments: 01/15/2024 | $100.00",
                  "SubDetail qbPayments: 02/15/2024 | $.00",
                  "SubDetailFooter qbPaymentsFooter: $100.00",
                  "Detail qbDetail: 100002     | Baker",
                  "SubDetailHeader qbPaymentsHeader: Payments:",
                  "SubDetailFooter qbPaymentsFooter: $0.00",
                  "Detail qbDetail: 100003     | Clark",
                  "SubDetailHeader qbPaymentsHeader: Payments:",
                  "SubDetail qbPayments: 02/01/2024 | $75.00",
                  "SubDetailFooter qbPaymentsFooter: $75.00",
                  "Summary qbSummary: Loans: | 3",
              }));
    // The project's margins and fonts reach the page.
    const auto& title = doc.pages[0].primitives.front();
    EXPECT_DOUBLE_EQ(title.rect.left(), 6.35);
    EXPECT_EQ(title.font.family, "Times New Roman");
    EXPECT_TRUE(title.font.bold);
    // Prepare only lays out the pages, so no "Printing page" message follows as it does after
    // Execute.
    EXPECT_EQ(statuses, QStringList{"Generating page 1"});
}

TEST_F(RunnerTest, ExecuteToPdfFileReportsStatusAndWritesTheFile)
{
    const QString file = dir.filePath("payments.pdf");
    runner.SetOutput(Destination::PdfFile, file);
    // Choosing the output in code turns the options dialog off, so Execute runs without asking;
    // otherwise ShowOptions starts out true.
    EXPECT_FALSE(runner.ShowOptions());
    EXPECT_TRUE(runner.Execute("LoanPayments"));
    EXPECT_EQ(statuses, (QStringList{"Generating page 1", "Printing page 1"}));
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("Payments By Loan")) << text.toStdString();
    // Text taken from a PDF has no fixed gap between columns, hence the pattern for the blanks.
    EXPECT_TRUE(text.contains(QRegularExpression("02/01/2024\\s+\\$75.00")));
}

TEST_F(RunnerTest, ExecuteToThePrinterUsesTheReportPrinterJobTitle)
{
    runner.SetOutput(Destination::Printer);
    // The printer writes a PDF file, so the test needs no real device and can read back what was
    // printed.
    runner.Printer().setOutputFormat(QPrinter::PdfFormat);
    runner.Printer().setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_TRUE(runner.Execute("LoanPayments"));
    EXPECT_EQ(runner.Printer().docName(), "ReportPrinter Report");
    EXPECT_TRUE(statuses.contains("Printing page 1"));
    EXPECT_TRUE(PdfText(dir.filePath("printed.pdf")).contains("Clark"));
}

// The two printers write to different files, so the file that appears tells which printer was
// used.
TEST_F(RunnerTest, AGivenPrinterTakesThePrintsAndKeepsItsCopies)
{
    QPrinter program(QPrinter::HighResolution);
    program.setOutputFormat(QPrinter::PdfFormat);
    program.setOutputFileName(dir.filePath("program.pdf"));
    program.setCopyCount(1);
    runner.Printer().setOutputFormat(QPrinter::PdfFormat);
    runner.Printer().setOutputFileName(dir.filePath("own.pdf"));

    runner.SetPrinter(&program);
    EXPECT_EQ(&runner.Printer(), &program);
    // No output was set in code, so Execute asks through the options dialog. The hook stands in
    // for the user: it chooses two copies on the printer, and returning true accepts the dialog.
    auto previous = rave::OutputOptions::SetHook([](rave::OutputOptions& dialog) {
        dialog.SetChoice({Destination::Printer, {}, 2});
        return true;
    });
    // The result is kept so that the hook is put back before the checks.
    const bool printed = runner.Execute("LoanPayments");
    rave::OutputOptions::SetHook(previous);
    EXPECT_TRUE(printed);
    const QString text = PdfText(dir.filePath("program.pdf"));
    EXPECT_TRUE(text.contains("Payments By Loan")) << text.toStdString();
    EXPECT_TRUE(text.contains("Clark"));
    EXPECT_FALSE(QFile::exists(dir.filePath("own.pdf")));
    // The copies chosen for this report do not stick to the program's printer.
    EXPECT_EQ(program.copyCount(), 1);

    // Withdrawn, the runner prints on its own printer again.
    runner.SetPrinter(nullptr);
    // The runner's own printer still has the file name set above, before the other printer was
    // given, so the next print goes to own.pdf.
    EXPECT_NE(&runner.Printer(), &program);
    // The hook is gone by now, so setting the output here also keeps the options dialog from
    // opening.
    runner.SetOutput(Destination::Printer);
    EXPECT_TRUE(runner.Execute("LoanPayments"));
    EXPECT_TRUE(PdfText(dir.filePath("own.pdf")).contains("Clark"));
}

// The options dialog asks for one copy and the printer is set to two. Printing from the preview
// must follow the printer, and must leave its setting at two.
TEST_F(RunnerTest, ThePreviewPrintsOnTheGivenPrinterWithItsOwnCopies)
{
    // The program's printer as Printer Setup left it: a PDF file, two copies.
    QPrinter program(QPrinter::HighResolution);
    program.setOutputFormat(QPrinter::PdfFormat);
    program.setOutputFileName(dir.filePath("program.pdf"));
    program.setCopyCount(2);
    runner.SetPrinter(&program);
    auto oldOptions = OutputOptions::SetHook([](OutputOptions& dialog) {
        dialog.SetChoice({Destination::Preview, {}, 1});
        return true;
    });
    int previews = 0;
    // This hook receives the preview dialog itself, so it can press its buttons, whereas
    // Preview::SetHook hands over the document. The click prints before the hook returns.
    auto oldPreview = report::Preview::SetDialogHook([&](report::Preview& preview) {
        ++previews;
        preview.findChild<QPushButton*>("btPrint")->click();
    });
    const bool shown = runner.Execute("LoanPayments");
    report::Preview::SetDialogHook(oldPreview);
    OutputOptions::SetHook(oldOptions);
    EXPECT_TRUE(shown);
    EXPECT_EQ(previews, 1);
    const QString text = PdfText(dir.filePath("program.pdf"));
    // The report has one page with the title and Clark on it once each, so a count of two means
    // two copies.
    EXPECT_EQ(text.count("Payments By Loan"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Clark"), 2);
    EXPECT_EQ(program.copyCount(), 2);
}

TEST_F(RunnerTest, OutputOptionsAskFirstAndLeavingThemOutputsNothing)
{
    int previews = 0;
    auto oldPreview = report::Preview::SetHook([&](const report::Document&) { ++previews; });
    QString title;
    bool printerFirst = false;
    // The state of the dialog is read before the hook changes it, so printerFirst shows the
    // default and not the choice made here.
    auto oldOptions = OutputOptions::SetHook([&](OutputOptions& dialog) {
        title = dialog.windowTitle();
        printerFirst = dialog.findChild<QRadioButton*>("rbPrinter")->isChecked();
        dialog.findChild<QRadioButton*>("rbPreview")->setChecked(true);
        return true;
    });
    EXPECT_TRUE(runner.ShowOptions());
    EXPECT_TRUE(runner.Execute("LoanPayments"));
    EXPECT_EQ(title, "Output Options");
    EXPECT_TRUE(printerFirst); // the printer is the default destination
    EXPECT_EQ(previews, 1);

    // Returning false leaves the dialog without accepting it. The statuses are cleared first, so
    // an empty list afterwards proves that not even a page was generated, and the preview count
    // must stay at one.
    OutputOptions::SetHook([](OutputOptions&) { return false; });
    statuses.clear();
    EXPECT_FALSE(runner.Execute("LoanPayments"));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(previews, 1);

    // File chosen but no name given: no output rather than a file of no name.
    OutputOptions::SetHook([](OutputOptions& dialog) {
        dialog.findChild<QRadioButton*>("rbFile")->setChecked(true);
        dialog.findChild<QLineEdit*>("edFileName")->clear();
        return true;
    });
    EXPECT_FALSE(runner.Execute("LoanPayments"));

    // The hooks saved at the start go back, not the ones set in between. The preview hook refers
    // to local variables of this test and must not stay installed after it ends.
    OutputOptions::SetHook(oldOptions);
    report::Preview::SetHook(oldPreview);
}

TEST_F(RunnerTest, EmptyDataGivesNoOutput)
{
    // The cursor keeps the field names and has no rows, so only the lack of data can stop the
    // report.
    VectorCursor none(loans.FieldNames(), {});
    runner.SetConnection("RvDSLoans", &none);
    const QString file = dir.filePath("none.pdf");
    runner.SetOutput(Destination::PdfFile, file);
    EXPECT_FALSE(runner.Execute("LoanPayments"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RunnerTest, UnknownReportsMissingConnectionsAndMissingFilesAreNamed)
{
    // Returns the text of the error, or "no error" when nothing was thrown, so a call that wrongly
    // succeeds fails the comparison with a readable text.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const text::Exception& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(message([&] { runner.Execute("NoSuchReport"); }),
              QStringLiteral("The report \"NoSuchReport\" is not in the report project %1").arg(TEST_PROJECT));
    // A null cursor withdraws the connection, and the error must name both the connection and the
    // report.
    runner.SetConnection("RvDSPayments", nullptr);
    EXPECT_EQ(message([&] { runner.Prepare("LoanPayments"); }),
              "The data connection RvDSPayments of the report \"LoanPayments\" is not available");
    // The payments connection is still missing here, so this also shows that a closed project is
    // reported ahead of it.
    project.Close();
    EXPECT_TRUE(message([&] { runner.Prepare("LoanPayments"); }).contains("is not open"));

    // The temporary folder is empty, so this file cannot exist.
    const QString missing = dir.filePath("ReportWriter.rav");
    Project absent(missing);
    EXPECT_EQ(message([&] { absent.Open(); }), QStringLiteral("The report project %1 does not exist").arg(missing));
}

TEST(ProjectFile, TheDefaultLiesInTheInstallationFolderAndTheShippedOneReads)
{
    // The variable is set before the call and the expected path is built from it; the folder need
    // not exist, since only the name is compared.
    qputenv("LOANS_HOME", "/tmp/loans-home-for-test");
    EXPECT_EQ(Project::DefaultFileName(), "/tmp/loans-home-for-test/ReportWriter.rav");
    qunsetenv("LOANS_HOME");
    Project shipped(QStringLiteral(SHIPPED_PROJECT));
    EXPECT_NO_THROW(shipped.Open());
    EXPECT_TRUE(shipped.Active());
}

TEST(ProjectFile, MistakesAreReportedWithTheirLine)
{
    // The message is the part of the error that must appear; the file name in front of it is
    // checked separately.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"report \"A\"\n  data X\n", "the report \"A\" has no end"},
        {"band Detail height 5\n", "line 1: 'band' outside a report"},
        {"report A\n band Detail height five\nend\n", "line 2: the height must be a number, not 'five'"},
        {"report A\n band GroupHeader height 5\nend\n", "line 2: a GroupHeader band does not belong here"},
        {"report A\n label x at 0 0\nend\n", "line 2: an item must stand in a band"},
        {"report A\n band Detail\n field qtX at 0 0 size 10 5\nend\n", "line 3: the field qtX names no field"},
        {"report A\n band Detail\n label qlX caption \"open\nend\n", "line 3: a quoted text is not closed"},
        {"report A\n band Detail\n label qlX colour red\nend\n", "line 3: unknown word 'colour' for a label"},
        {"report A\n group g\nend\n", "line 2: the group g has no key"},
        {"report A\n subdetail s data D masterkey A;B detailkey A\nend\n", "different counts"},
        {"report A\nend\nreport a\nend\n", "line 3: the report \"a\" is there twice"},
        {"report A\n band Detail\n image qiLogo file \"../secret.png\"\nend\n", "must be a file beside the project"},
        {"report A\n orientation sideways\nend\n", "line 2: orientation must be portrait or landscape"},
        {"report A\n columns 0 width 60\nend\n", "line 2: columns must be a whole number of at least 1"},
        {"report A\n columns 3 across 60\nend\n", "line 2: columns N must be followed by width MM"},
    };
    for (const Case& c : cases) {
        try {
            ReadProject(QString::fromLatin1(c.text), "P.rav");
            // Reached only when the text was read without an error. The failure does not stop the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const text::Exception& e) {
            EXPECT_TRUE(e.Message().startsWith("P.rav")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.message))) << e.Message().toStdString();
        }
    }
}

TEST(ProjectFile, GroupsSettingsAndQuotesRead)
{
    // Inside quotes a doubled quote stands for one, so "Loans ""By"" Branch" reads as Loans "By"
    // Branch. The word newpage depends on where it stands: on the group it sets newPage, on the
    // Detail band forceNewPage.
    const auto reports = ReadProject(
        "# a comment\n"
        "report \"Branch Register\"   # trailing comment\n"
        "  title \"Loans \"\"By\"\" Branch\"\n"
        "  data RvDSLoans\n"
        "  orientation landscape\n"
        "  printifempty yes\n"
        "  footeronlastpage no\n"
        "  columns 3 width 69.85\n"
        "  group qbBranch key BRANCHCODE newpage\n"
        "    band GroupFooter height 6 name qbBranchFooter\n"
        "      expr qeTotal at 100 0 size 40 5 expr \"SUM(BALANCE$) - SUM(PAID$)\" reset\n"
        "  end\n"
        "  band Summary off\n"
        "  band Detail height 5 newpage\n"
        "    system qsPage at 0 0 size 20 5 kind page caption \"\"\n"
        "end\n",
        "P.rav");
    // Fatal on failure, since the reference below points into the first report.
    ASSERT_EQ(reports.size(), 1u);
    const report::Report& r = reports[0].layout;
    EXPECT_EQ(reports[0].name, "Branch Register");
    EXPECT_EQ(r.title, "Loans \"By\" Branch");
    EXPECT_EQ(r.dataName, "RvDSLoans");
    EXPECT_EQ(r.page.orientation, report::Orientation::Landscape);
    EXPECT_TRUE(r.printIfEmpty);
    EXPECT_FALSE(r.footerOnLastPage);
    EXPECT_EQ(r.detailColumns, 3);
    EXPECT_DOUBLE_EQ(r.columnWidth, 69.85);
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].expression, "BRANCHCODE");
    EXPECT_TRUE(r.groups[0].newPage);
    EXPECT_EQ(r.groups[0].footer.name, "qbBranchFooter");
    ASSERT_EQ(r.groups[0].footer.items.size(), 1u);
    // The quoted expression arrives whole, with its blanks, and the word reset after it is read as
    // a setting of its own.
    EXPECT_EQ(r.groups[0].footer.items[0].expression, "SUM(BALANCE$) - SUM(PAID$)");
    EXPECT_TRUE(r.groups[0].footer.items[0].resetAfterPrint);
    // A band can be switched off without height or items.
    EXPECT_FALSE(r.summary.enabled);
    EXPECT_TRUE(r.detail.forceNewPage);
    EXPECT_EQ(r.detail.items[0].caption, ""); // an explicit empty caption drops "Page "
}

} // namespace
} // namespace rave
