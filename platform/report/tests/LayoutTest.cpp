/*
 * Checks how a report's bands are laid out into pages: grouping, totals, page breaks, margins,
 * sub-details and the primitives drawn. Each test fills a Report over rows in memory, calls
 * Prepare and compares the result, mostly as one line of text per printed band. The sub-detail
 * tests use cursors that count their moves or claim to read forward only, which shows both what
 * was printed and how often the rows were read. A cursor must outlive the layouts that use it, as
 * the report holds only a pointer to it.
 */
#include "ReportFixtures.h"

#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;

// One string per printed band, in print order, so a whole page can be compared as a list.
QStringList Lines(const Document& doc, int page) { return doc.PageText(page).split('\n'); }

// The kinds and names of the printed bands of a page, in order.
QStringList BandsOf(const Document& doc, int page)
{
    QStringList names;
    for (const BandText& b : doc.BandTexts(page))
        names << BandKindName(b.kind) + ' ' + b.name;
    return names;
}

class BranchReportTest : public ::testing::Test {
protected:
    // Declared before the report, which points to it, so the rows are built first and destroyed
    // last.
    VectorCursor rows = BranchRows();
    Report report = BranchReport(&rows);
};

TEST_F(BranchReportTest, ThreeBranchesGiveThreePagesEachWithItsOwnFooterAndNoGrandTotal)
{
    std::vector<int> pagesStarted;
    // The callback gets page numbers counted from 1, while the page indexes of the document start
    // at 0.
    Document doc = report.Prepare([&](int page) { pagesStarted.push_back(page); });
    ASSERT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(pagesStarted, (std::vector<int>{1, 2, 3}));
    // The footer's sum and count cover its own branch: 100.00 + 50.50 = 150.50 over two loans.
    // Page 2 shows the two masks side by side, a zero balance as $.00 in the detail and as $0.00
    // in the subtotal.
    EXPECT_EQ(Lines(doc, 0), (QStringList{
                                 "PageHeader qbPageHeader: Loan Register | Date: 03/05/2024 | Page 1",
                                 "ColumnHeader qbColumnHeader: Loan | Account | Name | Balance",
                                 "GroupHeader qbBranchHeader: B1",
                                 "Detail qbDetail: 100001 | Adams | $100.00",
                                 "Detail qbDetail: 100002 | Baker | $50.50",
                                 "GroupFooter qbBranchFooter: Branch Total | $150.50 | 2",
                             }));
    EXPECT_EQ(Lines(doc, 1), (QStringList{
                                 "PageHeader qbPageHeader: Loan Register | Date: 03/05/2024 | Page 2",
                                 "ColumnHeader qbColumnHeader: Loan | Account | Name | Balance",
                                 "GroupHeader qbBranchHeader: B2",
                                 "Detail qbDetail: 100003 | Clark | $.00",
                                 "GroupFooter qbBranchFooter: Branch Total | $0.00 | 1",
                             }));
    // The first two lines, page header and column header, are skipped, since the pages above have
    // already checked them.
    EXPECT_EQ(Lines(doc, 2).mid(2), (QStringList{
                                        "GroupHeader qbBranchHeader: B3",
                                        "Detail qbDetail: 100004 | Davis | $1,000.00",
                                        "Detail qbDetail: 100005 | Evans | $2.25",
                                        "GroupFooter qbBranchFooter: Branch Total | $1,002.25 | 2",
                                    }));
    EXPECT_FALSE(doc.Text().contains("Summary"));
}

TEST_F(BranchReportTest, SummaryAccumulatesOverTheWholeReportWhileSubtotalsReset)
{
    // Without a page break per group the three branches share one page, which puts all their
    // footers in one list.
    report.groups[0].newPage = false;
    report.summary.enabled = true;
    Document doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const QStringList lines = Lines(doc, 0);
    EXPECT_EQ(lines.filter("GroupFooter"), (QStringList{
                                               "GroupFooter qbBranchFooter: Branch Total | $150.50 | 2",
                                               "GroupFooter qbBranchFooter: Branch Total | $0.00 | 1",
                                               "GroupFooter qbBranchFooter: Branch Total | $1,002.25 | 2",
                                           }));
    // The summary's sum runs on over the group breaks: 150.50 + 0.00 + 1,002.25 = 1,152.75.
    EXPECT_EQ(lines.last(), "Summary qbSummary: Total | $1,152.75");
}

