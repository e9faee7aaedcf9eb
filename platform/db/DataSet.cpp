/*
 * Keeps a cursor over the rows of a statement: opening, moving, searching, looking up, editing and
 * re-reading them. Rows reach the cursor through FetchRow in one of three ways: held whole, paged
 * on demand, or streamed forward in batches, and pages_, count_, counted_ and stream_ together say
 * how much is known. Reads of the current record go through ActiveRow, which picks the row being
 * calculated, the edit buffer or the current row. Moves, searches and refreshes first settle a
 * pending edit through CheckBrowseMode, and index-based work first calls CountPlace, because a
 * search can leave the current index uncounted. Writes end in ReadRows, which finds the place
 * again and refills the shared state.
 */
#include "platform/db/DataSet.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dialect.h"
#include "platform/db/Values.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace db {

namespace {

// Resets a flag however the scope is left.
struct FlagScope {
    bool& flag;
    bool saved;
    explicit FlagScope(bool& f) : flag(f), saved(f) { flag = true; }
    // Puts back the value found on entry, not plain false, so an inner scope that ends leaves an
    // outer scope's flag raised.
    ~FlagScope() { flag = saved; }
};

void Fire(const std::function<void(DataSet&)>& handler, DataSet& dataSet)
{
    // Calling an empty std::function throws, so a handler nobody has set is passed over here.
    if (handler) handler(dataSet);
}

// Rows read on demand come a page at a time; a few pages are kept, the one
// used longest ago making room.
constexpr int kPageRows = 64;
// Eight pages of 64 rows keep at most 512 rows in memory when the page statements honour their
// limit.
constexpr size_t kPagesKept = 8;
// Rows read forward only come a batch at a time, only the current batch kept.
constexpr int kStreamRows = 256;

} // namespace

namespace {
// The answers of the lookups of the report run going on, by data set, key
// fields, result field, the data set's rows version and key; the latest and
// the ones before them (LookupRun::kAnswersKept each), so the few keys looked
// up on every record stay while a key a record is asked once.
struct RunLookups {
    // Two generations stand in for a true least-recently-used list: a hit in the older one moves
    // the answer forward, and whatever was not asked for during a whole generation goes when the
    // next one fills.
    QHash<QString, QVariant> latest;
    QHash<QString, QVariant> before;

    // The pointer returned lies inside the hash, so it has to be read before the next Keep, which
    // may move or drop the entries.
    const QVariant* Find(const QString& key)
    {
        if (const auto it = latest.constFind(key); it != latest.constEnd()) return &*it;
        const auto old = before.constFind(key);
        if (old == before.constEnd()) return nullptr;
        const QVariant answer = *old;  // Keep may drop the older answers
        return &*Keep(key, answer);
    }
    QHash<QString, QVariant>::iterator Keep(const QString& key, const QVariant& answer)
    {
        // A full latest becomes before, and the previous before is dropped, so no more than twice
        // kAnswersKept answers are held.
        if (latest.size() >= LookupRun::kAnswersKept) {
            before = std::move(latest);
            latest = {};
        }
        return latest.insert(key, answer);
    }
};
// Null outside a report run, which switches the answer cache in Lookup off; the data sets share
// this one store and tell their entries apart by the key text.
RunLookups* runLookups = nullptr;
}

// Runs may nest: the first one creates the store and remembers that it owns it, and inner ones
// share it.
LookupRun::LookupRun() : outermost_(runLookups == nullptr)
{
    if (outermost_) runLookups = new RunLookups;
}

LookupRun::~LookupRun()
{
    // An inner run leaves the store alone, so answers survive until the outermost run ends.
    if (!outermost_) return;
    delete runLookups;
    runLookups = nullptr;
}

// A result still being read forward, with its column map. That stream_ is set means its end has
// not been reached; it is dropped as soon as a batch meets the end.
struct DataSet::Stream {
    explicit Stream(RunResult r) : result(std::move(r)) {}
    RunResult result;
    ColumnMap columns;
};

DataSet::DataSet(Database& database) : database_(database) {}

DataSet::~DataSet()
{
    // Walks sources_ itself, not a copy as Notify does, so DataSetDestroyed must not call back
    // into DetachSource.
    for (DataSource* source : sources_) source->DataSetDestroyed();
}

void DataSet::AttachSource(DataSource* source)
{
    // A source attached twice is listed once, so it hears each event once and a single detach
    // removes it. The pointers are not owned.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void DataSet::DetachSource(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::Notify(DataEvent::Kind kind, const QString& fieldName)
{
    const std::vector<DataSource*> sources = sources_;  // a listener may detach
    // The source is looked up again before it is called, so one detached by an earlier listener is
    // never touched; one attached during the round first hears the next event.
    for (DataSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
            source->Notify({kind, fieldName});
}

// ---- fields ----------------------------------------------------------------

void DataSet::FieldsChanged()
{
    // Has to run after each change to fields_: the name tables and the column maps hold positions
    // in it, and old positions would read the wrong field.
    fieldOfName_.clear();
    fieldAsAsked_.clear();
    columnMaps_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->index_ = int(i);
        const QString key = fields_[i]->FieldName().toLower();
        // Of several fields with the same name the first one answers to it; the later ones can be
        // reached by index.
        if (!fieldOfName_.contains(key)) fieldOfName_.insert(key, int(i));
    }
}

// Tries the name exactly as spelled, then in lower case, and remembers a hit under the asked
// spelling to spare the conversion next time. Misses are not remembered and give -1.
int DataSet::IndexOfField(const QString& name) const
{
    const auto asked = fieldAsAsked_.constFind(name);
    if (asked != fieldAsAsked_.constEnd()) return *asked;
    const auto it = fieldOfName_.constFind(name.toLower());
    if (it == fieldOfName_.constEnd()) return -1;
    fieldAsAsked_.insert(name, *it);
    return *it;
}

Field& DataSet::AddDataField(const QString& name, FieldType type, int size, bool required)
{
    // Fields live behind unique_ptr, so references handed out earlier stay valid when the vector
    // grows.
    fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), name, type, size, FieldKind::Data));
    fields_.back()->Required = required;
    FieldsChanged();
    return *fields_.back();
}

void DataSet::RemoveDataFields()
{
    // Calculated and lookup fields stay and move down to fill the gaps, so their indexes change;
    // references to the removed fields are dead afterwards.
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                 [](const auto& f) { return f->Kind() == FieldKind::Data; }),
                  fields_.end());
    FieldsChanged();
}

