// The loan grid: the query and its calculated fields, the colour rules, the
// fifteen sort orders and how the current loan follows clicks only.
#include "BrevantaFixture.h"

#include "platform/forms/DBGrid.h"

#include <QImage>
#include <QPainter>

namespace {

using brevanta::BrevantaRowColour;

// The cases fix the order of the checks. Status "D" is looked at before the days late, so a loan
// 40 days late is still sky or silver. For the other loans a null, zero or negative count is
// green, a count up to the grace days is yellow, and one above them is red.
TEST(BrevantaColours, FollowDaysLateGraceAndStatusInTheirOrder) {
    const QColor green(192, 220, 192), yellow(255, 239, 0), red(255, 0, 0), sky(166, 202, 240),
        silver(192, 192, 192);
    struct Case {
        QVariant daysLate;
        int grace;
        const char* status;
        double payoff;
        QColor colour;
    };
    // The limits are tested on both sides: with 10 grace days, 10 days late is still yellow and 11
    // is red, and for status "D" a payoff of 0.10 is still sky and 0.11 silver. A null count of
    // days must give the same green as zero.
    const Case cases[] = {
        {0, 10, "A", 500.0, green},        {QVariant(), 10, "A", 500.0, green}, {-3, 10, "A", 500.0, green},
        {10, 10, "A", 500.0, yellow},      {1, 10, "A", 500.0, yellow},        {11, 10, "A", 500.0, red},
        {40, 10, "D", 0.0, sky},           {0, 10, "D", 0.0, sky},             {0, 10, "D", 0.10, sky},
        {0, 10, "D", 0.11, silver},        {40, 10, "D", 2500.0, silver},      {0, 0, "A", 0.0, green},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrevantaRowColour(c.daysLate, c.grace, c.status, c.payoff), c.colour)
            << c.daysLate.toString().toStdString() << "/" << c.grace << "/" << c.status << "/" << c.payoff;
}

class BrevantaGrid : public BrevantaFixture {};

// The three loans cover the ways a first name can be absent or present: empty, fifteen blanks, and
// filled. In the first two cases the borrower's name must be the last name alone once the outer
// blanks are trimmed.
TEST_F(BrevantaGrid, ListsEveryLoanWithItsCalculatedFieldsAndFormats) {
    AddLoan({.loan = "2001", .lastName = "NOFIRST", .firstName = "", .principal = 1234567.891, .interest = 0.1234});
    AddLoan({.loan = "2002", .lastName = "BLANKS", .firstName = "               ", .status = "D"});
    AddLoan({.loan = "2003", .lastName = "SMITH", .firstName = "JOHN", .principal = 0.05, .interest = 0.05});
    Open();
    db::Query& q = data->quBrevanta;
    // The statement is counted in lines because the order clause stands on a line of its own at
    // the end, which a title click later replaces.
    EXPECT_EQ(q.SQL().split('\n').size(), 5);
    EXPECT_TRUE(q.SQL().endsWith("ORDER BY LOANSTATUSCODE,  LASTNAME,  FIRSTNAME,  LOAN"));
    ASSERT_EQ(q.RecordCount(), 3);  // paid off or not

    // Locate moves the query to the loan, and the field reads below take their values from that
    // row. It is asserted because a failed search would leave the checks reading another loan.
    ASSERT_TRUE(q.Locate("LOAN", {"2001"}));
    EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString().trimmed(), "NOFIRST");
    // The calculated field keeps the full sum, 1234567.891 + 0.1234 = 1234568.0144. Only the
    // display text is rounded to cents, so sums made from this field do not start from rounded
    // values.
    EXPECT_DOUBLE_EQ(q.FieldByName("PAYOFFAMOUNT").AsFloat(), 1234568.0144);
    EXPECT_EQ(q.FieldByName("PAYOFFAMOUNT").DisplayText(), "$1,234,568.01");
    EXPECT_EQ(q.FieldByName("CURRENTPRINCIPALBALANCE$").DisplayText(), "$1,234,567.89");
    EXPECT_EQ(q.FieldByName("BORROWERADDRESS").AsString().trimmed(), "1 MAIN ST  SPRINGFIELD IL 62701");
    ASSERT_TRUE(q.Locate("LOAN", {"2002"}));
    EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString().trimmed(), "BLANKS");
    ASSERT_TRUE(q.Locate("LOAN", {"2003"}));
    EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString().trimmed(), "JOHN SMITH");
    EXPECT_DOUBLE_EQ(q.FieldByName("PAYOFFAMOUNT").AsFloat(), 0.10);

    // The columns: titles, widths, what is hidden.
    forms::DBGrid& grid = *window->dbBrevantaGrid;
    ASSERT_EQ(grid.ColumnCount(), 19);
    // Titles are compared exactly, so the blank at the end of "BORROWER " counts. The fifteen
    // titles here and the four hidden ones below make up the 19 columns.
    const QStringList shown = {"LOAN", "BORROWER ", "ADDRESS", "SSN/TAX ID", "NOTE DATE", "NOTE AMOUNT",
                               "NOTE RATE", "PAYMENT", "PRINCIPAL BALANCE", "ACCRUED INTEREST", "PAYMENT DUE",
                               "DUE DATE", "DAYS LATE", "PAYOFF", "MATURITY"};
    QStringList visible, hidden;
    // One pass splits the titles into two lists and keeps the column order within each, so the
    // comparisons below also check the order from left to right.
    for (int c = 0; c < grid.ColumnCount(); ++c) (grid.isColumnHidden(c) ? hidden : visible) << grid.ColumnTitle(c);
    EXPECT_EQ(visible, shown);
    EXPECT_EQ(hidden, (QStringList{"LASTNAME", "FIRSTNAME", "MIDDLEINITL", "MATURITYTERM"}));
    EXPECT_EQ(grid.columnWidth(0), 90);
    EXPECT_EQ(grid.columnWidth(2), 229);
    EXPECT_FALSE(grid.DefaultDrawing);
}

