/*
 * Runs SQL with named parameters and settles the type of each result column. SetSQL parses the
 * text and builds the parameters; SelectStatement and ExecSQL send the parsed text with
 * BoundValues. For a result, DefineDataFields first takes types from the catalog or the driver,
 * ReadValue then leaves text columns of unknown origin unconverted, and RowsRead decides from the
 * rows whether they are dates.
 */
#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Values.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlField>
#include <QSqlQuery>

namespace db {

namespace {

// Used for columns the catalog does not know. String is also the answer for an unfamiliar type,
// and marks the column for RowsRead to look at.
FieldType TypeOfDriver(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return FieldType::Date;
    case QMetaType::Bool: return FieldType::Boolean;
    default: return FieldType::String;
    }
}

// The pattern fixes the form and QDate checks the calendar: "2024-02-29" passes, "2023-02-29" and
// "2024-2-9" do not.
bool IsIsoDate(const QVariant& v)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return v.metaType().id() == QMetaType::QString && iso.match(v.toString()).hasMatch() &&
           QDate::fromString(v.toString(), Qt::ISODate).isValid();
}

// The engine's steps give their queries the same long texts at every call
// (the history replay some 55,000 times): each text is parsed once.
ParsedSql ParsedOnce(const QString& sql)
{
    // One cache for each thread, so no lock is needed.
    thread_local QHash<QString, ParsedSql> parsed;
    if (const auto found = parsed.constFind(sql); found != parsed.constEnd()) return *found;
    // Bounds the memory when texts keep changing. Callers hold copies, so emptying the cache does
    // not touch them.
    if (parsed.size() >= 512) parsed.clear();
    return *parsed.insert(sql, ParseSql(sql));
}

} // namespace

Query::Query(Database& database) : DataSet(database) {}

Query::~Query() = default;

void Query::SetSQL(const QString& sql)
{
    Close();
    sql_ = sql;
    parsed_ = ParsedOnce(sql);
    // Built aside because FindParam still has to see the old parameters. Going from :A and :B to
    // :B and :C keeps B's value, drops A and leaves C null. References got from ParamByName or
    // Params before this call are no longer valid.
    std::deque<Param> params;
    for (const QString& name : parsed_.names) {
        Param p(name, FieldType::String, false);
        if (const Param* old = FindParam(name)) p.SetValue(old->Value());
        params.push_back(p);
    }
    params_ = std::move(params);
}

const Param* Query::FindParam(const QString& name) const
{
    for (const Param& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Query::ParamByName(const QString& name)
{
    if (const Param* p = FindParam(name)) return const_cast<Param&>(*p);
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

Param& Query::Params(int index)
{
    if (index < 0 || index >= ParamCount())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return params_[size_t(index)];
}

// One value for each placeholder, not for each parameter: a text using :D, :N and :D again gives
// D, N, D. A placeholder without a known parameter is bound as null. The column it is compared
// with goes along, for the database to choose the value's form.
QVariantList Query::BoundValues() const
{
    QVariantList values;
    for (qsizetype k = 0; k < parsed_.occurrences.size(); ++k) {
        const QString& name = parsed_.occurrences[k];
        const Param* p = name.isEmpty() ? nullptr : FindParam(name);
        values << GetDatabase().ParameterValue(p ? p->Value() : QVariant(), parsed_.comparedColumns.value(k), name);
    }
    return values;
}

DataSet::Statement Query::SelectStatement()
{
    if (sql_.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("The query has no SQL statement"));
    return {parsed_.sql, BoundValues()};
}

void Query::DefineDataFields(const QSqlRecord& record)
{
    // The same columns as before keep their Field objects.
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toUpper();
    QStringList current;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i).Kind() == FieldKind::Data) current << Fields(i).FieldName().toUpper();
    // Reset before the early return, since each statement's rows must decide afresh even when the
    // fields stay.
    typeDecided_.assign(size_t(FieldCount()), false);
    // Names must agree in order as well as in spelling, because fields are matched to columns by
    // position. A kept field also keeps a date type RowsRead gave it.
    if (current == names && !typeFromCatalog_.empty()) return;

    RemoveDataFields();
    // Fields that are not data survive the removal and take the first entries; each column added
    // below appends its own, which keeps the vector in step with the field indexes.
    typeFromCatalog_.assign(size_t(FieldCount()), false);
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField sf = record.field(i);
        const ColumnDef* column = GetDatabase().CatalogColumn(sf.name());
        // The engine reported unquoted names in upper case; so does this layer, on every database.
        Field& f = column ? AddDataField(column->name, column->type, column->size, false)
                          : AddDataField(sf.name().toUpper(), TypeOfDriver(sf.metaType()),
                                         sf.length() > 0 ? sf.length() : 0, false);
        f.ReadOnly = true;
        typeFromCatalog_.push_back(column != nullptr);
    }
    typeDecided_.assign(size_t(FieldCount()), false);
}

// Converting here would be too early: one value cannot show whether the whole column holds dates.
QVariant Query::ReadValue(const Field& field, const QVariant& stored) const
{
    // A column of no known type keeps the driver's value until RowsRead looks at all rows.
    if (!typeFromCatalog_[size_t(field.Index())] && field.DataType() == FieldType::String)
        return IsNullValue(stored) ? QVariant() : stored;
    return DataSet::ReadValue(field, stored);
}

void Query::RowsRead(std::vector<Row>& rows)
{
    // SQLite keeps dates as text: a computed column (MAX of a date, ...) whose
    // every value is such a text is a date column. Read forward only, the
    // first batch with a value decides; later values read as its type.
    typeDecided_.resize(size_t(FieldCount()), false);
    for (int i = 0; i < FieldCount(); ++i) {
        Field& f = Fields(i);
        // A column already found to hold dates has type Date by now, so it is passed over here and
        // ReadValue converts its later batches.
        if (f.Kind() != FieldKind::Data || typeFromCatalog_[size_t(i)] || f.DataType() != FieldType::String) continue;
        // Decided as text by an earlier batch: later values become text too, even if they look
        // like dates.
        if (typeDecided_[size_t(i)]) {
            for (Row& r : rows)
                if (!IsNullValue(r.at(i))) r[i] = r.at(i).toString();
            continue;
        }
        bool any = false, all = true;
        for (const Row& r : rows) {
            if (IsNullValue(r.at(i))) continue;
            any = true;
            if (!IsIsoDate(r.at(i))) { all = false; break; }
        }
        // A batch of nothing but nulls decides nothing and leaves the question to the next one.
        typeDecided_[size_t(i)] = any;
        // Null, "2024-03-01" and "2024-04-01" make a date column; a single "n/a" among them makes
        // every value text.
        if (any && all) {
            f.SetDataType(FieldType::Date);
            for (Row& r : rows) r[i] = NormalizeValue(FieldType::Date, r.at(i));
        } else {
            for (Row& r : rows)
                if (!IsNullValue(r.at(i))) r[i] = r.at(i).toString();
        }
    }
}

// Leaves an open result as it is. If the statement fails, RowsAffected keeps the number from the
// run before.
void Query::ExecSQL()
{
    if (sql_.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("The query has no SQL statement"));
    const RunResult q = GetDatabase().Run(parsed_.sql, BoundValues());
    // Qt gives -1 where the driver cannot tell the number.
    rowsAffected_ = q->numRowsAffected();
}

// CanModify already says no; these three refuse a write that reaches them all the same.
void Query::WriteInsert(const Row&) { throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset")); }
void Query::WriteUpdate(const Row&, const Row&) { throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset")); }
void Query::WriteDelete(const Row&) { throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset")); }

} // namespace db