bool DataSet::HasDataFields() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->Kind() == FieldKind::Data; });
}

Field& DataSet::AddCalculatedField(const QString& name, FieldType type, int size)
{
    // Rows hold one value per field, laid out when they are read, so a field added while rows are
    // held would have no slot in them.
    if (Active()) throw DatabaseError(QStringLiteral("Cannot add field '%1' to an open data set").arg(name));
    fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), name, type, size, FieldKind::Calculated));
    FieldsChanged();
    return *fields_.back();
}

Field& DataSet::AddLookupField(const QString& name, FieldType type, int size, const QString& keyFields,
                               DataSet* lookupDataSet, const QString& lookupKeyFields, const QString& resultField)
{
    if (Active()) throw DatabaseError(QStringLiteral("Cannot add field '%1' to an open data set").arg(name));
    fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), name, type, size, FieldKind::Lookup));
    FieldsChanged();
    Field& f = *fields_.back();
    // The lookup data set is kept as a plain pointer that RowValue follows on reading, so it must
    // live as long as this field is read.
    f.lookup = {keyFields, lookupDataSet, lookupKeyFields, resultField};
    return f;
}

Field* DataSet::FindField(const QString& name)
{
    const int index = IndexOfField(name);
    return index < 0 ? nullptr : fields_[size_t(index)].get();
}

Field& DataSet::FieldByName(const QString& name)
{
    if (Field* f = FindField(name)) return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

Field& DataSet::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[size_t(index)];
}

QVariant DataSet::FieldValues(const QString& name) { return FieldByName(name).Value(); }

// Turns a list such as "A; B;" into the indexes of A and B: blanks around names are trimmed and
// empty parts skipped. An empty list gives no indexes, while an unknown name throws.
std::vector<int> DataSet::FieldIndexes(const QString& fields) const
{
    std::vector<int> indexes;
    for (const QString& name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString n = name.trimmed();
        const int index = IndexOfField(n);
        if (index < 0) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(n));
        indexes.push_back(index);
    }
    return indexes;
}

// ---- values ----------------------------------------------------------------

const DataSet::Row* DataSet::ActiveRow() const
{
    // The order matters: while OnCalcFields runs, its reads must see the row being calculated,
    // even if another row is current or being edited. Null means there is no row to read.
    if (calcRow_) return calcRow_;
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return &editRow_;
    if (current_ >= 0 && current_ < count_) return &currentRow_;
    return nullptr;
}

DataSet::Row* DataSet::ActiveRow()
{
    return const_cast<Row*>(static_cast<const DataSet*>(this)->ActiveRow());
}

// Gives the value as callers see it. A lookup field has no stored value: it is worked out on each
// read from the row's key fields, which may be lookup fields themselves, hence the recursion.
QVariant DataSet::RowValue(const Row& row, int index) const
{
    const Field& f = *fields_[size_t(index)];
    if (f.Kind() == FieldKind::Lookup) {
        DataSet* other = f.lookup.lookupDataSet;
        // A closed lookup data set gives no value rather than an error, so rows can be read before
        // it is opened.
        if (!other || !other->Active()) return {};
        QVariantList keys;
        for (int k : FieldIndexes(f.lookup.keyFields)) {
            const QVariant v = RowValue(row, k);
            // One null key part is enough to give no value, without asking the other data set.
            if (IsNullValue(v)) return {};
            keys << v;
        }
        return NormalizeValue(f.DataType(), other->Lookup(f.lookup.lookupKeyFields, keys, f.lookup.resultField));
    }
    // A row shorter than the field list reads as null at the end instead of running past its
    // bounds.
    const QVariant v = index < row.size() ? row.at(index) : QVariant();
    // Fixed-width text leaves here padded to the field's size, which is why the comparing and key
    // code below runs TrimFixed on both sides.
    if (f.DataType() == FieldType::FixedChar && !IsNullValue(v)) return PadFixed(v.toString(), f.Size());
    return v;
}

QVariant DataSet::RowValue(int row, int fieldIndex) const
{
    CountPlace();
    if (row < 0 || row >= count_) EnsureWhole();
    // A row past the known ones may still exist; reaching for it raises count_ before the range
    // check decides.
    if (row >= count_) const_cast<DataSet*>(this)->Reach(row);
    if (row < 0 || row >= count_) throw DatabaseError(QStringLiteral("Row %1 out of range").arg(row));
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(fieldIndex));
    // The pending change shows at its own index during Edit. A row being inserted has no index
    // yet, so the index still reads the stored row then.
    if (row == current_) return RowValue(state_ == DataSetState::Edit ? editRow_ : currentRow_, fieldIndex);
    Row read;
    // A row gone since the rows were counted reads as empty until they are read again.
    if (!const_cast<DataSet*>(this)->FetchRow(row, read)) return {};
    return RowValue(read, fieldIndex);
}

// Looks in the pages held, then reads what is missing in the way the mode asks for. The row is
// copied out because its page may be dropped by a later read. False means there is no such row.
bool DataSet::FetchRow(int index, Row& row)
{
    for (Page& page : pages_) {
        if (index >= page.first && index < page.first + int(page.rows.size())) {
            // The clock only grows, so the page with the smallest mark is the one used longest
            // ago.
            page.used = ++pageClock_;
            row = page.rows[size_t(index - page.first)];
            return true;
        }
    }
    if (!ReadsOnDemand()) {
        // With the whole result in memory, an index not found in the page does not exist.
        if (HoldsAllRows() || index < 0) return false;
        // Forward only: on through the result, or every row for one behind.
        if (stream_ && !pages_.empty() && index >= pages_.front().first) ReadOn(index);
        else EnsureWhole();
        // Taken afresh, since both calls above may have replaced the rows. After ReadOn the index
        // can still lie past the end of the result.
        const Page& page = pages_.front();
        if (index < page.first || index >= page.first + int(page.rows.size())) return false;
        row = page.rows[size_t(index - page.first)];
        return true;
    }
    if (index < 0 || (counted_ && index >= count_)) return false;
    // Reading on from the page that ends just before: by key, so walking a
    // large table costs the same at its end as at its start.
    const Row* previous = nullptr;
    for (const Page& page : pages_)
        if (!page.rows.empty() && page.first + int(page.rows.size()) == index) previous = &page.rows.back();
    Page page;
    // A page reading on starts at the index itself; otherwise it starts on a multiple of 64, so
    // index 130 reads the page from 128.
    page.first = previous ? index : index - index % kPageRows;
    if (!counted_ && page.first > count_) {
        // Beyond the rows known: whether it is there is counted, not read up to.
        EnsureCount();
        // Counting has settled where the rows end, so no page is read for an index beyond them.
        if (index >= count_) return false;
    }
    // The row behind previous lies inside pages_, so the statement has to be built before a page
    // is dropped or added below.
    const Statement statement = previous ? PageStatement(0, kPageRows, previous)
                                         : PageStatement(page.first, kPageRows, nullptr);
    page.rows = ReadStatement(statement);
    if (!counted_) {
        // The page starts within the rows known: a short one is where they end.
        count_ = std::max(count_, page.first + int(page.rows.size()));
        // With 64 rows known, a page from 64 that brings 10 rows gives a count of 74 and ends the
        // counting; a full page gives 128 and leaves the end open.
        counted_ = int(page.rows.size()) < statement.limit;
    }
    page.used = ++pageClock_;
    if (pages_.size() >= kPagesKept)
        pages_.erase(std::min_element(pages_.begin(), pages_.end(),
                                      [](const Page& a, const Page& b) { return a.used < b.used; }));
    pages_.push_back(std::move(page));
    const Page& read = pages_.back();
    // The page may be shorter than the position asked for, when the index lies past the last row.
    if (index - read.first >= int(read.rows.size())) return false;
    row = read.rows[size_t(index - read.first)];
    return true;
}