TEST_F(BranchReportTest, AnEmptyDataSetGivesNoPagesUnlessPrintingEmptyReportsIsOn)
{
    // The empty cursor keeps the field names, because the layout refuses items whose fields the
    // data does not have.
    VectorCursor none(rows.FieldNames(), {});
    report.SetCursor(&none);
    // Turned on to show that a summary alone does not make an empty report print a page.
    report.summary.enabled = true;
    EXPECT_EQ(report.Prepare().PageCount(), 0);

    report.printIfEmpty = true;
    Document doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    // No record came, so no group was opened: neither group headers nor group footers appear. The
    // summary still prints, with a sum of zero.
    EXPECT_EQ(BandsOf(doc, 0), (QStringList{"PageHeader qbPageHeader", "ColumnHeader qbColumnHeader",
                                            "Summary qbSummary"}));
    EXPECT_EQ(doc.BandTexts(0).back().texts, (QStringList{"Total", "$0.00"}));
}

TEST_F(BranchReportTest, CaptionsAreSetFromCode)
{
    // The label starts with an empty caption and is added before SetCaption, which finds it by its
    // name and throws when no label has that name.
    report.pageHeader.Add(Item::Label("qlReportCriteria", "", {0, 7, 100, 5}));
    report.SetCaption("qlReportCriteria", "From 01/01/2024 To 01/31/2024");
    EXPECT_TRUE(report.Prepare().PageText(0).contains("From 01/01/2024 To 01/31/2024"));
    EXPECT_THROW(report.SetCaption("qlNoSuchLabel", "x"), text::Exception);
}

TEST_F(BranchReportTest, ItemsNamingFieldsTheDataLacksAreRefusedByName)
{
    // The message names the data by dataName, so it is set to check that the text tells which
    // connection lacks the field.
    report.dataName = "RvDSLoans";
    report.detail.Add(Item::DataText("qtMissing", "NOSUCHFIELD", {0, 0, 10, 5}));
    try {
        report.Prepare();
        // Reached only if Prepare does not throw; FAIL then leaves the test at once.
        FAIL() << "laid out";
    } catch (const text::Exception& e) {
        EXPECT_EQ(e.Message(), "Field 'NOSUCHFIELD' not found in RvDSLoans (report item qtMissing)");
    }
    // The first bad item is taken out again, so the next throw has to come from the field inside
    // the footer's SUM.
    report.detail.items.pop_back();
    report.groups[0].footer.Add(Item::Expression("qeBad", "SUM(NOPE$)", {0, 0, 10, 5}));
    EXPECT_THROW(report.Prepare(), text::Exception);
    report.SetCursor(nullptr);
    EXPECT_THROW(report.Prepare(), text::Exception);
}

