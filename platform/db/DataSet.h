#pragma once
// The rows of a table or a query with a current row, an edit buffer and the
// engine's states and events. Table and Query derive from it and say how rows
// are selected and written. A query holds its result in memory once opened; a
// table reads its rows from the database as they are asked for, a page at a
// time (a few pages kept), and searches by asking the database, so it never
// holds a whole large table and always finds rows committed since it opened.
#include "platform/db/DataEvent.h"
#include "platform/db/DataSetState.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlRecord;

namespace db {

class Database;
class DataSource;

// While one lives (a report run), a table's Lookup asks the database once per
// key and result, the latest few thousand answers kept until the run ends;
// runs nest, the outermost keeps the answers. Outside a run every lookup asks
// the database, so it sees rows committed since.
class LookupRun {
public:
    // A run may look up every loan of the book once, so what it keeps is
    // bounded: the latest answers, up to this many, and as many before them.
    // An answer asked again counts as the latest.
    static constexpr qsizetype kAnswersKept = 4096;

    LookupRun();
    ~LookupRun();
    LookupRun(const LookupRun&) = delete;
    LookupRun& operator=(const LookupRun&) = delete;

private:
    bool outermost_;
};

class DataSet {
public:
    explicit DataSet(Database& database);
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    void Open();
    void Close();  // pending edits are discarded
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active);
    DataSetState State() const { return state_; }

    // Moving while a row is being edited posts it first (or cancels an
    // unchanged one).
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 on an empty or inactive data set

    void Append();
    void Insert();
    void Edit();  // on an empty data set: Insert()
    void Post();
    void Cancel();
    void Delete();
    // Reads the rows again, staying on the current row where it still exists.
    void Refresh();
    // True while the edit buffer differs from the row it started from.
    bool Modified() const { return modified_; }

    // A saved position: GotoBookmark returns to the row saved, found again by
    // its first field's value (the key of the data sets that bookmark, such
    // as a loan number) once the rows were read afresh, else to the row at
    // the same position. FreeBookmark releases it; a released or empty
    // bookmark moves nothing.
    struct Bookmark {
        int row = -1;
        QVariant key;
        bool Valid() const { return row >= 0; }
    };
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);
    static void FreeBookmark(Bookmark& bookmark) { bookmark = {}; }

    // Every row, read without moving the cursor (for grids and lookup lists).
    // ROW is 0-based, below RowCount() (== RecordCount(); 0 when closed). The
    // row being edited reads from its edit buffer, as its fields do; a row
    // being inserted is not among them until posted. Calculated fields hold
    // what OnCalcFields gave that row, lookup fields are looked up for it.
    // Throws DatabaseError on a row or field that does not exist.
    int RowCount() const { return RecordCount(); }
    // Whether every row is held in memory (an open query not reading forward
    // only, or one that read them all), so RowValue asks nothing of the
    // database; a table reads its rows as asked.
    bool HoldsAllRows() const;

    // Reading forward only, for a report's run over a large result: once
    // open, the rows come from the statement's result as the cursor reaches
    // them, a batch at a time, and are dropped once passed, so the result is
    // never held whole. Whatever needs the rows in another order (a move
    // back past the rows kept, Last, RecordCount, a row read by number,
    // Locate, Lookup, a bookmark) reads them all first, running the
    // statement again when rows were dropped; First, once rows were
    // dropped, runs it again and reads forward anew. Applies from the next
    // open; a table reads by pages anyway and is not affected.
    void SetForwardOnly(bool forwardOnly) { forwardOnly_ = forwardOnly; }
    bool ForwardOnly() const { return forwardOnly_; }
    // Holds every row from now on until the next open: read on from the
    // result when none was dropped yet, else by running the statement again.
    void ReadAllRows();
    QVariant RowValue(int row, int fieldIndex) const;
    QVariant RowValue(int row, const QString& field) const;

    Field& FieldByName(const QString& name);  // throws "Field 'X' not found"
    Field* FindField(const QString& name);    // nullptr when absent
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index);
    QVariant FieldValues(const QString& name);

    // Moves to the first row whose FIELDS ("A;B") equal VALUES; a table asks
    // the database, so a row committed since it opened is found (the rows and
    // their count are read again around it).
    bool Locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    // The RESULTFIELD of the first row whose KEYFIELDS equal KEYVALUES, without
    // moving; null when none matches or the data set is closed. A table asks
    // the database each time.
    QVariant Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField);

    // A field = value filter, bound as a parameter; applies at the next open
    // and reopens an open data set.
    void SetFilter(const QString& field, const QVariant& value);
    void ClearFilter();
    bool Filtered() const { return !filterField_.isEmpty(); }

    // Client-side fields; define them before Open().
    Field& AddCalculatedField(const QString& name, FieldType type, int size = 0);
    Field& AddLookupField(const QString& name, FieldType type, int size, const QString& keyFields,
                          DataSet* lookupDataSet, const QString& lookupKeyFields,
                          const QString& resultField);

    std::function<void(DataSet&)> BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforePost,
        AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeInsert, AfterInsert,
        BeforeEdit, AfterEdit, OnCalcFields, AfterScroll, OnNewRecord;

    // Throws EAbort: a BeforePost handler that calls it discards the post.
    [[noreturn]] static void Abort();

    Database& GetDatabase() const { return database_; }

    // For fields and data sources.
    QVariant FieldValue(int index) const;
    void SetFieldValue(int index, const QVariant& value);
    void AttachSource(DataSource* source);
    void DetachSource(DataSource* source);

