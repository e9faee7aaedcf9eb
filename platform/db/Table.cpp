/*
 * Serves one catalog table as a data set, building its own SQL for reading, counting, searching
 * and writing. AddConditions turns the filter, the master link and the range into the WHERE terms
 * that the reads share, so a count, a page and a search see the same rows. The order ends with the
 * primary key, which gives each row a definite place for paging. Writes find their row by primary
 * key alone, each under a savepoint. A new range or new master values lead to Reread. Throughout,
 * a '?' added to the text needs its value appended to the parameters in the same order.
 */
#include "platform/db/Table.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dialect.h"
#include "platform/db/MatchCondition.h"
#include "platform/db/SeekCondition.h"
#include "platform/db/Values.h"

#include <QSqlRecord>
#include <QSqlQuery>
#include <algorithm>

namespace db {

Table::Table(Database& database, QString tableName) : DataSet(database), tableName_(std::move(tableName)) {}

Table::~Table() { *alive_ = false; }

// Looked up in the catalog on each call and returned by reference, so the result is good only as
// long as the catalog's own entry.
const TableDef& Table::Definition() const
{
    const Catalog* catalog = GetDatabase().GetCatalog();
    const TableDef* def = catalog ? catalog->Table(tableName_) : nullptr;
    if (!def)
        throw DatabaseError(QStringLiteral("Table %1 is not defined in the catalog of the database %2")
                                .arg(tableName_, GetDatabase().DatabaseName()));
    return *def;
}

// Blanks around the name are dropped, so lists such as "A; B" work. Callers put the returned
// definition's name into SQL, not the text they were given; an unknown name throws first.
const ColumnDef& Table::Column(const QString& name) const
{
    const ColumnDef* c = Definition().Column(name.trimmed());
    if (!c) throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name.trimmed()));
    return *c;
}

QStringList Table::IndexFields() const
{
    QStringList names;
    // An empty IndexFieldNames means the primary key is the index.
    for (const QString& n : IndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << Column(n).name;
    return names.isEmpty() ? Definition().primaryKey : names;
}

QStringList Table::OrderFields() const
{
    QStringList ordered = IndexFields();
    // With key NR, the index "NAME" orders by NAME, NR, and the index "NR" by NR alone. Without
    // the key at the end, rows of equal NAME would have no fixed order between pages.
    for (const QString& k : Definition().primaryKey)
        if (!ordered.contains(k, Qt::CaseInsensitive)) ordered << k;
    return ordered;
}

std::vector<int> Table::PrimaryKeyIndexes() const
{
    const QStringList key = Definition().primaryKey;
    // Without key fields KeyCondition would have no terms to single out a row.
    if (key.isEmpty())
        throw DatabaseError(QStringLiteral("Table %1 has no primary key to write rows by").arg(tableName_));
    return FieldIndexes(key.join(QLatin1Char(';')));
}

QVariant Table::Bound(FieldType type, const QVariant& value) const
{
    return GetDatabase().GetDialect().ToStorage(type, value);
}

// Rows whose leading index fields lie at or after (LOWER) or at or before the
// values: (k1 > v1) or (k1 = v1 and k2 > v2) ... with the last step inclusive.
void Table::AddBound(const QVariantList& values, bool lower, QStringList& where, QVariantList& params) const
{
    const QStringList index = IndexFields();
    const Dialect& dialect = GetDatabase().GetDialect();
    QStringList alternatives;
    QStringList equalSoFar;
    QVariantList equalParams;
    // A lower bound of (5, 7) on index A, B gives ((A > ?) OR (A = ? AND B >= ?)) with 5, 5, 7. An
    // upper bound of (5) gives A <= 5, which takes in the rows with A 5 whatever their B. Values
    // beyond the index fields are ignored.
    const qsizetype n = std::min(values.size(), index.size());
    for (qsizetype k = 0; k < n && !IsNullValue(values.at(k)); ++k) {
        const ColumnDef& c = Column(index.at(k));
        // Looks one value ahead, because only the last value given is inclusive. The first null
        // ends the bound, and a null in first place leaves that side open.
        const bool last = k + 1 == n || IsNullValue(values.at(k + 1));
        const QString op = lower ? (last ? QStringLiteral(">=") : QStringLiteral(">"))
                                 : (last ? QStringLiteral("<=") : QStringLiteral("<"));
        QStringList terms = equalSoFar;
        terms << QStringLiteral("%1 %2 ?").arg(dialect.OrderTerm(c.name, c.type), op);
        alternatives << QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" AND ")));
        params << equalParams << Bound(c.type, values.at(k));
        equalSoFar << QStringLiteral("%1 = ?").arg(c.name);
        equalParams << Bound(c.type, values.at(k));
        if (last) break;
    }
    if (!alternatives.isEmpty()) where << QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