TEST_F(BrevantaGrid, EachRowIsPaintedInItsColourAndHiddenColumnsAreNeverColoured) {
    AddLoan({.loan = "3001", .daysLate = 0});
    // Eleven days late against ten grace days is one day past the limit, so this row is red, while
    // loan 3001 would be green. Painting the wrong row would therefore show up as a wrong colour.
    AddLoan({.loan = "3002", .daysLate = 11, .graceDays = 10});
    Open();
    TMdDbGrid& grid = *window->dbBrevantaGrid;
    ASSERT_TRUE(data->quBrevanta.Locate("LOAN", {"3002"}));
    // RecNo counts from one and the row given to PaintCell from zero, hence the subtraction.
    const int row = data->quBrevanta.RecNo() - 1;
    QImage image(40, 20, QImage::Format_RGB32);
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        // Black is neither of the expected colours, so a cell that paints nothing fails instead of
        // passing on what the previous column left in the image.
        image.fill(Qt::black);
        QPainter painter(&image);
        grid.PaintCell(painter, QRect(0, 0, 40, 20), row, column, {});
        painter.end();
        // This is the last pixel of the 40 by 20 cell, so the background has to reach the far
        // corner to pass.
        const QColor corner = image.pixelColor(39, 19);
        if (grid.isColumnHidden(column))
            EXPECT_EQ(corner, QColor(Qt::white)) << grid.ColumnTitle(column).toStdString();
        else
            EXPECT_EQ(corner, QColor(255, 0, 0)) << grid.ColumnTitle(column).toStdString();
    }
}

