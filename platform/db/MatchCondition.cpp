#include "platform/db/MatchCondition.h"

#include "platform/db/Dialect.h"
#include "platform/db/Values.h"

#include <string>
#include <unordered_map>

namespace db {

namespace {

// More prefixes than this and the range is cut shorter: each is one more
// probe of the index.
constexpr int kMostPrefixes = 16;

std::u32string UpperOf(char32_t c)
{
    return QString::fromUcs4(&c, 1).toUpper().toStdU32String();
}

// A character whose upper case is not itself, by the first character of
// that upper case.
struct UpperSource {
    QString text;
    std::u32string upper;
};

const std::unordered_map<char32_t, std::vector<UpperSource>>& UpperSources()
{
    static const auto sources = [] {
        std::unordered_map<char32_t, std::vector<UpperSource>> found;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            // Unicode maps no unassigned, surrogate or private-use code
            // point to another case (a test checks Qt's tables keep to it).
            const QChar::Category category = QChar::category(c);
            if (category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate ||
                category == QChar::Other_PrivateUse)
                continue;
            std::u32string upper = UpperOf(c);
            if (upper.size() == 1 && upper.front() == c) continue;
            found[upper.front()].push_back({QString::fromUcs4(&c, 1), std::move(upper)});
        }
        return found;
    }();
    return sources;
}

// The characters whose upper case begins UPPER at AT.
std::vector<UpperSource> SourcesAt(const std::u32string& upper, size_t at)
{
    std::vector<UpperSource> sources;
    const char32_t first = upper[at];
    if (UpperOf(first) == std::u32string(1, first)) sources.push_back({QString::fromUcs4(&first, 1), {first}});
    const auto& all = UpperSources();
    if (const auto others = all.find(first); others != all.end())
        for (const UpperSource& s : others->second)
            if (upper.compare(at, s.upper.size(), s.upper) == 0) sources.push_back(s);
    return sources;
}

// Text that is stored and read back as it is: no unpaired surrogate (it
// would not survive UTF-8), no replacement character (the function reads
// any bytes that are not UTF-8 as one), no NUL (SQL functions stop there).
bool PlainText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0 || c.unicode() == 0xFFFD) return false;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return false;
    }
    return true;
}

// A range of the plain column in code point order: SQLite's BINARY, so a
// paged query's column declared otherwise compares the same; PostgreSQL's
// "C", in which its text keys have an index of their own.
QString RangeTerm(const Dialect& dialect, const QString& column)
{
    return dialect.Name() == QLatin1String("sqlite") ? column + QStringLiteral(" COLLATE BINARY")
                                                     : dialect.OrderTerm(column, FieldType::String);
}

QString PrefixRanges(const Dialect& dialect, const QString& column, const QStringList& prefixes,
                     QVariantList& params)
{
    const QString term = RangeTerm(dialect, column);
    QStringList ranges;
    for (const QString& prefix : prefixes) {
        const QString after = AfterPrefix(prefix);
        params << prefix;
        if (after.isEmpty()) {
            ranges << QStringLiteral("%1 >= ?").arg(term);
            continue;
        }
        ranges << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(term);
        params << after;
    }
    return QStringLiteral("(%1)").arg(ranges.join(QStringLiteral(" OR ")));
}

} // namespace

QString AnyCaseTerm(const QString& column) { return QStringLiteral("UPPER(RTRIM(%1))").arg(column); }

QString AfterPrefix(const QString& prefix)
{
    std::u32string text = prefix.toStdU32String();
    while (!text.empty()) {
        char32_t last = text.back() + 1;
        text.pop_back();
        if (last == 0xD800) last = 0xE000;
        if (last <= 0x10FFFF) {
            text.push_back(last);
            return QString::fromStdU32String(text);
        }
    }
    return {};
}

QStringList AnyCasePrefixes(const QString& wanted, int most)
{
    if (wanted.isEmpty() || !PlainText(wanted)) return {};
    // UPPER maps each character on its own, so the upper case of a text is
    // that of its characters one after another: a text matches only if its
    // first character's upper case begins the wanted upper case, and so on.
    const std::u32string upper = wanted.toUpper().toStdU32String();
    struct Start {
        QString text;
        size_t at;  // how much of UPPER it gives
    };
    std::vector<Start> open{{QString(), 0}};
    QStringList whole;
    while (!open.empty()) {
        std::vector<Start> longer;
        QStringList ended;
        for (const Start& s : open)
            for (const UpperSource& next : SourcesAt(upper, s.at)) {
                Start t{s.text + next.text, s.at + next.upper.size()};
                if (t.at == upper.size())
                    ended << t.text;
                else
                    longer.push_back(std::move(t));
            }
        if (whole.size() + ended.size() + qsizetype(longer.size()) > most) break;
        whole << ended;
        open = std::move(longer);
    }
    for (const Start& s : open) whole << s.text;
    if (whole.contains(QString())) return {};
    return whole;
}

void AddMatchConditions(const Dialect& dialect, const std::vector<SearchColumn>& columns,
                        const QVariantList& values, LocateOptions options, QStringList& where,
                        QVariantList& params)
{
    const bool insensitive = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    // SQLite's UPPER is the program's own (sqlite/SqliteCaseFunctions).
    const bool programCase = dialect.Name() == QLatin1String("sqlite");
    for (size_t k = 0; k < columns.size(); ++k) {
        const SearchColumn& c = columns[k];
        const QVariant value = NormalizeValue(c.type, values.at(qsizetype(k)));
        if (IsNullValue(value)) {
            where << QStringLiteral("%1 IS NULL").arg(c.name);
            continue;
        }
        if (c.type != FieldType::String && c.type != FieldType::FixedChar) {
            where << QStringLiteral("%1 = ?").arg(c.name);
            params << dialect.ToStorage(c.type, value);
            continue;
        }
        // Trailing blanks do not count, as fixed-width values are compared.
        // A search in any case compares the stored text without its
        // trailing blanks too; an exact one keeps to the column as stored,
        // so that an index serves it.
        const QString wanted = TrimFixed(ValueAsString(value));
        if (partial) {
            where << (insensitive ? QStringLiteral("UPPER(SUBSTR(%1, 1, ?)) = UPPER(?)")
                                  : QStringLiteral("SUBSTR(%1, 1, ?) = ?"))
                         .arg(c.name);
            params << int(wanted.size()) << wanted;
        } else if (insensitive) {
            where << QStringLiteral("%1 = UPPER(?)").arg(AnyCaseTerm(c.name));
            params << wanted;
        } else {
            where << QStringLiteral("%1 = ?").arg(c.name);
            params << wanted;
            continue;
        }
        if (!c.storedText) continue;
        // Equal text is equal code points on both databases, so a match by
        // the beginning begins with the value itself.
        const QStringList prefixes =
            !insensitive ? QStringList{wanted} : programCase ? AnyCasePrefixes(wanted, kMostPrefixes) : QStringList();
        if (!prefixes.isEmpty()) where << PrefixRanges(dialect, c.name, prefixes, params);
    }
}

} // namespace db