TEST(ValueMasks, MoneyDatesAndNulls)
{
    struct Case {
        QVariant value;
        const char* mask;
        const char* expected;
    };
    // The two money masks differ only below one dollar: zero is $.00 with one and $0.00 with the
    // other. A minus sign goes before the dollar sign. Without a mask a date prints as month, day
    // and year, and a text keeps its trailing blanks. A null value or an invalid date prints as
    // nothing, even under a money mask.
    const Case cases[] = {
        {0.0, kMoney, "$.00"},
        {0.0, kSubtotal, "$0.00"},
        {1234.5, kMoney, "$1,234.50"},
        {0.5, kSubtotal, "$0.50"},
        {-12.0, kSubtotal, "-$12.00"},
        {7.25, "###.0000", "7.2500"},
        {QDate(2024, 3, 5), "", "03/05/2024"},
        {QDate(2024, 3, 5), "mmmm d, yyyy", "March 5, 2024"},
        {QVariant::fromValue(QDate()), "", ""},
        {QVariant(), kMoney, ""},
        {42, "", "42"},
        {QStringLiteral("SMITH     "), "", "SMITH     "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " with " << c.mask;
}

// The number of rows to a page follows from the heights. Letter paper has 279.4 - 2 * 12.7 = 254
// mm between the margins; less 14 for the page header, 12 for the column header and 10 for the
// page footer, 218 mm remain. 218 / 6 is 36.3, so 36 rows fit. Changing a height here changes the
// counts the tests expect.
class PagingTest : public ::testing::Test {
protected:
    // 60 rows of 6 mm: on letter paper with these bands 36 fit on a page.
    void SetUp() override
    {
        for (int i = 0; i < 60; ++i)
            rows.AddRow({QStringLiteral("%1").arg(200000 + i), double(i)});
        report.SetCursor(&rows);
        report.pageHeader.height = 14;
        report.pageHeader.Add(Item::Label("qlHead", "Register", {0, 0, 50, 6}));
        report.columnHeader.height = 12;
        report.columnHeader.Add(Item::Label("qlLoan", "Loan", {0, 0, 30, 6}));
        report.detail.height = 6;
        report.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 30, 5}));
        report.summary.height = 6;
        report.summary.Add(Item::Expression("qeCount", "COUNT", {0, 0, 30, 5}));
        report.pageFooter.height = 10;
        report.pageFooter.Add(Item::SystemData("qsPage", SystemDataKind::PageNumber, {0, 2, 30, 5}));
    }
    // Starts with its two fields and no rows; SetUp adds the sixty. It stands before the report
    // because the report points to it.
    VectorCursor rows{{"LOAN", "AMOUNT"}, {}};
    Report report;
};

TEST_F(PagingTest, BandsRunOntoNewPagesWithHeadersAndFootersOnEach)
{
    Document doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    const QStringList first = BandsOf(doc, 0);
    EXPECT_EQ(first.count("Detail Detail"), 36);
    EXPECT_EQ(first.front(), "PageHeader PageHeader");
    EXPECT_EQ(first[1], "ColumnHeader ColumnHeader");
    EXPECT_EQ(doc.BandTexts(0).back().texts, QStringList{"Page 1"});
    const auto second = doc.BandTexts(1);
    // The 24 rows left after the first 36. They take 144 mm of the 218, so the summary fits under
    // them and no third page is needed.
    EXPECT_EQ(BandsOf(doc, 1).count("Detail Detail"), 24);
    EXPECT_EQ(second[second.size() - 2].texts, QStringList{"60"}); // the summary, then the footer
    EXPECT_EQ(second.back().texts, QStringList{"Page 2"});

    // Every band lies inside the page, the footer at its bottom margin.
    for (const Page& page : doc.pages)
        for (const Primitive& p : page.primitives) {
            // The bottom edge is a sum of doubles, so a tiny tolerance keeps rounding from failing
            // a band that ends exactly on the margin.
            EXPECT_GE(p.rect.top(), 12.7);
            EXPECT_LE(p.rect.bottom(), 279.4 - 12.7 + 1e-9) << p.itemName.toStdString();
        }
    // The page footer is drawn last, so the last primitive is its page number. The band starts at
    // 279.4 - 12.7 - 10 = 256.7 mm and the item lies 2 mm lower, at 258.7.
    EXPECT_NEAR(doc.pages[0].primitives.back().rect.top(), 279.4 - 12.7 - 10 + 2, 1e-9);
}

TEST_F(PagingTest, HeaderOnFirstPageAndFooterOnLastPageCanBeTurnedOff)
{
    report.headerOnFirstPage = false;
    report.footerOnLastPage = false;
    Document doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    // Each switch affects one end of the report only: the second page still has its header and the
    // first its footer.
    EXPECT_EQ(BandsOf(doc, 0).front(), "ColumnHeader ColumnHeader");
    EXPECT_EQ(BandsOf(doc, 1).front(), "PageHeader PageHeader");
    EXPECT_EQ(BandsOf(doc, 0).back(), "PageFooter PageFooter");
    EXPECT_EQ(BandsOf(doc, 1).back(), "Summary Summary");
}

