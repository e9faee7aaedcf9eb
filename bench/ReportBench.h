#pragma once
// What the report benchmarks print for a report written to PDF page by page:
// seconds, pages, pages per second, peak resident memory and bytes a page,
// beside a floor measured in the same run: the report's rows read by a bare
// QSqlQuery (the caller's, its SQL as bound, lookups joined) plus a plain
// QPdfWriter drawing the same pages' texts (drawText at each item, the font
// set when it changes), then their ratio.
#include "BareWalk.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSink.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// A line of /proc/self/status in MB: "VmHWM" the peak resident memory
// since the last ResetPeakMemory, "VmRSS" what is resident now.
inline double StatusMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline double PeakMemoryMb() { return StatusMb("VmHWM"); }

// Starts the peak again from what is resident now (Linux: clear_refs 5).
inline void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The program as a clerk starts it, before a report is measured: the
// connection that made the book (and read the floors) closed, so SQLite's
// page cache goes with it, the heap freed meanwhile given back to the system
// (malloc_trim), the connection opened again as a program opens it on start
// (its page cache sized from the database, empty), and the peak started
// again from there. Returns the MB resident then: what the program holds as
// the report begins.
inline double StartAsProgram(db::Database& database)
{
    database.Close();
    malloc_trim(0);
    database.Open();
    ResetPeakMemory();
    return StatusMb("VmRSS");
}

// The pages of a PDF file as pdfinfo reads them, or 0.
inline int PdfPageCount(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(120000))
        return 0;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// The process's CPU seconds so far (all its threads).
inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

inline double SecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Draws each page's texts with a plain QPdfWriter as the layout hands the
// pages over; only its own drawing is timed, not the layout. The texts of up
// to kBatch pages are gathered first and drawn at a stretch, so the layout's
// work between pages does not stand in the floor's. It writes into a
// QSaveFile committed at the end, as the report's own PDF is (the commit
// waits until the file is on the disk), so both pay the same write.
class PlainPdfFloor : public report::PageSink {
public:
    explicit PlainPdfFloor(const QString& file) : file_(file), writer_((file_.open(QIODevice::WriteOnly), &file_))
    {
        writer_.setResolution(300);
    }
    void TakePage(const report::Page& page, int) override
    {
        pending_.emplace_back();
        for (const report::Primitive& p : page.primitives)
            if (p.kind == report::PrimitiveKind::Text)
                pending_.back().push_back({QPointF(p.rect.left(), p.rect.bottom()) * report::kPaintUnitsPerMm,
                                           p.font, p.text});
        if (pending_.size() >= kBatch)
            Draw();
    }
    double Finish()
    {
        Draw();
        const double cpuBefore = bench::CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        painter_.end();
        file_.commit();
        nanoseconds_ += timer.nsecsElapsed();
        cpu_ += bench::CpuSeconds() - cpuBefore;
        return nanoseconds_ / 1e9;
    }
    int Pages() const { return pages_; }
    double CpuSeconds() const { return cpu_; }

private:
    struct Text {
        QPointF at;
        report::Font font;
        QString text;
    };
    static constexpr size_t kBatch = 200;

    void Draw()
    {
        const double cpuBefore = bench::CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        for (const std::vector<Text>& page : pending_) {
            if (!painter_.isActive())
                painter_.begin(&writer_);
            else
                writer_.newPage();
            const double scale = writer_.logicalDpiX() / 25.4 / report::kPaintUnitsPerMm;
            painter_.resetTransform();
            painter_.scale(scale, scale);
            for (const Text& t : page) {
                if (!current_ || !(*current_ == t.font)) {
                    painter_.setFont(report::PaintFont(t.font));
                    current_ = t.font;
                }
                painter_.drawText(t.at, t.text);
            }
            ++pages_;
        }
        nanoseconds_ += timer.nsecsElapsed();
        cpu_ += bench::CpuSeconds() - cpuBefore;
        pending_.clear();
    }

    QSaveFile file_;
    QPdfWriter writer_;
    QPainter painter_;
    std::vector<std::vector<Text>> pending_;
    std::optional<report::Font> current_;
    qint64 nanoseconds_ = 0;
    double cpu_ = 0;
    int pages_ = 0;
};

