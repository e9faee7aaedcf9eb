// TMdDbGrid: the row heights and row count it lays out from its fonts and
// height, for both programs' allowances, and how it draws a cell with more
// than one line per row.
#include "brevanta/MdDbGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// Counts the layouts, to tell a re-layout from none.
class CountingGrid : public TMdDbGrid {
public:
    using TMdDbGrid::TMdDbGrid;
    // Counts first and then forwards, so the grid still lays itself out and the heights read
    // afterwards are real ones.
    void LayoutChanged() override {
        ++layouts;
        TMdDbGrid::LayoutChanged();
    }
    int layouts = 0;
};

// The expected heights are worked out from QFontMetrics rather than written as numbers, so the
// test holds whatever face the machine substitutes for the named font.
TEST(MdDbGrid, RowHeightsAndRowCountFollowTheFontsTheAllowanceAndTheLines) {
    struct Case {
        int allowance;
        bool rowLines;
        int lineWidth;
        int lines;
    };
    // Widths above 1 are paired with two lines to show that the allowance and the row line count
    // once per text line. With a font height of 15, an allowance of 4 and a line of 2, two lines
    // give (15 + 4 + 2) * 2 = 42, not 15 * 2 + 6 = 36.
    const Case cases[] = {
        {TMdDbGrid::kBrevantaRowAllowance, false, 1, 1}, {TMdDbGrid::kBrevantaRowAllowance, true, 1, 1},
        {TMdDbGrid::kBrevantaRowAllowance, true, 2, 2},  {TMdDbGrid::kBrevantaRowAllowance, false, 1, 2},
        {TMdDbGrid::kLumetraRowAllowance, false, 1, 1},  {TMdDbGrid::kLumetraRowAllowance, true, 1, 1},
        {TMdDbGrid::kLumetraRowAllowance, true, 3, 2},
    };
    for (const Case& c : cases) {
        TMdDbGrid grid(nullptr, "grid", c.allowance);
        QFont cells("Times New Roman");
        cells.setPixelSize(13);
        grid.setFont(cells);
        QFont titles = cells;
        // Larger and bold, so that a title row measured with the cells' font would come out at
        // another height.
        titles.setPixelSize(17);
        titles.setBold(true);
        grid.SetTitleFont(titles);
        grid.SetRowLines(c.rowLines);
        grid.SetGridLineWidth(c.lineWidth);
        grid.resize(600, 407);
        grid.SetLinesPerRow(c.lines);
        // SetLinesPerRow(1) on a new grid lays nothing out, as the next test shows, so the
        // one-line cases need this call to be sure the fonts and lines set above are in the
        // heights.
        grid.LayoutChanged();

        // The line width counts only while row lines are on; with them off, a width of 1 adds
        // nothing.
        const int line = c.rowLines ? c.lineWidth : 0;
        const int data = QFontMetrics(cells).height() + c.allowance + line;
        // The title row adds the same 5 under both allowances and is not multiplied by the lines
        // per row.
        const int title = QFontMetrics(titles).height() + 5 + line;
        // All cases share the assertions below, so this text tells which one failed; the bool
        // prints as 0 or 1.
        const std::string what = "allowance " + std::to_string(c.allowance) + ", row lines " +
                                 std::to_string(c.rowLines) + ", width " + std::to_string(c.lineWidth) +
                                 ", lines " + std::to_string(c.lines);
        EXPECT_EQ(grid.DefaultRowHeight(), data * c.lines) << what;
        EXPECT_EQ(grid.RowHeights(1), data * c.lines) << what;
        EXPECT_EQ(grid.RowHeights(0), title) << what;
        // Integer division drops a row that fits only in part, and the 1 is the title row: with a
        // title of 25 and rows of 42, 382 / 42 gives 9, so 10 rows.
        EXPECT_EQ(grid.LayoutRowCount(), (407 - title) / (data * c.lines) + 1) << what;
    }
}

TEST(MdDbGrid, StartsWithOneLineAndRelaysOutOnlyForANewValue) {
    CountingGrid grid(nullptr, "grid", TMdDbGrid::kBrevantaRowAllowance);
    EXPECT_EQ(grid.LinesPerRow(), 1);
    const int oneLine = grid.DefaultRowHeight();
    const int title = grid.RowHeights(0);

    // Clears whatever the set-up counted, so the numbers below belong to the SetLinesPerRow calls
    // alone.
    grid.layouts = 0;
    grid.SetLinesPerRow(1);
    EXPECT_EQ(grid.layouts, 0);
    grid.SetLinesPerRow(2);
    EXPECT_EQ(grid.layouts, 1);
    EXPECT_EQ(grid.DefaultRowHeight(), 2 * oneLine);
    EXPECT_EQ(grid.RowHeights(0), title);  // the title row keeps its height
    grid.SetLinesPerRow(2);
    EXPECT_EQ(grid.layouts, 1);

    // Below 1 counts as 1.
    grid.SetLinesPerRow(0);
    // Going from 2 to 0 is stored as 1, which is a new value and causes the second layout.
    EXPECT_EQ(grid.LinesPerRow(), 1);
    EXPECT_EQ(grid.DefaultRowHeight(), oneLine);
    grid.SetLinesPerRow(-3);
    // The value was already 1 and -3 counts as 1 too, so the total stays at 2.
    EXPECT_EQ(grid.layouts, 2);
}

