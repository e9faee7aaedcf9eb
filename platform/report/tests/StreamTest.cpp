// Output page by page: the printer and the PDF file hold one laid-out page at
// a time, copies lay the report out again, the preview counts its pages
// first and lays out only those reached, and a PDF that cannot be written
// leaves the file that was there.
#include "ReportFixtures.h"

#include "platform/report/PageRules.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"
#include "platform/text/Exception.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace report {
namespace {

using namespace report::testing;

// The number of pages pdfinfo reads, or -1.
int PdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    // A tool that is absent, fails or takes more than 30 seconds gives -1, which equals no page
    // count a test expects.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A printer that prints to a PDF file, as "Print to File (PDF)" does.
struct FilePrinter {
    // Sets the format and the file name before a print begins, since both decide where the pages
    // go.
    explicit FilePrinter(const QString& file) : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    QPrinter printer;
};

// One page per row: "Page N", the loan, the time of printing.
struct PagePerRow {
    explicit PagePerRow(int rows) : cursor({"LOAN", "NAME"}, {})
    {
        // The loan number is padded to six digits, so row 0 becomes "L000001". Fixed width keeps
        // one loan's number from being found inside another's.
        for (int i = 0; i < rows; ++i)
            cursor.AddRow({QStringLiteral("L%1").arg(i + 1, 6, 10, QLatin1Char('0')), QStringLiteral("Borrower %1").arg(i + 1)});
        report.title = QStringLiteral("Streamed Register");
        // The report is given the address of the member beside it, so a copied or moved PagePerRow
        // would leave its report with the cursor of the old one.
        report.SetCursor(&cursor);
        report.pageHeader.height = 14;
        report.pageHeader.Add(Item::SystemData("qlTitle", SystemDataKind::ReportTitle, {0, 0, 100, 6}));
        report.pageHeader.Add(Item::SystemData("qsPage", SystemDataKind::PageNumber, {150, 0, 40, 6})).caption = "Page ";
        report.pageHeader.Add(Item::SystemData("qsTime", SystemDataKind::Time, {150, 7, 40, 6})).caption = "Time: ";
        report.detail.height = 6;
        // This is what makes one page per row, and so lets the tests set the number of pages by
        // the number of rows.
        report.detail.forceNewPage = true;
        report.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 30, 5}));
        report.detail.Add(Item::DataText("qtName", "NAME", {40, 0, 60, 5}));
    }
    // Declared before the report, so it is built first and destroyed last and outlives the report
    // that was given its address.
    VectorCursor cursor;
    Report report;
};

// The text of one page, band by band.
QString OnePage(const Page& page)
{
    // Wraps the page in a document of its own to use PageText, which works on a document's page by
    // index.
    Document document;
    document.pages.push_back(page);
    return document.PageText(0);
}

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(StreamTest, PrinterAndPdfFileHoldOnePageAtATime)
{
    // With 2000 pages, a sink that gathered pages before writing them would show at once in the
    // count of live ones.
    PagePerRow big(2000);
    struct Case {
        const char* name;
        // Takes the report, the file and a probe called with each page, and answers the number of
        // pages. Both sinks fit this form, so one body checks them.
        std::function<int(Report&, const QString&, const std::function<void(int)>&)> output;
    };
    const Case cases[] = {
        {"PDF file", [](Report& r, const QString& file, const std::function<void(int)>& probe) {
             return WritePdf(r, file, probe);
         }},
        {"PDF printer", [](Report& r, const QString& file, const std::function<void(int)>& probe) {
             FilePrinter to(file);
             return PrintReport(r, to.printer, QString::fromLatin1(kDefaultJobTitle), probe);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name).replace(' ', '_') + ".pdf");
        int most = 0, seen = 0;
        // Told by the sink as it takes each page: the pages that exist then.
        const int before = LivePages::Count();
        // The count taken before the run is subtracted, so pages alive elsewhere do not matter.
        // The probe runs while the sink has its page, hence a maximum of exactly 1: 0 would mean
        // the probe saw no page, 2 that one was held back.
        EXPECT_EQ(c.output(big.report, file, [&](int) {
            ++seen;
            most = std::max(most, LivePages::Count() - before);
        }), 2000);
        EXPECT_EQ(seen, 2000);
        EXPECT_EQ(most, 1);
        EXPECT_EQ(PdfPages(file), 2000);
        const QStringList text = PdfText(file).split('\f');
        // At least 2000, because a form feed after the last page leaves one more, empty part in
        // the split.
        ASSERT_GE(text.size(), 2000);
        EXPECT_TRUE(text[0].contains("Page 1") && text[0].contains("L000001")) << text[0].toStdString();
        EXPECT_TRUE(text[1999].contains("Page 2000") && text[1999].contains("Borrower 2000")) << text[1999].toStdString();
    }
}

