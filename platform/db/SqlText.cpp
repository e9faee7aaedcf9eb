/*
 * Reads a statement once from left to right, copies it with its parameters turned into '?', and
 * notes each parameter's name and the column it meets. ParseSql keeps the offset of each parameter
 * in the original text; ColumnBefore looks back from that offset, and MapInsertColumns then uses
 * the same offsets to fill in the columns of a VALUES list. Two helpers stand apart from the
 * parser: one passes plain names into statements, the other turns user text into a LIKE pattern.
 */
#include "platform/db/SqlText.h"

#include "platform/db/DatabaseError.h"

#include <QRegularExpression>

namespace db {

namespace {

bool NameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool NameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The column just before position AT: "COL = :P", "T.COL<>:P", "COL LIKE :P".
QString ColumnBefore(const QString& sql, qsizetype at)
{
    // Reads backwards from the parameter: blanks, operator, blanks, name. "T.COL >= :P" yields
    // COL, while "UPPER(A) = :P" yields an empty name because the walk stops at the bracket.
    qsizetype i = at;
    auto skipBlanks = [&] { while (i > 0 && sql.at(i - 1).isSpace()) --i; };
    skipBlanks();
    const qsizetype opEnd = i;
    while (i > 0 && QStringLiteral("=<>!").contains(sql.at(i - 1))) --i;
    if (i == opEnd) {
        // The character before LIKE must be a blank, so a name that merely ends in those letters
        // is not taken for the operator.
        if (i >= 4 && sql.mid(i - 4, 4).compare(QStringLiteral("LIKE"), Qt::CaseInsensitive) == 0 &&
            (i == 4 || sql.at(i - 5).isSpace()))
            i -= 4;
        else
            return {};
    }
    skipBlanks();
    const qsizetype end = i;
    while (i > 0 && (NameChar(sql.at(i - 1)) || sql.at(i - 1) == QLatin1Char('.'))) --i;
    QString name = sql.mid(i, end - i);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name = name.mid(dot + 1);
    // A number on the left, as in "1 = :P", passes NameChar but is no column.
    return (!name.isEmpty() && NameStart(name.at(0))) ? name : QString();
}

// For "INSERT INTO T (A, B) VALUES (:X, :Y)": the column of each bare parameter.
void MapInsertColumns(const QString& original, ParsedSql& parsed, const QList<qsizetype>& positions)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+[\\w$.]+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = insert.match(original);
    if (!m.hasMatch()) return;
    QStringList columns = m.captured(1).split(QLatin1Char(','));
    for (QString& c : columns) c = c.trimmed();
    // Walk the value list, counting top-level commas.
    int item = 0, depth = 0;
    // The match ends just after the opening bracket of VALUES, so depth 0 means directly inside
    // the list.
    qsizetype itemStart = m.capturedEnd();
    for (qsizetype i = m.capturedEnd(); i < original.size() && depth >= 0; ++i) {
        const QChar c = original.at(i);
        // Commas and brackets inside a literal must not count. A doubled quote reads as two
        // literals side by side, which comes to the same.
        if (c == QLatin1Char('\'')) {
            for (++i; i < original.size() && original.at(i) != QLatin1Char('\''); ++i) {}
            continue;
        }
        const bool closes = c == QLatin1Char(')') && depth == 0;
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')') && depth > 0) --depth;
        if ((c == QLatin1Char(',') && depth == 0) || closes) {
            const QString text = original.mid(itemStart, i - itemStart).trimmed();
            // Only parameters within the item that has just ended are looked at. In "UPPER(:X)"
            // the item does not begin with the parameter, so the entry ColumnBefore made is kept.
            for (int k = 0; k < positions.size(); ++k) {
                if (positions[k] < itemStart || positions[k] >= i) continue;
                const bool bare = text.startsWith(QLatin1Char(':')) || text == QStringLiteral("?");
                if (bare && item < columns.size()) parsed.comparedColumns[k] = columns.at(item);
            }
            ++item;
            itemStart = i + 1;
            if (closes) break;
        }
    }
}

} // namespace

ParsedSql ParseSql(const QString& sql)
{
    ParsedSql out;
    QList<qsizetype> positions;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    // A doubled quote belongs to the quoted text; ending there would let a ':'
                    // further on be read as a parameter.
                    if (i + 1 < n && sql.at(i + 1) == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.sql += sql.mid(start, i - start);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype start = i;
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
            out.sql += sql.mid(start, i - start);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // A comment that is never closed runs to the end of the statement.
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            out.sql += QStringLiteral("::");  // a PostgreSQL cast, not a parameter
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && NameStart(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && NameChar(sql.at(j))) ++j;
            QString name = sql.mid(i + 1, j - i - 1);
            bool known = false;
            // Names are matched without regard to case and the first spelling stands: ":Nr" and
            // then ":NR" give one name, Nr, and two occurrences of it.
            for (const QString& seen : out.names)
                if (seen.compare(name, Qt::CaseInsensitive) == 0) { name = seen; known = true; break; }
            if (!known) out.names << name;
            out.occurrences << name;
            out.comparedColumns << ColumnBefore(sql, i);
            positions << i;
            out.sql += QLatin1Char('?');
            i = j;
        } else if (c == QLatin1Char('?')) {
            // The empty name keeps occurrences, comparedColumns and positions in step, one entry
            // for each parameter mark.
            out.occurrences << QString();
            out.comparedColumns << ColumnBefore(sql, i);
            positions << i;
            out.sql += QLatin1Char('?');
            ++i;
        } else {
            out.sql += c;
            ++i;
        }
    }
    // Needs the original text, as the offsets do not fit out.sql once a name has shrunk to '?'. It
    // must run last because it overwrites entries of comparedColumns.
    MapInsertColumns(sql, out, positions);
    return out;
}

QString SqlName(const QString& name)
{
    // Narrower than NameStart and NameChar, which take letters of any alphabet: here only ASCII
    // ones pass, and an empty name is refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("\"%1\" is not a table or column name").arg(name));
    return name;
}

QString LikePrefix(const QString& text)
{
    // The text 50%_ becomes 50\%\_% here, and an empty text becomes a lone %, which matches any
    // value that is not null.
    QString pattern;
    pattern.reserve(text.size() + 1);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char(kLikeEscape))
            pattern += QLatin1Char(kLikeEscape);
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

} // namespace db
