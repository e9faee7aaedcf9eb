// Lays out and writes to PDF a 1,000-row report grouped by branch, a few
// times over, and prints the pages laid out and written per second and the
// bytes a page, beside a plain QPdfWriter drawing the same pages' texts
// (drawText at each item, the font set when it changes).
#include "bench/ReportBench.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/report/VectorCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // Qt reads this variable when the application object is built, so it is set first. Unset or
    // empty becomes offscreen, which needs no display; a value already given stays.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    using namespace report;

    VectorCursor rows({"BRANCHCODE", "LOAN", "LASTNAME", "NOTEAMOUNT$", "NOTEDATE"}, {});
    // The rows come in branch order, a hundred to each of the ten branches B0 to B9, so each
    // branch forms a single group. Row 250 is branch B2, loan 100250, amount 1000 + 250 * 12.34 =
    // 4085.
    for (int i = 0; i < 1000; ++i)
        rows.AddRow({QStringLiteral("B%1").arg(i / 100), QStringLiteral("%1").arg(100000 + i),
                     QStringLiteral("Borrower %1").arg(i), 1000.0 + i * 12.34, QDate(2024, 1, 1).addDays(i)});

    Report r;
    r.title = QStringLiteral("Loan Register By Branch");
    r.SetCursor(&rows);
    r.pageHeader.height = 20;
    r.pageHeader.Add(Item::SystemData("qsTitle", SystemDataKind::ReportTitle, {0, 0, 120, 8})).Bold();
    r.pageHeader.Add(Item::SystemData("qsPage", SystemDataKind::PageNumber, {160, 0, 30, 6}, Alignment::Right));
    r.pageHeader.Add(Item::SystemData("qsPrintDate", SystemDataKind::Date, {160, 8, 30, 6}, Alignment::Right));
    r.columnHeader.height = 8;
    r.columnHeader.Add(Item::Label("qlLoan", "Loan", {0, 0, 25, 6}));
    r.columnHeader.Add(Item::Label("qlName", "Name", {30, 0, 60, 6}));
    r.columnHeader.Add(Item::Label("qlAmount", "Amount", {100, 0, 40, 6}, Alignment::Right));
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtName", "LASTNAME", {30, 0, 60, 5}));
    r.detail.Add(Item::DataText("qtAmount", "NOTEAMOUNT$", {100, 0, 40, 5}, "'$'###,###,###.00", Alignment::Right));
    r.detail.Add(Item::DataText("qtDate", "NOTEDATE", {145, 0, 25, 5}));
    Group& g = r.AddGroup("qbBranch", "BRANCHCODE", true);
    g.header.height = 7;
    g.header.Add(Item::DataText("qtBranch", "BRANCHCODE", {0, 0, 30, 6})).Bold();
    g.footer.height = 7;
    g.footer.Add(Item::Expression("qeBranchTotal", "SUM(NOTEAMOUNT$)", {100, 0, 40, 6}, "$###,###,##0.00"));
    r.summary.enabled = false;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    const int runs = 5;
    int pages = 0;
    double layoutSeconds = 0, pdfSeconds = 0, plainSeconds = 0;
    qint64 pdfBytes = 0, plainBytes = 0;
    double peak = 0;
    for (int i = 0; i < runs; ++i) {
        CountingSink counting;
        // Layout is timed by itself here so that its share can be taken out of the PDF time at the
        // end.
        layoutSeconds += bench::SecondsOf([&] { r.Render(counting); });
        // Reset after the layout run, so the peak read below covers WritePdf and not what ran
        // before it.
        bench::ResetPeakMemory();
        // Pages are added up here only. The same total serves all three rates because each way
        // lays out the same report once per run.
        pdfSeconds += bench::SecondsOf([&] { pages += WritePdf(r, file); });
        peak = std::max(peak, bench::PeakMemoryMb());
        pdfBytes += QFileInfo(file).size();
        const QString plainFile = dir.filePath(QStringLiteral("plain.pdf"));
        {
            // The block destroys plain before the size of its file is read. The seconds come from
            // Finish, since timing Render from outside would count the layout too.
            bench::PlainPdfFloor plain(plainFile);
            r.Render(plain);
            plainSeconds += plain.Finish();
        }
        plainBytes += QFileInfo(plainFile).size();
    }
    std::printf("%d runs of 1000 rows: %d pages\n", runs, pages);
    std::printf("layout only:                      %7.1f pages per second\n", pages / layoutSeconds);
    std::printf("layout and PDF (page by page):    %7.1f pages per second, %6.0f bytes a page, peak %.0f MB\n",
                pages / pdfSeconds, double(pdfBytes) / pages, peak);
    std::printf("plain QPdfWriter, the same texts: %7.1f pages per second, %6.0f bytes a page\n",
                pages / plainSeconds, double(plainBytes) / pages);
    // The PDF time includes a layout, hence the subtraction. With 0.5 s of layout, 2.5 s of PDF
    // and 1.0 s of plain drawing the ratio is 2.00; 1.00 would mean no cost over plain drawing.
    std::printf("painting and writing (PDF less layout) against plain: ratio %.2f\n",
                (pdfSeconds - layoutSeconds) / plainSeconds);
    return 0;
}
