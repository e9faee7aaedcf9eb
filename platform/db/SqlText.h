#pragma once
// The layer's own reading of `:NAME` parameters (names may hold '$'), since
// Qt's named placeholders stop at '$'. Quoted text and comments are skipped.
#include <QString>
#include <QStringList>

namespace db {

struct ParsedSql {
    QString sql;               // every parameter replaced by '?'
    QStringList occurrences;   // the name at each '?', in order ("" for a plain '?')
    QStringList names;         // distinct names in order of first appearance
    QStringList comparedColumns;  // per occurrence: the column it is compared with or assigned to, or ""
};

ParsedSql ParseSql(const QString& sql);

// A table or column name to be written into a statement: returned as it is
// when it is a plain name (letters, digits, '_' and '$'), refused otherwise,
// so no text can reach the statement as SQL.
QString SqlName(const QString& name);

// The escape character of LikePrefix's patterns: a statement that compares
// with one says `like :X escape '\'`, on every database.
inline constexpr char kLikeEscape = '\\';
// A LIKE pattern for the values that begin with TEXT taken literally: its
// "%", "_" and escape characters are escaped, so the "%" appended is the only
// wildcard.
QString LikePrefix(const QString& text);

} // namespace db
