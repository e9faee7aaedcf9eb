// The investor-balance grid: its columns and titles, the rows of the
// current year only, the colour of each row by its investments less its
// withdrawals (compared as currency) in every cell, the click that selects
// the investor, and the refresh that shows rows written meanwhile.
#include "LumetraFixture.h"

#include <QImage>
#include <QPainter>

namespace {

using lumetra::LumetraRowColour;

// QImage::pixelColor gives back an RGB colour, so these constants can be compared with painted
// pixels by plain equality.
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kSkyBlue(166, 202, 240);

// The cases sit on both sides of the rounding edge. In doubles 0.1 + 0.2 comes out a little above
// 0.3, and 0.00004 is above zero, yet both count as equal and give sky blue. 0.0001 is a whole
// step at four decimals and gives lime. Negative investments with no withdrawals give red.
TEST(LumetraColours, InvestmentsLessWithdrawalsComparedAsCurrency) {
    struct Case {
        double investments;
        double withdrawals;
        QColor colour;
    } const cases[] = {
        {100.00, 100.00, kSkyBlue}, {100.00, 100.01, kRed},     {100.01, 100.00, kLime},
        {0.0, 0.0, kSkyBlue},       {0.1 + 0.2, 0.3, kSkyBlue},  // equal to the ten-thousandth
        {0.00004, 0.0, kSkyBlue},   {0.0001, 0.0, kLime},       {-5.0, 0.0, kRed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LumetraRowColour(c.investments, c.withdrawals), c.colour) << c.investments << " " << c.withdrawals;
}

class LumetraGrid : public LumetraFixture {
protected:
    // The colour painted in the corner of cell (ROW, COLUMN).
    QColor Painted(int row, int column, bool selected = false) {
        // RGB32 has no alpha, so the pixel read back is opaque like the constants. The black fill
        // is none of the three row colours, so a corner left unpainted fails the comparison.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        window->dbLumetraGrid->PaintCell(painter, QRect(0, 0, 40, 20), row, column, {.selected = selected});
        painter.end();
        // The last pixel of the 40 by 20 image: the row's colour has to reach the far edge of the
        // rectangle handed to PaintCell.
        return image.pixelColor(39, 19);
    }
};

TEST_F(LumetraGrid, ShowsTheColumnsAndTitlesInTheirOrder) {
    Open();
    TMdDbGrid& grid = *window->dbLumetraGrid;
    QStringList visible, hidden;
    // The conditional picks the list that receives the title. Order is therefore checked within
    // the visible and within the hidden columns, but not how the two are interleaved.
    for (int c = 0; c < grid.ColumnCount(); ++c) (grid.isColumnHidden(c) ? hidden : visible) << grid.ColumnTitle(c);
    EXPECT_EQ(visible, (QStringList{"INVESTORID", "INVESTORNAME", "MONTH", "BEGINNINGCAPITAL", "INVESTMENTS",
                                    "WITHDRAWALS", "ENDINGCAPITAL", "PRINCIPALRECEIVED", "INTERESTRECEIVED",
                                    "OTHERRECEIVED", "SERVICEFEES", "DISTRIBUTIONS"}));
    EXPECT_EQ(hidden, (QStringList{"YEARNUMBER", "BEGINMONTH", "ENDMONTH"}));
    EXPECT_EQ(grid.LinesPerRow(), 1);
    EXPECT_EQ(grid.DataRowAllowance(), TMdDbGrid::kLumetraRowAllowance);
    EXPECT_EQ(grid.Color, kSkyBlue);
    EXPECT_EQ(grid.font().family(), "Times New Roman");
    EXPECT_EQ(grid.font().pixelSize(), 9);
}

TEST_F(LumetraGrid, OnlyTheCurrentYearsRowsShowWithTheInvestorsName) {
    Investor("INV2", "Baker");
    Investor("INV1", "Able");
    // The rows go in out of key order. Of the five, 2024 leaves INV1 month 1, INV1 month 2 and
    // INV2 month 2, which is why row 1 must show month 2.
    Balance("INV1", 2023, 12);
    Balance("INV2", 2024, 2);
    Balance("INV1", 2024, 1);
    Balance("INV1", 2024, 2);
    Balance("INV1", 2025, 1);
    Open();
    EXPECT_EQ(GridInvestors(), (QStringList{"INV1", "INV1", "INV2"}));  // the key order
    EXPECT_EQ(window->dbLumetraGrid->CellText(0, 1).trimmed(), "Ivy R Able");
    EXPECT_EQ(window->dbLumetraGrid->CellText(1, 2).trimmed(), "2");
    EXPECT_TRUE(Db().InTransaction());
}

TEST_F(LumetraGrid, EachRowIsPaintedInItsColourInEveryColumnSelectedOrNot) {
    Investor("EQ", "Even");
    Investor("LESS", "Short");
    Investor("MORE", "Over");
    Balance("EQ", 2024, 1, 100.00, 100.00);
    Balance("LESS", 2024, 1, 100.00, 100.01);
    Balance("MORE", 2024, 1, 100.01, 100.00);
    Open();
    const std::map<QString, QColor> expected = {{"EQ", kSkyBlue}, {"LESS", kRed}, {"MORE", kLime}};
    TMdDbGrid& grid = *window->dbLumetraGrid;
    // An assertion, because with no rows the loops below would compare nothing and the test would
    // pass.
    ASSERT_EQ(grid.RowCount(), 3);
    for (int row = 0; row < grid.RowCount(); ++row) {
        const QString investor = grid.CellText(row, 0).trimmed();
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            if (grid.isColumnHidden(column)) continue;
            EXPECT_EQ(Painted(row, column), expected.at(investor)) << investor.toStdString() << " " << column;
            // Selection must not replace the row's colour, so the same colour is expected with the
            // selected flag set.
            EXPECT_EQ(Painted(row, column, true), expected.at(investor)) << investor.toStdString() << " selected";
        }
    }
}

TEST_F(LumetraGrid, AClickOrDoubleClickSelectsTheRowsInvestor) {
    Investor("INV1", "Able");
    Investor("INV2", "Baker");
    Balance("INV1", 2024, 1);
    Balance("INV2", 2024, 1);
    Open();
    ClickInvestor("INV2");
    EXPECT_EQ(vars.SelectedLoan.Value(), "INV2");
    // OnDblClick takes no row, so the grid is moved to INV1's row first. SelectedLoan holds the
    // investor id in this program.
    window->dbLumetraGrid->SelectRow(0);
    window->dbLumetraGrid->OnDblClick();
    EXPECT_EQ(vars.SelectedLoan.Value(), "INV1");
}

TEST_F(LumetraGrid, ARefreshShowsRowsWrittenMeanwhileInANewTransaction) {
    Investor("INV1", "Able");
    Balance("INV1", 2024, 1);
    Open();
    ClickInvestor("INV1");
    // The grid stands on INV1 before the refresh. Ending on INV0 shows that a refresh goes to the
    // first row and does not stay with the investor it was on.
    window->dbLumetraGrid->SelectRow(0);
    InsertElsewhere("INVESTORS", {{"INVESTORID", "INV0"}, {"LASTNAME", "Zero"}});
    InsertElsewhere("INVESTORBALANCES", {{"INVESTORID", "INV0"}, {"YEARNUMBER", 2024}, {"MONTHNUMBER", 3}});
    // A row of another year for the same investor: it must stay out, so INV0 appears once and not
    // twice.
    InsertElsewhere("INVESTORBALANCES", {{"INVESTORID", "INV0"}, {"YEARNUMBER", 2023}, {"MONTHNUMBER", 3}});
    Run("RefreshDisplay");
    EXPECT_EQ(GridInvestors(), (QStringList{"INV0", "INV1"}));
    EXPECT_EQ(GridInvestor(), "INV0");  // the first row of the year
    EXPECT_EQ(window->dbLumetraGrid->CellText(0, 1).trimmed(), "Zero");
    EXPECT_TRUE(Db().InTransaction());
}

} // namespace
