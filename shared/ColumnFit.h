#pragma once
// Columns laid out for their longest values. A report's column table (its
// column header, one-line detail, totals and group bands) keeps its columns,
// headings, masks and order, but each column becomes as wide as the widest
// of what it prints: its heading lines, the longest figure its mask or field
// can give (amounts of -9,999,999.99, totals of -9,999,999,999.99, rates of
// 99.9999, counts of 99999, dates 12/31/2099, a code or number as wide as
// its field in capital "W"). Free text (names, addresses, descriptions,
// references) keeps its width and takes the room left over. The items take
// Arial 10 points where the columns fit the page inside its 6.35 mm edges,
// else the largest size that fits, down to 7 points; where even 7 points do
// not fit portrait, the page turns landscape. The page header is not touched.
//
//   AddColumns({...});
//   AddTotals(qbSummary, ...);
//   reports::FitColumns(qrAnyReport, &MainQuery());
#include "platform/report/Report.h"

namespace db { class DataSet; }

namespace reports {

struct ColumnFit {
    double pointSize = 10;  // the items' size chosen
    bool landscape = false;
    bool fitted = false;    // false: no one-line detail to lay out (a card, a letter)
};

// DATA is the data set the detail reads (the kinds and sizes of its fields;
// the loan database's columns of the same names where it does not hold them).
ColumnFit FitColumns(report::Report& report, db::DataSet* data = nullptr);

// The same for a sub-detail's own table: its heading, rows and footer.
ColumnFit FitColumns(report::SubDetail& subDetail, const report::PageSetup& page, db::DataSet* data = nullptr);

} // namespace reports
