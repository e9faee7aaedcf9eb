#include "platform/printing/PrinterSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace printing {

namespace {
std::function<void(QPrintDialog&)>& DialogHook()
{
    static std::function<void(QPrintDialog&)> hook;
    return hook;
}

// Why the file cannot take the job, in the system's words: the file is
// opened for appending, which changes nothing in one that is there, and one
// the probe made is removed again.
QString FileReason(const QString& path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("it is a folder");
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::Append))
        return probe.errorString();
    probe.close();
    if (!existed)
        QFile::remove(path);
    return QStringLiteral("the file could not be written");
}

// Qt's print dialog as Printer Setup shows it. Qt 6.4 shows its page range
// whatever the options say, and opens on a queue even when the printer
// prints to a file: here the range is hidden (every print prints all its
// pages, so it would be a choice that does nothing) and the dialog opens on
// what the printer is, so OK keeps it.
class SetupDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange")))
            range->hide();
        if (printer()->outputFileName().isEmpty())
            return;
        if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers"))) {
            const int toFile = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
            if (toFile >= 0)
                printers->setCurrentIndex(toFile);
        }
    }
};

// What Printer Setup may change on a printer. Qt's dialog sets the printer
// to the queue it shows while it is open, so Cancel puts this back.
struct PrinterChoice {
    explicit PrinterChoice(const QPrinter& p)
        : format(p.outputFormat()), queue(p.printerName()), file(p.outputFileName()), copies(p.copyCount()),
          collate(p.collateCopies()), layout(p.pageLayout()), duplex(p.duplex()), colour(p.colorMode()),
          order(p.pageOrder())
    {
    }
    void RestoreOn(QPrinter& p) const
    {
        // Qt's order matters: an empty file name goes back to the first
        // queue, an empty queue name to a PDF printer.
        if (!file.isEmpty()) {
            p.setOutputFormat(format);
            p.setOutputFileName(file);
        } else {
            p.setOutputFileName(QString());
            p.setPrinterName(format == QPrinter::NativeFormat ? queue : QString());
        }
        p.setCopyCount(copies);
        p.setCollateCopies(collate);
        p.setPageLayout(layout);
        p.setDuplex(duplex);
        p.setColorMode(colour);
        p.setPageOrder(order);
    }
    QPrinter::OutputFormat format;
    QString queue;
    QString file;
    int copies;
    bool collate;
    QPageLayout layout;
    QPrinter::DuplexMode duplex;
    QPrinter::ColorMode colour;
    QPrinter::PageOrder order;
};

// The paper as the queue names it. A queue may list one size under two
// names (cups-pdf: "AnsiA" and "Letter"), Qt takes the first of them, and a
// job asks for its paper by that name ("media"): the standard name is taken
// where the queue has it, so a letter page goes out as "Letter".
QPageSize QueuePaper(const QPrinter& printer, const QPageSize& paper)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return paper;
    const QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    const QString standard = paper.id() == QPageSize::Custom ? paper.key() : QPageSize(paper.id()).key();
    for (const QString& key : {standard, paper.key()})
        for (const QPageSize& size : sizes)
            if (size.key() == key)
                return size;
    return paper;
}

