// Report families: the table of variants decides each member's statement,
// and two named members of one fixture report print the loan fixture in
// their own order and grouping.
#include "shared/FamilyReport.h"
#include "shared/NameAddress.h"

#include "shared/tests/ReportsTestSupport.h"

#include "platform/forms/Application.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace reports;
using namespace reports::variants;

// A loan listing over LOANS in four members.
const ReportFamily& LoanList()
{
    // Built once, on first use, and returned by reference, so each caller sees the same family.
    // Tests that need a changed one copy it first.
    static const ReportFamily family = [] {
        ReportFamily f;
        f.name = "LOANLIST";
        f.title = "Loan List";
        f.queryName = "quLoanList";
        f.columns = {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "CURRENTPRINCIPALBALANCE$"};
        f.from = "LOANS";
        // Holds for each member. A member's own selection is added with AND, both sides in
        // parentheses, so neither can loosen the other.
        f.where = "PAYOFFDATE IS NULL";
        // The four suffixes are "", "BN", "BB" and "BBBN". Variant() looks members up by suffix,
        // so one that is not listed here, such as "DLN", is an error.
        f.variants = {Plain(), ByBorrowerName(), ByBranch(), ByBranch(ByBorrowerName())};
        return f;
    }();
    return family;
}

// The family's form: its columns, its total and, by branch, its subtotals.
class TrfLOANLIST : public TrfFamilyReport {
public:
    TrfLOANLIST(const QString& suffix, forms::Application& app, db::Database& database)
        : TrfFamilyReport(LoanList(), suffix, app, database)
    {
        // CUSTOMERNAME, which the detail band prints, is not among the family's columns; it is
        // made here from the name columns, so those must stay in the select list.
        names::AddNameAndAddressFields(MainQuery(), {});
        qbDetail.height = 5;
        qbDetail.Add(report::Item::DataText("qtLoan", "LOAN", {0, 0, 25, 5}));
        qbDetail.Add(report::Item::DataText("qtCustomerName", "CUSTOMERNAME", {30, 0, 80, 5}));
        // With this mask a zero balance prints as "$.00", as the CARTER line of the expected pages
        // shows.
        qbDetail.Add(report::Item::DataText("qtBalance", "CURRENTPRINCIPALBALANCE$", {120, 0, 40, 5},
                                            "'$'###,###,###.00", report::Alignment::Right));
        // Filled for each member but printed only where the variant keeps its grand total; the
        // by-branch member's pages end with the branch footer.
        qbSummary.height = 6;
        qbSummary.Add(report::Item::Label("qlTotal", "Total", {30, 0, 30, 5}));
        qbSummary.Add(report::Item::Expression("qeTotal", "SUM(CURRENTPRINCIPALBALANCE$)", {120, 0, 40, 5},
                                               "'$'###,###,###.00"));
        // Null for a member without groups, such as "BN", so the footer must be tested before it
        // is used.
        if (report::Band* footer = qbGroupFooter()) {
            footer->height = 6;
            footer->Add(report::Item::Label("qlBranchTotal", "Totals For Branch", {0, 0, 40, 5}));
            footer->Add(report::Item::DataText("qtFooterBranch", "BRANCHCODE", {45, 0, 20, 5}));
            // The same expression as the grand total, but it starts afresh with each branch: B3
            // gives 250.50 + 2.25 = 252.75.
            footer->Add(report::Item::Expression("qeBranchTotal", "SUM(CURRENTPRINCIPALBALANCE$)",
                                                 {120, 0, 40, 5}, "$###,###,##0.00"));
        }
    }
};

// The named classes: thin declarations over the family.
using TrfLOANLISTBN = ReportMember<TrfLOANLIST, "BN">;
using TrfLOANLISTBBBN = ReportMember<TrfLOANLIST, "BBBN">;

// One row of the statement test: the variant under test, the suffix it must build and the full
// text of the statement.
struct SqlCase {
    const char* what;
    ReportVariant variant;
    QString suffix;
    QString sql;
};

