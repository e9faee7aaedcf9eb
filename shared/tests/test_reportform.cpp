// The report frame: the page header every report prints in, its page setup,
// the preview, printing, and the empty-report behaviour.
#include "shared/reportform.h"

#include "shared/tests/ReportsTestSupport.h"

#include "platform/forms/Application.h"
#include "platform/report/Preview.h"
#include "platform/report/VectorCursor.h"
#include "platform/text/Exception.h"

#include "platform/forms/MessageBox.h"
#include "platform/db/Query.h"
#include "testsupport/TestConnection.h"

#include <gtest/gtest.h>
#include <QFile>

#include <QPrinter>
#include <QSqlQuery>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Gives each test a small complete report: a title, one detail item bound to LOAN and two rows.
// The cursor is handed over by address, so a test that swaps in its own has to keep it alive until
// its last Prepare, Preview or Print.
class ReportFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        
        form.SetReportTitle(QStringLiteral("Loan Register"));
        // A fixed moment makes the header predictable: 14:07:09 has to print as 2:07:09 PM, with
        // no leading zero on the hour, and the date as 03/05/2024.
        form.qrAnyReport.SetPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        form.qbDetail.Add(report::Item::DataText(QStringLiteral("qtLoan"), QStringLiteral("LOAN"),
                                                 {0, 0, 30, 5}));
        form.qrAnyReport.SetCursor(&rows);
    }
    forms::Application app{QStringLiteral("Northwind Loan Servicing")};
    TfmReportForm form{app};
    report::VectorCursor rows{{QStringLiteral("LOAN")}, {{QStringLiteral("1001")}, {QStringLiteral("1002")}}};
};

TEST_F(ReportFormTest, PageHeaderShowsProductTitleAndTheDateAndTimeOfPrinting)
{
    const report::Document doc = form.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const auto bands = doc.BandTexts(0);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().kind, report::BandKind::PageHeader);
    EXPECT_EQ(bands.front().name, "qbPageHeader");
    EXPECT_EQ(bands.front().texts,
              (QStringList{"Northwind Loan Servicing", "Loan Register", "Date:", "Time:",
                           "03/05/2024", "2:07:09 PM"}));
    // PageText gives one line for each band, and the first is the page header already checked
    // above, so mid(1) leaves the detail lines.
    EXPECT_EQ(doc.PageText(0).split('\n').mid(1),
              (QStringList{"Detail qbDetail: 1001", "Detail qbDetail: 1002"}));

    // Product and title on the first and second lines of the title area,
    // "Date:" beside the title and "Time:" below it, all bold Times 12 points.
    std::map<QString, report::Primitive> byName;
    // Indexed by item name, so an item printed once per row, such as qtLoan, keeps only its last
    // position. The header items looked up below print once on the page.
    for (const auto& p : doc.pages[0].primitives) byName[p.itemName] = p;
    EXPECT_LT(byName["QRLabel1"].rect.top(), byName["qlReportTitle"].rect.top());
    EXPECT_DOUBLE_EQ(byName["QRLabel2"].rect.top(), byName["qlReportTitle"].rect.top());
    EXPECT_DOUBLE_EQ(byName["qsPrintDate"].rect.top(), byName["QRLabel2"].rect.top());
    EXPECT_GT(byName["QRLabel3"].rect.top(), byName["QRLabel2"].rect.top());
    EXPECT_GT(byName["qsPrintDate"].rect.left(), byName["QRLabel2"].rect.left());
    for (const char* item : {"QRLabel1", "qlReportTitle", "QRLabel2", "qsPrintDate", "QRLabel3", "qsPrintTime"}) {
        const report::Font& f = byName[item].font;
        EXPECT_EQ(f.family, "Times New Roman") << item;
        EXPECT_EQ(f.pointSize, 12) << item;
        EXPECT_TRUE(f.bold) << item;
    }
    // Half-inch margins: the title area starts 200 design pixels right of the left margin.
    EXPECT_NEAR(byName["QRLabel1"].rect.left(), 12.7 + DesignPixels(200), 0.01);
    // Positions are counted from the paper's edge in millimetres, so the 12.7 of the margin is
    // added to the item's own offset of 4 design pixels.
    EXPECT_NEAR(byName["QRLabel1"].rect.top(), 12.7 + DesignPixels(4), 0.01);
}

