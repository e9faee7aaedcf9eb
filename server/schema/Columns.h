/*
 * Builds the column, index and table definitions of the loan database as plain values. The typed
 * builders all go through Column, and Table joins their results with a key and indexes. The Add
 * functions append to one vector that the caller owns, so the order of the calls is the order of
 * the catalog.
 */
#pragma once
// Short builders for the table definitions, so each table reads as its list of
// columns: Text("LOAN", 10, Required), Money("NOTEAMOUNT$"), ...
#include "server/LoanSchema.h"

#include "platform/db/Schema.h"

#include <utility>
#include <vector>

namespace server::schema {

constexpr bool Required = true;

inline db::ColumnDef Column(QString name, db::FieldType type, int size, bool required)
{
    db::ColumnDef c;
    c.name = std::move(name);
    c.type = type;
    c.size = size;
    c.required = required;
    return c;
}

inline db::ColumnDef Text(QString name, int size, bool required = false)
{
    return Column(std::move(name), db::FieldType::String, size, required);
}
inline db::ColumnDef Char(QString name, int size, bool required = false)
{
    return Column(std::move(name), db::FieldType::FixedChar, size, required);
}
// The second argument here, and in Float, Money and Date, is the required flag and not a width: a
// number such as 10 would convert to true and make the column required.
inline db::ColumnDef Integer(QString name, bool required = false)
{
    return Column(std::move(name), db::FieldType::Integer, 0, required);
}
inline db::ColumnDef Float(QString name, bool required = false)
{
    return Column(std::move(name), db::FieldType::Float, 0, required);
}
inline db::ColumnDef Money(QString name, bool required = false)
{
    return Column(std::move(name), db::FieldType::Money, 0, required);
}
inline db::ColumnDef Date(QString name, bool required = false)
{
    return Column(std::move(name), db::FieldType::Date, 0, required);
}

inline db::IndexDef Index(QString name, QStringList columns, bool unique = false)
{
    db::IndexDef i;
    i.name = std::move(name);
    i.columns = std::move(columns);
    i.unique = unique;
    return i;
}

inline db::TableDef Table(QString name, QStringList key, std::vector<db::ColumnDef> columns,
                          std::vector<db::IndexDef> indexes = {})
{
    // The fill factor is no argument and keeps its default; a table that needs another sets it on
    // tables.back() right after the push, as DAILY does.
    db::TableDef t;
    t.name = std::move(name);
    t.primaryKey = std::move(key);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    return t;
}

// Each adds its tables, in the listed order, to the catalog being built.
void AddLoanRecordTables(std::vector<db::TableDef>& tables);
void AddJournalTables(std::vector<db::TableDef>& tables);
void AddReferenceTables(std::vector<db::TableDef>& tables);
void AddCodeTables(std::vector<db::TableDef>& tables);

} // namespace server::schema