TEST(ReportVariants, TheVariantDecidesSelectionOrderAndGrouping)
{
    // A family over two joined tables. Both have a LOAN column, so the key columns are named with
    // their table instead of being left to the defaults that LoanList uses.
    ReportFamily journal;
    journal.name = "BATCH";
    journal.columns = {"LOANS.LOAN", "DAILY.EMPLOYEEID", "DAILY.TRANSACTIONCODE", "DAILY.TOTALAMOUNT$"};
    journal.from = "LOANS JOIN DAILY ON LOANS.LOAN = DAILY.LOAN";
    journal.loanColumn = "LOANS.LOAN";
    journal.nameColumns = {"LOANS.LASTNAME", "LOANS.FIRSTNAME"};
    journal.branchColumn = "LOANS.BRANCHCODE";
    journal.employeeColumn = "DAILY.EMPLOYEEID";
    journal.transactionCodeColumn = "DAILY.TRANSACTIONCODE";
    journal.dateColumn = "DAILY.TRANSACTIONDATE";
    const QString select = "SELECT LOANS.LOAN, DAILY.EMPLOYEEID, DAILY.TRANSACTIONCODE, DAILY.TOTALAMOUNT$";
    const QString from = " FROM LOANS JOIN DAILY ON LOANS.LOAN = DAILY.LOAN";

    // The rule behind the rows: the branch comes first and joins the select list, then the other
    // keys, and the loan closes the order as tie-breaker. Nesting shows in the suffix from the
    // outside in, so ByEmployee(ByBranch(Selected("LEVEL1", ...))) gives "E" + "BB" + "LEVEL1" =
    // "EBBLEVEL1", yet it sorts by branch before employee. Grouped changes the order but adds
    // nothing to the suffix.
    const SqlCase cases[] = {
        {"plain", Plain(), "", select + from + " ORDER BY LOANS.LOAN"},
        {"by borrower name", ByBorrowerName(), "BN",
         select + from + " ORDER BY LOANS.LASTNAME, LOANS.FIRSTNAME, LOANS.LOAN"},
        {"by branch by name", ByBranch(ByBorrowerName()), "BBBN",
         select + ", LOANS.BRANCHCODE" + from +
             " ORDER BY LOANS.BRANCHCODE, LOANS.LASTNAME, LOANS.FIRSTNAME, LOANS.LOAN"},
        {"by date by loan", ByDateByLoanNumber(), "DLN",
         select + from + " ORDER BY DAILY.TRANSACTIONDATE, LOANS.LOAN"},
        {"by branch by date by name", ByBranch(ByDateByBorrowerName()), "BBDBN",
         select + ", LOANS.BRANCHCODE" + from +
             " ORDER BY LOANS.BRANCHCODE, DAILY.TRANSACTIONDATE, LOANS.LASTNAME, LOANS.FIRSTNAME, LOANS.LOAN"},
        {"by employee, by branch, level 1",
         ByEmployee(ByBranch(Selected("LEVEL1", "DAILY.EMPLOYEEID = :EMPLOYEEID"))), "EBBLEVEL1",
         select + ", LOANS.BRANCHCODE" + from + " WHERE (DAILY.EMPLOYEEID = :EMPLOYEEID)" +
             " ORDER BY LOANS.BRANCHCODE, DAILY.EMPLOYEEID, DAILY.TRANSACTIONCODE, LOANS.LOAN"},
        {"one loan", Selected("LN", "LOANS.LOAN = :LOAN"), "LN",
         select + from + " WHERE (LOANS.LOAN = :LOAN) ORDER BY LOANS.LOAN"},
        {"grouped by code, by branch", ByBranch(Grouped(Key::TransactionCode)), "BB",
         select + ", LOANS.BRANCHCODE" + from + " ORDER BY LOANS.BRANCHCODE, DAILY.TRANSACTIONCODE, LOANS.LOAN"},
    };
    for (const SqlCase& c : cases) {
        EXPECT_EQ(c.variant.suffix, c.suffix) << c.what;
        EXPECT_EQ(journal.Sql(c.variant), c.sql) << c.what;
    }

    // A family whose dates lead newest first, with columns ordered after every member's keys.
    ReportFamily newestFirst = journal;
    newestFirst.dateDescending = true;
    newestFirst.rowOrder = {"DAILY.TRANSACTIONNUMBER", "LOANS.LOAN"};
    // Keys passed to Plain are taken in the order given. DESC goes to the date alone, and
    // LOANS.LOAN, already the first key, is left out when rowOrder names it again.
    EXPECT_EQ(newestFirst.Sql(Plain({Key::Loan, Key::Date})),
              select + from + " ORDER BY LOANS.LOAN, DAILY.TRANSACTIONDATE DESC, DAILY.TRANSACTIONNUMBER");
    // Every member ends its order with the family's last columns.
    ReportFamily numbered = journal;
    numbered.rowOrder = {"DAILY.TRANSACTIONNUMBER", "LOANS.LOAN"};
    // The default loan key comes before rowOrder, so the order is the loan and then the
    // transaction number, with the second mention of the loan dropped.
    EXPECT_EQ(numbered.Sql(Plain()), select + from + " ORDER BY LOANS.LOAN, DAILY.TRANSACTIONNUMBER");

    // The family's own condition and a member's selection both apply.
    EXPECT_EQ(LoanList().Sql(Selected("SSN", "SOCIALSECURITY = :SSN")),
              "SELECT LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, CURRENTPRINCIPALBALANCE$ FROM LOANS "
              "WHERE (PAYOFFDATE IS NULL) AND (SOCIALSECURITY = :SSN) ORDER BY LOAN");
    // A member that already selects the branch does not select it twice.
    ReportFamily withBranch = LoanList();
    withBranch.columns << "BRANCHCODE";
    // Here the branch is already a column of the family. Adding it again would give three mentions
    // instead of two.
    EXPECT_EQ(withBranch.Sql(ByBranch()).count("BRANCHCODE"), 2); // select list and order

    // A family of sums: its grouping stands between the conditions and the order.
    ReportFamily perBranch;
    perBranch.name = "SUMS";
    perBranch.columns = {"BRANCHCODE", "SUM(CURRENTPRINCIPALBALANCE$) AS PRINCIPALBALANCE$"};
    perBranch.from = "LOANS";
    perBranch.where = "LOAN <> ''";
    perBranch.groupBy = {"BRANCHCODE"};
    // An explicit key list replaces the default loan key. That is needed here, because LOAN is not
    // in GROUP BY and could not be sorted on.
    EXPECT_EQ(perBranch.Sql(Plain({Key::Branch})),
              "SELECT BRANCHCODE, SUM(CURRENTPRINCIPALBALANCE$) AS PRINCIPALBALANCE$ FROM LOANS "
              "WHERE (LOAN <> '') GROUP BY BRANCHCODE ORDER BY BRANCHCODE");
}