const std::vector<DataSet::Row>& DataSet::AllRows() const
{
    static const std::vector<Row> none;
    // For data sets not read on demand: with paging this call does nothing, and the front page
    // would be just a part of the rows. The reference holds until the rows are read again.
    EnsureWhole();
    return pages_.empty() ? none : pages_.front().rows;
}

QVariant DataSet::RowValue(int row, const QString& field) const
{
    const std::vector<int> index = FieldIndexes(field);
    // A list of names, or an empty one, is refused here, since one value is returned.
    if (index.size() != 1) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    return RowValue(row, index.front());
}

QVariant DataSet::FieldValue(int index) const
{
    const Row* row = ActiveRow();
    return row ? RowValue(*row, index) : QVariant();
}

void DataSet::SetFieldValue(int index, const QVariant& value)
{
    Field& f = *fields_[size_t(index)];
    // Normalizing comes first because the checks below look at the type the field stores, not the
    // type the caller passed.
    QVariant v = NormalizeValue(f.DataType(), value);
    // As the engine did, an empty text is no value.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()) v = QVariant();
    // Text longer than its field is cut to the field's width, as the engine
    // did, so both databases store the same.
    if (v.metaType().id() == QMetaType::QString && f.Size() > 0 && v.toString().size() > f.Size())
        v = v.toString().left(f.Size());

    // Stands before the state checks because Open calculates its rows while the state is still
    // Inactive. The value goes straight into that row, with no event and without marking the
    // record modified.
    if (calcRow_) {
        if (f.Kind() != FieldKind::Calculated)
            throw DatabaseError(QStringLiteral("Not in edit or insert mode"));
        (*calcRow_)[index] = v;
        return;
    }
    if (state_ == DataSetState::Inactive)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (state_ == DataSetState::Browse) throw DatabaseError(QStringLiteral("Not in edit or insert mode"));
    if (f.ReadOnly || f.Kind() == FieldKind::Calculated)
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.FieldName()));

    if (f.Kind() == FieldKind::Lookup) {
        // Choosing a looked-up value stores the key it belongs to.
        const std::vector<int> keys = FieldIndexes(f.lookup.keyFields);
        DataSet* other = f.lookup.lookupDataSet;
        const QStringList otherKeys = f.lookup.lookupKeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QVariantList found;
        if (!IsNullValue(v)) {
            if (!other || !other->Active())
                throw DatabaseError(QStringLiteral("Field '%1' cannot be set while its lookup data set is closed")
                                        .arg(f.FieldName()));
            // The lookup runs backwards: the result field serves as the key and each key field in
            // turn as the result. With two keys, found holds two values in the order of otherKeys.
            for (qsizetype k = 0; k < otherKeys.size(); ++k)
                found << other->Lookup(f.lookup.resultField, {v}, otherKeys.at(k).trimmed());
            if (found.isEmpty() || IsNullValue(found.first()))
                throw DatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                        .arg(ValueAsString(v), f.FieldName()));
        }
        // For a null value found is empty, and value() past its end gives null, so clearing the
        // looked-up field clears its keys. Each key goes through this method again, with its own
        // checks and its own event.
        for (size_t k = 0; k < keys.size(); ++k) SetFieldValue(keys[k], found.value(qsizetype(k)));
        return;
    }

    editRow_[index] = v;
    // Defaults written by InitNewRow do not count as a change, so an untouched new row can be
    // dropped later.
    if (!initializing_) modified_ = true;
    // Before the event, so that listeners already read the calculated fields that follow from the
    // new value.
    CalculateRow(editRow_);
    Notify(DataEvent::RecordChanged, f.FieldName());
}

void DataSet::CalculateRow(Row& row)
{
    // With calcRow_ set a calculation is under way, and starting another from inside the handler
    // would never end.
    if (!OnCalcFields || calcRow_) return;
    const bool anyCalculated =
        std::any_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->Kind() == FieldKind::Calculated; });
    if (!anyCalculated) return;
    // Cleared first, so a field the handler does not set is null rather than left over from the
    // values before the change.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->Kind() == FieldKind::Calculated) row[qsizetype(i)] = QVariant();
    // From here ActiveRow and SetFieldValue work on this row, which is how the handler reaches it
    // through the ordinary field access.
    calcRow_ = &row;
    try {
        OnCalcFields(*this);
    } catch (...) {
        // Left set, the pointer would send later reads to a row that may no longer exist.
        calcRow_ = nullptr;
        throw;
    }
    calcRow_ = nullptr;
}

DataSet::Row DataSet::EmptyRow() const
{
    Row row;
    // One null per field, so values can then be assigned by field index.
    for (size_t i = 0; i < fields_.size(); ++i) row << QVariant();
    return row;
}

QVariant DataSet::ReadValue(const Field& field, const QVariant& stored) const
{
    return database_.GetDialect().FromStorage(field.DataType(), stored);
}

// A hook for a batch just read, called before filtering and calculating; here it leaves the rows
// as they are.
void DataSet::RowsRead(std::vector<Row>&) {}

// -1 means not found, and ReadRows then stays at the previous position.
int DataSet::FindRow(const std::vector<Row>&, const Row&) const { return -1; }

