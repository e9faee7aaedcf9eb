// Printing from the reports on a real screen (Xvfb): Printer Setup is Qt's
// print dialog over the program's printer; the preview's Print, a report
// form's Print and the report runner's printer output print there, and open
// Printer Setup when it is no usable printer. The suite CupsPdfPrinting
// prints on the cups-pdf queue LoansPDF that scripts/test adds.
#include "shared/reportform.h"

#include "platform/forms/Application.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/MessageBox.h"
#include "platform/printing/PrinterSetup.h"
#include "platform/report/Preview.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/VectorCursor.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/Runner.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>


#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

using report::testing::PdfPageSizes;
using report::testing::PdfText;

QString PdfInfo(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

const char* const kPrintToFile = "Print to File (PDF)";
const char* const kQueue = "LoansPDF";

QComboBox* Printers(QPrintDialog& d) { return d.findChild<QComboBox*>(QStringLiteral("printers")); }

void PressOk(QPrintDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
void PressCancel(QPrintDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); }

// No queue and no file: the program's printer on a machine without a default queue.
void NoPrinter(QPrinter& printer)
{
    printer.setOutputFileName(QString());
    printer.setPrinterName(QString());
}

void ChooseFile(QPrintDialog& d, const QString& path)
{
    Printers(d)->setCurrentIndex(Printers(d)->findText(QString::fromLatin1(kPrintToFile)));
    d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
    PressOk(d);
}

void ChooseQueue(QPrintDialog& d, const QString& queue)
{
    const int at = Printers(d)->findText(queue);
    ASSERT_GE(at, 0) << queue.toStdString();
    Printers(d)->setCurrentIndex(at);
    PressOk(d);
}

// Answers Printer Setup with SCRIPT while it lives and counts its showings.
class SetupScript {
public:
    explicit SetupScript(std::function<void(QPrintDialog&)> script)
        : previous_(printing::SetDialogHook([this, script](QPrintDialog& d) {
              ++shown;
              script(d);
          }))
    {
    }
    ~SetupScript() { printing::SetDialogHook(previous_); }
    int shown = 0;

private:
    std::function<void(QPrintDialog&)> previous_;
};

// Closes every message box Qt's own boxes open (the preview's error box)
// and keeps its text, so a test never waits on one.
class QtBoxes {
public:
    QtBoxes()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    texts << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Presses Print in every preview shown while it lives.
class PrintInPreview {
public:
    PrintInPreview()
        : previous_(report::Preview::SetDialogHook([](report::Preview& preview) {
              preview.findChild<QPushButton*>(QStringLiteral("btPrint"))->click();
          }))
    {
    }
    ~PrintInPreview() { report::Preview::SetDialogHook(previous_); }

private:
    std::function<void(report::Preview&)> previous_;
};

// The three ways a report reaches the program's printer.
enum class Path { Preview, FormPrint, Runner };
const char* PathName(Path p)
{
    switch (p) {
    case Path::Preview: return "Print in the preview";
    case Path::FormPrint: return "TfmReportForm::Print";
    case Path::Runner: return "the runner's printer output";
    }
    return "";
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real screen (Xvfb: the test xvfb.printing)";
        form.SetReportTitle(QStringLiteral("Loan Register"));
        form.qbDetail.Add(report::Item::DataText(QStringLiteral("qtLoan"), QStringLiteral("LOAN"), {0, 0, 30, 5}));
        form.qrAnyReport.SetCursor(&rows);
        form.qrAnyReport.SetPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        project.Open();
        runner.SetConnection(QStringLiteral("RvDSLoanAddresses"), &addresses);
        runner.SetPrinter(&app.Printer());
        runner.SetShowStatus(false);
        runner.SetOutput(rave::Destination::Printer);
    }

    // The report's title, as its pages show it.
    static QString Title(Path p) { return p == Path::Runner ? "Borrower Addresses" : "Loan Register"; }
    // Runs the report down PATH; false when the path says nothing was printed.
    bool Print(Path p)
    {
        switch (p) {
        case Path::Preview: {
            PrintInPreview press;
            form.Preview();
            return true;
        }
        case Path::FormPrint: form.Print(); return true;
        case Path::Runner: return runner.Execute(QStringLiteral("LoanAddresses"));
        }
        return false;
    }
    // The error PATH reports: the exception's message, or the preview's box.
    QString PrintError(Path p, QtBoxes& boxes)
    {
        try {
            Print(p);
        } catch (const text::Exception& e) {
            return e.Message();
        }
        return boxes.texts.join(QLatin1Char('|'));
    }

    forms::Application app{QStringLiteral("Northwind Loan Servicing")};
    forms::MainWindow window{app};
    TfmReportForm form{app};
    report::VectorCursor rows{{QStringLiteral("LOAN")}, {{QStringLiteral("1001")}, {QStringLiteral("1002")}}};
    report::VectorCursor addresses{
        {"LOAN", "CUSTOMERNAME", "LINE2", "LINE3", "LINE4", "CURRENTPRINCIPALBALANCE$"},
        {{"100001", "ANN YOUNG", "12 ELM ST", "DULUTH, MN 55802", "", 1250.5}}};
    rave::Project project{QStringLiteral(REPORTS_TEST_PROJECT)};
    rave::Runner runner{project};
    QTemporaryDir dir;
};

TEST_F(PrintingTest, ChoosingAFileAtPrinterSetupThenPrintInAPreviewWritesThatFile)
{
    const QString file = dir.filePath("register.pdf");
    {
        SetupScript setup([&](QPrintDialog& d) { ChooseFile(d, file); });
        EXPECT_EQ(window.ShowPrinterSetup(), forms::mrOk);
        EXPECT_EQ(setup.shown, 1);
    }
    EXPECT_EQ(app.Printer().outputFileName(), file);

    // Shown again, Printer Setup opens on that file, and OK keeps it.
    {
        SetupScript setup([&](QPrintDialog& d) {
            EXPECT_EQ(Printers(d)->currentText(), kPrintToFile);
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("filename"))->text(), file);
            PressOk(d);
        });
        EXPECT_EQ(window.ShowPrinterSetup(), forms::mrOk);
    }
    EXPECT_EQ(app.Printer().outputFileName(), file);

    QtBoxes boxes;
    forms::MessageBoxRecorder recorded;
    SetupScript unexpected([](QPrintDialog& d) { PressCancel(d); });
    EXPECT_TRUE(Print(Path::Preview));
    EXPECT_EQ(unexpected.shown, 0) << "a usable printer is not asked for again";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(recorded.Count(), 0);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("Loan Register")) << text.toStdString();
    EXPECT_TRUE(text.contains("1002"));
    EXPECT_EQ(PdfPageSizes(file), QStringList{"612x792"}) << "the reports' letter paper";
}