TEST_F(StreamTest, CopiesOnAPrinterThatCannotMakeThemLayTheReportOutAgain)
{
    PagePerRow three(3);
    const QString file = dir.filePath("copies.pdf");
    FilePrinter to(file);
    QPrinter& printer = to.printer;
    printer.setCopyCount(3);
    // The precondition of this test: if the printer made copies itself, PrintReport would have no
    // reason to lay the report out three times.
    ASSERT_FALSE(printer.supportsMultipleCopies());
    std::vector<int> laidOut;
    // The result counts the pages of one copy, 3, although the file receives 9.
    EXPECT_EQ(PrintReport(three.report, printer, QString::fromLatin1(kDefaultJobTitle), {},
                          [&](int page) { laidOut.push_back(page); }),
              3);
    EXPECT_EQ(laidOut, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(PdfPages(file), 9);
    const QStringList pages = PdfText(file).split('\f');
    ASSERT_GE(pages.size(), 9);
    // Takes the time and the AM or PM after it, two runs of characters parted by a space.
    const QRegularExpression time(QStringLiteral("Time: (\\S+ \\S+)"));
    const QString first = time.match(pages[0]).captured(1);
    EXPECT_FALSE(first.isEmpty()) << pages[0].toStdString();
    // Copies come out whole, one after the other, so page index 5 is the third page of the second
    // copy: 5 % 3 + 1 gives L000003. The same time on all nine shows that it is fixed once for the
    // job and not once per copy.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("L%1").arg(i % 3 + 1, 6, 10, QLatin1Char('0')))) << i;
        EXPECT_EQ(time.match(pages[i]).captured(1), first) << "copy page " << i;
    }
    // The report's own date and time are as before: none set.
    EXPECT_FALSE(three.report.PrintDateTime().isValid());
}

TEST_F(StreamTest, PreviewCountsFirstThenLaysOutThePagesReached)
{
    PagePerRow fifty(50);
    const QString file = dir.filePath("from-preview.pdf");
    FilePrinter to(file);
    ReportPages pages(fifty.report);
    Preview preview(pages, nullptr, &to.printer);
    auto* label = preview.findChild<QLabel*>("laPage");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Page 1 of 50");
    // The label knows all 50 pages while one is kept, so the pages laid out for counting were not
    // retained.
    EXPECT_EQ(pages.PagesKept(), 1);
    preview.findChild<QToolButton*>("btNext")->click();
    EXPECT_EQ(label->text(), "Page 2 of 50");
    EXPECT_EQ(pages.PagesKept(), 2);

    // Print lays the report out again onto the printer: every page.
    preview.findChild<QPushButton*>("btPrint")->click();
    EXPECT_EQ(PdfPages(file), 50);
    EXPECT_TRUE(PdfText(file).contains("Borrower 50"));
    // Printing goes through all pages without adding to those the preview keeps.
    EXPECT_EQ(pages.PagesKept(), 2);

    // Paging on after printing finds the rows where they were.
    preview.findChild<QToolButton*>("btNext")->click();
    // Printing has run the shared cursor through its rows, so laying out the third page depends on
    // the preview finding its own place again.
    EXPECT_EQ(pages.PagesKept(), 3);
    EXPECT_TRUE(OnePage(pages.PageAt(2)).contains("L000003"));
    preview.findChild<QToolButton*>("btLast")->click();
    EXPECT_EQ(label->text(), "Page 50 of 50");
    // Going to the last page lays out the ones skipped on the way as well, and they are kept, so
    // the count jumps from 3 to 50.
    EXPECT_EQ(pages.PagesKept(), 50);
    EXPECT_TRUE(OnePage(pages.PageAt(49)).contains("Borrower 50"));
    // Every page shows the one print time.
    const QRegularExpression time(QStringLiteral("Time: \\d+:\\d+:\\d+ [AP]M"));
    const QString first = time.match(OnePage(pages.PageAt(0))).captured(0);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(time.match(OnePage(pages.PageAt(49))).captured(0), first);
}

TEST_F(StreamTest, PagesThePreviewKeepsShareTheirImages)
{
    PagePerRow rows(3);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    rows.report.pageHeader.Add(Item::Image("qiLogo", logo, {110, 0, 20, 10}));
    ReportPages pages(rows.report);
    // Compares the addresses of the pixel data. constBits does not detach a shared image as bits
    // may, so equal addresses mean one buffer used by all three pages.
    const uchar* bits[3] = {};
    for (int i = 0; i < 3; ++i)
        for (const Primitive& p : pages.PageAt(i).primitives)
            if (p.kind == PrimitiveKind::Image)
                bits[i] = p.image.constBits();
    // Without this, three pages lacking the image would leave three null pointers, and the
    // comparisons below would pass.
    EXPECT_NE(bits[0], nullptr);
    EXPECT_EQ(bits[0], bits[1]);
    EXPECT_EQ(bits[1], bits[2]);
}

