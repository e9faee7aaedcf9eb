// A search in any case, or by a value's beginning, finds the row the plain
// comparison over every row finds: the first match in the data set's order,
// trailing blanks not counting, letters folded by the database's own UPPER
// (on SQLite the program's, Qt's Unicode mapping, "ß" giving "SS"). The
// search adds ranges of the plain column, or on PostgreSQL reads an index of
// the folded key, so an index serves it. On both databases.
#include "LayerFixture.h"

#include "platform/db/MatchCondition.h"
#include "platform/db/PagedQuery.h"
#include "platform/db/Values.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using dbtest::LayerTest;

namespace {

struct Loan {
    QString loan;  // LOAN is fixed-width: stored without trailing blanks
    QString name;  // LASTNAME is not: "smith   " keeps its blanks
};

// Letters whose upper case is another's, in both directions, and values alike
// but for their case, so the first match in order is not always the first
// loan number.
const std::vector<Loan>& Loans()
{
    static const std::vector<Loan> loans = {
        {"B1000001", "smith   "},
        {"b1000001", "SMITH"},
        {"B1000002", "Smith"},
        {"S1000001", QString::fromUtf8("müller")},
        {QString::fromUtf8("ſ1000001"), QString::fromUtf8("MÜLLER")},  // long s: upper case S
        {QString::fromUtf8("ſ1000003"), QString::fromUtf8("ﬁle")},     // ligature: upper case FI
        {"s1000002", "FILE"},
        {"1000001", QString::fromUtf8("kırk")},  // dotless i: upper case I
        {"1000001A", "KIRK"},
        {"SS1", QString::fromUtf8("straße")},
        {QString::fromUtf8("ß1"), "STRASSE"},
        {QString::fromUtf8("ß2"), QString::fromUtf8("ΣΟΦΙΑΣ")},
        {QString::fromUtf8("É1"), QString::fromUtf8("σοφιας")},  // final sigma: upper case Σ
        {QString::fromUtf8("é1"), QString::fromUtf8("Émile")},
        {"aBc-12", "O'NEIL"},
        {QString::fromUtf8("\u212A1"), "o'neil"},  // Kelvin sign: its own upper case
        {"Q-0001", "zed"},
    };
    return loans;
}

struct Search {
    const char* column;
    QString wanted;
    db::LocateOptions options;
};

const db::LocateOptions kAnyCase(db::LocateOption::CaseInsensitive);
const db::LocateOptions kBeginning(db::LocateOption::PartialKey);
const db::LocateOptions kBeginningAnyCase = db::LocateOption::PartialKey | db::LocateOption::CaseInsensitive;

const std::vector<Search>& Searches()
{
    static const std::vector<Search> searches = {
        {"LOAN", "b1000001", kAnyCase},
        {"LOAN", "B1000001   ", kAnyCase},  // trailing blanks typed
        {"LOAN", "s1000001", kAnyCase},     // S1000001 and ſ1000001
        {"LOAN", "S1000003", kAnyCase},     // ſ1000003 alone
        {"LOAN", "ss1", kAnyCase},          // SS1, and ß1 where UPPER gives SS
        {"LOAN", "SS2", kAnyCase},          // ß2 alone, where UPPER gives SS
        {"LOAN", QString::fromUtf8("é1"), kAnyCase},
        {"LOAN", "1000001", kAnyCase},  // led by digits, not 1000001A
        {"LOAN", "ABC-12", kAnyCase},
        {"LOAN", "k1", kAnyCase},  // the Kelvin sign is not K
        {"LOAN", "q999", kAnyCase},
        {"LASTNAME", "SMITH", kAnyCase},  // "smith   " with its blanks
        {"LASTNAME", QString::fromUtf8("MüLLER"), kAnyCase},
        {"LASTNAME", "file", kAnyCase},
        {"LASTNAME", "KIRK", kAnyCase},
        {"LASTNAME", "STRASSE", kAnyCase},
        {"LASTNAME", QString::fromUtf8("σοφιας"), kAnyCase},
        {"LASTNAME", "o'NEIL", kAnyCase},
        {"LASTNAME", "nobody", kAnyCase},
        {"LOAN", "b10", kBeginningAnyCase},
        {"LOAN", "s100000", kBeginningAnyCase},
        {"LOAN", "s100", kBeginning},
        {"LOAN", "B100000", kBeginning},
        {"LASTNAME", "Sm", kBeginning},
        {"LASTNAME", "ST", kBeginningAnyCase},
    };
    return searches;
}

QString Describe(const Search& s)
{
    return QStringLiteral("%1 '%2' options %3").arg(QString::fromLatin1(s.column), s.wanted).arg(s.options.toInt());
}

// Code point order, nulls first: the data sets' order of text on both databases.
bool Before(const QString& a, const QString& b) { return a.toStdU32String() < b.toStdU32String(); }

// What the program's UPPER says of one stored value: SQLite's answer worked
// out without SQL.
bool MatchesByQt(const QString& stored, const Search& s)
{
    const QString wanted = db::TrimFixed(s.wanted);
    const bool anyCase = s.options.testFlag(db::LocateOption::CaseInsensitive);
    if (s.options.testFlag(db::LocateOption::PartialKey)) {
        const QString start = stored.left(wanted.size());
        return anyCase ? start.toUpper() == wanted.toUpper() : start == wanted;
    }
    return db::TrimFixed(stored).toUpper() == wanted.toUpper();
}

class AnyCaseSearchTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        for (const Loan& l : Loans()) AddLoan(l.loan, l.name, 100);
    }

    // The plain comparison over every row, in ORDER: what the search found
    // before it was given an index.
    QString FullScan(const Search& s, const QStringList& order)
    {
        const db::Dialect& dialect = Db().GetDialect();
        const QString column = QString::fromLatin1(s.column);
        const QString wanted = db::TrimFixed(s.wanted);
        QString condition;
        QVariantList params;
        const bool anyCase = s.options.testFlag(db::LocateOption::CaseInsensitive);
        if (s.options.testFlag(db::LocateOption::PartialKey)) {
            condition = anyCase ? QStringLiteral("UPPER(SUBSTR(%1, 1, ?)) = UPPER(?)") : QStringLiteral("SUBSTR(%1, 1, ?) = ?");
            params << int(wanted.size()) << wanted;
        } else {
            condition = QStringLiteral("UPPER(RTRIM(%1)) = UPPER(?)");
            params << wanted;
        }
        QStringList terms;
        for (const QString& o : order) terms << dialect.OrderTerm(o, db::FieldType::String) + dialect.NullsFirst();
        QSqlQuery q(Db().Connection());
        const QString sql = QStringLiteral("SELECT LOAN FROM LOANS WHERE %1 ORDER BY %2")
                                .arg(condition.arg(column), terms.join(QStringLiteral(", ")));
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? db::TrimFixed(q.value(0).toString()) : QString();
    }

    // SQLite's answer without SQL: the loans sorted, the first that matches.
    static QString ByQt(const Search& s, bool byName)
    {
        std::vector<Loan> loans = Loans();
        std::sort(loans.begin(), loans.end(), [&](const Loan& a, const Loan& b) {
            if (byName && a.name != b.name) return Before(a.name, b.name);
            return Before(a.loan, b.loan);
        });
        for (const Loan& l : loans)
            if (MatchesByQt(QString::fromLatin1(s.column) == QLatin1String("LOAN") ? l.loan : l.name, s)) return l.loan;
        return {};
    }

    // The statement a table of LOANS in key order runs for S.
    QString SearchStatement(const Search& s, QVariantList& params)
    {
        QStringList where;
        const db::FieldType type =
            QString::fromLatin1(s.column) == QLatin1String("LOAN") ? db::FieldType::FixedChar : db::FieldType::String;
        db::AddMatchConditions(Db().GetDialect(), {{QString::fromLatin1(s.column), type, true}}, {s.wanted}, s.options,
                               where, params);
        const db::Dialect& dialect = Db().GetDialect();
        return QStringLiteral("SELECT LOAN FROM LOANS WHERE %1 ORDER BY %2 LIMIT 1")
            .arg(where.join(QStringLiteral(" AND ")),
                 dialect.OrderTerm(QStringLiteral("LOAN"), db::FieldType::FixedChar) + dialect.NullsFirst());
    }

    // The database's plan of the statement, its values bound.
    QString Plan(const Search& s)
    {
        QVariantList params;
        QString sql = SearchStatement(s, params);
        QSqlQuery q(Db().Connection());
        if (Driver() == QLatin1String("sqlite")) {
            EXPECT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << q.lastError().text().toStdString();
            for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
        } else {
            // PostgreSQL prepares no EXPLAIN: a function runs it with the
            // values bound, each passed as text and cast back in the statement.
            EXPECT_TRUE(q.exec(QStringLiteral(
                "CREATE OR REPLACE FUNCTION SEARCH_PLAN(statement TEXT, v TEXT[]) RETURNS SETOF TEXT LANGUAGE plpgsql "
                "AS $$ BEGIN RETURN QUERY EXECUTE 'EXPLAIN ' || statement USING v[1], v[2], v[3], v[4]; END $$")))
                << q.lastError().text().toStdString();
            EXPECT_LE(params.size(), 4);
            QStringList values;
            for (int i = 0, at = 0; i < params.size(); ++i) {
                at = int(sql.indexOf(QLatin1Char('?'), at));
                const QString mark = params.at(i).typeId() == QMetaType::Int ? QStringLiteral("$%1::integer").arg(i + 1)
                                                                             : QStringLiteral("$%1").arg(i + 1);
                sql.replace(at, 1, mark);
                values << params.at(i).toString();
            }
            EXPECT_TRUE(q.prepare(QStringLiteral("SELECT * FROM SEARCH_PLAN(?, ?)")));
            q.bindValue(0, sql);
            q.bindValue(1, QStringLiteral("{%1}").arg(values.join(QLatin1Char(','))));
        }
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList lines;
        while (q.next()) lines << q.value(q.record().count() - 1).toString();
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_P(AnyCaseSearchTest, FindsTheRowTheFullScanFinds)
{
    db::Table byLoan(Db(), "LOANS");
    byLoan.Open();
    db::Table byName(Db(), "LOANS");
    byName.IndexFieldNames = "LASTNAME";
    byName.Open();
    db::PagedQuery paged(Db());
    paged.KeyFields = "LOAN";
    paged.SetSQL("SELECT LOAN, LASTNAME FROM LOANS ORDER BY LASTNAME, LOAN");
    paged.Open();
    const bool sqlite = Driver() == QLatin1String("sqlite");
    int found = 0;
    for (const Search& s : Searches()) {
        SCOPED_TRACE(Describe(s).toStdString());
        const QString inKeyOrder = FullScan(s, {"LOAN"});
        const QString inNameOrder = FullScan(s, {"LASTNAME", "LOAN"});
        if (sqlite) {
            // The full scan itself, against the same rules worked out here.
            EXPECT_EQ(inKeyOrder.toStdString(), ByQt(s, false).toStdString());
            EXPECT_EQ(inNameOrder.toStdString(), ByQt(s, true).toStdString());
        }
        found += !inKeyOrder.isEmpty();
        struct Reader {
            const char* what;
            db::DataSet& rows;
            QString expected;
        };
        for (const Reader& r : {Reader{"table in key order", byLoan, inKeyOrder},
                                Reader{"table by name", byName, inNameOrder},
                                Reader{"paged query by name", paged, inNameOrder}}) {
            r.rows.First();
            const bool located = r.rows.Locate(QString::fromLatin1(s.column), {s.wanted}, s.options);
            EXPECT_EQ(located, !r.expected.isEmpty()) << r.what;
            EXPECT_EQ((located ? db::TrimFixed(r.rows.FieldByName("LOAN").AsString()) : QString()).toStdString(),
                      r.expected.toStdString())
                << r.what;
        }
    }
    EXPECT_GE(found, 15);  // the table's searches mostly find something
}

TEST_P(AnyCaseSearchTest, AnIndexServesTheSearchOfALoanNumber)
{
    const QString plan = Plan({"LOAN", "b1000001", kAnyCase});
    if (Driver() == QLatin1String("sqlite")) {
        EXPECT_TRUE(plan.contains(QLatin1String("SEARCH LOANS USING"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("SCAN LOANS"))) << plan.toStdString();
        // Names too, where the column has an index.
        const QString byName = Plan({"LASTNAME", "smith", kAnyCase});
        EXPECT_TRUE(byName.contains(QLatin1String("LOANS_LASTNAME"))) << byName.toStdString();
    } else {
        EXPECT_TRUE(plan.contains(QLatin1String("loans_keycase"))) << plan.toStdString();
    }
    const QString beginning = Plan({"LOAN", "B100", kBeginning});
    EXPECT_FALSE(beginning.contains(QLatin1String("SCAN LOANS")) || beginning.contains(QLatin1String("Seq Scan")))
        << beginning.toStdString();
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(AnyCaseSearchTest);

// Every text whose upper case begins as the value's begins with a prefix
// given, here over every short text of the characters that fold to its
// letters; the prefixes are no more than asked.
TEST(AnyCasePrefixes, CoverEveryTextThatFoldsToTheValue)
{
    // Every character whose upper case begins with one of these letters.
    QString sources;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString one = QString::fromUcs4(&c, 1);
        const QString upper = one.toUpper();
        if (!upper.isEmpty() && QStringLiteral("SIF1-").contains(upper.at(0))) sources += one;
    }
    ASSERT_TRUE(sources.contains(QString::fromUtf8("ſ")) && sources.contains(QString::fromUtf8("ß")) &&
                sources.contains(QString::fromUtf8("ı")) && sources.contains(QString::fromUtf8("ﬁ")));
    // Every text of up to four of them, with its upper case.
    std::vector<std::pair<QString, QString>> texts;
    std::vector<std::u32string> last{{}};
    for (int length = 0; length < 4; ++length) {
        std::vector<std::u32string> longer;
        for (const std::u32string& t : last)
            for (char32_t c : sources.toStdU32String()) longer.push_back(t + c);
        for (const std::u32string& t : longer) {
            const QString text = QString::fromStdU32String(t);
            texts.emplace_back(text, text.toUpper());
        }
        last = std::move(longer);
    }
    for (const QString& wanted : {QStringLiteral("s1"), QStringLiteral("SS"), QStringLiteral("fi-1"), QStringLiteral("is"),
                                 QStringLiteral("S-I")}) {
        int matching = 0;
        for (const int most : {1, 4, 16}) {
            const QStringList prefixes = db::AnyCasePrefixes(wanted, most);
            EXPECT_LE(prefixes.size(), most) << wanted.toStdString();
            for (const auto& [text, upper] : texts) {
                if (upper != wanted.toUpper()) continue;
                ++matching;
                const QString matched = text;
                const bool covered = prefixes.isEmpty() || std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) {
                                         return matched.startsWith(p);
                                     });
                EXPECT_TRUE(covered) << matched.toStdString() << " for " << wanted.toStdString() << ", at most " << most;
            }
        }
        EXPECT_GT(matching, 3) << wanted.toStdString();
        // Enough room gives a range.
        EXPECT_FALSE(db::AnyCasePrefixes(wanted, 64).isEmpty()) << wanted.toStdString();
    }
    // The prefix table leaves out the code points Unicode gives no case:
    // Qt's mapping agrees.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse) continue;
        const QString one = QString::fromUcs4(&c, 1);
        ASSERT_EQ(one.toUpper(), one) << uint(c);
    }
}

TEST(AnyCasePrefixes, AfterAPrefixComesTheNextCodePoint)
{
    struct Case {
        QString prefix;
        QString after;
    };
    const Case cases[] = {
        {"B1000001", "B1000002"},
        {QString::fromUtf8("ſ1"), QString::fromUtf8("ſ2")},
        {QString(QChar(0xD7FF)), QString(QChar(0xE000))},  // past the surrogates
        {QString::fromUcs4(U"a\U0010FFFF", 2), "b"},
        {QString::fromUcs4(U"\U0010FFFF", 1), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(db::AfterPrefix(c.prefix), c.after) << c.prefix.toStdString();
}

} // namespace