TEST_F(BrevantaGrid, EachTitleSortsByItsOwnOrderAndLeavesTheCurrentLoan) {
    AddThreeLoans();
    Open();
    // A row other than the first is clicked on purpose. Each sort puts the query back on its first
    // record, so a current loan that followed the grid would differ from the one remembered here.
    ClickRow(2);
    const QString current = vars.SelectedLoan;
    forms::DBGrid& grid = *window->dbBrevantaGrid;
    int sorted = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const QString field = grid.Columns()[size_t(c)].fieldName;
        const QString before = data->quBrevanta.SQL();
        grid.ClickTitle(c);
        // A null order marks a column that cannot be sorted on. For such a column the click must
        // leave the statement exactly as it was, which is why its text is saved before the click.
        const char* expected = brevanta::BrevantaOrderOf(field);
        if (!expected) {
            EXPECT_EQ(data->quBrevanta.SQL(), before) << field.toStdString();  // hidden: never sorted on
            continue;
        }
        ++sorted;
        // The line break before the order is part of the check: the clause must start its own line
        // and be the last one in the statement.
        EXPECT_TRUE(data->quBrevanta.SQL().endsWith(QString("\n") + expected)) << field.toStdString();
        EXPECT_TRUE(data->quBrevanta.Active());
        EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction());  // browsed in a transaction again
        EXPECT_EQ(data->quBrevanta.RecNo(), 1);
        EXPECT_EQ(vars.SelectedLoan.Value(), current);
    }
    EXPECT_EQ(sorted, 15);
    // Calculated columns sort by the stored columns behind them: the payoff by principal and then
    // interest, not by their sum. Each order ends with the loan number, so that equal values still
    // have one definite sequence.
    const std::map<QString, QString> orders = {
        {"LOAN", "ORDER BY LOAN"},
        {"CUSTOMERNAME", "ORDER BY LASTNAME,  FIRSTNAME,  LOAN"},
        {"BORROWERADDRESS", "ORDER BY ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE,  LOAN"},
        {"PAYOFFAMOUNT", "ORDER BY CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$,  LOAN"},
        {"CURRENTDAYSLATE", "ORDER BY CURRENTDAYSLATE,  LOAN"},
    };
    for (const auto& [field, order] : orders) EXPECT_EQ(brevanta::BrevantaOrderOf(field), order);

    // Refreshing drops the order chosen by the last title click and returns to the default one,
    // with the grid on its first loan.
    window->RunCommand("RefreshDisplay");
    EXPECT_TRUE(data->quBrevanta.SQL().endsWith("\nORDER BY LOANSTATUSCODE,  LASTNAME,  FIRSTNAME,  LOAN"));
    EXPECT_EQ(GridLoan(), "1003");
}

// Every order the titles give, over more loans than two pages with nulls and
// ties in each sort column, shows every loan once as the grid scrolls down,
// in the order the database gives the whole statement read at once (nulls
// first, as the grid puts them on both databases).
TEST_F(BrevantaGrid, EveryOrderShowsEveryLoanOnceThroughNullsAndTies) {
    // The values are dealt out in turn by the remainder of the index: with five last names, loan 7
    // gets entry 2, "Able". The lists differ in length, so ties and nulls fall on different loans
    // from column to column.
    auto pick = [](int i, std::initializer_list<QVariant> values) { return values.begin()[i % int(values.size())]; };
    const QVariant none;
    fresh.dm->dbLOANS.StartTransaction();
    // The loan number is i * 37 modulo 1000, padded to four digits: i = 28 gives 1036, hence
    // G0036. As 37 and 1000 share no factor, the 300 numbers are all different, yet they do not
    // rise in the order of insertion.
    for (int i = 0; i < 300; ++i)
        Exec("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE, "
             "SOCIALSECURITY, NOTEDATE, NOTEAMOUNT$, NOTERATE, PAYMENTAMOUNT$, MATURITYDATE, "
             "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTDUEDATE, CURRENTDAYSLATE, "
             "CURRENTPAYMENTDUE$, GRACEDAYS, LOANSTATUSCODE) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 10, ?)",
             {QStringLiteral("G%1").arg(i * 37 % 1000, 4, 10, QLatin1Char('0')), pick(i, {"ZED", "ABLE", "Able", none, "moore"}),
              pick(i, {none, "ANN", "BOB", "ANN"}), pick(i, {none, "1 MAIN ST", "2 ELM ST"}), pick(i, {none, "APT 1"}),
              pick(i, {"AUSTIN", none, "DALLAS", "AUSTIN", "BOSTON", "AUSTIN", "ELGIN"}), pick(i, {"TX", none, "TX", "MA"}),
              pick(i, {none, "78701", "02108", "78701", "75201"}), pick(i, {none, "111-11-1111", "222-22-2222"}),
              pick(i, {none, QDate(2020, 2, 29), QDate(2019, 12, 31), QDate(2020, 2, 29), QDate(2021, 1, 1)}),
              pick(i, {none, 0.1, 0.1 + 0.2, 5000.0, 0.1, -2.5, 5000.0}), pick(i, {none, 6.5, 7.25, 6.5}),
              pick(i, {125.0, none, 99.99, 125.0, 0.0}),
              pick(i, {QDate(2030, 1, 1), none, QDate(2030, 1, 1), QDate(2029, 6, 30), none, QDate(2031, 3, 1)}),
              pick(i, {1000.0, 0.0, none, 1000.0, 250.5, 1000.0, 0.0}), pick(i, {none, 2.0, 9.0, 2.0, 0.0}),
              pick(i, {QDate(2024, 3, 1), none, QDate(2024, 3, 1), QDate(2024, 2, 15)}), pick(i, {0, none, 14, -3, 0, 40}),
              pick(i, {none, 125.0, 125.0, 0.0, 250.0}), pick(i, {"A", "A", "D", "A", "B"})});
    fresh.dm->dbLOANS.Commit();
    Open();
    forms::DBGrid& grid = *window->dbBrevantaGrid;
    // Each sort column is preceded by a term that is 0 for null and 1 otherwise. "ORDER BY LOAN"
    // becomes "order by case when LOAN is null then 0 else 1 end, LOAN", which puts nulls first
    // whatever the database does by default.
    const auto nullsFirst = [](const QString& orderBy) {
        QStringList terms;
        for (const QString& column : orderBy.mid(QString("ORDER BY ").size()).split(','))
            terms << QStringLiteral("case when %1 is null then 0 else 1 end, %1").arg(column.trimmed());
        return "order by " + terms.join(", ");
    };
    int orders = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const char* orderBy = brevanta::BrevantaOrderOf(grid.Columns()[size_t(c)].fieldName);
        if (!orderBy) continue;
        SCOPED_TRACE(orderBy);
        ++orders;
        db::Query whole(fresh.dm->dbLOANS);
        whole.SetSQL("select LOAN from LOANS " + nullsFirst(QLatin1String(orderBy)));
        whole.Open();
        QStringList expected;
        for (whole.First(); !whole.Eof(); whole.Next()) expected << whole.FieldByName("LOAN").AsString().trimmed();
        ASSERT_EQ(expected.size(), 300);

        grid.ClickTitle(c);
        ASSERT_EQ(grid.RowCount(), 300);
        QStringList shown;
        // Reading the cells row by row makes the grid fetch as a user scrolling down would. A loan
        // skipped or repeated where two fetches meet makes the list differ from the expected one.
        for (int r = 0; r < grid.RowCount(); ++r) shown << grid.CellText(r, 0).trimmed();
        EXPECT_EQ(shown, expected);
    }
    // Columns without an order are passed over in the loop, so the count proves that the
    // comparison really ran for the fifteen that have one.
    EXPECT_EQ(orders, 15);
}