// Here the page asked for is ignored and the whole statement given.
DataSet::Statement DataSet::PageStatement(int, int, const Row*) { return SelectStatement(); }
int DataSet::CountRows() { return count_; }
// -1 means the place is not known: ReadRows then falls back on a position, and CountPlace takes
// the first.
int DataSet::RowsBefore(const Row&) { return -1; }
// With false, ReadRows keeps the previous index instead of looking for the row itself.
bool DataSet::HoldsRow(const Row&) { return false; }

DataSet::Search DataSet::SearchRows(const std::vector<int>&, const QVariantList&, LocateOptions, Row&)
{
    // Sends Locate and Lookup to their row-by-row search.
    return Search::Unsupported;
}

// ---- comparing ---------------------------------------------------------------

int DataSet::CompareValues(const QVariant& a, const QVariant& b)
{
    const bool an = IsNullValue(a), bn = IsNullValue(b);
    // Two nulls are equal, and a null sorts before a value.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.metaType().id(), tb = b.metaType().id();
    auto numeric = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt ||
               t == QMetaType::ULongLong || t == QMetaType::Bool;
    };
    if (numeric(ta) && numeric(tb)) {
        // Numbers of different types compare by value, so the integer 5 equals the double 5.0.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // One date is enough to have both sides compared as dates, so a date can be compared with its
    // text form.
    if (ta == QMetaType::QDate || tb == QMetaType::QDate) {
        const QDate x = ValueAsDate(a), y = ValueAsDate(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Trimming makes padded fixed-width text equal to the same text without padding.
    const int c = QString::compare(TrimFixed(ValueAsString(a)), TrimFixed(ValueAsString(b)), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool DataSet::RowMatches(const Row& row, const std::vector<int>& columns, const QVariantList& values,
                         LocateOptions options) const
{
    // Columns must match together, and the first difference ends the test. With no columns, each
    // row matches.
    for (size_t k = 0; k < columns.size() && k < size_t(values.size()); ++k) {
        const QVariant have = RowValue(row, columns[k]);
        const QVariant want = values.at(qsizetype(k));
        const bool text = want.metaType().id() == QMetaType::QString || have.metaType().id() == QMetaType::QString;
        // The options apply to text alone; nulls, other types and searches without options go on
        // to CompareValues.
        if (text && !IsNullValue(want) && !IsNullValue(have) && options.toInt() != 0) {
            const QString h = TrimFixed(ValueAsString(have));
            const QString w = TrimFixed(ValueAsString(want));
            const Qt::CaseSensitivity cs =
                options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
            // With both options set, "sm" matches "Smith"; with neither partial nor
            // case-insensitive matching the texts must be equal.
            const bool ok = options.testFlag(LocateOption::PartialKey) ? h.startsWith(w, cs)
                                                                       : h.compare(w, cs) == 0;
            if (!ok) return false;
            continue;
        }
        if (CompareValues(have, NormalizeValue(fields_[size_t(columns[k])]->DataType(), want)) != 0) return false;
    }
    return true;
}

// ---- opening -----------------------------------------------------------------

void DataSet::CheckActive() const
{
    if (!Active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::CheckCanModify() const
{
    if (!CanModify()) throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::SetState(DataSetState state)
{
    // An event goes out on a real change only, so setting the same state twice is silent.
    if (state_ == state) return;
    state_ = state;
    Notify(DataEvent::StateChanged);
}

const DataSet::ColumnMap& DataSet::ColumnsOf(const QString& sql, const QSqlRecord& record)
{
    // Each field reads the result column of its name; the second field of a
    // name the second such column, and so on (PostgreSQL names every MAX "max").
    auto map = columnMaps_.constFind(sql);
    if (map == columnMaps_.constEnd()) {
        ColumnMap built;
        std::map<QString, int> seen;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i]->Kind() != FieldKind::Data) continue;
            const QString& name = fields_[i]->FieldName();
            int column = record.indexOf(name);
            // seen tells how many earlier fields had this name. For a second field "max" n starts
            // at 1, so the search moves one matching column beyond the first; -1 stands when the
            // result has too few.
            for (int n = seen[name.toUpper()]++; n > 0 && column >= 0; --n) {
                int next = column + 1;
                while (next < record.count() && record.fieldName(next).compare(name, Qt::CaseInsensitive) != 0)
                    ++next;
                column = next < record.count() ? next : -1;
            }
            built.emplace_back(int(i), column);
        }
        if (columnMaps_.size() >= 32) columnMaps_.clear();  // a few texts per data set; searches vary
        map = columnMaps_.insert(sql, std::move(built));
    }
    // The reference lies in the cache, which a later statement text may rehash or clear, so
    // callers copy the map before reading on.
    return *map;
}

// Reads up to limit rows, or the rest when limit is negative, and hands them on filtered and
// calculated. Fewer rows than the limit therefore do not mean the end; callers ask q.isValid() for
// that.
std::vector<DataSet::Row> DataSet::ReadBatch(QSqlQuery& q, const ColumnMap& columns, int limit)
{
    std::vector<Row> rows;
    if (limit > 0) rows.reserve(size_t(limit));
    // The limit is tested before next() is called; the other way round, a full batch would step
    // onto one more row and lose it.
    while ((limit < 0 || int(rows.size()) < limit) && q.next()) {
        Row row = EmptyRow();
        for (const auto& [field, column] : columns)
            if (column >= 0) row[field] = ReadValue(*fields_[size_t(field)], q.value(column));
        rows.push_back(std::move(row));
    }
    // A result cut off (a step that failed) is no end of the rows.
    if (!q.isValid() && q.lastError().isValid()) throw database_.Error(q.lastError());
    // The hook comes before the filter, so it sees rows that may still be dropped.
    RowsRead(rows);

    if (!filterField_.isEmpty() && !FiltersOnServer()) {
        const std::vector<int> column = FieldIndexes(filterField_);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Row& r) { return !RowMatches(r, column, {filterValue_}, {}); }),
                   rows.end());
    }
    // Calculated after filtering, so the handler runs just for the rows that stay.
    for (Row& row : rows) CalculateRow(row);
    return rows;
}

std::vector<DataSet::Row> DataSet::ReadStatement(const Statement& statement)
{
    const RunResult result = database_.Run(statement.sql, statement.params);
    QSqlQuery& q = *result;
    const QSqlRecord record = q.record();
    // No columns at all means the statement is not a query; a query without rows still has columns
    // and passes.
    if (record.isEmpty()) throw DatabaseError(QStringLiteral("The statement returns no rows to open: %1").arg(statement.sql));
    // The fields have to exist before ColumnsOf, which matches them to the result's columns.
    DefineDataFields(record);
    const ColumnMap columns = ColumnsOf(statement.sql, record);
    std::vector<Row> rows = ReadBatch(q, columns, -1);
    q.finish();
    return rows;
}

bool DataSet::HoldsAllRows() const
{
    // The front page must also start at row 0: a stream read to its end has dropped its earlier
    // batches, so being finished is not enough.
    return !ReadsOnDemand() && !stream_ && (pages_.empty() || pages_.front().first == 0);
}

void DataSet::StartStream()
{
    // The old statement is let go before the new one runs.
    stream_.reset();
    const Statement statement = SelectStatement();
    // PostgreSQL's driver streams a forward-only result row by row, and the
    // next statement on the connection (a lookup, a sub-detail) would cut it
    // off; its whole result, as the driver keeps it, stays readable.
    const bool streams = database_.DriverName() != QLatin1String("postgres");
    auto stream = std::make_unique<Stream>(database_.Run(statement.sql, statement.params, streams));
    QSqlQuery& q = *stream->result;
    const QSqlRecord record = q.record();
    if (record.isEmpty()) throw DatabaseError(QStringLiteral("The statement returns no rows to open: %1").arg(statement.sql));
    DefineDataFields(record);
    stream->columns = ColumnsOf(statement.sql, record);
    // The first batch with a row (a filter applied here may leave a batch
    // empty), or the end.
    Page first;
    bool ended = false;
    while (first.rows.empty() && !ended) {
        first.rows = ReadBatch(q, stream->columns, kStreamRows);
        // A full batch leaves the query on its last row, still valid. A result of exactly 256 rows
        // is therefore seen to end only when the next batch comes back empty.
        ended = !q.isValid();
    }
    // The old page is replaced once the first batch is in, so a read that throws leaves it in
    // place.
    pages_.clear();
    pages_.push_back(std::move(first));
    if (!ended) stream_ = std::move(stream);
}

// Moves the window forward until it holds the index or the result ends. With rows 0 to 255 held,
// index 300 takes the next batch, the page then starts at 256, and the loop stops.
void DataSet::ReadOn(int index)
{
    while (stream_) {
        Page& page = pages_.front();
        const int end = page.first + int(page.rows.size());
        if (index < end) return;
        QSqlQuery& q = *stream_->result;
        std::vector<Row> rows = ReadBatch(q, stream_->columns, kStreamRows);
        const bool ended = !q.isValid();
        // A batch emptied by the filter leaves the window as it is and the loop reads on; at the
        // end of the result the last rows found thus stay readable.
        if (!rows.empty()) {
            page.first = end;
            page.rows = std::move(rows);
            count_ = page.first + int(page.rows.size());
            RowsChanged();
        }
        if (ended) stream_.reset();  // the result's end: its statement goes back to the connection
    }
}

// Turns a stream into a full set of rows without changing what the caller sees, hence const with a
// cast. It does nothing when paging on demand or when the rows are already complete.
void DataSet::EnsureWhole() const
{
    if (ReadsOnDemand() || HoldsAllRows()) return;
    auto& self = const_cast<DataSet&>(*this);
    // Nothing has been dropped yet, so the rest of the result is added behind the rows held and
    // the statement need not run again.
    if (self.stream_ && self.pages_.front().first == 0) {
        std::vector<Row> rest = self.ReadBatch(*self.stream_->result, self.stream_->columns, -1);
        self.stream_.reset();
        std::vector<Row>& rows = self.pages_.front().rows;
        rows.insert(rows.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    } else {
        // Rows were dropped: the statement again, read whole, at the same place.
        self.stream_.reset();
        std::vector<Row> rows = self.ReadStatement(self.SelectStatement());
        self.pages_.clear();
        self.pages_.push_back({0, std::move(rows), 0});
    }
    self.count_ = int(self.pages_.front().rows.size());
    // The statement run again may bring fewer rows than before; the place then moves to the last
    // one, or to -1 when none are left.
    if (self.current_ >= self.count_) self.current_ = self.count_ - 1;
    if (self.current_ >= 0) self.currentRow_ = self.pages_.front().rows[size_t(self.current_)];
    self.RowsChanged();
}

void DataSet::ReadAllRows()
{
    if (Active()) EnsureWhole();
}

// Reads the rows afresh and chooses where to stand: on the row keep if it is found, otherwise at
// the previous index when keep is given and at fallback when it is not. Sends no events; callers
// do that once their own state is right.
void DataSet::ReadRows(const Row* keep, int fallback)
{
    placePending_ = false;
    counted_ = true;
    // Saved because current_ is overwritten below, and the old index is where to stand when keep
    // has gone.
    const int previous = current_;
    int at = -1;
    if (ReadsOnDemand()) {
        Page first;
        const Statement statement = PageStatement(0, kPageRows, nullptr);
        first.rows = ReadStatement(statement);
        first.used = ++pageClock_;
        const int read = int(first.rows.size());
        pages_.clear();
        pages_.push_back(std::move(first));
        // Counted only when asked for; a short first page is every row.
        count_ = read;
        // With 40 rows for a limit of 64 the count is final; with 64 there may be more, and the
        // count waits until it is needed.
        counted_ = read < statement.limit;
        // Asked in this order because a row that left the set, say through the filter, could still
        // be given a number of rows before it.
        if (keep && count_ > 0 && HoldsRow(*keep)) at = RowsBefore(*keep);
        if (at >= 0) Reach(at);
        else if (count_ > 0) Reach(keep ? previous : fallback);
    } else if (forwardOnly_ && !keep && fallback == 0) {
        // Streaming is for a fresh start at the first row; finding a kept row or standing further
        // on needs the full set read below.
        StartStream();
        count_ = int(pages_.front().rows.size());
    } else {
        stream_.reset();
        std::vector<Row> rows = ReadStatement(SelectStatement());
        if (keep && !rows.empty()) at = FindRow(rows, *keep);
        count_ = int(rows.size());
        pages_.clear();
        pages_.push_back({0, std::move(rows), 0});
    }
    // The index is clamped to the rows there are: after deleting the last of 10 rows the fallback
    // is 9 and the count 9, so the place becomes 8.
    if (count_ == 0) at = -1;
    else if (at < 0 || at >= count_) at = std::clamp(keep ? previous : fallback, 0, count_ - 1);
    current_ = at;
    currentRow_.clear();
    if (current_ >= 0 && !FetchRow(current_, currentRow_)) {
        // The rows changed between counting and reading: count again.
        count_ = CountRows();
        counted_ = true;
        current_ = count_ > 0 ? 0 : -1;
        // If even the first row cannot be read after counting again, the data set is treated as
        // empty.
        if (current_ < 0 || !FetchRow(current_, currentRow_)) {
            current_ = -1;
            count_ = 0;
        }
    }
    RowsChanged();
    // Standing on the first row counts as the beginning here, while the end is set just for an
    // empty set; Post and Delete set both flags again after this.
    bof_ = current_ <= 0;
    eof_ = count_ == 0;
}

void DataSet::MoveToRow(const Row& found)
{
    // Worked out before the members are overwritten. A place still pending counts as changed.
    const bool changed = placePending_ || current_ < 0 || found != currentRow_;
    // Index 0 stands for the row until its place is counted; no page is
    // kept, so nothing reads as being at that index meanwhile.
    pages_.clear();
    current_ = 0;
    // At least 1, so that index 0 passes the range check in ActiveRow.
    count_ = std::max(count_, 1);
    currentRow_ = found;
    placePending_ = true;
    RowsChanged();
    eof_ = bof_ = false;
    if (changed) {
        Notify(DataEvent::Scrolled);
        Fire(AfterScroll, *this);
    }
}

// Settles the index a search left open, by asking how many rows stand before the current one.
// Putting this off spares the count when a caller just reads the found record.
void DataSet::CountPlace() const
{
    if (!placePending_) return;
    auto& self = const_cast<DataSet&>(*this);
    // Lowered first, so a call that comes back here during the count returns at once.
    self.placePending_ = false;
    const int at = std::max(self.RowsBefore(currentRow_), 0);
    self.current_ = at;
    // Rows are known up to it; the rest are counted when asked for.
    self.count_ = at + 1;
    self.counted_ = false;
    // Kept as a page of its own, so moving on from it reads on by key.
    self.pages_.clear();
    // With 500 rows before it, the row becomes a one-row page at 500 and count_ is 501; Next then
    // asks for 501, and FetchRow finds a page that ends just before it.
    self.pages_.push_back({at, {currentRow_}, ++self.pageClock_});
}

void DataSet::EnsureCount() const
{
    if (counted_) return;
    auto& self = const_cast<DataSet&>(*this);
    self.counted_ = true;
    // The current row stays among them should others have gone since.
    self.count_ = std::max(self.CountRows(), current_ + 1);
}

void DataSet::Reach(int index)
{
    Row row;
    // The row itself is thrown away: the fetch is made for its effect on count_, so the caller can
    // clamp to rows that are really there.
    if (ReadsOnDemand() && !counted_ && index >= count_) FetchRow(index, row);
}

void DataSet::Open()
{
    if (Active()) return;
    Fire(BeforeOpen, *this);
    // Read before the state changes, so a statement that fails leaves the data set closed.
    ReadRows(nullptr);
    SetState(DataSetState::Browse);
    Notify(DataEvent::DataChanged);
    Fire(AfterOpen, *this);
    Fire(AfterScroll, *this);
}

// A change not yet posted is dropped, so it has to be posted by the time BeforeClose returns. The
// state turns Inactive after the rows are gone, and listeners never find an active set without its
// data.
void DataSet::Close()
{
    if (!Active()) return;
    Fire(BeforeClose, *this);
    placePending_ = false;
    editRow_.clear();
    modified_ = false;
    stream_.reset();
    pages_.clear();
    count_ = 0;
    counted_ = true;
    currentRow_.clear();
    RowsChanged();
    current_ = -1;
    bof_ = eof_ = true;
    SetState(DataSetState::Inactive);
    Notify(DataEvent::DataChanged);
    Fire(AfterClose, *this);
}

void DataSet::SetActive(bool active)
{
    if (active) Open();
    else Close();
}

void DataSet::Refresh()
{
    CheckActive();
    // Posts or cancels a pending change first, as the new read would otherwise pull the row from
    // under it.
    CheckBrowseMode();
    // A copy, because ReadRows clears currentRow_ before it is done.
    const Row keep = current_ >= 0 ? currentRow_ : Row();
    ReadRows(current_ >= 0 ? &keep : nullptr);
    Notify(DataEvent::DataChanged);
}

// ---- moving ------------------------------------------------------------------

bool DataSet::IsEmpty() const { return count_ == 0 && state_ != DataSetState::Insert; }
// Needs all three steps: the place for the current index, the whole result for a stream, and the
// count for paging. It can therefore cost a full read or a counting statement.
int DataSet::RecordCount() const
{
    CountPlace();
    EnsureWhole();
    EnsureCount();
    return count_;
}

int DataSet::RecNo() const
{
    CountPlace();
    // Counts from 1; 0 stands for no current record.
    return Active() && current_ >= 0 ? current_ + 1 : 0;
}

// The common end of the moves by index. The row is fetched before anything changes, so a row that
// has gone cannot leave index and values apart.
void DataSet::ScrollTo(int row, bool eof, bool bof)
{
    const bool moved = row != current_;
    if (moved && row >= 0) {
        Row read;
        if (!FetchRow(row, read)) {
            // The row went since the rows were counted: read them again there.
            ReadRows(nullptr, row);
            Notify(DataEvent::DataChanged);
            Notify(DataEvent::Scrolled);
            Fire(AfterScroll, *this);
            return;
        }
        currentRow_ = std::move(read);
    }
    current_ = row;
    // Set even when the index stays the same: Next on the last row does not move, but must raise
    // eof so that loops end.
    eof_ = eof;
    bof_ = bof;
    if (moved) {
        Notify(DataEvent::Scrolled);
        Fire(AfterScroll, *this);
    }
}

// Keeps the index and the value of the first field, since either alone may fail to find the record
// after a change.
DataSet::Bookmark DataSet::GetBookmark() const
{
    CountPlace();
    EnsureWhole();
    if (!Active() || current_ < 0 || fields_.empty()) return {};
    return {current_, FieldValue(0)};
}

void DataSet::GotoBookmark(const Bookmark& bookmark)
{
    CheckActive();
    CountPlace();
    if (!bookmark.Valid() || count_ == 0) return;
    // The key is tried first because rows added or removed shift the index; the index serves when
    // the key is null or no longer found.
    if (!bookmark.key.isNull() && Locate(fields_.front()->FieldName(), {bookmark.key})) return;
    CheckBrowseMode();
    // Extends the known rows towards the index, so the clamp below does not stop at the last page
    // read so far.
    Reach(bookmark.row);
    GoTo(std::clamp(bookmark.row, 0, count_ - 1));
}

void DataSet::GoTo(int row)
{
    ScrollTo(row, false, false);
}

void DataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    CountPlace();
    if (!ReadsOnDemand() && !pages_.empty() && pages_.front().first > 0) {
        // Forward only, the first rows dropped: the statement again.
        ReadRows(nullptr);
        Notify(DataEvent::DataChanged);
        Notify(DataEvent::Scrolled);
        Fire(AfterScroll, *this);
        return;
    }
    // An empty set has no row to stand on, so the index is -1 and both flags are set.
    ScrollTo(count_ == 0 ? -1 : 0, count_ == 0, true);
}

void DataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    CountPlace();
    // The end must be known before count_ - 1 means the last row; for an empty set it gives -1.
    EnsureWhole();
    EnsureCount();
    ScrollTo(count_ - 1, true, count_ == 0);
}