// The plain PDF part of a floor for a report laid out by RENDER (the
// project's runner, say): its pages' texts drawn plainly into FILE, timed
// as PlainPdfFloor does. Returns the seconds; the file is removed.
struct PlainPass {
    double seconds = 0;
    int pages = 0;
    double bytesPerPage = 0;
};
inline PlainPass PlainPdfPass(const QString& file, const std::function<int(report::PageSink&)>& render)
{
    PlainPass pass;
    {
        PlainPdfFloor plain(file);
        render(plain);
        pass.seconds = plain.Finish();
        pass.pages = plain.Pages();
    }
    pass.bytesPerPage = QFileInfo(file).size() / double(std::max(1, pass.pages));
    QFile::remove(file);
    return pass;
}

struct ReportFigures {
    double seconds = 0;
    int pages = 0;
    double peakMb = 0;
    double floorSql = 0;
    double floorPdf = 0;
    double Ratio() const { return floorSql + floorPdf > 0 ? seconds / (floorSql + floorPdf) : 0; }
};

// Writes REPORT to PDF (laid out straight into the file) and measures it
// against FLOORSQL (the caller's bare read of the same rows, called after
// the report) and a plain PDF of the same texts; prints one line for WHAT.
// SETUPSECONDS (making the report's form, which may open its queries) count
// with the report's. The peak is the process's since StartAsProgram, which
// gave RESIDENTATSTART, so it takes in the form's making too.
inline ReportFigures MeasureReport(const char* what, report::Report& report, const QString& pdf,
                                   double residentAtStart, double setupSeconds,
                                   const std::function<double()>& floorSql)
{
    ReportFigures f;
    const double cpuBefore = CpuSeconds();
    f.seconds = setupSeconds + SecondsOf([&] { f.pages = report::WritePdf(report, pdf); });
    const double cpu = CpuSeconds() - cpuBefore;
    f.peakMb = PeakMemoryMb();
    f.floorSql = floorSql();
    const qint64 bytes = QFileInfo(pdf).size();
    const QString plainFile = pdf + QStringLiteral(".plain.pdf");
    double floorCpu = 0;
    {
        PlainPdfFloor plain(plainFile);
        report.Render(plain);
        f.floorPdf = plain.Finish();
        floorCpu = plain.CpuSeconds();
    }
    const qint64 plainBytes = QFileInfo(plainFile).size();
    QFile::remove(plainFile);
    const double pages = std::max(1, f.pages);
    std::printf("  %-38s %8.2f s (form %.2f) %7d pages %7.0f pages/s %6.0f MB peak (%.0f at start)   floor %6.2f s (rows %.2f + plain PDF %.2f, "
                "%.0f pages/s)   ratio %5.2f   %5.0f B/page (plain %5.0f)   cpu %.2f s, plain PDF %.2f s\n",
                what, f.seconds, setupSeconds, f.pages, f.seconds > 0 ? f.pages / f.seconds : 0.0, f.peakMb, residentAtStart,
                f.floorSql + f.floorPdf, f.floorSql, f.floorPdf, f.floorPdf > 0 ? f.pages / f.floorPdf : 0.0, f.Ratio(),
                bytes / pages, plainBytes / pages, cpu, floorCpu);
    std::fflush(stdout);
    return f;
}

// BENCH_REPORTS=TEXT runs only the reports whose name holds TEXT (to profile one).
inline bool Chosen(const char* what)
{
    const QString only = qEnvironmentVariable("BENCH_REPORTS");
    return only.isEmpty() || QString::fromLatin1(what).contains(only);
}

// A report form's line: the rows part of its floor read first, from a
// program started again on DATABASE as the report is (the form's own
// statement as bound and the queries its lookups look into, bare; or
// FLOORSQL where the form's data is no query), so both meet the same cold
// connection; then the program started again, the form made by MAKE (which
// opens its queries) and its report written to PDF.
template <class Make>
void MeasureForm(const char* what, db::Database& database, const QString& pdf, double floorSql, Make make)
{
    if (!Chosen(what)) return;
    std::vector<BareRead> reads;
    {
        auto form = make();
        auto* cursor = dynamic_cast<report::DataSetCursor*>(form->qrAnyReport.GetCursor());
        if (auto* query = cursor ? dynamic_cast<db::Query*>(&cursor->Data()) : nullptr) reads = BareReadsOf(*query);
    }
    double floorRows = floorSql;
    if (!reads.empty()) {
        StartAsProgram(database);
        floorRows = SecondsOf([&] { BareWalk(database, reads); });
    }
    const double resident = StartAsProgram(database);
    decltype(make()) form;
    const double setup = SecondsOf([&] { form = make(); });
    MeasureReport(what, form->qrAnyReport, pdf, resident, setup, [&] { return floorRows; });
}

} // namespace bench
