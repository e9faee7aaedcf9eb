/*
 * Builds a report from a table description by turning its listing items into labels and data
 * fields on the page header, column header and detail bands. The rows come from the maintained
 * table itself, so printing moves that table's current row. Columns are fitted last, once the
 * bands hold their items.
 */
#include "shared/tables/ReferenceListing.h"

#include "shared/ColumnFit.h"
#include "shared/LoanData.h"

#include <algorithm>

namespace {

constexpr double kLinePixels = 16;

// Lays the items out on BAND below TOP (millimetres), one line of text every
// kLinePixels; the band ends below the last line.
void Fill(report::Band& band, const std::vector<reference::ListingItem>& items, const QString& prefix,
          double top = 0) {
    int lines = 0;
    int n = 0;
    for (const reference::ListingItem& item : items) {
        const report::MmRect at{DesignPixels(item.left), top + DesignPixels(item.line * kLinePixels),
                                DesignPixels(item.width), DesignPixels(kLinePixels)};
        // Captions are numbered within their band, as in qlPage1, while columns are named after
        // their field.
        if (item.field.isEmpty())
            band.Add(report::Item::Label(QStringLiteral("ql%1%2").arg(prefix).arg(++n), item.caption, at));
        else
            band.Add(report::Item::DataText("qt" + item.field, item.field, at, item.mask));
        lines = std::max(lines, item.line + 1);
    }
    band.height = top + DesignPixels(lines * kLinePixels + 6);
}

} // namespace

TfmReferenceListing::TfmReferenceListing(const reference::FormContext& context,
                                         const reference::ReferenceTable& table, const QString& name,
                                         QWidget* parent)
    : TfmReportForm(context.app, parent, name) {
    SetCaption(table.listing.title);
    SetReportTitle(table.listing.title);
    SetDataSet(context.dm.*table.maintained);
    // Passing the band's present height as top puts these lines below what it already holds.
    // Without the test, an empty list would still make the band 6 design pixels taller.
    if (!table.listing.pageHeader.empty())
        Fill(qbPageHeader, table.listing.pageHeader, QStringLiteral("Page"), qbPageHeader.height);
    Fill(qbColumnHeader, table.listing.header, QStringLiteral("Column"));
    for (report::Item& item : qbColumnHeader.items) item.Bold();
    Fill(qbDetail, table.listing.detail, QStringLiteral("Detail"));
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}