TEST_F(ReportFormTest, CriteriaLineBelowTheTitleAndColumnsWithTotals)
{
    // The two forms differ only in spacing: the long one sets four blanks around the dates where
    // the short one has a single blank.
    EXPECT_EQ(reports::RangeCriteria(QDate(2024, 1, 2), QDate(2024, 12, 31)), "From    01/02/2024    To    12/31/2024");
    EXPECT_EQ(reports::ShortRangeCriteria(QDate(2024, 1, 2), QDate(2024, 12, 31)), "From 01/02/2024 To 12/31/2024");
    EXPECT_EQ(form.ReportCriteria(), "");
    form.SetReportCriteria(QStringLiteral("For Month Ending   12/31/2023"));
    EXPECT_EQ(form.ReportCriteria(), "For Month Ending   12/31/2023");

    // 2.5 and 1000.0 try both ends of the format: two decimals filled in to give $2.50, the
    // thousands comma in $1,000.00, and a sum of $1,002.50.
    report::VectorCursor amounts{{QStringLiteral("LOAN"), QStringLiteral("AMOUNT")},
                                 {{QStringLiteral("1001"), 2.5}, {QStringLiteral("1002"), 1000.0}}};
    form.qrAnyReport.SetCursor(&amounts);
    // Drops the LOAN item that SetUp placed; AddColumns adds its own, and with both the loan
    // number would stand twice in each detail line.
    form.qbDetail.items.clear();
    // Items get names built from the field: qtAMOUNT for the data, and qlHeadAMOUNT2 for the
    // second heading line. The empty first heading of AMOUNT makes no item, but "Amount" still
    // stands level with "Account".
    form.AddColumns({{"LOAN", {"Loan", "Account"}, 0, 80},
                     {"AMOUNT", {"", "Amount"}, 100, 100, "'$'###,###,###.00", report::Alignment::Right}});
    // Comes after AddColumns because each total takes its place from a column already there: the
    // second name in the entry, AMOUNT, gives the right edge that qeTotal1 has to share with
    // qtAMOUNT.
    form.AddTotals(form.qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 0,
                   {{"SUM(AMOUNT)", "AMOUNT", "$###,###,##0.00"}});
    const report::Document doc = form.Prepare();
    std::map<QString, report::Primitive> byName;
    for (const auto& p : doc.pages[0].primitives) byName[p.itemName] = p;
    EXPECT_EQ(byName["qlReportCriteria"].text, "For Month Ending   12/31/2023");
    EXPECT_GT(byName["qlReportCriteria"].rect.top(), byName["qlReportTitle"].rect.top());
    EXPECT_DOUBLE_EQ(byName["qlReportCriteria"].rect.left(), byName["qlReportTitle"].rect.left());
    // The headings stacked, an empty line leaving its place; the total under its column.
    EXPECT_DOUBLE_EQ(byName["qlHeadAMOUNT2"].rect.top(), byName["qlHeadLOAN2"].rect.top());
    EXPECT_EQ(byName.count("qlHeadAMOUNT1"), 0u);
    EXPECT_DOUBLE_EQ(byName["qeTotal1"].rect.right(), byName["qtAMOUNT"].rect.right());
    EXPECT_EQ(doc.PageText(0).split('\n').mid(1),
              (QStringList{"ColumnHeader qbColumnHeader: Loan | Account | Amount",
                           "Detail qbDetail: 1001 | $2.50", "Detail qbDetail: 1002 | $1,000.00",
                           "Summary qbSummary: Total | $1,002.50"}));
    // Written out as try and catch so that the message can be compared too; it has to name both
    // the form and the missing column. ADD_FAILURE reports the case where nothing is thrown.
    try {
        form.AddTotals(form.qbSummary, QStringLiteral("Other"), {}, 0, {{"SUM(X)", "X", {}}});
        ADD_FAILURE() << "no error";
    } catch (const text::Exception& e) {
        EXPECT_STREQ(e.what(), "The report fmReportForm has no column X");
    }
}

