#pragma once
// Lays a report out into pages, handing each finished page to a sink.
// Internal to the engine: use Report::Prepare(), Report::Render() or a
// PageStream.
#include "platform/report/Document.h"
#include "platform/report/Expression.h"
#include "platform/report/Keys.h"
#include "platform/report/PageSink.h"
#include "platform/report/Report.h"

#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace db {
class LookupRun;
}

namespace report {

// How a value prints through a display mask: numbers through FormatFloat,
// dates through FormatDateTime ("mm/dd/yyyy" without a mask), text as it is,
// null as nothing.
QString FormatValue(const QVariant& value, const QString& mask);

class Layout {
public:
    Layout(Report& report, PageSink& sink, std::function<void(int)> onPage);
    ~Layout();
    // Lays out every page; returns how many were handed to the sink.
    int Run();
    // Step by step (the preview): Start once, then Step until it answers
    // false; each step lays out one record, the last one the report's end.
    void Start();
    bool Step();
    int PagesDone() const { return pageNumber_; }

private:
    struct Scope; // the expressions that count one kind of record
    struct SubDetailRows; // where a sub-detail's rows are found for each record

    void Check();
    void CheckBand(const Band& band, const QStringList& fields, const QString& dataName, bool subDetail = false);
    void Collect(const Band& band, Scope& scope);
    // The row's values of the fields the report uses (READ, as the cursor
    // names them), with the display texts of those in DISPLAYED.
    struct FieldRead {
        QString name;       // as the cursor names it
        QString key;        // lower case: the row's key
        QString displayKey; // the key of its display text, or empty
        bool inRow = true;  // false: read by the record's aggregates only
        int place = -1;     // the cursor's place of the field, or -1: by name
    };
    // VALUES, when given, takes every field read, in READ's order (the
    // places the master's aggregates are bound to); the row only those in it.
    Row Snapshot(const Cursor& cursor, const std::vector<FieldRead>& read,
                 std::vector<QVariant>* values = nullptr) const;
    std::vector<FieldRead> FieldsRead(const Cursor& cursor, const QStringList& displayed) const;

    void NewPage(const Row& row);
    void FinishPage(bool last);
    void HandOver();
    void PrintRecord();
    void PrintEnd();
    void ResetPrinted(const Band& band);
    bool PageIsFresh() const { return bandsOnPage_ == headerBandsOnPage_; }
    void Print(const Band& band, const Row& row);
    void Emit(const Band& band, const Row& row, double top, double shift = 0);
    QString TextOf(const Item& item, const Row& row) const;
    void PrintSubDetails(const Row& master);
    void StartSubDetails();
    // Reads the sub-detail's rows from its first into an index by key.
    void IndexSubDetail(size_t index, SubDetailRows& rows);
    // A streamed sub-detail: notes a record merged; whether a key is one
    // merged; reads its rows on to the end, into the index when INDEXING,
    // failing on a row of a record merged once they are OUTOFORDER.
    void RecordMerged(SubDetailRows& rows, const Key& key);
    bool Merged(const SubDetailRows& rows, const Key& key) const;
    void ReadRestOfStream(size_t index, SubDetailRows& rows, bool indexing, bool outOfOrder);
    void CheckStreamsEnd();
    void PrintSubDetailRow(size_t index, const Row& master, const Row& detail, Row& last);
    QString GroupKey(size_t level, const Row& row) const;

    Report& report_;
    PageSink& sink_;
    std::function<void(int)> onPage_;
    // The one page being laid out; handed to the sink when it is finished.
    Page page_;
    bool pageOpen_ = false;
    int pageNumber_ = 0;
    bool started_ = false;
    bool done_ = false;
    std::unique_ptr<db::LookupRun> lookups_;
    std::optional<Row> previous_;
    std::vector<QString> previousKeys_;
    QDateTime when_;
    std::map<const Item*, std::unique_ptr<Expression>> expressions_;
    std::unique_ptr<Scope> masterScope_;
    std::vector<std::unique_ptr<Scope>> subScopes_;
    std::vector<std::unique_ptr<Expression>> groupKeys_;
    // Fields printed without a mask, whose display text the cursor may give.
    QStringList masterDisplayed_;
    std::vector<QStringList> subDisplayed_;
    QSet<QString> used_; // lower-case names of every field an item, group or key reads
    // Those read from a record's row: all but the fields only the master's
    // aggregates read, which they take by place from masterValues_.
    QSet<QString> rowUsed_;
    std::vector<QVariant> masterValues_;
    std::vector<FieldRead> masterRead_;
    std::vector<std::vector<FieldRead>> subRead_;
    // A data text's row keys: its value's and its display text's.
    QHash<const Item*, std::pair<QString, QString>> dataKeys_;
    std::vector<std::unique_ptr<SubDetailRows>> subRows_;
    QStringList* displayed_ = nullptr; // the list CheckBand fills
    double y_ = 0;
    double bottom_ = 0;
    int bandsOnPage_ = 0;
    int headerBandsOnPage_ = 0;
    int column_ = 0; // the next record's column in a detail printed across
    Row lastRow_;
};

} // namespace report
