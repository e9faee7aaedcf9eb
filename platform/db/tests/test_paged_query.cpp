// A query read a page at a time: every order, with nulls and ties in its
// columns, is walked forward, row by row as a grid reads it, and backward,
// each showing every row once in the order the rows are sorted here; opening
// reads only the rows shown and a page; a row changed through another
// connection reads with its new values when its page is read. On both
// databases.
#include "LayerFixture.h"

#include "platform/db/PagedQuery.h"

#include <QSet>
#include <algorithm>
#include <optional>

using dbtest::LayerTest;

namespace {

struct PagedRow {
    QString loan;
    std::optional<QString> name;
    std::optional<QString> state;
    std::optional<double> amount;
    std::optional<QDate> opened;
};

// Three hundred loans, their numbers out of step with the order they are
// added in, each column with nulls and many ties.
std::vector<PagedRow> PagedRows()
{
    const std::optional<QString> names[] = {std::nullopt, "ADAMS", "adams", "BAKER", QString::fromUtf8("Émile"), "ZED"};
    const std::optional<QString> states[] = {std::nullopt, "CA", "TX"};
    const std::optional<double> amounts[] = {std::nullopt, 0.1, 0.1 + 0.2, 1234.5678, -5.0};
    const std::optional<QDate> dates[] = {std::nullopt, QDate(2020, 2, 29), QDate(2019, 12, 31), QDate(2021, 1, 1)};
    std::vector<PagedRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({QStringLiteral("P%1").arg(i * 7919 % 1000, 4, 10, QLatin1Char('0')), names[i % 6],
                        states[i % 3], amounts[i % 5], dates[i % 4]});
    return rows;
}

// Nulls first, text by code point, then numbers and dates by value.
template <typename T>
int Compare(const std::optional<T>& a, const std::optional<T>& b)
{
    if (!a || !b) return a.has_value() - b.has_value();
    if constexpr (std::is_same_v<T, QString>) return QString::compare(*a, *b, Qt::CaseSensitive);
    else return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

int CompareColumn(const PagedRow& a, const PagedRow& b, const QString& column)
{
    if (column == "LOAN") return QString::compare(a.loan, b.loan);
    if (column == "LASTNAME") return Compare(a.name, b.name);
    if (column == "STATE") return Compare(a.state, b.state);
    if (column == "NOTEAMOUNT$") return Compare(a.amount, b.amount);
    return Compare(a.opened, b.opened);
}

QStringList Sorted(std::vector<PagedRow> rows, const QStringList& order)
{
    std::sort(rows.begin(), rows.end(), [&](const PagedRow& a, const PagedRow& b) {
        for (const QString& column : order)
            if (const int c = CompareColumn(a, b, column)) return c < 0;
        return false;
    });
    QStringList loans;
    for (const PagedRow& r : rows) loans << r.loan;
    return loans;
}

QVariant Value(const auto& v) { return v ? QVariant(*v) : QVariant(); }

class PagedQueryTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        if (IsSkipped()) return;
        rows_ = PagedRows();
        Db().StartTransaction();
        for (const PagedRow& r : rows_)
            Db().ExecSQL("INSERT INTO LOANS (LOAN, LASTNAME, STATE, NOTEAMOUNT$, OPENDATE, BRANCHCODE) "
                         "VALUES (?, ?, ?, ?, ?, '001')",
                         {r.loan, Value(r.name), Value(r.state), Value(r.amount), Value(r.opened)});
        Db().Commit();
    }

    static QString Loan(db::DataSet& q) { return q.FieldByName("LOAN").AsString().trimmed(); }

    std::vector<PagedRow> rows_;
};

TEST_P(PagedQueryTest, EveryOrderShowsEveryRowOnceInItsOrderWhicheverWayItIsRead)
{
    struct Case {
        const char* orderBy;
        QStringList order;  // as sorted here, the key last
    };
    const Case cases[] = {
        {"ORDER BY LOAN", {"LOAN"}},
        {"ORDER BY LASTNAME,  LOAN", {"LASTNAME", "LOAN"}},
        {"ORDER BY NOTEAMOUNT$, LOAN", {"NOTEAMOUNT$", "LOAN"}},
        {"ORDER BY STATE, OPENDATE, LASTNAME,  LOAN", {"STATE", "OPENDATE", "LASTNAME", "LOAN"}},
        // The key left out of the order is added to it.
        {"order by NOTEAMOUNT$, OPENDATE", {"NOTEAMOUNT$", "OPENDATE", "LOAN"}},
    };
    const int n = int(rows_.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderBy);
        const QStringList expected = Sorted(rows_, c.order);
        db::PagedQuery q(Db());
        q.KeyFields = "LOAN";
        q.SetSQL(QStringLiteral("SELECT LOAN, LASTNAME, STATE, NOTEAMOUNT$, OPENDATE\nFROM LOANS\n") + c.orderBy);
        q.Open();
        ASSERT_EQ(q.RecordCount(), n);

        QStringList forward;
        for (q.First(); !q.Eof(); q.Next()) forward << Loan(q);
        EXPECT_EQ(forward, expected);

        // As a grid scrolling down reads them, from a fresh open.
        q.Close();
        q.Open();
        QStringList shown;
        for (int r = 0; r < q.RowCount(); ++r) shown << q.RowValue(r, "LOAN").toString().trimmed();
        EXPECT_EQ(shown, expected);

        // From the end back to the start (the rows before a jump are read by position).
        QStringList backward;
        for (q.Last(); !q.Bof(); q.Prior()) backward.prepend(Loan(q));
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(QSet<QString>(backward.begin(), backward.end()).size(), n);

        // A search places the row found where the order puts it, nulls and ties included.
        for (const int at : {0, 1, 57, 150, n - 2, n - 1}) {
            ASSERT_TRUE(q.Locate("LOAN", {expected.at(at)}));
            EXPECT_EQ(q.RecNo(), at + 1) << expected.at(at).toStdString();
            if (at + 1 < n) {
                q.Next();
                EXPECT_EQ(Loan(q), expected.at(at + 1));
            }
        }
        ASSERT_TRUE(q.Locate("LOAN", {expected.last().toLower()}, db::LocateOption::CaseInsensitive));
        EXPECT_EQ(q.RecNo(), n);
        EXPECT_FALSE(q.Locate("LOAN", {"NONE"}));
    }
}