QVariantList Table::MasterValues() const
{
    DataSet* master = master_ ? master_->GetDataSet() : nullptr;
    QVariantList values;
    // An empty list stands for a master without a current row. AddConditions sees that its length
    // differs from masterFields_ and lets no row through.
    if (!master || !master->Active() || master->IsEmpty()) return values;
    for (const QString& name : masterFields_) values << master->FieldByName(name).Value();
    return values;
}

void Table::AddConditions(QStringList& where, QVariantList& params) const
{
    if (!FilterField().isEmpty()) {
        const ColumnDef& c = Column(FilterField());
        if (IsNullValue(FilterValue())) {
            where << QStringLiteral("%1 IS NULL").arg(c.name);
        } else {
            where << QStringLiteral("%1 = ?").arg(c.name);
            params << Bound(c.type, FilterValue());
        }
    }
    if (master_) {
        const QVariantList values = MasterValues();
        const QStringList index = IndexFields();
        // Master fields pair by position with the leading index fields, so there can be no more of
        // them than the index has.
        bool none = values.size() != masterFields_.size() || masterFields_.size() > index.size();
        for (qsizetype k = 0; !none && k < values.size(); ++k) {
            // A null in the master matches no row, not the rows that hold null. Terms already
            // added stay, with their values, and "1 = 0" settles the result.
            if (IsNullValue(values.at(k))) { none = true; break; }
            const ColumnDef& c = Column(index.at(k));
            where << QStringLiteral("%1 = ?").arg(c.name);
            params << Bound(c.type, values.at(k));
        }
        if (none) where << QStringLiteral("1 = 0");
    }
    if (ranged_) {
        // Both ends may add a condition; rows must meet the two together.
        AddBound(rangeStart_, true, where, params);
        AddBound(rangeEnd_, false, where, params);
    }
}

QString Table::ColumnList() const
{
    QStringList columns;
    for (const ColumnDef& c : Definition().columns) columns << c.name;
    return columns.join(QStringLiteral(", "));
}

QString Table::OrderBy() const
{
    const Dialect& dialect = GetDatabase().GetDialect();
    QStringList order;
    for (const QString& k : OrderFields()) {
        const ColumnDef& c = Column(k);
        // Nulls come first because SeekCondition counts them as before any value. If the two
        // disagreed, pages would skip or repeat rows.
        order << dialect.OrderTerm(c.name, c.type) + dialect.NullsFirst();
    }
    return order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

QString Table::SelectWhere(const QStringList& where) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(ColumnList(), Definition().name);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql + OrderBy();
}

DataSet::Statement Table::SelectStatement()
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    return {SelectWhere(where), params};
}

DataSet::Statement Table::PageStatement(int offset, int limit, const Row* after)
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    // Going on from a known row takes the place of an offset, so rows added or deleted further up
    // do not shift the next page. OFFSET serves only when no such row is given.
    if (after) where << OrderCondition(*after, false, params);
    // The limit is appended after the condition values and before the offset, as the marks stand
    // in the text.
    params << limit;
    QString sql = SelectWhere(where) + QStringLiteral(" LIMIT ?");
    if (!after && offset > 0) {
        sql += QStringLiteral(" OFFSET ?");
        params << offset;
    }
    return {sql, params, limit};
}

// The order fields end with the primary key, so every row is either
// before, after or ROW itself.
QString Table::OrderCondition(const Row& row, bool earlier, QVariantList& params) const
{
    const Dialect& dialect = GetDatabase().GetDialect();
    std::vector<SeekStep> steps;
    for (const QString& name : OrderFields()) {
        const ColumnDef& c = Column(name);
        // The row is indexed by field position, which FieldIndexes finds from the name. The value
        // is bound in storage form, as the column it is compared with holds it.
        steps.push_back({c.name, dialect.OrderTerm(c.name, c.type), Bound(c.type, row.at(FieldIndexes(c.name).at(0)))});
    }
    return SeekCondition(steps, earlier, params);
}

int Table::CountWhere(const QStringList& where, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(Definition().name);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const RunResult q = GetDatabase().Run(sql, params);
    return q->next() ? q->value(0).toInt() : 0;
}

int Table::CountRows()
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    return CountWhere(where, params);
}

// The count is also the row's position from zero under the current conditions: 2 for the third
// row.
int Table::RowsBefore(const Row& row)
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    where << OrderCondition(row, true, params);
    return CountWhere(where, params);
}

