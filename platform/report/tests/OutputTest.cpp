/*
 * Runs a prepared report through its outputs: PDF file, printer, comma separated text and
 * on-screen preview. The fixture supplies a cursor and a report over it; the page outputs take the
 * document that Prepare returns, while the comma separated export takes the report itself. What
 * was written is then read back from a temporary folder and compared with literal text, page
 * counts and paper sizes. Those literals depend on the fixture's rows, which give three pages. The
 * preview hooks outlive a test, so a test that sets one puts the previous one back.
 */
#include "ReportFixtures.h"

#include "platform/report/CommaSeparatedFilter.h"
#include "platform/report/Document.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"
#include "platform/text/Exception.h"
#include "testsupport/PrivateModes.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;

class OutputTest : public ::testing::Test {
protected:
    // The members below are initialised before SetUp runs, so the rows and the report are built
    // ahead of this call; the test bodies, with their printers and widgets, come after it.
    void SetUp() override
    {
        EnsureApplication();
        // A fatal failure here makes gtest skip the test body, so no test writes into a folder
        // that was not created.
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
    VectorCursor rows = BranchRows();
    // Takes the address of rows, so rows must stay declared above it: members are built in
    // declaration order and destroyed in reverse.
    Report report = BranchReport(&rows);
};

TEST_F(OutputTest, PdfReadsBackWithItsPagesAndTexts)
{
    const QString file = dir.filePath("register.pdf");
    std::vector<int> drawn;
    // Under umask 022 a file created with mode 0666 ends up 0644, readable by others. The
    // private-file check below therefore cannot pass merely because the environment had a strict
    // umask.
    const testsupport::UmaskScope openUmask(022);
    WritePdf(report.Prepare(), file, [&](int page) { drawn.push_back(page); });
    EXPECT_TRUE(testsupport::IsPrivateFile(file));
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    const QString text = PdfText(file);
    // Form feeds separate the pages. The filter keeps pieces with at least one non-blank
    // character, so whitespace after the last form feed does not count as a fourth page.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts).filter(QRegularExpression("\\S"));
    ASSERT_EQ(pages.size(), 3) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("Loan Register")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Date: 03/05/2024"));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("100001\\s+Adams\\s+\\$100.00")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Branch Total\\s+\\$150.50")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("100003\\s+Clark\\s+\\$.00")));
    EXPECT_TRUE(pages[2].contains("Page 3"));
    EXPECT_TRUE(pages[2].contains("$1,002.25"));
}

TEST_F(OutputTest, PdfOfNoPagesOrToAnUnwritablePlaceIsAnErrorNamingTheFile)
{
    const QString file = dir.filePath("empty.pdf");
    // A document without pages must fail before anything is left on disk, hence the check that the
    // file does not exist.
    EXPECT_THROW(WritePdf(Document{}, file), text::Exception);
    EXPECT_FALSE(QFile::exists(file));
    const QString bad = dir.filePath("no/such/folder/x.pdf");
    try {
        WritePdf(report.Prepare(), bad);
        FAIL() << "written";
    } catch (const text::Exception& e) {
        // The message has to carry the full path as it was passed in, not just the file name.
        EXPECT_TRUE(e.Message().contains(bad)) << e.Message().toStdString();
    }
}

TEST_F(OutputTest, PrinterPrintsEveryPageUnderTheJobTitle)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    std::vector<int> printed;
    PrintDocument(report.Prepare(), printer, QString::fromLatin1(kDefaultJobTitle),
                  [&](int page) { printed.push_back(page); });
    EXPECT_EQ(printer.docName(), "ReportPrinter Report");
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
    const QString text = PdfText(dir.filePath("printed.pdf"));
    EXPECT_EQ(text.count('\f'), 3) << text.toStdString();
    EXPECT_TRUE(text.contains("Branch Total"));
}

// A PDF printer set up as Printer Setup leaves the program's: its own paper
// (A4, not the report's letter), two copies, margins of its own.
struct ProgramPrinter {
    explicit ProgramPrinter(const QString& file, int copies = 2) : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(7, 7, 7, 7), QPageLayout::Millimeter);
        printer.setCopyCount(copies);
    }
    QPrinter printer;
};

