#pragma once
// Rows of the longest values a report can be given, to lay every report out
// with them and check its pages: text columns at their full width in capital
// "W", loan numbers of ten "W", amounts of -9,999,999.99, rates of 99.9999,
// counts and days of five digits, dates 12/31/2099. A field's kind and width
// come from the loan database's columns of its name, else from its name.
#include "platform/db/DataSet.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Report.h"
#include "platform/report/VectorCursor.h"
#include "server/LoanSchema.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace longest {

inline const db::ColumnDef* Column(const QString& name)
{
    for (const db::TableDef& t : server::LoanCatalog().tables)
        for (const db::ColumnDef& c : t.columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

inline QVariant Value(const QString& field)
{
    const QString name = field.toUpper();
    const QVariant money(-9999999.99), rate(99.9999), count(99999), date(QDate(2099, 12, 31));
    // Identifiers held as text are digits at their longest.
    if (name.contains("PHONE") || name.endsWith("FAX")) return QStringLiteral("(999) 999-9999");
    if (name.contains("SOCIALSECURITY") || name.contains("SSN") || name.contains("TAXID"))
        return QStringLiteral("999-99-9999");
    if (name.endsWith("YEAR")) return 9999;
    if (const db::ColumnDef* c = Column(name)) {
        switch (c->type) {
        case db::FieldType::Money: return money;
        case db::FieldType::Float:
            return name.contains("RATE") || name.contains("PERCENT") || name.contains("CAP") || name.contains("LTV") ? rate
                                                                                                                : money;
        case db::FieldType::Integer: return count;
        case db::FieldType::Date: return date;
        default: return QString(std::max(1, c->size), QLatin1Char('W'));
        }
    }
    if (name.contains("DATE")) return date;
    if (name.contains("RATE") || name.contains("PERCENT")) return rate;
    for (const char* word : {"$", "AMOUNT", "PAYMENT", "BALANCE", "FEE", "DUE", "CHARGE", "INTEREST", "PRINCIPAL",
                             "TOTAL", "INSTALLMENT", "ONLY", "MEMBERSHIP", "ESCROW", "INSURANCE", "POINTS", "IMPOUND",
                             "WAIVER", "PENALTY", "CHARGE"})
        if (name.contains(QLatin1String(word))) return money;
    for (const char* word : {"NUMBER", "DAYS", "COUNT", "TERM"})
        if (name.contains(QLatin1String(word))) return count;
    return QString(35, QLatin1Char('W'));
}

// Every field an item, a group or a sub-detail key of the report reads.
inline QStringList FieldsOf(const report::Report& r)
{
    QSet<QString> fields;
    for (const report::Band* band : r.Bands())
        for (const report::Item& item : band->items) {
            if (item.kind == report::ItemKind::DataText) fields << item.field.toUpper();
            if (item.kind == report::ItemKind::Expression)
                for (const QString& word : QString(item.expression).replace(QRegularExpression("[^A-Za-z0-9_$]"), " ")
                                               .split(' ', Qt::SkipEmptyParts))
                    if (!word.at(0).isDigit() && word.compare("SUM", Qt::CaseInsensitive) != 0 &&
                        word.compare("COUNT", Qt::CaseInsensitive) != 0 && word.compare("MAX", Qt::CaseInsensitive) != 0 &&
                        word.compare("AVERAGE", Qt::CaseInsensitive) != 0)
                        fields << word.toUpper();
        }
    for (const report::Group& g : r.groups)
        for (const QString& word : QString(g.expression).split(QRegularExpression("[^A-Za-z0-9_$]"), Qt::SkipEmptyParts))
            if (!word.at(0).isDigit()) fields << word.toUpper();
    for (const report::SubDetail& s : r.subDetails)
        for (const QString& key : (s.masterKey + ';' + s.detailKey).split(';', Qt::SkipEmptyParts))
            fields << key.trimmed().toUpper();
    QStringList list(fields.begin(), fields.end());
    list.sort();
    return list;
}

// ROWS rows of the longest values of FIELDS, all alike (so the keys of a
// sub-detail match every record and totals add up ROWS of the longest amounts).
inline report::VectorCursor Rows(const QStringList& fields, int rows)
{
    QVariantList row;
    for (const QString& f : fields) row << Value(f);
    report::VectorCursor cursor(fields, {});
    for (int i = 0; i < rows; ++i) cursor.AddRow(row);
    return cursor;
}

// The longest value of FIELD as the data set declares it (its kind, its
// text's width); by its name where the data set does not hold it.
inline QVariant Value(const QString& field, db::DataSet* data)
{
    const QString name = field.toUpper();
    db::Field* f = data ? data->FindField(field) : nullptr;
    if (!f || name.contains("PHONE") || name.endsWith("FAX") || name.contains("SOCIALSECURITY") || name.contains("SSN") ||
        name.contains("TAXID") || name.endsWith("YEAR"))
        return Value(field);
    switch (f->DataType()) {
    case db::FieldType::Money: return -9999999.99;
    case db::FieldType::Float: return name.contains("RATE") || name.contains("PERCENT") || name.contains("CAP") ||
                                              name.contains("LTV") ? QVariant(99.9999)
                                                                                         : QVariant(-9999999.99);
    case db::FieldType::Integer: return 99999;
    case db::FieldType::Date: return QDate(2099, 12, 31);
    case db::FieldType::String:
    case db::FieldType::FixedChar: return f->Size() > 0 ? QVariant(QString(f->Size(), QLatin1Char('W'))) : Value(field);
    default: return Value(field);
    }
}

// ROWS rows of the longest values of FIELDS, the first row's amounts
// positive, the others' negative (so the totals run to the longest sums);
// where the report read a data set, each value shows as that data set's
// field shows it (its display format, money as "$#,##0.00").
class Cursor : public report::Cursor {
public:
    Cursor(const QStringList& fields, int rows, db::DataSet* data) : data_(data), rows_(rows)
    {
        for (const QString& f : fields) {
            index_.insert(f.toLower(), int(values_.size()));
            values_.push_back(longest::Value(f, data));
            fields_ << f;
        }
    }
    // The rows of a report's own cursor: typed by its data set when it reads one.
    static std::unique_ptr<Cursor> Over(const QStringList& fields, int rows, report::Cursor* original)
    {
        auto* over = dynamic_cast<report::DataSetCursor*>(original);
        return std::make_unique<Cursor>(fields, rows, over ? &over->Data() : nullptr);
    }
    void Open() override {}
    void First() override { position_ = 0; }
    void Next() override { ++position_; }
    bool Eof() const override { return position_ >= rows_; }
    QVariant Value(const QString& field) const override
    {
        const QVariant v = values_.at(size_t(index_.value(field.toLower(), -1)));
        const bool amount = v.typeId() == QMetaType::Double && v.toDouble() < -1000;
        return position_ == 0 && amount ? QVariant(-v.toDouble()) : v;
    }
    QStringList FieldNames() const override { return fields_; }
    std::optional<QString> DisplayText(const QString& field) const override
    {
        db::Field* f = data_ ? data_->FindField(field) : nullptr;
        if (!f) return std::nullopt;
        return f->DisplayTextOf(Value(field));
    }
    bool OrderedBy(const QStringList&) const override { return true; }

private:
    db::DataSet* data_;
    int rows_;
    int position_ = 0;
    QStringList fields_;
    QHash<QString, int> index_;
    std::vector<QVariant> values_;
};

} // namespace longest