protected:
    struct Statement {
        QString sql;
        QVariantList params;
        // The rows a page statement asks for: fewer back means the rows end
        // there. Negative: not a page.
        int limit = -1;
    };
    using Row = QVariantList;

    // The SELECT that reads the rows, with its values bound.
    virtual Statement SelectStatement() = 0;
    // The data fields, from the result's record; called at every open.
    virtual void DefineDataFields(const QSqlRecord& record) = 0;
    // How a stored value of FIELD reads into the row (dates, booleans, ...).
    virtual QVariant ReadValue(const Field& field, const QVariant& stored) const;
    // Called once the rows of a statement are read.
    virtual void RowsRead(std::vector<Row>& rows);
    virtual bool CanModify() const { return true; }
    // Whether SelectStatement() applies the filter itself; otherwise the rows
    // read are filtered here.
    virtual bool FiltersOnServer() const { return false; }
    virtual void WriteInsert(const Row& row) = 0;
    virtual void WriteUpdate(const Row& before, const Row& after) = 0;
    virtual void WriteDelete(const Row& row) = 0;
    // The row equal by key to ROW after a re-read; -1 when it is gone.
    virtual int FindRow(const std::vector<Row>& rows, const Row& row) const;
    // Fills a new row before OnNewRecord (a detail takes the master's key).
    virtual void InitNewRow() {}

    // Reading on demand (a table; it must filter on the server). The rows
    // are those of SelectStatement() in its order.
    virtual bool ReadsOnDemand() const { return false; }
    // LIMIT rows from OFFSET on, or, with AFTER, the LIMIT rows that follow it.
    virtual Statement PageStatement(int offset, int limit, const Row* after);
    virtual int CountRows();
    // How many rows come before ROW; whether ROW (by key) is among the rows.
    virtual int RowsBefore(const Row& row);
    virtual bool HoldsRow(const Row& row);
    // The first row whose COLUMNS equal VALUES, asked of the database.
    enum class Search { Unsupported, NotFound, Found };
    virtual Search SearchRows(const std::vector<int>& columns, const QVariantList& values,
                              LocateOptions options, Row& found);
    // The rows of STATEMENT: fields defined, filtered here unless on the
    // server, calculated fields computed.
    std::vector<Row> ReadStatement(const Statement& statement);
    // Makes FOUND (a row among the rows) current: the count and pages are read
    // afresh around it; listeners hear of it when anything changed.
    void MoveToRow(const Row& found);

    Field& AddDataField(const QString& name, FieldType type, int size, bool required);
    void RemoveDataFields();
    bool HasDataFields() const;
    void Notify(DataEvent::Kind kind, const QString& fieldName = {});
    void CheckActive() const;
    // Posts a changed row, cancels an unchanged one.
    void CheckBrowseMode();
    // Reads the rows again; stays on KEEP's row when given and still there,
    // else on the row at index FALLBACK (clamped; the first when not given).
    void ReadRows(const Row* keep, int fallback = 0);
    // Moves to ROW and tells the listeners.
    void GoTo(int row);
    std::vector<int> FieldIndexes(const QString& fields) const;
    bool RowMatches(const Row& row, const std::vector<int>& columns, const QVariantList& values,
                    LocateOptions options) const;
    // Orders two values as the rows are ordered: null first, text by code point.
    static int CompareValues(const QVariant& a, const QVariant& b);
    QVariant RowValue(const Row& row, int index) const;
    // Rows changed: lookups into this data set rebuild their index.
    void RowsChanged() { ++rowsVersion_; }

    const QString& FilterField() const { return filterField_; }
    const QVariant& FilterValue() const { return filterValue_; }
    int Current() const { return current_; }