// While Printer Setup is open: the paper box of its Properties opens on the
// printer's paper (Qt's opens on the queue's default), and whether the user
// took a paper there is noted. Qt's dialog sets the queue's default paper
// on OK otherwise, which is no choice of the user's.
class PaperWatch : public QObject {
public:
    PaperWatch(QPrinter& printer, const QWidget& setup) : printer_(printer), setup_(setup), paper_(printer.pageLayout().pageSize())
    {
        qApp->installEventFilter(this);
    }
    ~PaperWatch() override { qApp->removeEventFilter(this); }
    const QPageSize& PaperBefore() const { return paper_; }
    bool Chosen() const { return chosen_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* properties = qobject_cast<QDialog*>(watched);
        if (!properties || properties == &setup_ || !properties->isWindow())
            return false;
        auto* box = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        if (!box)
            return false;
        const QPageSize paper = QueuePaper(printer_, paper_);
        for (int i = 0; i < box->count(); ++i) {
            const QPageSize offered = box->itemData(i).value<QPageSize>();
            if (offered.isValid() && offered.key() == paper.key()) {
                box->setCurrentIndex(i);
                break;
            }
        }
        if (std::find(seen_.begin(), seen_.end(), properties) == seen_.end()) {
            seen_.emplace_back(properties);
            connect(properties, &QDialog::accepted, this, [this] { chosen_ = true; });
        }
        return false;
    }

private:
    QPrinter& printer_;
    const QWidget& setup_;
    const QPageSize paper_;
    bool chosen_ = false;
    std::vector<QPointer<QDialog>> seen_;
};

QString QueueReason(const QString& queue)
{
    if (!QPrinterInfo::availablePrinterNames().contains(queue))
        return QStringLiteral("the printer is not on this machine");
    if (QPrinterInfo::printerInfo(queue).state() == QPrinter::Error)
        return QStringLiteral("the printer is stopped");
    return QStringLiteral("the printer did not take the job");
}
} // namespace

std::unique_ptr<QPrinter> NewProgramPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Qt takes the first queue when the system names no default; the
    // program's printer is the system's default or none.
    const QString queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty())
        printer->setPrinterName(QString());  // a PDF printer with no file: no printer
    else if (printer->printerName() != queue)
        printer->setPrinterName(queue);
    // The reports' paper, not the queue's default (often A4).
    AskForPaper(*printer, QPageSize(QPageSize::Letter));
    return printer;
}

void AskForPaper(QPrinter& printer, const QPageSize& paper)
{
    printer.setPageSize(QueuePaper(printer, paper));
}

bool ShowSetup(QPrinter& printer, QWidget* parent, const QString& caption)
{
    const PrinterChoice before(printer);
    bool accepted = false;
    bool paperChosen = false;
    {
        SetupDialog dialog(&printer, parent);
        const PaperWatch paper(printer, dialog);
        dialog.setWindowTitle(caption);
        // The queues, "Print to File (PDF)", paper and copies.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (DialogHook()) {
            dialog.show();
            DialogHook()(dialog);
            accepted = dialog.result() == QDialog::Accepted;
            dialog.hide();
        } else {
            accepted = dialog.exec() == QDialog::Accepted;
        }
        paperChosen = paper.Chosen();
    }
    if (!accepted)
        before.RestoreOn(printer);
    else if (!paperChosen)
        AskForPaper(printer, before.layout.pageSize());
    return accepted;
}

std::function<void(QPrintDialog&)> SetDialogHook(std::function<void(QPrintDialog&)> hook)
{
    return std::exchange(DialogHook(), std::move(hook));
}

bool IsUsable(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return true;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return false;
    const QString queue = printer.printerName();
    return !queue.isEmpty() && QPrinterInfo::availablePrinterNames().contains(queue);
}

bool EnsureUsable(QPrinter& printer, QWidget* parent)
{
    // OK on a choice that is still no printer goes on to the print, whose
    // failure then says so: nothing ends in silence but a Cancel.
    return IsUsable(printer) || ShowSetup(printer, parent);
}

QString Destination(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return printer.outputFileName();
    return printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
}

QString CannotPrint(const QPrinter& printer)
{
    const QString file = printer.outputFileName();
    if (!file.isEmpty())
        return QStringLiteral("Cannot print on %1: %2").arg(file, FileReason(file));
    const QString queue = Destination(printer);
    if (queue.isEmpty())
        return QStringLiteral("Cannot print on the printer: no printer or file is chosen");
    return QStringLiteral("Cannot print on %1: %2").arg(queue, QueueReason(queue));
}

} // namespace printing