// Asks whether the row still shows here, not merely whether it exists: one outside the filter, the
// master link or the range gives false.
bool Table::HoldsRow(const Row& row)
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    where << KeyCondition(row, params);
    return CountWhere(where, params) > 0;
}

DataSet::Search Table::SearchRows(const std::vector<int>& columns, const QVariantList& values,
                                  LocateOptions options, Row& found)
{
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    std::vector<SearchColumn> searched;
    for (int index : columns) {
        Field& f = Fields(index);
        // A field that is not a table column cannot be searched by SQL, so the caller is told to
        // find another way. FOUND is untouched unless the result is Found.
        if (f.Kind() != FieldKind::Data) return Search::Unsupported;
        const ColumnDef& c = Column(f.FieldName());
        searched.push_back({c.name, c.type, true});
    }
    AddMatchConditions(GetDatabase().GetDialect(), searched, values, options, where, params);
    // SelectWhere adds the order, so the one row read is the first match in the table's order.
    std::vector<Row> rows = ReadStatement({SelectWhere(where) + QStringLiteral(" LIMIT 1"), params});
    if (rows.empty()) return Search::NotFound;
    found = std::move(rows.front());
    return Search::Found;
}

void Table::DefineDataFields(const QSqlRecord&)
{
    // Fields already defined are kept. Otherwise they come from the catalog and not from the
    // record the query returned; key columns are required even when their definition does not say
    // so.
    if (HasDataFields()) return;
    const TableDef& def = Definition();
    for (const ColumnDef& c : def.columns)
        AddDataField(c.name, c.type, c.size, c.required || def.primaryKey.contains(c.name, Qt::CaseInsensitive));
}

QVariant Table::ReadValue(const Field& field, const QVariant& stored) const
{
    return GetDatabase().GetDialect().FromStorage(field.DataType(), stored);
}

// Appends the key values to PARAMS, so it must be called at the point where its terms will stand
// in the statement.
QString Table::KeyCondition(const Row& row, QVariantList& params) const
{
    QStringList terms;
    for (int k : PrimaryKeyIndexes()) {
        Field& f = const_cast<Table*>(this)->Fields(k);
        terms << QStringLiteral("%1 = ?").arg(f.FieldName());
        params << Bound(f.DataType(), row.at(k));
    }
    return terms.join(QStringLiteral(" AND "));
}

void Table::WriteInsert(const Row& row)
{
    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < FieldCount(); ++i) {
        Field& f = Fields(i);
        // Only table columns are written. Nulls are written too, so the database supplies no
        // default for a field left empty.
        if (f.Kind() != FieldKind::Data) continue;
        columns << f.FieldName();
        marks << QStringLiteral("?");
        params << Bound(f.DataType(), row.at(i));
    }
    // A post the database refuses undoes only itself: the entry stays for
    // the user to put right, in the transaction the form holds.
    StatementSavepoint undo(GetDatabase());
    GetDatabase().Run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Definition().name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      params);
    undo.Release();
}

void Table::WriteUpdate(const Row& before, const Row& after)
{
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < FieldCount(); ++i) {
        Field& f = Fields(i);
        if (f.Kind() != FieldKind::Data) continue;
        // Whether each side is null is compared first, so a change between null and a value counts
        // whatever CompareValues makes of it. The text comparison catches differences that
        // CompareValues would treat as equal.
        const bool same = IsNullValue(before.at(i)) == IsNullValue(after.at(i)) &&
                          CompareValues(before.at(i), after.at(i)) == 0 &&
                          before.at(i).toString() == after.at(i).toString();
        if (same) continue;
        sets << QStringLiteral("%1 = ?").arg(f.FieldName());
        params << Bound(f.DataType(), after.at(i));
    }
    // With nothing changed no statement is sent, and so a row deleted meanwhile goes unnoticed
    // here.
    if (sets.isEmpty()) return;
    // Uses the old row's key, so a changed key still finds the stored row. It comes after the SET
    // values because WHERE follows SET in the text.
    const QString condition = KeyCondition(before, params);
    StatementSavepoint undo(GetDatabase());
    const RunResult q = GetDatabase().Run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                              .arg(Definition().name, sets.join(QStringLiteral(", ")), condition),
                                          params);
    // No row under the old key means it is gone or its key was changed. The throw comes before
    // Release, so the savepoint is not released.
    if (q->numRowsAffected() == 0)
        throw DatabaseError(QStringLiteral("The row of %1 being edited was deleted by another user").arg(tableName_));
    undo.Release();
}

