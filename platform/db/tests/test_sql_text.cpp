// The layer's own reading of ':NAME' parameters.
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

namespace {

// Checks how ParseSql turns ':NAME' parameters into '?' and what it records about them, and that
// SqlName accepts plain identifiers only. Each Case is one statement with the expected rewritten
// text and lists; occurrences and columns run in parallel, one entry per '?', while names holds
// each name once.
struct Case {
    const char* sql;
    const char* rewritten;
    QStringList occurrences;
    QStringList names;
    QStringList columns;  // compared or assigned column per occurrence

    // GoogleTest finds this by argument lookup and shows the statement when a case fails, instead
    // of the bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.sql; }
};

class ParseSqlCases : public testing::TestWithParam<Case> {};

TEST_P(ParseSqlCases, FindsParametersOutsideTextAndComments)
{
    const Case& c = GetParam();
    const db::ParsedSql p = db::ParseSql(c.sql);
    EXPECT_EQ(p.sql, c.rewritten);
    EXPECT_EQ(p.occurrences, c.occurrences);
    EXPECT_EQ(p.names, c.names);
    EXPECT_EQ(p.comparedColumns, c.columns);
}

// For :LOAN and :loan, names are upper-cased, giving two occurrences but one name. A plain '?'
// counts as an occurrence with an empty name. BETWEEN and a parameter inside UPPER() give an empty
// column, and a lone ':' is left as text.
INSTANTIATE_TEST_SUITE_P(
    Sql, ParseSqlCases,
    testing::Values(
        Case{"SELECT * FROM DAILY WHERE TOTALAMOUNT$ > :TOTALAMOUNT$", "SELECT * FROM DAILY WHERE TOTALAMOUNT$ > ?",
             {"TOTALAMOUNT$"}, {"TOTALAMOUNT$"}, {"TOTALAMOUNT$"}},
        Case{"WHERE a.LOAN = :LOAN OR B = :loan", "WHERE a.LOAN = ? OR B = ?", {"LOAN", "LOAN"}, {"LOAN"},
             {"LOAN", "B"}},
        Case{"SELECT ':X', \"Y:Z\" FROM T -- :C\nWHERE N LIKE :N /* :D */", "SELECT ':X', \"Y:Z\" FROM T -- :C\nWHERE N LIKE ? /* :D */",
             {"N"}, {"N"}, {"N"}},
        Case{"SELECT 'it''s :no' FROM T WHERE X<>:A", "SELECT 'it''s :no' FROM T WHERE X<>?", {"A"}, {"A"}, {"X"}},
        Case{"SELECT X::text FROM T WHERE Y = ?", "SELECT X::text FROM T WHERE Y = ?", {""}, {}, {"Y"}},
        Case{"INSERT INTO DAILY (LOAN, REFERENCE) VALUES (:L, UPPER(:R))",
             "INSERT INTO DAILY (LOAN, REFERENCE) VALUES (?, UPPER(?))", {"L", "R"}, {"L", "R"}, {"LOAN", ""}},
        Case{"UPDATE T SET A = :A, B=:B WHERE C BETWEEN :LO AND :HI", "UPDATE T SET A = ?, B=? WHERE C BETWEEN ? AND ?",
             {"A", "B", "LO", "HI"}, {"A", "B", "LO", "HI"}, {"A", "B", "", ""}},
        Case{"SELECT 1 WHERE T = :", "SELECT 1 WHERE T = :", {}, {}, {}}));

} // namespace

// Identifiers cannot be bound as parameters, so a name must be checked before it goes into SQL
// text. A '$' is allowed; an empty name, a leading digit, spaces and quotes are refused.
TEST(SqlName, TakesPlainNamesAndRefusesAnythingElse)
{
    EXPECT_EQ(db::SqlName("TOTALAMOUNT$"), "TOTALAMOUNT$");
    EXPECT_EQ(db::SqlName("LOANS"), "LOANS");
    for (const char* bad : {"", "LOANS; DROP TABLE LOANS", "A B", "1LOANS", "LOANS--", "\"LOANS\""})
        EXPECT_THROW(db::SqlName(bad), db::DatabaseError) << bad;
}