TEST_F(ReportFormTest, HeaderPrintsOnEveryPageIncludingTheFirst)
{
    // One page per detail row, so two rows give two pages. A count of exactly two also shows that
    // the first row does not leave an empty page in front of it.
    form.qbDetail.forceNewPage = true;
    const report::Document doc = form.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(doc.BandTexts(page).front().name, "qbPageHeader") << page;
}

TEST_F(ReportFormTest, PreviewHandsTheLaidOutPagesToTheEnginesPreview)
{
    // Has to exist before Preview is called: it collects the documents handed to the preview, so
    // the test can look at the pages.
    reportstest::PreviewRecorder preview;
    form.Preview();
    ASSERT_EQ(preview.documents.size(), 1u);
    EXPECT_EQ(preview.documents[0].PageCount(), 1);
    EXPECT_TRUE(preview.documents[0].PageText(0).contains("Loan Register"));
}

TEST_F(ReportFormTest, PrintGoesToTheProgramsPrinter)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("printed.pdf");
    // Sending the program's printer to a PDF file turns the printed pages into something whose
    // text can be read back.
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(file);
    form.Print();
    const QString text = reportstest::PdfText(file);
    EXPECT_TRUE(text.contains("Loan Register")) << text.toStdString();
    EXPECT_TRUE(text.contains("1002"));
}

TEST_F(ReportFormTest, ThePreviewsPrintButtonPrintsOnTheProgramsPrinter)
{
    // The program's printer as Printer Setup left it: a PDF file, two copies.
    QTemporaryDir dir;
    const QString file = dir.filePath("from-preview.pdf");
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(file);
    app.Printer().setCopyCount(2);
    // Presses the preview's own Print button, found by its object name. The hook is set through a
    // static function and outlasts this test, so the previous one is kept and put back after
    // Preview returns.
    auto previous = report::Preview::SetDialogHook([](report::Preview& preview) {
        preview.findChild<QPushButton*>("btPrint")->click();
    });
    form.Preview();
    report::Preview::SetDialogHook(previous);
    const QString text = reportstest::PdfText(file);
    // The title prints once on the single page and loan 1002 once in its row, so two copies give a
    // count of two for each. A count of one would mean that the printer's copy setting was lost on
    // the way.
    EXPECT_EQ(text.count("Loan Register"), 2) << text.toStdString();
    EXPECT_EQ(text.count("1002"), 2);
}

