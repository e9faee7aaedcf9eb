/*
 * Prints a table as blocks, one block of lines per record, with the page's column header and
 * summary bands switched off. The constructor only lays out the band and attaches the lookups, so
 * nothing is read until Open runs.
 */
#include "service/reports/DatabaseListing.h"

#include "shared/LoanData.h"

TrfDatabaseListing::TrfDatabaseListing(const reports::ReportFamily& family, forms::Application& app, TdmLOANS& dm,
                                       std::vector<ViewLookup> lookups, const std::vector<sheet::Line>& lines,
                                       QWidget* parent)
    : TrfFamilyReport(family, {}, app, dm.dbLOANS, parent), dm_(dm), lookups_(std::move(lookups))
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    AddViewLookups(MainQuery(), dm, lookups_);
    // The band grows with the number of lines passed in, and the 4 added to what AddLines returns
    // separates one record's block from the next.
    qbDetail.height = sheet::AddLines(qbDetail, lines) + 4;
}

void TrfDatabaseListing::Open()
{
    // The lookup tables come first, so the query's lookup fields have open tables behind them when
    // its rows arrive.
    OpenViewLookups(dm_, lookups_);
    OpenQuery();
}

reports::ReportFamily reports::ListingFamily(const char* name, const char* title, const char* queryName,
                                             const char* table, std::vector<Key> order, QStringList rowOrder)
{
    ReportFamily f;
    f.name = QString::fromLatin1(name);
    f.title = QString::fromLatin1(title);
    f.queryName = QString::fromLatin1(queryName);
    f.columns = {QStringLiteral("*")};
    f.from = QString::fromLatin1(table);
    f.rowOrder = std::move(rowOrder);
    f.variants = {variants::Plain(std::move(order))};
    return f;
}