void DataSet::Next() { MoveBy(1); }
void DataSet::Prior() { MoveBy(-1); }

// Returns how far it really moved, which can be less than asked for and negative when going back.
int DataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    CountPlace();
    // Reading ahead comes before the clamp, because count_ of a stream covers just the rows read
    // so far.
    if (stream_ && distance > 0) ReadOn(current_ + distance);
    if (distance > 0) Reach(current_ + distance);
    if (count_ == 0) {
        eof_ = bof_ = true;
        return 0;
    }
    const int target = std::clamp(current_ + distance, 0, count_ - 1);
    const int moved = target - current_;
    // At index 8 of 10 rows a move of 5 goes to 9: moved is 1, less than 5, so eof is raised. A
    // move that lands exactly on the last row does not raise it.
    const bool eof = distance > 0 && moved < distance;
    // The same test with the signs turned: from index 2 a move of -5 gives -2, which is more than
    // -5, so bof is raised.
    const bool bof = distance < 0 && moved > distance;
    ScrollTo(target, eof, bof);
    return moved;
}

// ---- searching ---------------------------------------------------------------

bool DataSet::Locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    CheckActive();
    // A pending change is settled before the search, even if the search then finds nothing; the
    // current row stays where it is in that case.
    CheckBrowseMode();
    const std::vector<int> columns = FieldIndexes(fields);
    if (columns.size() != size_t(values.size()))
        throw DatabaseError(QStringLiteral("Locate on %1 needs %2 values").arg(fields).arg(columns.size()));
    if (ReadsOnDemand()) {
        Row found;
        switch (SearchRows(columns, values, options, found)) {
        // The found row becomes current by its values alone, with its index left for CountPlace to
        // work out.
        case Search::Found: MoveToRow(found); return true;
        case Search::NotFound: return false;
        case Search::Unsupported: break;  // a calculated or lookup field: looked at row by row
        }
    }
    CountPlace();
    EnsureWhole();
    Row row;
    // While the count is open the loop may run past count_: FetchRow reads further pages and
    // answers false at the end.
    for (int i = 0; (i < count_ || !counted_) && FetchRow(i, row); ++i)
        if (RowMatches(row, columns, values, options)) {
            GoTo(i);
            return true;
        }
    return false;
}