TEST_F(ReportFormTest, EmptyDataSetGivesNoPagesNoPreviewNoPrintButSaysNothingToPrint)
{
    report::VectorCursor none{{QStringLiteral("LOAN")}, {}};
    form.qrAnyReport.SetCursor(&none);
    EXPECT_EQ(form.Prepare().PageCount(), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("empty.pdf");
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(file);
    reportstest::PreviewRecorder preview;
    forms::MessageBoxRecorder boxes;
    form.Preview();
    form.Print();
    EXPECT_TRUE(preview.documents.empty());
    EXPECT_FALSE(QFile::exists(file));
    // One box from Preview and one from Print. The caption is the report's title, not the form's
    // own caption, which is "Report Form".
    ASSERT_EQ(boxes.Count(), 2);
    for (const forms::MessageBoxRequest& box : boxes.Messages()) {
        EXPECT_EQ(box.text, "Nothing to print");
        EXPECT_EQ(box.caption, "Loan Register");
    }
}

TEST_F(ReportFormTest, TemplateSettings)
{
    EXPECT_EQ(form.Caption(), "Report Form");
    const report::PageSetup& page = form.qrAnyReport.page;
    EXPECT_EQ(page.orientation, report::Orientation::Portrait);
    // Paper sizes are in millimetres: 215.9 by 279.4 is US Letter, 8.5 by 11 inches at 25.4 each,
    // and the margins of 12.7 are half an inch.
    EXPECT_DOUBLE_EQ(page.paperWidth, 215.9);
    EXPECT_DOUBLE_EQ(page.paperHeight, 279.4);
    for (double margin : {page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin})
        EXPECT_DOUBLE_EQ(margin, 12.7);
    EXPECT_FALSE(form.qrAnyReport.printIfEmpty);
    EXPECT_EQ(form.qbColumnHeader.name, "qbColumnHeader");
    EXPECT_EQ(form.qbDetail.name, "qbDetail");
    EXPECT_EQ(form.qbSummary.name, "qbSummary");
}

// While a report form reads (a calculated field looks at every row it
// computes), a SQLite connection's page cache and sorts are held to the
// report's bound;
// when the form ends, after a run that failed too, the setting is as it was.
// PostgreSQL's cache is the server's: nothing changes there.
TEST(ReportFormPassTest, TheCacheIsHeldWhileTheReportReadsAndPutBackAfter)
{
    testsupport::LoanFixture loans{testsupport::TestConnection::Driver()};
    for (const char* loan : {"1001", "1002", "1003"}) loans.AddLoan({.loan = QString::fromLatin1(loan)});
    const bool sqlite = loans.Driver() == QLatin1String("sqlite");
    const auto setting = [&]() -> QVariant {
        if (!sqlite) return {};
        QSqlQuery q(loans.Db().Connection());
        QStringList settings;
        for (const char* pragma : {"PRAGMA cache_size", "PRAGMA temp_store"})
            settings << (q.exec(QLatin1String(pragma)) && q.next() ? q.value(0).toString() : QStringLiteral("unread"));
        return settings.join(QLatin1Char(' '));
    };
    const QVariant before = setting();
    // The cache held small and sorts in a temporary file (temp_store 1).
    const QVariant bound = sqlite ? QVariant(QStringLiteral("%1 1").arg(-db::Database::kReportPassCacheKiB)) : QVariant();
    forms::Application app{QStringLiteral("Test Servicing")};
    struct Case { const char* run; bool fails; };
    for (const Case& c : {Case{"that ends", false}, Case{"that fails at its second row", true}}) {
        SCOPED_TRACE(c.run);
        QVariantList seen;
        {
            // The query is declared before the form that reads it, so at the end of the block the
            // form is destroyed first, while its data set still exists. The setting is compared
            // only after that, since it is the form's end that puts it back.
            db::Query rows(loans.Db());
            rows.SetSQL(QStringLiteral("SELECT LOAN FROM LOANS ORDER BY LOAN"));
            // Without a calculated field OnCalcFields would have nothing to compute, and the test
            // would have no way to look at the setting in the middle of a run.
            rows.AddCalculatedField(QStringLiteral("SEEN"), db::FieldType::String, 10);
            rows.OnCalcFields = [&](db::DataSet&) {
                seen << setting();
                // The setting is recorded before the size is tested, so the failing run throws at
                // its second call with two readings already taken.
                if (c.fails && seen.size() == 2) throw text::Exception(QStringLiteral("the report failed"));
            };
            TfmReportForm form(app);
            form.qbDetail.Add(report::Item::DataText(QStringLiteral("qtLoan"), QStringLiteral("LOAN"), {0, 0, 30, 5}));
            form.SetDataSet(rows);
            if (c.fails)
                EXPECT_THROW(form.Prepare(), text::Exception);
            else
                EXPECT_EQ(form.Prepare().PageCount(), 1);
        }
        // An empty list would let the loop below pass without comparing anything.
        EXPECT_FALSE(seen.isEmpty());
        for (const QVariant& during : seen) EXPECT_EQ(during, bound);
        EXPECT_EQ(setting(), before);
    }
    // If the connection already stood at the bound, the checks above would pass even with the
    // setting left untouched.
    if (sqlite) EXPECT_NE(before, bound);
}

} // namespace