// A cursor whose source fails after some rows, as a lost connection does.
class FailingCursor : public VectorCursor {
public:
    FailingCursor(VectorCursor rows, int failAt) : VectorCursor(std::move(rows)), failAt_(failAt) {}
    // Starts the count again, so a report that reads its rows more than once fails at the same
    // place each time.
    void First() override { VectorCursor::First(); read_ = 0; }
    void Next() override
    {
        // Throws before the cursor moves: with failAt 12, eleven calls succeed and the twelfth
        // fails with the cursor still on row 12. The count starts at 1, so a failAt of 0 never
        // matches.
        if (++read_ == failAt_)
            throw text::Exception(QStringLiteral("The connection to the database was lost"));
        VectorCursor::Next();
    }

private:
    int failAt_;
    int read_ = 0;
};

// A tiny file system of its own (root only), unmounted when done.
struct SmallDisk {
    explicit SmallDisk(const QString& at, const char* size) : path(at)
    {
        QDir().mkpath(at);
        // Without root the mount command is not even started and mounted stays false. Tests look
        // at it to skip what depends on the small disk.
        mounted = geteuid() == 0
                  && QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(size), "tmpfs", at}) == 0;
    }
    // Remounts in place, so files put there earlier stay readable. They have to be written before
    // this call.
    bool ReadOnly() { return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", path}) == 0; }
    // Unmounts only what was mounted. The disks are locals of a test and the temporary folder
    // belongs to the fixture, so the mount is gone before the folder is removed.
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {path});
    }
    QString path;
    bool mounted = false;
};