TEST(ReportVariants, ByBranchAndEmployeeGroups)
{
    const ReportVariant bb = ByBranch(ByBorrowerName());
    EXPECT_EQ(bb.groups, (std::vector<Key>{Key::Branch}));
    EXPECT_FALSE(bb.grandTotal);
    EXPECT_EQ(bb.titleSuffix, " By Branch");
    // The suffix puts the employee first, "EBB", but the groups put the branch first, so employees
    // and their codes are grouped inside a branch.
    const ReportVariant e = ByEmployee(ByBranch());
    EXPECT_EQ(e.suffix, "EBB");
    EXPECT_EQ(e.groups, (std::vector<Key>{Key::Branch, Key::Employee, Key::TransactionCode}));
    EXPECT_TRUE(ByEmployee().grandTotal);
    // A by-branch member may keep the plain title; grouping adds no suffix.
    const ReportVariant same = PlainTitle(ByBranch(Grouped(Key::TransactionCode)));
    EXPECT_EQ(same.suffix, "BB");
    EXPECT_EQ(same.titleSuffix, "");
    EXPECT_EQ(same.groups, (std::vector<Key>{Key::Branch, Key::TransactionCode}));
    EXPECT_FALSE(same.grandTotal);
}

TEST(ReportVariants, UnknownMemberIsNamed)
{
    try {
        // Must throw; if it returns, FAIL reports it instead of letting the test pass without a
        // check.
        LoanList().Variant("DLN");
        FAIL() << "no error";
    } catch (const text::Exception& e) {
        EXPECT_STREQ(e.what(), "The report family LOANLIST has no member \"DLN\"");
    }
}

