/*
 * Turns one SELECT with a closing ORDER BY into the statements that read, count and search it a
 * page at a time. Parse splits the statement into head, values and order at each use, so a changed
 * text or parameter counts from the next read. Conditions are set around the head as a subquery,
 * and column values pass through Bound to compare in stored form. PageStatement keeps the page
 * size of a walk in runRows_ and bounds it by counted_, which CountRows sets.
 */
#include "platform/db/PagedQuery.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/MatchCondition.h"
#include "platform/db/SeekCondition.h"
#include "platform/db/SqlText.h"
#include "platform/db/Values.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace db {

namespace {
bool IsText(FieldType type) { return type == FieldType::String || type == FieldType::FixedChar; }
} // namespace

PagedQuery::PagedQuery(Database& database) : Query(database) {}

PagedQuery::~PagedQuery() = default;

// A negative count is held to 0, so the first read still asks for at least kPageRows rows.
void PagedQuery::SetRowsShown(int rows) { rowsShown_ = std::max(rows, 0); }

// Splits at the last ORDER BY. One inside a subquery is refused, because the text after it holds
// the closing parenthesis and so is no plain list of names.
PagedQuery::Shape PagedQuery::Parse()
{
    const Statement whole = Query::SelectStatement();
    // The last ORDER BY, followed by nothing but column names.
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // "A, B;" passes; "A DESC", "T.A", "2" and a trailing LIMIT do not. The names are later looked
    // up as columns and compared in one direction, which needs them plain.
    static const QRegularExpression columns(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_$]*)(\\s*,\\s*[A-Za-z_][A-Za-z0-9_$]*)*\\s*;?\\s*$"));
    qsizetype at = -1;
    for (auto it = orderBy.globalMatch(whole.sql); it.hasNext();) at = it.next().capturedStart();
    // Drops the first two words whatever the white space between them: "ORDER BY A, B" leaves "A,
    // B".
    const QString tail = at < 0 ? QString() : whole.sql.mid(at).section(QRegularExpression(QStringLiteral("\\s+")), 2);
    if (at < 0 || !columns.match(tail).hasMatch())
        throw DatabaseError(QStringLiteral("A paged query's statement must end with ORDER BY of its columns: %1")
                                .arg(whole.sql.simplified()));
    Shape shape;
    shape.head = whole.sql.left(at).trimmed();
    // The order holds nothing but names, so every bound value belongs to the head.
    shape.values = whole.params;
    QStringList names;
    for (const QString& n : QString(tail).remove(QLatin1Char(';')).split(QLatin1Char(','))) names << n.trimmed();
    // A key column already in the order is not added twice. With ORDER BY NAME and KeyFields
    // "ID;NAME" the order becomes NAME, ID.
    for (const QString& k : KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!names.contains(k.trimmed(), Qt::CaseInsensitive)) names << SqlName(k.trimmed());
    const Dialect& dialect = GetDatabase().GetDialect();
    for (const QString& name : names) {
        OrderColumn c;
        c.name = name;
        // The catalog's type goes before the field's. A computed column has a type here once the
        // set has fields; without one it is ordered by its bare name.
        if (const ColumnDef* column = GetDatabase().CatalogColumn(name)) {
            c.type = column->type;
            c.typed = true;
        } else if (const int index = ColumnOf(name); index >= 0) {
            c.type = Fields(index).DataType();
            c.typed = true;
        }
        c.term = c.typed ? dialect.OrderTerm(name, c.type) : name;
        shape.order.push_back(c);
    }
    return shape;
}