// With no printer chosen (no queue, no file), each path opens Printer Setup
// in place of an error. A file chosen there is printed and stays the
// program's printer, so the next print asks nothing; Cancel prints nothing
// and shows nothing.
TEST_F(PrintingTest, WithNoPrinterChosenPrintOpensPrinterSetupNotAnError)
{
    struct Case {
        Path path;
        bool chooseFile;
    };
    const Case cases[] = {{Path::Preview, true},  {Path::Preview, false},  {Path::FormPrint, true},
                          {Path::FormPrint, false}, {Path::Runner, true}, {Path::Runner, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PathName(c.path)) + (c.chooseFile ? ", a file chosen" : ", Cancel"));
        NoPrinter(app.Printer());
        ASSERT_FALSE(printing::IsUsable(app.Printer()));
        const QString file = dir.filePath(QStringLiteral("chosen-%1.pdf").arg(++n));
        QtBoxes boxes;
        forms::MessageBoxRecorder recorded;
        SetupScript setup([&](QPrintDialog& d) {
            if (c.chooseFile)
                ChooseFile(d, file);
            else
                PressCancel(d);
        });
        const bool printed = Print(c.path);
        EXPECT_EQ(setup.shown, 1);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
        EXPECT_EQ(recorded.Count(), 0) << recorded.Last().text.toStdString();
        if (!c.chooseFile) {
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_FALSE(printing::IsUsable(app.Printer()));
            if (c.path == Path::Runner)
                EXPECT_FALSE(printed) << "the runner reports that nothing was output";
            continue;
        }
        EXPECT_TRUE(printed);
        EXPECT_EQ(app.Printer().outputFileName(), file);
        EXPECT_TRUE(PdfText(file).contains(Title(c.path))) << PdfText(file).toStdString();
        QFile::remove(file);
        EXPECT_TRUE(Print(c.path));
        EXPECT_EQ(setup.shown, 1) << "the choice stays: the second print asks nothing";
        EXPECT_TRUE(PdfText(file).contains(Title(c.path)));
    }
}