TEST_F(PagingTest, LandscapeAndMarginsMoveTheBands)
{
    report.page.orientation = Orientation::Landscape;
    // Left, top, right and bottom, in that order. Together with the turned paper this leaves 215.9
    // - 20 = 195.9 mm of height, or 159.9 after headers and footer: 26 rows a page, so sixty rows
    // need three pages.
    report.page.SetMargins(6.35, 10, 6.35, 10);
    Document doc = report.Prepare();
    EXPECT_DOUBLE_EQ(doc.pages[0].width, 279.4);
    EXPECT_DOUBLE_EQ(doc.pages[0].height, 215.9);
    // The first primitive is the page header's label, placed at 0, 0 in its band, so its corner is
    // exactly the left and top margins.
    const Primitive& head = doc.pages[0].primitives.front();
    EXPECT_DOUBLE_EQ(head.rect.left(), 6.35);
    EXPECT_DOUBLE_EQ(head.rect.top(), 10);
    EXPECT_GT(doc.PageCount(), 2); // a shorter page holds fewer rows
}

TEST_F(PagingTest, DetailCanBeSwitchedOffOrPutEachRecordOnItsOwnPage)
{
    VectorCursor three({"LOAN", "AMOUNT"}, {{"1", 1.0}, {"2", 2.0}, {"3", 3.0}});
    report.SetCursor(&three);
    // With the detail off its band leaves no line, yet the records are still read and added to the
    // aggregates, so COUNT gives 3.
    report.detail.enabled = false;
    Document off = report.Prepare();
    ASSERT_EQ(off.PageCount(), 1);
    EXPECT_FALSE(off.PageText(0).contains("Detail"));
    EXPECT_TRUE(off.PageText(0).contains("Summary Summary: 3")); // the records still count

    report.detail.enabled = true;
    report.detail.forceNewPage = true;
    Document each = report.Prepare();
    // Three pages and not four: the forced break puts no blank page before the first record, and
    // the summary adds no page after the last.
    ASSERT_EQ(each.PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BandsOf(each, i).count("Detail Detail"), 1);
}

TEST(NestedGroups, InnerFootersCloseBeforeOuterOnesAndHeadersReopenInside)
{
    // B1 has status A with 1 + 2 = 3 and status C with 4, which makes 7 for the branch; B2 has
    // status C with 8. The status is C on both sides of the branch change, so comparing the status
    // alone would miss that break.
    VectorCursor rows({"BRANCHCODE", "STATUS", "AMOUNT"},
                      {{"B1", "A", 1.0}, {"B1", "A", 2.0}, {"B1", "C", 4.0}, {"B2", "C", 8.0}});
    Report r;
    r.SetCursor(&rows);
    Group& branch = r.AddGroup("qbBranch", "BRANCHCODE");
    // The branch's bands are filled before the second AddGroup, because a vector that grows may
    // move its elements and leave an earlier reference dangling.
    branch.header.height = 5;
    branch.header.Add(Item::DataText("qtBranch", "BRANCHCODE", {0, 0, 20, 5}));
    branch.footer.height = 5;
    branch.footer.Add(Item::Expression("qeBranch", "SUM(AMOUNT)", {0, 0, 20, 5}));
    Group& status = r.AddGroup("qbStatus", "STATUS");
    status.header.height = 5;
    status.header.Add(Item::DataText("qtStatus", "STATUS", {0, 0, 20, 5}));
    status.footer.height = 5;
    status.footer.Add(Item::Expression("qeStatus", "SUM(AMOUNT)", {0, 0, 20, 5}));
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtAmount", "AMOUNT", {0, 0, 20, 5}));
    Document doc = r.Prepare();
    EXPECT_EQ(Lines(doc, 0), (QStringList{
                                 "GroupHeader qbBranchHeader: B1", "GroupHeader qbStatusHeader: A",
                                 "Detail Detail: 1", "Detail Detail: 2", "GroupFooter qbStatusFooter: 3",
                                 "GroupHeader qbStatusHeader: C", "Detail Detail: 4",
                                 "GroupFooter qbStatusFooter: 4", "GroupFooter qbBranchFooter: 7",
                                 // The status stays C, yet a new branch opens a new status group.
                                 "GroupHeader qbBranchHeader: B2", "GroupHeader qbStatusHeader: C",
                                 "Detail Detail: 8", "GroupFooter qbStatusFooter: 8",
                                 "GroupFooter qbBranchFooter: 8",
                             }));
}