TEST_F(OutputTest, PrinterTakesItsOwnPaperAndCopiesAndKeepsItsSetup)
{
    const QString file = dir.filePath("copies.pdf");
    ProgramPrinter program(file);
    // Held by value, so changes made to the printer's layout while printing do not reach this
    // copy.
    const QPageLayout before = program.printer.pageLayout();
    std::vector<int> printed;
    PrintDocument(report.Prepare(), program.printer, QString::fromLatin1(kDefaultJobTitle),
                  [&](int page) { printed.push_back(page); });
    // A PDF file makes no copies of its own: each copy is printed, pages in order.
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    const QStringList pages = PdfText(file).split('\f', Qt::SkipEmptyParts).filter(QRegularExpression("\\S"));
    ASSERT_EQ(pages.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(pages[i].contains("Loan Register")) << i;
    // Index 3 is the first page of the second copy, so the name from page 1 must turn up again
    // here.
    EXPECT_TRUE(pages[3].contains("Adams"));
    // A4 is 210 by 297 mm, which is 595 by 842 when rounded to points of 1/72 inch.
    EXPECT_EQ(PdfPageSizes(file), QStringList(6, "595x842"));
    // The next print finds the printer as it was set up.
    EXPECT_TRUE(program.printer.pageLayout().isEquivalentTo(before));
    EXPECT_FALSE(program.printer.fullPage());
    EXPECT_EQ(program.printer.copyCount(), 2);

    // A landscape report turns the printer's paper; it stays A4.
    report.page.orientation = Orientation::Landscape;
    const QString wide = dir.filePath("landscape.pdf");
    ProgramPrinter one(wide, 1);
    PrintDocument(report.Prepare(), one.printer);
    EXPECT_EQ(PdfPageSizes(wide), QStringList(3, "842x595"));
    // The landscape turn lasts for the job alone; the printer is back to portrait afterwards.
    EXPECT_EQ(one.printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(OutputTest, CommaSeparatedExportWritesOneLinePerPrintedBand)
{
    VectorCursor entries({"ACCOUNT", "DESCRIPTION", "DEBIT$"},
                         {{"1010", "Cash, operating", 125.5}, {"2020", "The \"reserve\"", 0.0}});
    Report r;
    r.SetCursor(&entries);
    r.columnHeader.height = 5;
    r.columnHeader.Add(Item::Label("qlAccount", "Account", {0, 0, 20, 5}));
    r.columnHeader.Add(Item::Label("qlDebit", "Debit", {60, 0, 20, 5}));
    r.columnHeader.Add(Item::Label("qlDescription", "Description", {20, 0, 40, 5}));
    r.detail.height = 5;
    // Added out of order: the export goes by position, left to right.
    r.detail.Add(Item::DataText("qtDebit", "DEBIT$", {60, 0, 20, 5}, "$###,##0.00"));
    r.detail.Add(Item::DataText("qtAccount", "ACCOUNT", {0, 0, 20, 5}));
    r.detail.Add(Item::DataText("qtDescription", "DESCRIPTION", {20, 0, 40, 5}));
    r.detail.Add(Item::Line("qlnRule", {0, 5, 80, 0})); // no text, not exported
    r.summary.height = 5;
    r.summary.Add(Item::Expression("qeDebit", "SUM(DEBIT$)", {60, 0, 20, 5}, "$###,##0.00"));

    const QString file = dir.filePath("journal.txt");
    CommaSeparatedFilter(file).Export(r);
    QFile in(file);
    // Opened without text mode, so the line ends are compared exactly as written, carriage returns
    // included.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The labels sit at x 0, 60 and 20 and come out in the order 0, 20, 60. The summary has one
    // item, 125.5 + 0.0, and its line gets no leading commas for the columns it leaves empty.
    EXPECT_EQ(QString::fromUtf8(in.readAll()),
              "Account,Description,Debit\r\n"
              "1010,\"Cash, operating\",$125.50\r\n"
              "2020,\"The \"\"reserve\"\"\",$0.00\r\n"
              "$125.50\r\n");
}

TEST_F(OutputTest, CommaSeparatedLineQuotesWhatWouldSplitTheRow)
{
    // A comma, quote, line feed or carriage return puts the field in quotes, and inner quotes are
    // doubled. The empty last field adds nothing after its comma.
    EXPECT_EQ(CommaSeparatedFilter::Line({"plain", "a,b", "say \"hi\"", "two\nlines", "cr\rhere", ""}),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\rhere\",");
}

TEST_F(OutputTest, CommaSeparatedExportOfAnEmptyReportIsAnEmptyFile)
{
    // Keeps the field names and drops the rows, so the report's items still find their fields.
    VectorCursor none(rows.FieldNames(), {});
    report.SetCursor(&none);
    const QString file = dir.filePath("empty.txt");
    CommaSeparatedFilter(file).Export(report);
    EXPECT_TRUE(QFile::exists(file));
    // Without rows not even the column headings are written, yet the file is created.
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_THROW(CommaSeparatedFilter(dir.filePath("no/such/dir/x.txt")).Export(report), text::Exception);
}

TEST_F(OutputTest, PreviewPagesThroughZoomsAndPrints)
{
    Document doc = report.Prepare();
    Preview preview(doc);
    EXPECT_EQ(preview.windowTitle(), "Report Preview");
    EXPECT_EQ(preview.size(), QSize(850, 1000));
    EXPECT_EQ(preview.Zoom(), 100);
    auto* label = preview.findChild<QLabel*>("laPage");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Page 1 of 3");
    preview.findChild<QToolButton*>("btNext")->click();
    EXPECT_EQ(label->text(), "Page 2 of 3");
    preview.findChild<QToolButton*>("btLast")->click();
    // CurrentPage counts from 0 while the label counts from 1, so the last of three pages is 2.
    EXPECT_EQ(preview.CurrentPage(), 2);
    EXPECT_FALSE(preview.findChild<QToolButton*>("btNext")->isEnabled());
    preview.findChild<QToolButton*>("btFirst")->click();
    EXPECT_EQ(preview.CurrentPage(), 0);

    // The page view paints the page: ink appears where the title is.
    auto* view = preview.findChild<QWidget*>("pvPage");
    ASSERT_NE(view, nullptr);
    const QSize at100 = view->size();
    preview.SetZoom(50);
    // Two pixels of slack allow for rounding when the size is halved.
    EXPECT_NEAR(view->width(), at100.width() / 2, 2);
    QImage shot = view->grab().toImage();
    int dark = 0;
    // Scans the top eighth of the page and its left half, adding one for each pixel darker than
    // mid grey.
    for (int y = 0; y < shot.height() / 8; ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);

    int prints = 0;
    preview.OnPrint = [&](PageSource& pages) { prints += pages.PageCount(); };
    preview.findChild<QPushButton*>("btPrint")->click();
    // The handler adds the page count on each call, so 3 also shows that one click printed once;
    // two calls would give 6.
    EXPECT_EQ(prints, 3);
}

TEST_F(OutputTest, ShowModalGoesThroughTheHookWhenOneIsSet)
{
    int shown = 0;
    auto previous = Preview::SetHook([&](const Document& d) { shown = d.PageCount(); });
    Preview::ShowModal(report.Prepare());
    // The hook captures a local by reference, so it must be gone before this test returns.
    Preview::SetHook(previous);
    EXPECT_EQ(shown, 3);
}

TEST_F(OutputTest, PreviewsPrintButtonPrintsOnTheGivenPrinterWithItsCopiesAndPaper)
{
    const QString file = dir.filePath("from-preview.pdf");
    ProgramPrinter program(file);
    int shown = 0;
    // This hook receives the built Preview, where SetHook's receives just the document, so the
    // buttons can be clicked as a user would.
    auto previous = Preview::SetDialogHook([&](Preview& preview) {
        ++shown;
        EXPECT_EQ(preview.Printer(), &program.printer);
        // Moves to page 2 first, so a print of the current page alone would fail the counts below.
        preview.findChild<QToolButton*>("btNext")->click();
        preview.findChild<QPushButton*>("btPrint")->click();  // no printer dialog: it would never return here
    });
    Preview::ShowModal(report.Prepare(), nullptr, &program.printer);
    Preview::SetDialogHook(previous);
    EXPECT_EQ(shown, 1);
    // Every page, not only the one shown, twice, on the printer's A4.
    const QString text = PdfText(file);
    // Three pages in two copies give six form feeds, and the title stands once on each page.
    EXPECT_EQ(text.count('\f'), 6) << text.toStdString();
    EXPECT_EQ(text.count("Loan Register"), 6);
    EXPECT_EQ(PdfPageSizes(file), QStringList(6, "595x842"));
    EXPECT_EQ(program.printer.copyCount(), 2);
}

} // namespace
} // namespace report