// A file that cannot be written: each path says where and why, and nothing
// is printed.
TEST_F(PrintingTest, AFailedPrintNamesTheFileAndTheReasonAndPrintsNothing)
{
    const QString missingFolder = dir.filePath("no-such-folder/report.pdf");
    const QString folder = dir.filePath("a-folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        QString file;
        QString reason;
    };
    const Case cases[] = {{missingFolder, "No such file or directory"}, {folder, "it is a folder"}};
    for (const Case& c : cases)
        for (Path path : {Path::Preview, Path::FormPrint, Path::Runner}) {
            SCOPED_TRACE(std::string(PathName(path)) + " on " + c.file.toStdString());
            app.Printer().setOutputFileName(c.file);
            QtBoxes boxes;
            SetupScript setup([](QPrintDialog& d) { PressCancel(d); });
            QString said = PrintError(path, boxes);
            const QString expected = QStringLiteral("Cannot print on %1: %2").arg(c.file, c.reason);
            // The preview's box ends its message with a full stop.
            EXPECT_EQ(said, path == Path::Preview ? expected + "." : expected);
            EXPECT_EQ(setup.shown, 0) << "a named file is a printer: the failure is reported";
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));
            EXPECT_TRUE(QDir(folder).isEmpty());
        }
}

// The cups-pdf queue LoansPDF of scripts/test. Under CI a machine without the
// scheduler or the queue fails here; elsewhere the cases are skipped.
class CupsPdfPrinting : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        if (IsSkipped())
            return;
        const QString missing = Missing();
        if (missing.isEmpty())
            return;
        if (qgetenv("CI") == "true")
            GTEST_FAIL() << missing.toStdString();
        GTEST_SKIP() << missing.toStdString();
    }
    static QString Lpstat(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("lpstat"), args);
        if (!p.waitForFinished(10000))
            return QStringLiteral("lpstat did not answer");
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }
    QString Missing() const
    {
        if (!Lpstat({QStringLiteral("-r")}).contains(QLatin1String("scheduler is running")))
            return QStringLiteral("no CUPS scheduler is running (scripts/test starts one as root)");
        if (!QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(kQueue)))
            return QStringLiteral("the cups-pdf queue LoansPDF is missing (scripts/test adds it as root)");
        if (out.isEmpty() || !QDir(out).exists())
            return QStringLiteral("LOANS_TEST_CUPS_PDF_OUT names no folder (scripts/test sets it)");
        return {};
    }
    QStringList Pdfs() const { return QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    // The PDF the queue writes for the job just sent: at most 60 s until the
    // job has left the queue and a new file is there. Empty when none came.
    QString AwaitPdf(const QStringList& before) const
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const bool queued = !Lpstat({QStringLiteral("-o"), QString::fromLatin1(kQueue)}).trimmed().isEmpty();
            QStringList now = Pdfs();
            for (const QString& f : before)
                now.removeAll(f);
            if (!queued && !now.isEmpty())
                return QDir(out).filePath(now.front());
            QThread::msleep(250);
        }
        return {};
    }
    // The pages PATH prints, written to FILE by a PDF printer on the paper of
    // the program's printer: what the queue's PDF must show.
    void WriteReference(Path path, const QString& file)
    {
        QPrinter reference(QPrinter::HighResolution);
        reference.setOutputFileName(file);
        reference.setPageLayout(app.Printer().pageLayout());
        report::PrintDocument(path == Path::Runner ? runner.Prepare(QStringLiteral("LoanAddresses")) : form.Prepare(),
                              reference);
    }
    const QString out = qEnvironmentVariable("LOANS_TEST_CUPS_PDF_OUT");
};