// Joins the values into one text to hash. The separator keeps "ab" with "c" apart from "a" with
// "bc", and the mark for null keeps it apart from an empty text.
QString DataSet::KeyText(const std::vector<int>& columns, const Row& row) const
{
    QString key;
    for (int c : columns) {
        const QVariant v = RowValue(row, c);
        key += IsNullValue(v) ? QStringLiteral("\x01") : TrimFixed(ValueAsString(v));
        key += QChar(0x1f);
    }
    return key;
}

// Answers without moving the cursor or sending events. A closed data set, a result field that is
// itself a lookup, or a wrong number of keys gives null rather than an error.
QVariant DataSet::Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField)
{
    if (!Active()) return {};
    const std::vector<int> columns = FieldIndexes(keyFields);
    const int result = FieldIndexes(resultField).at(0);
    if (fields_[size_t(result)]->Kind() == FieldKind::Lookup || columns.size() != size_t(keyValues.size())) return {};

    if (ReadsOnDemand()) {
        QVariantList wanted;
        for (size_t k = 0; k < columns.size(); ++k)
            wanted << NormalizeValue(fields_[size_t(columns[k])]->DataType(), keyValues.at(qsizetype(k)));
        QString cached;
        if (runLookups) {
            // The data set's address and rowsVersion_ are part of the key, so answers of another
            // data set or of an earlier state of the rows are not found.
            cached = QStringLiteral("%1|%2|%3|%4|")
                         .arg(quintptr(this))
                         .arg(keyFields.toUpper(), resultField.toUpper())
                         .arg(rowsVersion_);
            for (const QVariant& v : wanted)
                cached += (IsNullValue(v) ? QStringLiteral("\x01") : ValueAsString(v)) + QChar(0x1f);
            if (const QVariant* known = runLookups->Find(cached)) return *known;
        }
        QVariant answer;
        Row found;
        switch (SearchRows(columns, wanted, {}, found)) {
        case Search::Found: answer = RowValue(found, result); break;
        case Search::NotFound: break;
        case Search::Unsupported: {
            // The walk below goes by index, so the current place has to be a real one first.
            CountPlace();
            Row row;
            for (int i = 0; (i < count_ || !counted_) && FetchRow(i, row); ++i)
                if (RowMatches(row, columns, wanted, {})) {
                    answer = RowValue(row, result);
                    break;
                }
        }
        }
        // A null for a key that was not found is kept too, so a missing key is not searched for
        // again on the following records.
        if (runLookups) runLookups->Keep(cached, answer);
        return answer;
    }
    const std::vector<Row>& rows = AllRows();
    LookupIndex& index = lookupIndexes_[keyFields.toUpper()];
    // The index is rebuilt when first needed after the rows changed, not at the change itself.
    if (index.version != rowsVersion_) {
        index.rowOfKey.clear();
        // Runs from the last row to the first because insert overwrites: with duplicate keys the
        // first row remains, as a search from the top would find.
        for (int i = int(rows.size()) - 1; i >= 0; --i) index.rowOfKey.insert(KeyText(columns, rows[size_t(i)]), i);
        index.version = rowsVersion_;
    }
    // The wanted values are put into a row of their own so KeyText treats them just like stored
    // ones, with the same normalizing, padding and trimming.
    Row wanted = EmptyRow();
    for (size_t k = 0; k < columns.size(); ++k)
        wanted[columns[k]] = NormalizeValue(fields_[size_t(columns[k])]->DataType(), keyValues.at(qsizetype(k)));
    const auto it = index.rowOfKey.constFind(KeyText(columns, wanted));
    return it == index.rowOfKey.constEnd() ? QVariant() : RowValue(rows[size_t(*it)], result);
}

