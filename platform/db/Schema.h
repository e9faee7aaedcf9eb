#pragma once
// Table definitions: the one description of a table from which the schema is
// created on every database and from which a Table takes its field types.
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class FieldType {
    String,     // text n: stored and read as written
    FixedChar,  // char n: stored without trailing blanks, read back padded to n
    Integer,    // 32-bit signed
    Float,      // double precision
    Money,      // double precision, shown as currency
    Date,       // calendar date (date-time columns hold dates only)
    Boolean,
};

struct ColumnDef {
    QString name;            // as the programs name it, with its '$'
    FieldType type = FieldType::String;
    int size = 0;            // characters, for String and FixedChar
    bool required = false;
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;  // in the listed order
    QStringList primaryKey;
    std::vector<IndexDef> indexes;
    // How full a page is packed on insert, in percent, where the database
    // lets a table leave room for its rows to be rewritten in place (0: the
    // database's own).
    int fillFactor = 0;

    const ColumnDef* Column(const QString& column) const {
        for (const auto& c : columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }
};

// All tables of one database, looked up by name without regard to case.
struct Catalog {
    std::vector<TableDef> tables;

    const TableDef* Table(const QString& table) const {
        for (const auto& t : tables)
            if (t.name.compare(table, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }
};

} // namespace db
