/*
 * Turns a query with two date parameters into a comma-separated file by way of a report. The
 * constructor lays out one detail item per described field and points the report at rows_, the
 * cursor over Query. Export then binds the dates, opens the query and hands the report to the
 * filter. DateRangeFileForm starts that from its create handler.
 */
#include "interfaces/common/QueryFileExport.h"

#include "interfaces/common/DateRangeExport.h"
#include "platform/forms/Application.h"

#include <QDir>

namespace interfaces {

// The base is initialised before the members, so formName is read before description is moved
// from.
QueryFileForm::QueryFileForm(forms::Application& app, db::Database& database, FileExportDescription description,
                             QWidget* parent)
    : forms::Form(app, parent, description.formName),
      Query(database),
      description_(std::move(description)),
      rows_(Query)
{
    SetCaption(description_.caption);
    Query.SetSQL(description_.sql);
    // Only the detail band prints, so the file holds nothing but the rows.
    for (report::Band* band : qrFileReport.Bands())
        if (band != &qrFileReport.detail) band->enabled = false;
    qrFileReport.detail.height = 5;
    double left = 0;
    for (const FileItem& item : description_.items) {
        qrFileReport.detail.Add(
            report::Item::DataText(item.name, item.field, {left, 0, 30, 5}, item.mask, item.alignment)
                .TextField(item.text));
        left += 30;
    }
    // The page grows with the items: five of them, each 30 wide, end at 150, and both margins are
    // added to that.
    qrFileReport.page.paperWidth = left + qrFileReport.page.leftMargin + qrFileReport.page.rightMargin;
    qrFileReport.SetCursor(&rows_);
}

QString QueryFileForm::FilePath() const
{
    return QDir(App().InstallationFolder).filePath(description_.fileName);
}

void QueryFileForm::Export(const QDate& begin, const QDate& end, const TQRCommaSeparatedFilter& filter)
{
    // Cleared first, so an exception in any later step leaves Exported() false.
    exported_ = false;
    Query.Close();
    Query.ParamByName(description_.beginParam).SetAsDateTime(begin);
    Query.ParamByName(description_.endParam).SetAsDateTime(end);
    Query.Open();
    // Closes the query on every way out, also when the filter throws.
    struct Closer {
        db::Query& q;
        ~Closer() { q.Close(); }
    } closeAfterwards{Query};
    filter.Export(qrFileReport);
    exported_ = true;
}

DateRangeFileForm::DateRangeFileForm(forms::Application& app, db::Database& database,
                                     FileExportDescription description, const DateRangeExportDialog& dialog,
                                     QWidget* parent)
    : QueryFileForm(app, database, std::move(description), parent), dialog_(dialog)
{
    OnCreate = [this] { FormCreate(); };
}

void DateRangeFileForm::FormCreate()
{
    // The dialog is held by reference, so it must still exist when this handler runs.
    const DateRange range = dialog_.Dates();
    const TQRCommaSeparatedFilter filter(FilePath());
    Export(range.begin, range.end, filter);
}

} // namespace interfaces
