#pragma once
// A one-band report over a query, exported to a named comma-separated file
// in the installation folder (Kestrum's journal, Pellune's loans): the
// query's rows between two date parameters, one line per row with the
// band's items left to right. Each program describes its export as data;
// its file form (TQRFILEFORM) is a thin class over this one.
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "platform/report/CommaSeparatedFilter.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Item.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db { class Database; }

namespace interfaces {

class DateRangeExportDialog;

// The report component's comma-separated export, under the name the file
// forms use for it.
using TQRCommaSeparatedFilter = report::CommaSeparatedFilter;

// One printed item of the band: its name, the field, the mask (empty: the
// value as the data holds it, numbers in the general number format), its
// alignment and whether the field is text (the export guards text that a
// spreadsheet would run as a formula).
struct FileItem {
    QString name;
    QString field;
    QString mask;
    report::Alignment alignment = report::Alignment::Left;
    bool text = false;
};

struct FileExportDescription {
    QString formName;
    QString caption;
    // The query, with the date parameters BEGINPARAM and ENDPARAM.
    QString sql;
    QString beginParam;
    QString endParam;
    std::vector<FileItem> items;
    // Written into the installation folder.
    QString fileName;
};

// Prints every value from the data itself, not through the fields' display
// formats, so an item without a mask shows a number in the general format.
class RawDataSetCursor : public report::DataSetCursor {
public:
    using report::DataSetCursor::DataSetCursor;
    std::optional<QString> DisplayText(const QString&) const override { return std::nullopt; }
};

class QueryFileForm : public forms::Form {
    Q_OBJECT
public:
    QueryFileForm(forms::Application& app, db::Database& database, FileExportDescription description,
                  QWidget* parent = nullptr);

    db::Query Query;
    report::Report qrFileReport;

    // The rows from BEGIN through END exported through FILTER, created for
    // FilePath() (the file replaced only once written whole; an empty range
    // gives an empty file). Throws text::Exception naming the file when it
    // cannot be written.
    void Export(const QDate& begin, const QDate& end, const TQRCommaSeparatedFilter& filter);
    // Whether the last Export wrote its file whole.
    bool Exported() const { return exported_; }
    // The file in the installation folder.
    QString FilePath() const;
    const FileExportDescription& Description() const { return description_; }

private:
    FileExportDescription description_;
    RawDataSetCursor rows_;
    bool exported_ = false;
};

// The file form of a date-range export: its create handler reads the
// dialog's two dates again and exports their rows through a
// TQRCommaSeparatedFilter made for the file.
class DateRangeFileForm : public QueryFileForm {
    Q_OBJECT
public:
    DateRangeFileForm(forms::Application& app, db::Database& database, FileExportDescription description,
                      const DateRangeExportDialog& dialog, QWidget* parent = nullptr);

    void FormCreate();

private:
    const DateRangeExportDialog& dialog_;
};

} // namespace interfaces
