// Every named report of the shipped project laid out with the longest values
// it can be given: every text, line and box inside the page's 6.35 mm edge,
// no text over another, figures, dates, codes and captions whole in their
// boxes with the font actually used (free text may be cut at its own box).
// The preprinted forms keep the form's positions: overlap and whole texts only.
#include "shared/tests/LongestValues.h"

#include "platform/report/Document.h"
#include "platform/report/PageRules.h"
#include "platform/report/PdfOutput.h"
#include "platform/reportproject/Project.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "platform/text/tests/QStringPrinter.h"

namespace {

bool Preprinted(const QString& report)
{
    return report.endsWith("IRS") || report.endsWith("Check") || report.endsWith("Checks");
}

// The report laid out over 1,000 records of the longest values (the totals
// add up 1,000 of the longest amounts), each sub-detail with three rows under
// every record; every page is checked.
QStringList Broken(const QString& name, report::Report r)
{
    const QStringList fields = longest::FieldsOf(r);
    report::VectorCursor rows = longest::Rows(fields, 1000);
    r.SetCursor(&rows);
    std::vector<report::VectorCursor> subRows;
    subRows.reserve(r.subDetails.size());
    for (report::SubDetail& s : r.subDetails) {
        subRows.push_back(longest::Rows(fields, 3));
        s.cursor = &subRows.back();
    }
    r.SetPrintDateTime(QDateTime(QDate(2099, 12, 31), QTime(12, 59, 59)));
    report::Document doc = r.Prepare();
    // To look at the pages: LOANS_PAGE_RULES_PDF names a folder for a PDF of each report's first pages.
    const QString folder = qEnvironmentVariable("LOANS_PAGE_RULES_PDF");
    if (!folder.isEmpty()) {
        report::Document firstPages = doc;
        firstPages.pages.resize(std::min<size_t>(firstPages.pages.size(), 2));
        report::WritePdf(firstPages, QDir(folder).filePath(name + ".pdf"));
    }
    report::PageRules rules;
    rules.preprinted = Preprinted(name);
    // Every page; each item's broken rule once, with the first page it breaks it on.
    QStringList broken;
    QSet<QString> seen;
    static const QRegularExpression page(QStringLiteral("^page \\d+, "));
    for (const QString& b : report::CheckDocument(doc, rules)) {
        const QString rule = QString(b).remove(page);
        if (seen.contains(rule)) continue;
        seen << rule;
        broken << name + ": " + b;
    }
    return broken;
}

TEST(PageRules, EveryNamedReportOfTheShippedProjectKeepsItsTextsInsideTheirBoxesAndPage)
{
    rave::Project project(QStringLiteral(SHIPPED_PROJECT));
    project.Open();
    QStringList broken;
    for (const QString& name : project.ReportNames()) broken << Broken(name, project.ReportByName(name).layout);
    EXPECT_TRUE(broken.isEmpty()) << broken.size() << " rules broken:\n" << broken.join('\n').toStdString();
}

} // namespace