TEST(SubDetails, RowsPairedByKeyUnderEachRecordWithTheirOwnHeadingAndSubtotal)
{
    // The loan number of the master is fixed-width and padded; the detail's is not.
    VectorCursor loans({"LOAN", "LASTNAME"}, {{"100001    ", "Adams"}, {"100002    ", "Baker"}, {"100003    ", "Clark"}});
    // The payments are not in loan order, and Baker has none. Held rows may come in any order, and
    // each loan still gets its own.
    VectorCursor payments({"LOAN", "AMOUNT$"}, {{"100003", 5.0}, {"100001", 10.0}, {"100001", 20.0}});
    Report r;
    r.SetCursor(&loans);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtName", "LASTNAME", {0, 0, 30, 5}));
    // Both keys are called LOAN, one in each cursor. The padded 100001 of the loans must equal the
    // unpadded one of the payments.
    SubDetail& sub = r.AddSubDetail("qbPayments", &payments, "LOAN", "LOAN");
    sub.header.height = 5;
    sub.header.Add(Item::Label("qlPayments", "Payments", {10, 0, 30, 5}));
    sub.detail.height = 5;
    sub.detail.Add(Item::DataText("qtAmount", "AMOUNT$", {10, 0, 30, 5}, kSubtotal));
    sub.detail.Add(Item::DataText("qtOwner", "LASTNAME", {50, 0, 30, 5})); // master fields read through
    sub.footer.height = 5;
    // This sum starts again under each loan: 10 + 20 = 30 for Adams, 0 for Baker, 5 for Clark.
    // Baker's header and footer print although no row lies between them.
    sub.footer.Add(Item::Expression("qePaid", "SUM(AMOUNT$)", {10, 0, 30, 5}, kSubtotal));
    r.summary.height = 5;
    r.summary.Add(Item::Expression("qeLoans", "COUNT", {0, 0, 30, 5}));
    Document doc = r.Prepare();
    EXPECT_EQ(Lines(doc, 0), (QStringList{
                                 "Detail Detail: Adams", "SubDetailHeader qbPaymentsHeader: Payments",
                                 "SubDetail qbPayments: $10.00 | Adams", "SubDetail qbPayments: $20.00 | Adams",
                                 "SubDetailFooter qbPaymentsFooter: $30.00",
                                 "Detail Detail: Baker", "SubDetailHeader qbPaymentsHeader: Payments",
                                 "SubDetailFooter qbPaymentsFooter: $0.00",
                                 "Detail Detail: Clark", "SubDetailHeader qbPaymentsHeader: Payments",
                                 "SubDetail qbPayments: $5.00 | Clark", "SubDetailFooter qbPaymentsFooter: $5.00",
                                 "Summary Summary: 3",
                             }));
}

// Counts how often the layout moves it: a run that reads each row at most
// once calls First once and Next at most once per row. STREAMED: it reads
// forward only, as a report's query does, so it cannot tell its order first.
class CountingCursor : public VectorCursor {
public:
    using VectorCursor::VectorCursor;
    // The layout asks this to choose how it reads the rows, so streamed has to be set before
    // Prepare.
    bool ReadsForwardOnly() const override { return streamed; }
    // When streamed, false means that the order is not known, not that the rows are out of order.
    // Otherwise the rows themselves are compared.
    bool OrderedBy(const QStringList& fields) const override { return !streamed && VectorCursor::OrderedBy(fields); }
    bool streamed = false;
    void First() override
    {
        // Counted before passing the call on. Open of the base class sets the position itself
        // without calling First, so opening the cursor does not count as a pass.
        ++firsts;
        VectorCursor::First();
    }
    void Next() override
    {
        ++nexts;
        VectorCursor::Next();
    }
    int firsts = 0;
    int nexts = 0;
};