void DataSet::SetFilter(const QString& field, const QVariant& value)
{
    if (Active()) {
        // A pending change is settled while the old filter still holds. On a closed data set the
        // filter is just stored and takes effect on opening.
        CheckBrowseMode();
        FieldByName(field);  // refuses an unknown field before anything changes
    }
    filterField_ = field;
    filterValue_ = value;
    if (Active()) {
        ReadRows(nullptr);
        Notify(DataEvent::DataChanged);
        Fire(AfterScroll, *this);
    }
}

void DataSet::ClearFilter()
{
    // Without a filter nothing would change, so the rows are not read again.
    if (filterField_.isEmpty()) return;
    if (Active()) CheckBrowseMode();
    filterField_.clear();
    filterValue_ = QVariant();
    if (Active()) {
        ReadRows(nullptr);
        Notify(DataEvent::DataChanged);
        Fire(AfterScroll, *this);
    }
}

// ---- editing -----------------------------------------------------------------

void DataSet::CheckBrowseMode()
{
    // Leaves the data set out of edit and insert mode before a move or a re-read; in other states
    // there is nothing to settle.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    // Sent before modified_ is looked at, because a listener may write its value into the row at
    // this point.
    Notify(DataEvent::UpdateData);
    // A changed row is posted, and an untouched one dropped. During a post it is cancelled
    // instead, so a move made in a BeforePost handler does not start a second post.
    if (modified_ && !posting_) Post();
    else Cancel();
}