// Three loans share a principal of 500. The two with interest 2.0 are settled by loan number, and
// 4000 is added last so that the order of insertion cannot give the expected result by chance.
TEST_F(BrevantaGrid, PayoffSortPutsLessInterestFirstThenTheLoanNumber) {
    AddLoan({.loan = "4001", .principal = 500.0, .interest = 9.0});
    AddLoan({.loan = "4002", .principal = 500.0, .interest = 2.0});
    AddLoan({.loan = "4003", .principal = 100.0, .interest = 50.0});
    AddLoan({.loan = "4000", .principal = 500.0, .interest = 2.0});
    Open();
    forms::DBGrid& grid = *window->dbBrevantaGrid;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Columns()[size_t(c)].fieldName == "PAYOFFAMOUNT") grid.ClickTitle(c);
    QStringList order;
    for (int r = 0; r < data->quBrevanta.RowCount(); ++r) order << data->quBrevanta.RowValue(r, "LOAN").toString().trimmed();
    EXPECT_EQ(order, (QStringList{"4003", "4000", "4002", "4001"}));
}

TEST_F(BrevantaGrid, OnlyAClickChangesTheCurrentLoan) {
    AddThreeLoans();
    Open();
    // The first row of the default order when the window was made.
    EXPECT_EQ(vars.SelectedLoan.Value(), "1003");
    EXPECT_EQ(vars.SelectedLastName.Value().trimmed(), "ADAMS");

    // The keyboard moves the grid, not the current loan.
    window->dbBrevantaGrid->SelectRow(2);
    EXPECT_EQ(GridLoan(), "1002");
    EXPECT_EQ(vars.SelectedLoan.Value(), "1003");

    ClickRow(1);
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    EXPECT_EQ(vars.SelectedTaxID.Value(), "123-45-6789");
    EXPECT_EQ(vars.SelectedLastName.Value().trimmed(), "BAKER");
    // Selecting the row alone would leave 1001 current, as shown above. The double click then
    // takes the loan of the row the grid stands on, here 1002, together with its tax number.
    window->dbBrevantaGrid->SelectRow(2);
    window->dbBrevantaGrid->OnDblClick();
    EXPECT_EQ(vars.SelectedLoan.Value(), "1002");
    EXPECT_EQ(vars.SelectedTaxID.Value(), "222-22-2222");
    EXPECT_TRUE(made.isEmpty());  // a double click opens nothing
}

} // namespace