// Each loan's line and its payments' amounts, "loan: amounts", as laid out
// with the payments as its sub-detail keyed by LOAN = PAYLOAN.
QStringList PrintedWithPayments(Cursor& loans, Cursor& payments)
{
    Report r;
    r.SetCursor(&loans);
    r.detail.height = 5;
    r.detail.Add(Item::DataText("qtLoan", "LOAN", {0, 0, 30, 5}));
    SubDetail& sub = r.AddSubDetail("qbPayments", &payments, "LOAN", "PAYLOAN");
    sub.detail.height = 5;
    sub.detail.Add(Item::DataText("qtAmount", "AMOUNT", {10, 0, 30, 5}));
    const Document doc = r.Prepare();
    QStringList printed;
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const BandText& band : doc.BandTexts(p)) {
            // A detail band starts a new entry and any other band adds its texts to the last one:
            // "1:" grows to "1: 10" and then "1: 10 11". A loan without payments stays "2:". The
            // test for an empty list guards back(), which needs an entry to exist.
            if (band.kind == BandKind::Detail)
                printed << band.texts.join(' ') + ':';
            else if (!printed.isEmpty())
                printed.back() += ' ' + band.texts.join(' ');
        }
    return printed;
}

// Each case runs over a detail held whole and over one read forward only
// (merged as it comes). Read forward only, a detail out of key order can
// print rightly only while its late rows belong to records not yet printed;
// a late row of a record printed fails the run, naming the sub-detail.
TEST(SubDetails, EachRecordPrintsExactlyItsRowsReadingTheDetailOnce)
{
    struct Case {
        const char* name;
        std::vector<QVariantList> loans;    // LOAN
        std::vector<QVariantList> payments; // LOAN, AMOUNT
        QStringList expected;               // per loan: "loan: amounts"
        const char* streamedFails = nullptr; // read forward only: the run fails on a row of this key
    };
    // In the cases out of order, what matters is when the late row comes. With loans 2, 4, 6 the
    // key drops from 4 to 1 while loan 4 is still open, so its second row, 41, can be placed. With
    // loans 1, 2, 3 and rows 1, 3, 2 the row of 3 shows up while loan 2 looks for its own, so 2 is
    // printed empty and its row, coming next, is too late.
    const Case cases[] = {
        {"ordered, loans without rows between and at the end",
         {{"1"}, {"2"}, {"3"}, {"4"}},
         {{"1", 10}, {"1", 11}, {"3", 30}, {"3", 31}, {"3", 32}},
         {"1: 10 11", "2:", "3: 30 31 32", "4:"}},
        {"ordered, rows of keys no record has before, between and after",
         {{"2"}, {"4"}},
         {{"1", 10}, {"2", 20}, {"3", 30}, {"4", 40}, {"4", 41}, {"5", 50}},
         {"2: 20", "4: 40 41"}},
        {"a record key repeated", {{"1"}, {"1"}, {"2"}}, {{"1", 10}, {"2", 20}}, {"1: 10", "1: 10", "2: 20"}},
        {"no detail rows at all", {{"1"}, {"2"}}, {}, {"1:", "2:"}},
        {"detail out of key order", {{"1"}, {"2"}, {"3"}},
         {{"3", 30}, {"1", 10}, {"2", 20}, {"1", 11}},
         {"1: 10 11", "2: 20", "3: 30"}, "1"},
        {"records out of key order", {{"3"}, {"1"}, {"2"}},
         {{"1", 10}, {"2", 20}, {"3", 30}},
         {"3: 30", "1: 10", "2: 20"}},
        {"out of order part-way, the late rows of records not yet printed or of none",
         {{"2"}, {"4"}, {"6"}},
         {{"2", 20}, {"4", 40}, {"1", 10}, {"6", 60}, {"4", 41}, {"5", 50}},
         {"2: 20", "4: 40 41", "6: 60"}},
        {"out of order part-way, a late row of a record printed without it",
         {{"1"}, {"2"}, {"3"}},
         {{"1", 10}, {"3", 30}, {"2", 20}},
         {"1: 10", "2: 20", "3: 30"}, "2"},
        {"out of order only past the last record, a late row of a record printed",
         {{"1"}, {"2"}},
         {{"1", 10}, {"3", 30}, {"2", 20}},
         {"1: 10", "2: 20"}, "2"},
        {"out of order only past the last record, the late rows of no record",
         {{"1"}, {"2"}},
         {{"1", 10}, {"4", 40}, {"3", 30}, {"0", 0}},
         {"1: 10", "2:"}},
    };
    for (const Case& c : cases)
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (streamed ? ", read forward only" : ", held"));
            // New cursors for each run, so that the counters start at zero and no position is left
            // over.
            VectorCursor loans({"LOAN"}, c.loans);
            CountingCursor payments({"PAYLOAN", "AMOUNT"}, c.payments);
            payments.streamed = streamed;
            // Only the streamed run is expected to fail. The same rows held in memory can be
            // looked up by key, so that run must print what the case expects.
            if (streamed && c.streamedFails) {
                try {
                    PrintedWithPayments(loans, payments);
                    // ADD_FAILURE records the failure without throwing, so the handler below sees
                    // only what the layout threw.
                    ADD_FAILURE() << "the run printed";
                } catch (const text::Exception& e) {
                    EXPECT_EQ(e.Message(),
                              QStringLiteral("The rows of the sub-detail qbPayments are not in the order of its key "
                                             "PAYLOAN: a row of %1 comes after the record it belongs to was printed")
                                  .arg(QLatin1String(c.streamedFails)));
                }
                // A run that failed printed nothing to compare, and its reads stopped part-way.
                continue;
            }
            EXPECT_EQ(PrintedWithPayments(loans, payments), c.expected);
            // One call of First means a single pass. Next is bounded rather than exact, so a
            // layout that stops before the last row passes as well.
            EXPECT_EQ(payments.firsts, 1);
            EXPECT_LE(payments.nexts, int(c.payments.size()));
        }
}