// Paints single cells of a one-row query into pictures and compares them pixel for pixel with text
// drawn directly by Painted's counterpart, Expected. The handler only counts its calls, which
// tells whether the grid left the drawing to it.
class MdDbGridDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (::testing::Test::IsSkipped()) return;
        // The memo goes between single quotes as it stands, so kMemo must not contain an
        // apostrophe.
        rows.SetSQL("select '" + kMemo + "' as MEMOTEXT, 1234.5 as AMOUNTSHOWN");
        // Set before Open, because the event has to be in place when the query opens and its
        // fields can be found.
        rows.AfterOpen = [](db::DataSet& set) { set.FieldByName("AMOUNTSHOWN").DisplayFormat = "$###,###,#0.00"; };
        rows.Open();
        grid.SetDataSource(&source);
        QFont cells("Times New Roman");
        cells.setPixelSize(12);
        grid.setFont(cells);
        grid.OnDrawColumnCell = [this](const QRect&, int, const forms::GridColumn&, const forms::GridDrawState&) {
            ++handlerCalls;
        };
    }
    void TearDown() override { grid.SetDataSource(nullptr); }

    // Cell COLUMN of the first row as the grid paints it into a RECT-sized picture.
    QImage Painted(int column, const QRect& rect) {
        // The picture is 20 pixels larger than the cell each way, so a cell placed at (5, 5) has
        // white around it where stray drawing would show.
        QImage image(rect.width() + 20, rect.height() + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        grid.PaintCell(painter, rect, 0, column, {});
        return image;
    }
    // TEXT written the way the cell's flags ask, into the inner rectangle, for comparison.
    QImage Expected(const QRect& rect, const QString& text, int flags) {
        // Same size and format as in Painted, since QImage's comparison needs both to match before
        // the pixels count.
        QImage image(rect.width() + 20, rect.height() + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(rect, Qt::white);
        // Two pixels are left free on each side, so a cell 120 wide gives text 116; the clip cuts
        // off lines that run past the bottom.
        const QRect inner = rect.adjusted(2, 2, -2, -2);
        painter.setClipRect(inner);
        painter.setFont(grid.font());
        painter.setPen(grid.palette().color(QPalette::Text));
        painter.drawText(inner, flags, text);
        return image;
    }
    // Rows of IMAGE holding ink, between FROM and TO.
    static int InkRows(const QImage& image, int from, int to) {
        int rowsWithInk = 0;
        for (int y = from; y < to && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    // One dark pixel is enough, and the break keeps a pixel row from being counted
                    // twice.
                    ++rowsWithInk;
                    break;
                }
        return rowsWithInk;
    }

    // Long enough to need more than two lines in the test cells, and the ampersand would look
    // different if it were drawn as a shortcut mark.
    inline static const QString kMemo =
        "A long note & more: the borrower called twice about the payment due date and asked for a "
        "statement of every payment made since the loan began, with the interest of each one";
    // The order matters: each of the next three is built from the one before it, and destruction
    // runs the other way.
    FreshLoanDatabase fresh;
    db::Query rows{fresh.dm->dbLOANS};
    db::DataSource source{&rows};
    TMdDbGrid grid{nullptr, "grid", TMdDbGrid::kBrevantaRowAllowance};
    int handlerCalls = 0;
};

TEST_F(MdDbGridDrawing, OneLineHandsTheCellToTheHandler) {
    Painted(0, QRect(0, 0, 120, 20));
    EXPECT_EQ(handlerCalls, 1);
}

TEST_F(MdDbGridDrawing, SeveralLinesWrapAMemoCutAtTheBottomWithoutTheHandler) {
    grid.SetLinesPerRow(2);
    // Two text lines plus the 2 pixels free above and below: a line height of 14 gives a cell of
    // 32 with 28 inside.
    const QRect cell(5, 5, 120, 2 * grid.fontMetrics().height() + 4);
    const QImage painted = Painted(0, cell);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(painted, Expected(cell, kMemo, Qt::TextWordWrap));
    // Two lines of text, nothing outside the cell.
    const int lineHeight = grid.fontMetrics().height();
    EXPECT_GT(InkRows(painted, cell.top() + 2, cell.top() + 2 + lineHeight), 0);
    EXPECT_GT(InkRows(painted, cell.top() + 2 + lineHeight, cell.bottom()), 0);
    // QRect::bottom() is the last row inside the rectangle, so the check for stray ink starts one
    // below it.
    EXPECT_EQ(InkRows(painted, cell.bottom() + 1, painted.height()), 0);
}

TEST_F(MdDbGridDrawing, SeveralLinesShowANumberInItsDisplayFormatOnOneCentredLine) {
    grid.SetLinesPerRow(2);
    const QRect cell(5, 5, 120, 2 * grid.fontMetrics().height() + 4);
    const QImage painted = Painted(1, cell);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(painted, Expected(cell, "$1,234.50", Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft));
    // Shows that the display format was applied, and that the match above is not just two blank
    // pictures.
    EXPECT_NE(painted, Expected(cell, "1234.5", Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft));
}

} // namespace