class ReportFamilyTest : public ::testing::Test {
protected:
    void SetUp() override { reportstest::AddBranchLoans(loans); }

    // Takes a member from opening its query to a finished document. The document is returned by
    // value and is read after the form is gone.
    template <class Member>
    report::Document Run()
    {
        Member form(app, loans.Db());
        // Fixes the date and time in the page header; with the real clock the header texts could
        // not be compared.
        form.qrAnyReport.SetPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        form.OpenQuery();
        report::Document doc = form.Prepare();
        form.CloseQuery();
        return doc;
    }

    testsupport::LoanFixture loans;
    forms::Application app{"Test Servicing"};
};

// The page's bands below the fixed title lines.
QStringList Body(const report::Document& doc, int page)
{
    QStringList lines = doc.PageText(page).split('\n');
    // Relies on the page header being the first line of the page's text. The split yields at least
    // one line, so there is something to remove even on an empty page.
    lines.removeFirst();
    return lines;
}

TEST_F(ReportFamilyTest, ByBorrowerNameMemberOrdersByNameWithOneGrandTotal)
{
    const report::Document doc = Run<TrfLOANLISTBN>();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.PageText(0).startsWith("PageHeader qbPageHeader: Test Servicing | Loan List | Date:"));
    // The two ADAMS loans are settled by first name, BOB before EVE. The total is 250.50 + 2.25 +
    // 1,000.00 + 0 + 100.00 = 1,352.75.
    EXPECT_EQ(Body(doc, 0), (QStringList{
                                "Detail qbDetail: 1002 | BOB ADAMS | $250.50",
                                "Detail qbDetail: 1005 | EVE ADAMS | $2.25",
                                "Detail qbDetail: 1004 | DAN BAKER | $1,000.00",
                                "Detail qbDetail: 1003 | CARTER | $.00",
                                "Detail qbDetail: 1001 | ANN YOUNG | $100.00",
                                "Summary qbSummary: Total | $1,352.75",
                            }));
}

TEST_F(ReportFamilyTest, ByBranchMemberPutsEachBranchOnItsOwnPageWithItsSubtotal)
{
    const report::Document doc = Run<TrfLOANLISTBBBN>();
    // Fatal, because the loop below reads pages 0 to 2.
    ASSERT_EQ(doc.PageCount(), 3);
    // Inside a branch the order is by name, so 1003 CARTER comes before 1001 YOUNG. The subtotals
    // 100.00, 1,000.00 and 252.75 add up to the 1,352.75 of the ungrouped member.
    const QStringList expected[] = {
        {"Detail qbDetail: 1003 | CARTER | $.00", "Detail qbDetail: 1001 | ANN YOUNG | $100.00",
         "GroupFooter qbGroupFooter: Totals For Branch | B1 | $100.00"},
        {"Detail qbDetail: 1004 | DAN BAKER | $1,000.00",
         "GroupFooter qbGroupFooter: Totals For Branch | B2 | $1,000.00"},
        {"Detail qbDetail: 1002 | BOB ADAMS | $250.50", "Detail qbDetail: 1005 | EVE ADAMS | $2.25",
         "GroupFooter qbGroupFooter: Totals For Branch | B3 | $252.75"},
    };
    const char* branches[][2] = {{"B1", "North"}, {"B2", "South"}, {"B3", "West"}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // The member's title and the page's branch in the page header.
        EXPECT_EQ(doc.BandTexts(page).front().texts,
                  (QStringList{"Test Servicing", "Loan List By Branch", "For Branch", branches[page][0],
                               branches[page][1], "Date:", "Time:", "03/05/2024", "9:30:00 AM"}));
        // No grand total after the last branch.
        EXPECT_EQ(Body(doc, page), expected[page]);
    }
}

} // namespace