// Records read forward only cannot tell their order before they come: the
// sub-detail is merged while their keys ascend, and indexed from the first
// record whose key comes below the one before it.
class StreamedCursor : public VectorCursor {
public:
    using VectorCursor::VectorCursor;
    bool ReadsForwardOnly() const override { return true; }
    // Says that the order cannot be promised, so the layout has to find out from the keys as they
    // come, even where they do ascend.
    bool OrderedBy(const QStringList&) const override { return false; }
};

TEST(SubDetails, StreamedRecordsMergeWhileInOrderThenUseAnIndex)
{
    struct Case {
        const char* name;
        std::vector<QVariantList> loans;
        QStringList expected;
        int firsts; // of the detail: a second once the index is built
    };
    // In the second case the keys run 1, 4, 2: the drop from 4 to 2 ends the merge. Row 2 has been
    // passed by then, so the detail is started a second time to build the index. Through it the
    // second record 4 prints its 40 again, and 3 finds nothing.
    const Case cases[] = {
        {"in order", {{"1"}, {"2"}, {"3"}, {"4"}}, {"1: 10 11", "2: 20", "3:", "4: 40"}, 1},
        {"out of order at the third", {{"1"}, {"4"}, {"2"}, {"4"}, {"3"}},
         {"1: 10 11", "4: 40", "2: 20", "4: 40", "3:"}, 2},
    };
    for (const Case& c : cases)
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (streamed ? ", detail read forward only" : ", detail held"));
            StreamedCursor loans({"LOAN"}, c.loans);
            // The payments are in key order in both cases, so only the order of the loans decides
            // between one pass and two.
            CountingCursor payments({"PAYLOAN", "AMOUNT"}, {{"1", 10}, {"1", 11}, {"2", 20}, {"4", 40}});
            payments.streamed = streamed;
            EXPECT_EQ(PrintedWithPayments(loans, payments), c.expected);
            EXPECT_EQ(payments.firsts, c.firsts);
        }
}