// The first page of PDF as pdftoppm draws it, grey, at 50 dots per inch.
QImage PageImage(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    p.waitForFinished(30000);
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The queue's PDF is remade by ghostscript, whose fonts carry no map back to
// Unicode (pdftotext reads its glyphs as codes of their own), so its page is
// compared as drawn: each inked pixel of one page must have ink within a
// pixel of it on the other (the two renderings differ by a pixel at most).
struct InkDifference {
    int ink = 0;        // the reference's inked pixels
    int unmatched = 0;  // of either page, with no ink near it on the other
};
InkDifference CompareInk(const QImage& printed, const QImage& reference)
{
    if (printed.size() != reference.size() || reference.isNull())
        return {0, -1};
    auto inked = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
    };
    auto near = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (inked(image, x + dx, y + dy))
                    return true;
        return false;
    };
    InkDifference d;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            if (inked(reference, x, y)) {
                ++d.ink;
                d.unmatched += !near(printed, x, y);
            }
            if (inked(printed, x, y))
                d.unmatched += !near(reference, x, y);
        }
    return d;
}

// The system's default queue as CUPS tells it (LPDEST names it for one
// process); with none, no printer, so the first print asks.
TEST_F(CupsPdfPrinting, TheProgramsPrinterStartsAsTheSystemsDefaultQueue)
{
    struct Case {
        const char* lpdest;  // null: none set
        QString queue;
        bool usable;
    };
    // The two variables as they were, whatever ends the test.
    struct Kept {
        const char* name;
        QByteArray value = qgetenv(name);
        bool set = qEnvironmentVariableIsSet(name);
        ~Kept() { set ? qputenv(name, value) : qunsetenv(name); }
    } lpdest{"LPDEST"}, printer{"PRINTER"};
    qunsetenv("PRINTER");
    for (const Case& c : {Case{kQueue, kQueue, true}, Case{nullptr, {}, false}}) {
        SCOPED_TRACE(c.lpdest ? c.lpdest : "no LPDEST");
        if (c.lpdest)
            qputenv("LPDEST", c.lpdest);
        else
            qunsetenv("LPDEST");
        if (!c.lpdest && !QPrinterInfo::defaultPrinterName().isEmpty())
            GTEST_SKIP() << "this machine has a default queue of its own";
        forms::Application fresh(QStringLiteral("Northwind Loan Servicing"));
        EXPECT_EQ(fresh.Printer().printerName(), c.queue);
        EXPECT_EQ(printing::Destination(fresh.Printer()), c.queue);
        EXPECT_EQ(printing::IsUsable(fresh.Printer()), c.usable);
    }
}

TEST_F(CupsPdfPrinting, PrinterSetupListsTheQueuesAndPrintToFileWithPaperAndCopiesButNoPageRange)
{
    app.Printer().setOutputFileName(dir.filePath("kept.pdf"));
    app.Printer().setCopyCount(2);
    QStringList listed;
    SetupScript setup([&](QPrintDialog& d) {
        for (int i = 0; i < Printers(d)->count(); ++i)
            listed << Printers(d)->itemText(i);
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(d.findChild<QGroupBox*>(QStringLiteral("gbPrintRange"))->isHidden()) << "no page range";
        auto* copies = d.findChild<QSpinBox*>(QStringLiteral("copies"));
        EXPECT_FALSE(copies->isHidden());
        EXPECT_EQ(copies->value(), 2);
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("properties"))->isEnabled()) << "the paper";
        PressCancel(d);
    });
    EXPECT_EQ(window.ShowPrinterSetup(), forms::mrCancel);
    EXPECT_EQ(setup.shown, 1);
    EXPECT_TRUE(listed.contains(kQueue)) << listed.join('|').toStdString();
    EXPECT_TRUE(listed.contains(kPrintToFile)) << listed.join('|').toStdString();
    // Cancel changes nothing.
    EXPECT_EQ(app.Printer().outputFileName(), dir.filePath("kept.pdf"));
    EXPECT_EQ(app.Printer().copyCount(), 2);
}

