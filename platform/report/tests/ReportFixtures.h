#pragma once
// What the report tests share: a GUI application (fonts, printer, widgets) and
// a small loan register grouped by branch.
#include "platform/report/Report.h"
#include "platform/report/VectorCursor.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>

#include "platform/text/tests/QStringPrinter.h"


namespace report::testing {

inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives for the whole test program
}

// The text of a PDF file as pdftotext reads it, pages separated by form feeds.
inline QString PdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's size as pdfinfo reads it, in points rounded to whole ones
// ("595x842" for A4 portrait, "792x612" for letter landscape).
inline QStringList PdfPageSizes(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("9999"), file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("pdfinfo failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    QStringList sizes;
    static const QRegularExpression line(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        sizes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

inline constexpr const char* kMoney = "'$'###,###,###.00";
inline constexpr const char* kSubtotal = "$###,###,##0.00";

// Rows of three branches: B1 (two loans), B2 (one), B3 (two).
inline VectorCursor BranchRows()
{
    return VectorCursor({"BRANCHCODE", "LOAN", "LASTNAME", "BALANCE$"},
                        {{"B1", "100001", "Adams", 100.0},
                         {"B1", "100002", "Baker", 50.5},
                         {"B2", "100003", "Clark", 0.0},
                         {"B3", "100004", "Davis", 1000.0},
                         {"B3", "100005", "Evans", 2.25}});
}

// The by-branch register: a group on BRANCHCODE, each branch on a page of its
// own with its subtotal and count, and the grand-total summary switched off.
inline Report BranchReport(Cursor* cursor)
{
    Report r;
    r.title = QStringLiteral("Loan Register");
    r.SetCursor(cursor);
    r.SetPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    r.pageHeader.name = QStringLiteral("qbPageHeader");
    r.pageHeader.height = 14;
    r.pageHeader.Add(Item::SystemData("qlReportTitle", SystemDataKind::ReportTitle, {0, 0, 100, 6})).Bold();
    r.pageHeader.Add(Item::SystemData("qsPrintDate", SystemDataKind::Date, {150, 0, 40, 6})).caption = "Date: ";
    r.pageHeader.Add(Item::SystemData("qsPageNumber", SystemDataKind::PageNumber, {150, 7, 40, 6}));
    r.columnHeader.name = QStringLiteral("qbColumnHeader");
    r.columnHeader.height = 12;
    r.columnHeader.Add(Item::Label("qlLoan1", "Loan", {0, 0, 25, 5}));
    r.columnHeader.Add(Item::Label("qlLoan2", "Account", {0, 5, 25, 5}));
    r.columnHeader.Add(Item::Label("qlName", "Name", {30, 5, 50, 5}));
    r.columnHeader.Add(Item::Label("qlBalance", "Balance", {100, 5, 40, 5}, Alignment::Right));
    r.detail.name = QStringLiteral("qbDetail");
    r.detail.height = 6;
    r.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 25, 5}));
    r.detail.Add(Item::DataText("qtName", "LASTNAME", {30, 0, 50, 5}));
    r.detail.Add(Item::DataText("qtBalance", "BALANCE$", {100, 0, 40, 5}, kMoney, Alignment::Right));
    Group& g = r.AddGroup("qbBranch", "BRANCHCODE", true);
    g.header.height = 6;
    g.header.Add(Item::DataText("qtBranch", "BRANCHCODE", {0, 0, 30, 5}));
    g.footer.height = 6;
    g.footer.Add(Item::Label("qlBranchTotal", "Branch Total", {30, 0, 50, 5}));
    g.footer.Add(Item::Expression("qeBranchBalance", "SUM(BALANCE$)", {100, 0, 40, 5}, kSubtotal));
    g.footer.Add(Item::Expression("qeBranchCount", "COUNT", {145, 0, 20, 5}));
    r.summary.name = QStringLiteral("qbSummary");
    r.summary.height = 6;
    r.summary.Add(Item::Label("qlTotal", "Total", {30, 0, 50, 5}));
    r.summary.Add(Item::Expression("qeTotal", "SUM(BALANCE$)", {100, 0, 40, 5}, kSubtotal));
    r.summary.enabled = false;
    return r;
}

} // namespace report::testing