TEST_P(PagedQueryTest, OpeningReadsTheRowsShownAndOnePageAndTheRestAsAsked)
{
    db::PagedQuery q(Db());
    q.KeyFields = "LOAN";
    q.SetSQL("SELECT LOAN, LASTNAME, NOTEAMOUNT$ FROM LOANS ORDER BY LASTNAME, LOAN");
    q.AddCalculatedField("DOUBLED", db::FieldType::Money);
    int rowsRead = 0;  // each row read from the database is calculated once
    q.OnCalcFields = [&](db::DataSet& ds) {
        ++rowsRead;
        ds.FieldByName("DOUBLED").SetAsFloat(ds.FieldByName("NOTEAMOUNT$").AsFloat() * 2);
    };
    q.SetRowsShown(20);
    q.Open();
    EXPECT_EQ(rowsRead, 20 + db::PagedQuery::kPageRows);
    EXPECT_EQ(q.RecordCount(), 300);
    // The rows within those read cost nothing more; the next one reads a page on.
    EXPECT_FALSE(q.RowValue(83, "LOAN").isNull());
    EXPECT_EQ(rowsRead, 84);
    EXPECT_FALSE(q.RowValue(84, "LOAN").isNull());
    EXPECT_EQ(rowsRead, 84 + db::PagedQuery::kPageRows);

    // A filter is applied by the database: its rows are counted and paged there.
    q.SetFilter("LASTNAME", "BAKER");
    EXPECT_EQ(q.RecordCount(), 50);
    int seen = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName("LASTNAME").AsString(), "BAKER");
        ++seen;
    }
    EXPECT_EQ(seen, 50);
}

TEST_P(PagedQueryTest, ARowChangedElsewhereShowsItsNewValuesWhenItsPageIsRead)
{
    db::Database other("OTHER");
    other.SetSettings(Settings());
    other.SetCatalog(&catalog_);
    other.Open();
    const QStringList expected = Sorted(rows_, {"LOAN"});
    db::PagedQuery q(Db());
    q.KeyFields = "LOAN";
    q.SetSQL("SELECT LOAN, LASTNAME, NOTEAMOUNT$ FROM LOANS ORDER BY LOAN");
    Db().StartTransaction(db::TransactionMode::Read);  // as the grid is browsed
    q.Open();
    const QString late = expected.at(250);  // beyond the rows read on opening
    other.ExecSQL("UPDATE LOANS SET LASTNAME = 'CHANGED', NOTEAMOUNT$ = 777.77 WHERE LOAN = ?", {late});
    QStringList seen;
    for (q.First(); !q.Eof(); q.Next()) {
        seen << Loan(q);
        if (Loan(q) == late) {
            EXPECT_EQ(q.FieldByName("LASTNAME").AsString(), "CHANGED");
            EXPECT_DOUBLE_EQ(q.FieldByName("NOTEAMOUNT$").AsFloat(), 777.77);
        }
    }
    EXPECT_EQ(seen, expected);
    Db().Commit();
    other.Close();
}

TEST_P(PagedQueryTest, AStatementThatCannotBePagedIsRefused)
{
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"SELECT LOAN, LASTNAME FROM LOANS", "must end with ORDER BY of its columns"},
        {"SELECT LOAN, LASTNAME FROM LOANS ORDER BY UPPER(LASTNAME), LOAN", "must end with ORDER BY of its columns"},
        {"SELECT LOAN, LASTNAME FROM LOANS ORDER BY LASTNAME DESC, LOAN", "must end with ORDER BY of its columns"},
        {"SELECT LASTNAME FROM LOANS ORDER BY STATE, LOAN", "orders by STATE, which it does not select"},
    };
    for (const Case& c : cases) {
        db::PagedQuery q(Db());
        q.KeyFields = "LOAN";
        q.SetSQL(c.sql);
        try {
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {}  // on by key after the first page
            ADD_FAILURE() << c.sql;
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(c.message)) << e.Message().toStdString();
        }
    }
}

} // namespace

LOANS_INSTANTIATE_ON_BOTH_DATABASES(PagedQueryTest);