// Records and detail both read forward only and both out of order: once the
// records' keys go down the rest of the detail is still checked, so a late
// row of a record printed fails the run rather than go missing.
TEST(SubDetails, StreamedRecordsGoingDownStillCheckTheRestOfAStreamedDetail)
{
    // Loan 2 comes after 3, so the records stop ascending there. The last payment, 11, belongs to
    // loan 1, which was printed first.
    StreamedCursor loans({"LOAN"}, {{"1"}, {"3"}, {"2"}});
    // The row of 4 stands between, so the merge has no need to read as far as the late row for
    // loan 3. Only reading the remaining rows brings it to light.
    CountingCursor payments({"PAYLOAN", "AMOUNT"}, {{"1", 10}, {"3", 30}, {"4", 40}, {"1", 11}});
    payments.streamed = true;
    try {
        PrintedWithPayments(loans, payments);
        ADD_FAILURE() << "the run printed";
    } catch (const text::Exception& e) {
        // The blank after the 1 is part of the check: it keeps a longer key that begins with 1
        // from matching.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("not in the order of its key PAYLOAN: a row of 1 ")))
            << e.Message().toStdString();
    }
}

TEST(Primitives, EachRecordsTheBandAndItemThatProducedIt)
{
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    VectorCursor one({"X"}, {{"x"}});
    Report r;
    r.SetCursor(&one);
    // Replaces the default name, so the checks below show that primitives carry the band's current
    // name.
    r.detail.name = "qbDetail";
    r.detail.height = 20;
    // One item of each drawn kind. The checks below take the primitives by position, so they must
    // come out in the order the items are added.
    r.detail.Add(Item::Line("qlnTop", {0, 0, 100, 0}, 0.5));
    r.detail.Add(Item::Rectangle("qshBox", {0, 2, 50, 10}));
    r.detail.Add(Item::Image("qiLogo", logo, {60, 2, 10, 10}));
    r.detail.Add(Item::DataText("qtX", "X", {80, 2, 10, 5}, {}, Alignment::Center)).Bold();
    Document doc = r.Prepare();
    const auto& prims = doc.pages.at(0).primitives;
    // Stops the test here if the number is wrong, as the lines below index up to the fourth
    // primitive.
    ASSERT_EQ(prims.size(), 4u);
    EXPECT_EQ(prims[0].kind, PrimitiveKind::Line);
    // Item positions are relative to the band, and primitive positions to the page. No header
    // stands above the detail, so the band starts at the margins and 0, 0 becomes 12.7, 12.7.
    EXPECT_EQ(prims[0].rect, QRectF(12.7, 12.7, 100, 0));
    EXPECT_DOUBLE_EQ(prims[0].penWidth, 0.5);
    EXPECT_EQ(prims[1].kind, PrimitiveKind::Rectangle);
    EXPECT_EQ(prims[2].kind, PrimitiveKind::Image);
    EXPECT_EQ(prims[2].image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(prims[3].kind, PrimitiveKind::Text);
    EXPECT_TRUE(prims[3].font.bold);
    EXPECT_EQ(prims[3].alignment, Alignment::Center);
    for (const Primitive& p : prims) {
        EXPECT_EQ(p.bandKind, BandKind::Detail);
        EXPECT_EQ(p.bandName, "qbDetail");
    }
    EXPECT_EQ(prims[3].itemName, "qtX");
    // Only the text item appears in the band's texts; the line, the rectangle and the image leave
    // no entry.
    EXPECT_EQ(doc.BandTexts(0), (std::vector<BandText>{{BandKind::Detail, "qbDetail", {"x"}}}));
}

} // namespace
} // namespace report
