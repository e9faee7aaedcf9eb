#pragma once
// The WHERE condition of a search by values (Locate, FindKey, Lookup) on a
// table or a paged query, and what lets an index serve a search in any case
// or by a value's beginning.
//
// A search in any case compares UPPER(RTRIM(column)) with UPPER(value), which
// no index on the column serves. Where the texts that can match are known to
// begin with one of a few prefixes, each a range of the plain column in code
// point order, the condition also says so: the comparison stays as it was, so
// the rows found, and the first of them in the data set's order, are the
// same, but an index on the column finds them. The prefixes are known:
// - by the value's beginning, exactly: the value itself, on both databases;
// - in any case, on SQLite: UPPER there is the program's own function
//   (Qt's Unicode case mapping, sqlite/SqliteCaseFunctions), so the texts
//   whose upper case is the value's are worked out here (AnyCasePrefixes).
//   PostgreSQL's upper() follows the database's character type instead, so
//   there the table's own index on AnyCaseTerm serves it
//   (PostgresDialect::KeyCaseIndex).
#include "platform/db/DataSetState.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace db {

class Dialect;

// One column searched: its plain name, its type, and whether it holds the
// text of a table's column of that type (so a range on it is a range of
// stored texts; a paged query's computed column may hold anything).
struct SearchColumn {
    QString name;
    FieldType type = FieldType::String;
    bool storedText = false;
};

// The column as a search in any case compares it. PostgreSQL indexes this
// very text, so the search and the index must take it from here.
QString AnyCaseTerm(const QString& column);

// Appends to WHERE one condition per column, each VALUES' value (null: IS
// NULL; text: trailing blanks dropped, compared as OPTIONS say), the values
// bound appended to PARAMS in order.
void AddMatchConditions(const Dialect& dialect, const std::vector<SearchColumn>& columns,
                        const QVariantList& values, LocateOptions options, QStringList& where,
                        QVariantList& params);

// Prefixes such that every text T with UPPER(T) equal to UPPER(WANTED), or
// beginning with it, begins with one of them, UPPER being Qt's case mapping
// (as SQLite's is here): each character of WANTED's upper case comes from the
// character itself or from any character whose upper case it begins (as
// "ß" gives "SS", "ı" gives "I", "ﬁ" gives "FI"). As long a prefix as keeps
// them at most MOST; none when WANTED is empty or holds a character that is
// no Unicode scalar value (no range can then be given).
QStringList AnyCasePrefixes(const QString& wanted, int most);

// The least text after every text that begins with PREFIX, in code point
// order; empty when there is none.
QString AfterPrefix(const QString& prefix);

} // namespace db