// Answers a text of its own for a file that cannot be opened, so a vanished file is not taken for
// an empty one.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST_F(StreamTest, APdfThatCannotBeWrittenSaysWhyAndLeavesTheFileThatWasThere)
{
    const QByteArray earlier = "%PDF-1.4 the earlier statement\n";
    // The file is closed when the lambda returns, so its bytes are on disk before the next step. A
    // failed assertion in here leaves the lambda but not the test.
    auto putEarlier = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    };
    // A folder bearing the name of the PDF to be written, for the second case.
    QDir().mkpath(dir.filePath("folder.pdf"));
    putEarlier(dir.filePath("plain-file"));
    SmallDisk full(dir.filePath("full"), "64k");
    SmallDisk readOnly(dir.filePath("ro"), "64k");
    if (full.mounted)
        putEarlier(full.path + "/notices.pdf");
    if (readOnly.mounted) {
        // Both earlier files go in while there is room and the disk is writable. Afterwards each
        // case must find its file unchanged.
        putEarlier(readOnly.path + "/notices.pdf");
        ASSERT_TRUE(readOnly.ReadOnly());
    }

    struct Case {
        const char* name;
        QString file;
        int rows;
        int failAt;       // a row where the data fails, or 0
        const char* reason; // in the message after the path; empty: any
        bool earlierThere;
        bool needsMount;
    };
    // The full disk has 64k, too little for 400 pages, so writing fails part-way. The other cases
    // need just 3 rows, since the path itself is the obstacle.
    const Case cases[] = {
        {"through a missing folder", dir.filePath("no/such/folder/x.pdf"), 3, 0, "", false, false},
        {"a folder of that name", dir.filePath("folder.pdf"), 3, 0, "", false, false},
        {"beneath a plain file", dir.filePath("plain-file/x.pdf"), 3, 0, "", false, false},
        {"a full disk", full.path + "/notices.pdf", 400, 0, "No space left on device", true, true},
        {"a read-only folder", readOnly.path + "/notices.pdf", 3, 0, "not writable", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsMount && !(c.file.startsWith(full.path) ? full.mounted : readOnly.mounted)) {
            std::cout << "skipped (needs root to mount a small file system): " << c.name << "\n";
            continue;
        }
        // Hidden entries are listed too, as a temporary file might be one. For a folder that does
        // not exist the list is empty before and after, which also shows that it was not created.
        const QStringList before = QDir(QFileInfo(c.file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        PagePerRow rows(c.rows);
        try {
            // Returning normally is the failure here: FAIL ends the test before the checks of what
            // was left behind.
            WritePdf(rows.report, c.file);
            FAIL() << "written";
        } catch (const text::Exception& e) {
            const QString prefix = QStringLiteral("Cannot write the PDF file %1: ").arg(c.file);
            EXPECT_TRUE(e.Message().startsWith(prefix)) << e.Message().toStdString();
            // The reasons of the first three cases are empty, and an empty text is contained in
            // any message. The length is therefore what proves that some reason follows the path.
            EXPECT_GT(e.Message().size(), prefix.size()) << "no reason given";
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.reason))) << e.Message().toStdString();
        }
        if (c.earlierThere)
            EXPECT_EQ(ReadAll(c.file), earlier);
        // Nothing is left beside it.
        EXPECT_EQ(QDir(QFileInfo(c.file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // Data failing part-way: the error is the data's, the earlier file stays, nothing is left beside it.
    const QString file = dir.filePath("statement.pdf");
    putEarlier(file);
    PagePerRow rows(20);
    // Takes a copy of the 20 rows and fails within them, after pages have been laid out. The
    // report is then pointed at this cursor in place of its own.
    FailingCursor failing(rows.cursor, 12);
    rows.report.SetCursor(&failing);
    EXPECT_THROW(WritePdf(rows.report, file), text::Exception);
    EXPECT_EQ(ReadAll(file), earlier);
    // The pattern also finds a temporary file whose name is built around the target's, so a
    // leftover would make the list longer than one.
    EXPECT_EQ(QDir(dir.path()).entryList({"*statement*"}, QDir::Files | QDir::Hidden), QStringList{"statement.pdf"});
}

TEST_F(StreamTest, APrintToAFileOnAFullDiskIsAFailureNamingTheFile)
{
    SmallDisk full(dir.filePath("full"), "64k");
    if (!full.mounted)
        GTEST_SKIP() << "needs root to mount a small file system";
    // As above, 400 pages do not fit into 64k, but here the printer writes the file.
    PagePerRow rows(400);
    const QString file = full.path + "/printed.pdf";
    FilePrinter to(file);
    try {
        PrintReport(rows.report, to.printer);
        FAIL() << "printed";
    } catch (const text::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot print on %1: ").arg(file))) << e.Message().toStdString();
        // The lack of room may show while a page is being printed or only once the file is checked
        // at the end, and either message will do.
        EXPECT_TRUE(e.Message().contains(QRegularExpression("stopped at page \\d+|not written whole")))
            << e.Message().toStdString();
    }
}

TEST_F(StreamTest, PaintPageCutsOnlyTheTextWiderThanItsBoxAndLeavesThePainterAsItWas)
{
    // Two texts at the same height: a long name in a 20 mm box, cut at its
    // edge, and a figure that fits its box, drawn whole.
    Page page;
    page.width = 100;
    page.height = 20;
    Primitive name;
    name.rect = QRectF(5, 5, 20, 6);
    name.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    name.field = QStringLiteral("LASTNAME");
    name.freeText = true;
    // Copies the name, so both start at 5 mm and share one height. The clip needed for the first
    // must not reach the second.
    Primitive figure = name;
    figure.rect = QRectF(60, 5, 30, 6);
    figure.text = QStringLiteral("9,999,999.99");
    figure.field = QStringLiteral("BALANCE$");
    figure.freeText = false;
    figure.alignment = Alignment::Right;
    Primitive bold = figure; // another font: set when it changes, and back for the next
    bold.font.bold = true;
    bold.rect = QRectF(60, 12, 30, 6);
    page.primitives = {name, figure, bold};

    // At 8 dots per millimetre one column of pixels is 0.125 mm wide, the step of the loops below,
    // so they look at each column once.
    const double dotsPerMm = 8;
    QImage image(int(page.width * dotsPerMm), int(page.height * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont before = painter.font();
    PaintPage(painter, page, dotsPerMm);
    EXPECT_TRUE(painter.transform().isIdentity());
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.font(), before);
    // Ends the painting before the pixels are read.
    painter.end();

    // Ink of a column of pixels between rows 5 and 11 mm.
    auto inkAt = [&](double mm) {
        int ink = 0;
        for (int y = int(5 * dotsPerMm); y < int(11 * dotsPerMm); ++y)
            ink += qGray(image.pixel(int(mm * dotsPerMm), y)) < 128;
        return ink;
    };
    int cut = 0, inside = 0;
    // Starts a little past the box's edge at 25 mm, leaving out the column on the edge itself, and
    // stops short of the figure's box at 60.
    for (double mm = 25.2; mm < 59.5; mm += 0.125)
        cut += inkAt(mm);
    for (double mm = 5; mm < 25; mm += 0.125)
        inside += inkAt(mm);
    EXPECT_GT(inside, 50) << "the name is drawn in its box";
    EXPECT_EQ(cut, 0) << "the name runs past its box";
    // The figure is whole: its ink reaches both ends of its text.
    const double width = TextSize(figure.font, figure.text).width();
    // The figure is right aligned in a box ending at 90 mm, so its text begins at 90 less its
    // width. Ink within 1.5 mm of either end shows that neither was cut off.
    int left = 0, right = 0;
    for (double mm = 90 - width; mm < 90 - width + 1.5; mm += 0.125)
        left += inkAt(mm);
    for (double mm = 88.5; mm < 90; mm += 0.125)
        right += inkAt(mm);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

} // namespace
} // namespace report