// The field index, which also serves as the index into a Row, or -1. Fields that are not data are
// passed over, as the statement does not select them.
int PagedQuery::ColumnOf(const QString& name) const
{
    for (int i = 0; i < FieldCount(); ++i) {
        const Field& f = const_cast<PagedQuery*>(this)->Fields(i);
        if (f.Kind() == FieldKind::Data && f.FieldName().compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Databases differ in where they put nulls by default, so each term says it outright; a seek by
// key depends on the same order everywhere.
QString PagedQuery::OrderBy(const Shape& shape) const
{
    const QString nullsFirst = const_cast<PagedQuery*>(this)->GetDatabase().GetDialect().NullsFirst();
    QStringList terms;
    for (const OrderColumn& c : shape.order) terms << c.term + nullsFirst;
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

QString PagedQuery::Wrapped(const Shape& shape, const QStringList& conditions) const
{
    // The statement as a table of its own, so any statement takes the
    // conditions; both databases fold a subquery this plain into the query
    // around it, so it costs what the statement alone does.
    QString sql = QStringLiteral("SELECT * FROM (%1) PAGED").arg(shape.head);
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

// Gives the value the form the database stores for the column's type, so that comparisons match
// the stored rows. A column the set does not have is bound as text.
QVariant PagedQuery::Bound(const QString& column, const QVariant& value)
{
    const int index = ColumnOf(column);
    const FieldType type = index >= 0 ? Fields(index).DataType() : FieldType::String;
    return GetDatabase().GetDialect().ToStorage(type, value);
}

void PagedQuery::AddFilter(QStringList& conditions, QVariantList& params)
{
    if (FilterField().isEmpty()) return;
    const QString column = SqlName(FilterField().trimmed());
    // In SQL "= NULL" is true for no row, so a null filter value needs IS NULL and adds no
    // parameter.
    if (IsNullValue(FilterValue())) {
        conditions << QStringLiteral("%1 IS NULL").arg(column);
        return;
    }
    conditions << QStringLiteral("%1 = ?").arg(column);
    params << Bound(column, FilterValue());
}

// Builds the next page by key when AFTER is given, otherwise a page by position. Placeholders are
// positional, so params must grow in the order of the text: the head's values, the filter's, the
// seek's, LIMIT, then OFFSET. The limit passed in is not read; the size chosen here goes back with
// the statement.
DataSet::Statement PagedQuery::PageStatement(int offset, int, const Row* after)
{
    Shape shape = Parse();
    QStringList conditions;
    QVariantList params = shape.values;
    AddFilter(conditions, params);
    int rows = kPageRows;
    if (after) {
        // Reading on: each page twice the one before, so a walk to the end
        // costs a score of statements.
        const int longest = std::max(kLongestPage, counted_ / 8);
        // With 30 rows shown and 200,000 counted, the bound is 25,000 and the pages are 64, 128,
        // 256 and so on to 16,384, then 25,000 each.
        runRows_ = runRows_ == 0 ? std::max(kPageRows, rowsShown_) : std::min(2 * runRows_, longest);
        rows = runRows_;
        conditions << SeekCondition(SeekSteps(shape, *after), false, params);
    } else {
        // Any read that is not by key ends the walk, so the next page read on starts small again.
        runRows_ = 0;
        // The first rows: those the grid shows and one page more.
        if (offset == 0) rows = rowsShown_ + kPageRows;
    }
    // Without conditions the head needs no subquery around it.
    QString sql = conditions.isEmpty() ? shape.head : Wrapped(shape, conditions);
    sql += OrderBy(shape) + QStringLiteral(" LIMIT ?");
    params << rows;
    if (!after && offset > 0) {
        sql += QStringLiteral(" OFFSET ?");
        params << offset;
    }
    return {sql, params, rows};
}

// Pairs each order column with ROW's value. A column missing from the select list has no value to
// continue from, so it is an error, not a step left out: the order would no longer tell rows
// apart.
std::vector<SeekStep> PagedQuery::SeekSteps(const Shape& shape, const Row& row)
{
    std::vector<SeekStep> steps;
    for (const OrderColumn& c : shape.order) {
        const int index = ColumnOf(c.name);
        if (index < 0)
            throw DatabaseError(QStringLiteral("The paged query orders by %1, which it does not select").arg(c.name));
        steps.push_back({c.name, c.term, Bound(c.name, row.at(index))});
    }
    return steps;
}

// Goes through PageStatement and so also sets runRows_ back to 0: called during a walk, it makes
// the next page by key small again.
PagedQuery::Page PagedQuery::FirstPage()
{
    const Statement first = PageStatement(0, kPageRows, nullptr);
    return {first.sql, first.params};
}

int PagedQuery::Count(const QStringList& conditions, const QVariantList& params)
{
    const Shape shape = Parse();
    QStringList where = conditions;
    QVariantList values = shape.values;
    AddFilter(where, values);
    values << params;
    // Both texts go into one arg call, which replaces in a single pass; with two chained calls, a
    // "%2" within the head's own text would be taken for a place marker.
    const RunResult q = GetDatabase().Run(QStringLiteral("SELECT COUNT(*) FROM (%1) PAGED%2")
                                        .arg(shape.head, where.isEmpty() ? QString()
                                                                         : QStringLiteral(" WHERE ") +
                                                                               where.join(QStringLiteral(" AND "))),
                                    values);
    return q->next() ? q->value(0).toInt() : 0;
}

int PagedQuery::CountRows()
{
    counted_ = Count({}, {});
    return counted_;
}

// The number of rows sorting before ROW is its position counted from 0: among keys 10, 20 and 30,
// the row with 20 gives 1.
int PagedQuery::RowsBefore(const Row& row)
{
    QVariantList params;
    const QString before = SeekCondition(SeekSteps(Parse(), row), true, params);
    return Count({before}, params);
}

bool PagedQuery::HoldsRow(const Row& row)
{
    QStringList names = KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Without KeyFields the order's columns stand in for the key.
    if (names.isEmpty())
        for (const OrderColumn& c : Parse().order) names << c.name;
    QStringList conditions;
    QVariantList params;
    for (const QString& n : names) {
        const QString name = SqlName(n.trimmed());
        const int index = ColumnOf(name);
        // A row cannot be looked up by a key column the set does not select, so it counts as not
        // held.
        if (index < 0) return false;
        const QVariant value = Bound(name, row.at(index));
        // Tested after Bound, so the choice follows what would be sent to the database, not the
        // value in the row.
        if (IsNullValue(value)) {
            conditions << QStringLiteral("%1 IS NULL").arg(name);
        } else {
            conditions << QStringLiteral("%1 = ?").arg(name);
            params << value;
        }
    }
    return Count(conditions, params) > 0;
}

// Finds the first match in the set's own order, whatever page it lies on. FOUND is changed only
// when a row matches.
DataSet::Search PagedQuery::SearchRows(const std::vector<int>& columns, const QVariantList& values,
                                       LocateOptions options, Row& found)
{
    const Shape shape = Parse();
    QStringList conditions;
    QVariantList params = shape.values;
    AddFilter(conditions, params);
    std::vector<SearchColumn> searched;
    for (int index : columns) {
        Field& f = Fields(index);
        // The database does not know a field that is not data, so the search is handed back as
        // unsupported before any statement runs.
        if (f.Kind() != FieldKind::Data) return Search::Unsupported;
        const QString name = SqlName(f.FieldName());
        // A range of stored text only on a column that is a table's text
        // column by its name: a computed one may hold numbers, which sort
        // before every text.
        const ColumnDef* stored = GetDatabase().CatalogColumn(name);
        searched.push_back({name, f.DataType(), stored && IsText(stored->type) && IsText(f.DataType())});
    }
    AddMatchConditions(GetDatabase().GetDialect(), searched, values, options, conditions, params);
    std::vector<Row> rows = ReadStatement({Wrapped(shape, conditions) + OrderBy(shape) + QStringLiteral(" LIMIT 1"), params});
    if (rows.empty()) return Search::NotFound;
    found = std::move(rows.front());
    return Search::Found;
}

} // namespace db