void DataSet::Edit()
{
    CheckActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    CheckCanModify();
    // With no row to change, editing an empty set begins a new one.
    if (count_ == 0) {
        Insert();
        return;
    }
    Fire(BeforeEdit, *this);
    // Filled before the state changes, since ActiveRow reads editRow_ as soon as the state is Edit
    // and listeners hear of the change at once.
    editRow_ = currentRow_;
    // The values as they were before editing, which WriteUpdate receives beside the new ones.
    editOriginal_ = editRow_;
    modified_ = false;
    SetState(DataSetState::Edit);
    Fire(AfterEdit, *this);
}

void DataSet::StartInsert()
{
    CheckActive();
    CheckCanModify();
    CheckBrowseMode();
    Fire(BeforeInsert, *this);
    editRow_ = EmptyRow();
    editOriginal_ = editRow_;
    modified_ = false;
    SetState(DataSetState::Insert);
    {
        // Raised for the defaults alone and lowered again before OnNewRecord.
        FlagScope scope(initializing_);
        InitNewRow();
    }
    CalculateRow(editRow_);
    Fire(OnNewRecord, *this);
    modified_ = false;  // defaults alone are no entry: scrolling away drops the row
    Notify(DataEvent::DataChanged);
    Fire(AfterInsert, *this);
}

// Insert and Append differ only in where the empty row stands before it is
// posted; posted rows take their place in key order either way.
void DataSet::Insert() { StartInsert(); }
void DataSet::Append() { StartInsert(); }

// Writes the pending row, then reads the rows again around it. An error before the re-read leaves
// editRow_ and the state as they are, so the user can correct the entry and post again.
void DataSet::Post()
{
    CheckActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (posting_) return;  // a BeforePost handler posting again: the outer post completes
    Notify(DataEvent::UpdateData);
    {
        FlagScope scope(posting_);
        try {
            Fire(BeforePost, *this);
        } catch (const EAbort&) {
            // Lowered before Cancel so that its handlers do not run as if a post were still under
            // way. Other exceptions pass through and leave the row in edit.
            posting_ = false;
            Cancel();
            throw;
        }
    }
    // The handler may have cancelled, or started the change again.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;

    // Checked after BeforePost, which may still have filled in a required field.
    for (const auto& f : fields_)
        if (f->Kind() == FieldKind::Data && f->Required && IsNullValue(editRow_.at(f->Index())))
            throw DatabaseError(QStringLiteral("Field '%1' must have a value")
                                    .arg(f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel));

    const bool inserting = state_ == DataSetState::Insert;
    if (inserting) WriteInsert(editRow_);
    else WriteUpdate(editOriginal_, editRow_);

    // The rows are read again around the posted row, which takes the place
    // the order gives it (when it no longer belongs to them, as outside a
    // filter, the row now at its place becomes current).
    CountPlace();  // where to stand should the posted row leave the rows
    // A copy, since editRow_ is cleared before ReadRows looks for this row.
    const Row posted = editRow_;
    editRow_.clear();
    modified_ = false;
    // Set directly rather than through SetState, so StateChanged goes out after the rows are read
    // again and listeners do not see the old ones.
    state_ = DataSetState::Browse;
    ReadRows(&posted, current_);
    bof_ = eof_ = count_ == 0;
    Notify(DataEvent::StateChanged);
    Notify(DataEvent::DataChanged);
    Fire(AfterPost, *this);
}

void DataSet::Cancel()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    Fire(BeforeCancel, *this);
    // Dropping the buffer is enough to undo the change: currentRow_ was not touched by the
    // editing.
    editRow_.clear();
    modified_ = false;
    SetState(DataSetState::Browse);
    Notify(DataEvent::DataChanged);
    Fire(AfterCancel, *this);
}

void DataSet::Delete()
{
    CheckActive();
    // A new row is not stored yet, so deleting it means no more than giving it up.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    CheckCanModify();
    CountPlace();  // the row after the deleted one becomes current
    if (count_ == 0) throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (state_ == DataSetState::Edit) {
        // The row is deleted as it is stored; the pending change goes with it.
        editRow_.clear();
        modified_ = false;
        SetState(DataSetState::Browse);
    }
    Fire(BeforeDelete, *this);
    WriteDelete(currentRow_);
    // Standing at the same index shows the row that followed the deleted one, or the new last row
    // when the last was deleted.
    ReadRows(nullptr, current_);
    eof_ = bof_ = count_ == 0;
    Notify(DataEvent::DataChanged);
    Fire(AfterDelete, *this);
    Notify(DataEvent::Scrolled);
    Fire(AfterScroll, *this);
}

// For use in handlers: thrown from BeforePost, it makes Post cancel the change and pass the
// exception on.
void DataSet::Abort() { throw EAbort(); }

} // namespace db