private:
    void CalculateRow(Row& row);
    void SetState(DataSetState state);
    void StartInsert();
    void CheckCanModify() const;
    void ScrollTo(int row, bool eof, bool bof);
    Row EmptyRow() const;
    const Row* ActiveRow() const;
    Row* ActiveRow();

    // The row at INDEX, read on demand when not among the pages kept; false
    // when there is none (a table that lost rows since it was counted).
    bool FetchRow(int index, Row& row);
    const std::vector<Row>& AllRows() const;  // in memory: every row

    Database& database_;
    std::vector<std::unique_ptr<Field>> fields_;
    // In memory: one page holding every row. On demand: the pages last read.
    struct Page {
        int first = 0;
        std::vector<Row> rows;
        quint64 used = 0;
    };
    std::vector<Page> pages_;
    quint64 pageClock_ = 0;
    // The rows. On demand, until counted_, only the rows known to be there
    // (those up to the end of the pages read): counted when a caller needs
    // the figure, or known once a page comes back short.
    int count_ = 0;
    bool counted_ = true;
    void EnsureCount() const;
    // On demand: reads on until row INDEX is known to be there or not.
    void Reach(int index);
    Row currentRow_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    Row editRow_;
    Row editOriginal_;
    bool modified_ = false;
    Row* calcRow_ = nullptr;
    bool posting_ = false;
    bool initializing_ = false;
    QString filterField_;
    QVariant filterValue_;
    std::vector<DataSource*> sources_;
    // In memory, Lookup() answers from an index of the rows by key, rebuilt
    // when they change.
    quint64 rowsVersion_ = 0;
    struct LookupIndex {
        quint64 version = ~quint64(0);
        QHash<QString, int> rowOfKey;
    };
    QHash<QString, LookupIndex> lookupIndexes_;
    QString KeyText(const std::vector<int>& columns, const Row& row) const;

    // Fields by name, the first of a name winning: lower-case names, and the
    // names as callers spell them (mostly constants), so a field read costs
    // one hash look-up rather than a walk over every field.
    int IndexOfField(const QString& name) const;  // -1 when absent
    void FieldsChanged();
    QHash<QString, int> fieldOfName_;
    mutable QHash<QString, int> fieldAsAsked_;
    // Which result column each data field reads, per statement text; the
    // same text gives the same columns while the fields stay.
    using ColumnMap = std::vector<std::pair<int, int>>;  // field index, result column
    QHash<QString, ColumnMap> columnMaps_;

    // Reading forward only: the result being read (null once read to its
    // end); the one page kept is the current batch.
    struct Stream;
    bool forwardOnly_ = false;
    std::unique_ptr<Stream> stream_;
    void StartStream();
    // Reads batches on until row INDEX is read or the result ends.
    void ReadOn(int index);
    // Every row held (reading them all first when forward only).
    void EnsureWhole() const;
    // Up to LIMIT rows (all when negative) of Q, as ReadStatement reads them.
    std::vector<Row> ReadBatch(QSqlQuery& q, const std::vector<std::pair<int, int>>& columns, int limit);
    const std::vector<std::pair<int, int>>& ColumnsOf(const QString& sql, const QSqlRecord& record);

    // A row found by key (Locate, FindKey) whose place among the rows is not
    // counted yet: counted when a caller asks for it (RecNo, RecordCount, a
    // move, an edit's re-read), not on every search.
    bool placePending_ = false;
    void CountPlace() const;
};

} // namespace db
