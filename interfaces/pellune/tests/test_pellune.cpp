// Pellune as a user runs it, on both databases: the loans noted in a range
// written to pellune.txt in the installation folder, with their seven
// columns in order; an empty range; the date stops.
#include "interfaces/common/tests/ExportTestSupport.h"
#include "interfaces/common/tests/OutsideCheck.h"

#include <map>
#include "interfaces/pellune/PelluneProgram.h"
#include "platform/forms/Label.h"

#include <algorithm>

namespace {

using exporttest::Loan;
using exporttest::Outcome;

// Ties the shared export fixture to this program, so that each test states only its loans, the two
// dates and the expected result.
class PelluneRun : public exporttest::ExportFixture {
public:
    Outcome RunPellune(const QString& begin, const QString& end, bool ok = true,
                       const std::function<void(pellune::TPMFORM&)>& before = {})
    {
        return RunDateRange<pellune::TPMFORM>("Pellune", pellune::CreatePellune, begin, end, ok, before);
    }
    QString File() const { return Installed("pellune.txt"); }
    // The file's lines in loan order (the file itself keeps the server's order).
    QStringList SortedLines()
    {
        // Sorting makes the comparison independent of the server's row order, which the query
        // leaves open.
        QStringList lines = Lines(File());
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(PelluneRun, EqualDatesSelectTheLoansNotedThatDayColumnsInOrder)
{
    // An empty description takes the fixture's defaults, which the first expected line below
    // shows: loan 1001 of LEE, noted 03/15/2024, principal 1500.
    AddLoan({});
    AddLoan({.loan = "1002", .lastName = "SMITH, JR.", .maturityDate = QDate(), .principal = 0.0,
             .interest = 1234.5, .daysLate = 0});
    // The days just before and just after prove that equal dates select exactly one day.
    AddLoan({.loan = "1003", .noteDate = QDate(2024, 3, 14)});
    AddLoan({.loan = "1004", .noteDate = QDate(2024, 3, 16)});
    AddLoan({.loan = "1005", .payoff = QDate(2024, 3, 20)});  // paid off since: still noted that day
    const Outcome run = RunPellune("03/15/2024", "03/15/2024");
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.boxes.empty()) << run.texts().join("; ").toStdString();
    EXPECT_TRUE(run.terminated);
    // A name holding a comma is quoted, a null maturity date leaves the last field empty, and
    // 12.345 keeps its third decimal.
    EXPECT_EQ(SortedLines(), (QStringList{"1001,LEE,03/15/2024,1500,12.345,5,03/15/2029",
                                          "1002,\"SMITH, JR.\",03/15/2024,0,1234.5,0,",
                                          "1005,LEE,03/15/2024,1500,12.345,5,03/15/2029"}));
    // The file belongs in the installation folder; a copy in the working folder would mean that a
    // relative path was used.
    EXPECT_FALSE(QFileInfo::exists(Working("pellune.txt")));
    EXPECT_TRUE(testsupport::IsPrivateFile(File()));
}

// The loan and the last name are text: one beginning as a formula gets a
// leading apostrophe; money and days late are numbers, so -5 stays "-5".
TEST_F(PelluneRun, FormulaTextGetsAnApostropheNumbersStayAsTheyAre)
{
    // The four names cover the leading characters =, @, + and -, while the negative principal and
    // days late check that numbers get no apostrophe.
    AddLoan({.lastName = "=HYPERLINK(\"x\")", .principal = -5.0, .daysLate = -2});
    AddLoan({.loan = "1002", .lastName = "@SUM(A1)"});
    AddLoan({.loan = "1003", .lastName = "+1"});
    AddLoan({.loan = "1004", .lastName = "-x"});
    ASSERT_TRUE(RunPellune("03/15/2024", "03/15/2024").boxes.empty());
    // The apostrophe goes inside the quotes, and quotes within the name are doubled.
    EXPECT_EQ(SortedLines(), (QStringList{"1001,\"'=HYPERLINK(\"\"x\"\")\",03/15/2024,-5,12.345,-2,03/15/2029",
                                          "1002,'@SUM(A1),03/15/2024,1500,12.345,5,03/15/2029",
                                          "1003,'+1,03/15/2024,1500,12.345,5,03/15/2029",
                                          "1004,'-x,03/15/2024,1500,12.345,5,03/15/2029"}));
    // As stored, in the file's order (the query has none).
    const std::map<QString, QStringList> stored = {
        {"1001", {"1001", "'=HYPERLINK(\"x\")", "03/15/2024", "-5", "12.345", "-2", "03/15/2029"}},
        {"1002", {"1002", "'@SUM(A1)", "03/15/2024", "1500", "12.345", "5", "03/15/2029"}},
        {"1003", {"1003", "'+1", "03/15/2024", "1500", "12.345", "5", "03/15/2029"}},
        {"1004", {"1004", "'-x", "03/15/2024", "1500", "12.345", "5", "03/15/2029"}}};
    std::vector<QStringList> rows;
    // The loan number is the first column and holds no comma, so it finds the expected row. A loan
    // that is not in the map makes at() throw, which fails the test.
    for (const QString& line : Lines(File())) rows.push_back(stored.at(line.section(',', 0, 0)));
    EXPECT_EQ(outside::CsvFaults(File(), rows), "");
}

TEST_F(PelluneRun, ARangeTakesBothEndsAndAnEmptyOneGivesAnEmptyFile)
{
    // Loans on the first and last day of March must be in the file; the one on April 1 must not.
    AddLoan({.noteDate = QDate(2024, 3, 1)});
    AddLoan({.loan = "1002", .noteDate = QDate(2024, 3, 31)});
    AddLoan({.loan = "1003", .noteDate = QDate(2024, 4, 1)});
    ASSERT_TRUE(RunPellune("03/01/2024", "03/31/2024").boxes.empty());
    QStringList loans;
    for (const QString& line : SortedLines()) loans << line.section(',', 0, 0);
    EXPECT_EQ(loans, (QStringList{"1001", "1002"}));

    // This run follows the March one in the same folder, so a size of 0 also shows that the
    // earlier lines were replaced and that no heading line is written.
    const Outcome empty = RunPellune("01/01/2023", "12/31/2023");
    EXPECT_TRUE(empty.boxes.empty());
    EXPECT_TRUE(QFileInfo(File()).isFile());
    EXPECT_EQ(QFileInfo(File()).size(), 0);
}

TEST_F(PelluneRun, OpensOnTodayUnderItsHeadingAndCancelWritesNothing)
{
    // The heading is copied inside the callback, while the form is still there to be read.
    QString heading;
    const Outcome run = RunPellune("03/01/2024", "03/15/2024", false,
                                   [&](pellune::TPMFORM& form) { heading = form.laNoteDateRange->text(); });
    EXPECT_EQ(run.caption, "Pellune");
    EXPECT_EQ(heading, "Note Date Range:");
    // The begin date passed to the run is 03/01/2024, so seeing 03/15/2024 here shows that the
    // field was captured as the dialog opened.
    EXPECT_EQ(run.beginShown, "03/15/2024");
    EXPECT_EQ(run.endShown, "03/15/2024");
    EXPECT_TRUE(run.terminated);
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(PelluneRun, ADateStopShowsItsBoxAndWritesNoFile)
{
    AddLoan({});
    // One row for each stop: a day that does not exist, text that is no date, and a reversed
    // range, which alone has the caption "Invalid".
    const struct {
        QString begin, end, text, caption;
    } stops[] = {{"02/30/2024", "03/15/2024", "Invalid Begin Date.", "Pellune"},
                 {"03/15/2024", "nodate", "Invalid End Date.", "Pellune"},
                 {"03/15/2024", "03/01/2024", "End Date Prior To Begin Date", "Invalid"}};
    for (const auto& stop : stops) {
        const Outcome run = RunPellune(stop.begin, stop.end);
        ASSERT_EQ(run.boxes.size(), 1u) << stop.text.toStdString();
        EXPECT_EQ(run.boxes[0].text, stop.text);
        EXPECT_EQ(run.boxes[0].caption, stop.caption);
        EXPECT_TRUE(run.terminated);
        EXPECT_FALSE(QFileInfo::exists(File()));
    }
}

TEST_F(PelluneRun, AFileThatCannotBeWrittenIsNamed)
{
    AddLoan({});
    // A folder that already has the file's name makes the write fail without any change of
    // permissions.
    ASSERT_TRUE(QDir(fresh.folder.path()).mkdir("pellune.txt"));
    const Outcome run = RunPellune("03/15/2024", "03/15/2024");
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].text.contains(File())) << run.boxes[0].text.toStdString();
    EXPECT_TRUE(run.terminated);
}

} // namespace