void Table::WriteDelete(const Row& row)
{
    QVariantList params;
    // The number of rows deleted is not looked at: a row that is already gone raises no error,
    // unlike in WriteUpdate.
    const QString condition = KeyCondition(row, params);
    StatementSavepoint undo(GetDatabase());
    GetDatabase().Run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Definition().name, condition), params);
    undo.Release();
}

bool Table::FindKey(const QVariantList& key)
{
    CheckActive();
    CheckBrowseMode();
    const QStringList index = IndexFields();
    if (key.isEmpty() || key.size() > index.size())
        throw DatabaseError(QStringLiteral("FindKey on %1 takes 1 to %2 values").arg(tableName_).arg(index.size()));
    // Fewer values than index fields are allowed: on index A, B a single value searches A alone
    // and finds the first such row in order.
    const std::vector<int> columns = FieldIndexes(index.mid(0, key.size()).join(QLatin1Char(';')));
    Row found;
    // The search keeps to the filter, master link and range. When nothing is found the method
    // returns before moving the current row.
    if (SearchRows(columns, key, {}, found) != Search::Found) return false;
    MoveToRow(found);
    return true;
}

void Table::FindNearest(const QVariantList& key)
{
    CheckActive();
    CheckBrowseMode();
    QStringList where;
    QVariantList params;
    AddConditions(where, params);
    // Takes the first row at or after the key: among 3, 5 and 9, the key 7 goes to 9. For 12 there
    // is none, and the table goes to its last row.
    AddBound(key, true, where, params);
    std::vector<Row> rows = ReadStatement({SelectWhere(where) + QStringLiteral(" LIMIT 1"), params});
    if (rows.empty()) {
        Last();
        return;
    }
    MoveToRow(rows.front());
}

void Table::Reread()
{
    // A closed table has nothing to read again, so a range or master may be set beforehand and
    // takes effect with the first read.
    if (!Active()) return;
    CheckBrowseMode();
    ReadRows(nullptr);
    Notify(DataEvent::DataChanged);
    if (AfterScroll) AfterScroll(*this);
}

void Table::SetRange(const QVariantList& start, const QVariantList& end)
{
    // Comes before the range is changed: should it throw, the old range still stands.
    if (Active()) CheckBrowseMode();
    ranged_ = true;
    rangeStart_ = start;
    rangeEnd_ = end;
    Reread();
}

void Table::CancelRange()
{
    // Without a range the rows would be the same, so the read is spared.
    if (!ranged_) return;
    if (Active()) CheckBrowseMode();
    ranged_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    Reread();
}

void Table::SetMasterSource(DataSource* master, const QString& masterFields)
{
    // The old source must be left before master_ is replaced, or its events would go on reaching
    // this table.
    if (master_ && masterSubscription_) master_->Unsubscribe(masterSubscription_);
    master_ = master;
    masterSubscription_ = 0;
    masterFields_.clear();
    for (const QString& n : masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) masterFields_ << n.trimmed();
    lastMasterValues_.clear();
    if (master_) {
        // The callback holds only a weak reference, so it does not keep the flag alive itself.
        // Once the flag is gone it returns before touching the table.
        std::weak_ptr<bool> alive = alive_;
        masterSubscription_ = master_->Subscribe([this, alive](DataEvent e) {
            if (alive.expired()) return;
            if (e.kind == DataEvent::Scrolled || e.kind == DataEvent::DataChanged) MasterMoved();
        });
    }
    if (Active()) {
        // Noted before the read, so the next event with the same master values does not read the
        // rows again.
        lastMasterValues_ = MasterValues();
        Reread();
    }
}

void Table::MasterMoved()
{
    if (!Active()) return;
    const QVariantList values = MasterValues();
    // Many events leave the linked fields as they were, for instance a scroll between master rows
    // that share them. Only a difference in number, in null or in value leads to a read.
    bool same = values.size() == lastMasterValues_.size();
    for (qsizetype k = 0; same && k < values.size(); ++k)
        same = IsNullValue(values[k]) == IsNullValue(lastMasterValues_[k]) &&
               CompareValues(values[k], lastMasterValues_[k]) == 0;
    if (same) return;
    // Stored before Reread, so an event that arrives during the read finds the values equal and
    // does not start another.
    lastMasterValues_ = values;
    Reread();
}

void Table::InitNewRow()
{
    if (!master_) return;
    const QVariantList values = MasterValues();
    const QStringList index = IndexFields();
    // Gives the new row the values AddConditions asks of the leading index fields, so that it
    // belongs to the current master row. Without a current master row the list is empty and
    // nothing is set.
    for (qsizetype k = 0; k < values.size() && k < index.size(); ++k) FieldByName(index.at(k)).SetValue(values.at(k));
}

} // namespace db
