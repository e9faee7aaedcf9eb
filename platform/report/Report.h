#pragma once
// A banded report: the model that Prepare() lays out into a Document.
// Bands print in this order: page header (each page), column header (each
// page), for each record the group headers whose key changed, the detail and
// the sub-details, then the group footers, at the end the summary, and the
// page footer at the bottom of each page.
#include "platform/report/Band.h"
#include "platform/report/Cursor.h"

#include <QDateTime>
#include <functional>
#include <vector>

namespace report {

class Document;
class PageSink;

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    // Letter paper, in millimetres, portrait.
    double paperWidth = 215.9;
    double paperHeight = 279.4;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 12.7;
    double topMargin = 12.7;
    double rightMargin = 12.7;
    double bottomMargin = 12.7;

    double PageWidth() const { return orientation == Orientation::Portrait ? paperWidth : paperHeight; }
    double PageHeight() const { return orientation == Orientation::Portrait ? paperHeight : paperWidth; }
    void SetMargins(double left, double top, double right, double bottom);
};

// A group on an expression of the record (usually a field): a header when the
// key changes, a footer when the group ends. Groups nest in the order added.
struct Group {
    QString name;
    QString expression;
    bool newPage = false; // each group starts on a page of its own
    Band header{BandKind::GroupHeader, {}, 0};
    Band footer{BandKind::GroupFooter, {}, 0};
};

// Rows of a second cursor printed under each record. With keys, the rows whose
// detail key equals the record's master key ("A;B" for several fields); with
// no keys the cursor is taken as already following the master.
struct SubDetail {
    QString name;
    QString dataName;   // the connection the rows come from (project reports)
    Cursor* cursor = nullptr;
    QString masterKey;
    QString detailKey;
    Band header{BandKind::SubDetailHeader, {}, 0}; // prints even when no row matches
    Band detail{BandKind::SubDetail, {}, 0};
    Band footer{BandKind::SubDetailFooter, {}, 0};
};

class Report {
public:
    Report();

    QString title;       // what the report-title system datum prints
    QString dataName;    // the connection the records come from (project reports)
    PageSetup page;
    bool printIfEmpty = false;
    bool headerOnFirstPage = true;
    bool footerOnLastPage = true;
    // Labels: the detail band prints this many records side by side, each
    // columnWidth further right, before the next row of them.
    int detailColumns = 1;
    double columnWidth = 0;

    Band pageHeader{BandKind::PageHeader, QStringLiteral("PageHeader"), 0};
    Band columnHeader{BandKind::ColumnHeader, QStringLiteral("ColumnHeader"), 0};
    Band detail{BandKind::Detail, QStringLiteral("Detail"), 0};
    Band summary{BandKind::Summary, QStringLiteral("Summary"), 0};
    Band pageFooter{BandKind::PageFooter, QStringLiteral("PageFooter"), 0};
    std::vector<Group> groups;
    std::vector<SubDetail> subDetails;

    void SetCursor(Cursor* cursor) { cursor_ = cursor; }
    Cursor* GetCursor() const { return cursor_; }
    Group& AddGroup(QString name, QString expression, bool newPage = false);
    SubDetail& AddSubDetail(QString name, Cursor* cursor, QString masterKey = {}, QString detailKey = {});

    // Every band, in printing order of kind.
    std::vector<Band*> Bands();
    std::vector<const Band*> Bands() const;
    // The item of that name in any band, or nullptr.
    Item* FindItem(const QString& name);
    // Sets the caption of a label; throws text::Exception when there is none of that name.
    void SetCaption(const QString& itemName, const QString& caption);

    // The print date and time the system data show; now, unless set.
    void SetPrintDateTime(const QDateTime& when) { printDateTime_ = when; }
    QDateTime PrintDateTime() const { return printDateTime_; }

    // Lays the report out over its cursor. Throws text::Exception when there is
    // no cursor or an item names a field the data does not have.
    // onPage is told each page number as that page begins.
    Document Prepare(const std::function<void(int page)>& onPage = {});
    // Lays the report out page by page into SINK, keeping none; returns the
    // number of pages. Throws as Prepare does.
    int Render(PageSink& sink, const std::function<void(int page)>& onPage = {});

private:
    Cursor* cursor_ = nullptr;
    QDateTime printDateTime_;
};

} // namespace report