TEST_F(CupsPdfPrinting, PrintingOnTheQueueProducesItsPdf)
{
    {
        SetupScript setup([](QPrintDialog& d) { ChooseQueue(d, QString::fromLatin1(kQueue)); });
        ASSERT_EQ(window.ShowPrinterSetup(), forms::mrOk);
    }
    ASSERT_EQ(app.Printer().printerName(), kQueue);
    ASSERT_TRUE(app.Printer().outputFileName().isEmpty());
    for (Path path : {Path::Preview, Path::FormPrint, Path::Runner}) {
        SCOPED_TRACE(PathName(path));
        QtBoxes boxes;
        const QStringList before = Pdfs();
        EXPECT_TRUE(Print(path));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
        const QString pdf = AwaitPdf(before);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF from LoansPDF within 60 s; queue: "
                                    << Lpstat({"-o", kQueue}).toStdString();
        // One letter page (not the queue's A4) under the job's title, drawn
        // as the same pages printed to a file on the same paper.
        EXPECT_EQ(PdfPageSizes(pdf), QStringList{"612x792"});
        EXPECT_EQ(app.Printer().pageLayout().pageSize().key(), "Letter") << "the job's media";
        EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression("Title:\\s+\\(?ReportPrinter Report\\)?\n"))) << PdfInfo(pdf).toStdString();
        const QString reference = dir.filePath("reference.pdf");
        WriteReference(path, reference);
        const QString expected = PdfText(reference);
        EXPECT_TRUE(expected.contains(Title(path))) << expected.toStdString();
        const InkDifference d = CompareInk(PageImage(pdf), PageImage(reference));
        EXPECT_GT(d.ink, 300) << "the reference page shows its text";
        EXPECT_GE(d.unmatched, 0) << "the pages are of one size";
        // Measured: 15 to 34 of 476 to 563; another report's page, about 1,000.
        EXPECT_LT(d.unmatched, d.ink / 10) << d.unmatched << " pixels without a match, of " << d.ink;
    }
}

// The queue's PDF is on the paper of the program's printer: letter, as the
// reports are, whatever the queue's default (cups-pdf's is A4), unless a
// paper was chosen in Printer Setup's Properties.
TEST_F(CupsPdfPrinting, TheQueuePrintsLetterUnlessAnotherPaperIsChosenInPrinterSetup)
{
    struct Case {
        const char* what;
        const char* picked;  // the paper taken in Properties; null: Properties not opened
        const char* media;   // the printer's paper afterwards, as the job names it
        const char* pdfSize;
    };
    const Case cases[] = {
        {"the queue chosen, no paper", nullptr, "Letter", "612x792"},
        {"Properties opened and left as they open", "", "Letter", "612x792"},
        {"A4 taken in Properties", "A4", "A4", "595x842"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printing::AskForPaper(app.Printer(), QPageSize(QPageSize::Letter));
        QString opened;  // the paper the Properties showed when opened
        {
            SetupScript setup([&](QPrintDialog& d) {
                Printers(d)->setCurrentIndex(Printers(d)->findText(QString::fromLatin1(kQueue)));
                if (c.picked) {
                    // Properties is modal: its paper is taken once it shows.
                    QTimer::singleShot(100, [&] {
                        for (QWidget* w : QApplication::topLevelWidgets()) {
                            auto* properties = qobject_cast<QDialog*>(w);
                            auto* paper = properties && properties != &d && properties->isVisible()
                                              ? properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))
                                              : nullptr;
                            if (!paper)
                                continue;
                            opened = paper->currentData().value<QPageSize>().key();
                            for (int i = 0; *c.picked && i < paper->count(); ++i)
                                if (paper->itemData(i).value<QPageSize>().key() == QLatin1String(c.picked))
                                    paper->setCurrentIndex(i);
                            properties->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                        }
                    });
                    d.findChild<QPushButton*>(QStringLiteral("properties"))->click();
                }
                PressOk(d);
            });
            ASSERT_EQ(window.ShowPrinterSetup(), forms::mrOk);
        }
        if (c.picked)
            EXPECT_EQ(opened, "Letter") << "Properties opens on the printer's paper";
        EXPECT_EQ(app.Printer().printerName(), kQueue);
        EXPECT_EQ(app.Printer().pageLayout().pageSize().key(), c.media);
        QtBoxes boxes;
        const QStringList before = Pdfs();
        ASSERT_TRUE(Print(Path::Runner));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
        const QString pdf = AwaitPdf(before);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF from LoansPDF within 60 s";
        EXPECT_EQ(PdfPageSizes(pdf), QStringList{c.pdfSize});
    }
}

} // namespace
