// The IIF and MYOB lines of single journal rows, without a database: the
// amounts, the cut account codes, the texts, the transactions and the file
// names.
#include "interfaces/kestrum/JournalFiles.h"

#include <gtest/gtest.h>

namespace {

using kestrum::JournalRow;

// 0.125 and 0.375 are exact in binary and thus true halves, going to the even digits 2 and 8.
// 2.675 is stored slightly below the half but must still give 2.68. Neither -0.0 nor -0.004 may
// show a minus sign.
TEST(JournalAmount, ToTheCentHalfToEvenWithTwoDecimals)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.125, "0.12"},     {0.375, "0.38"},   {125.5, "125.50"}, {-125.5, "-125.50"},
                 {1250.0, "1250.00"}, {0.0, "0.00"},     {-0.0, "0.00"},    {-0.004, "0.00"},
                 {2.675, "2.68"},     {1234567.891, "1234567.89"}};
    for (const auto& c : cases) EXPECT_EQ(kestrum::JournalAmount(c.value), c.text) << c.value;
}

TEST(JournalFileNames, FollowTheEndDate)
{
    EXPECT_EQ(kestrum::IifFileName(QDate(2024, 3, 15)), "QB031524.IIF");
    EXPECT_EQ(kestrum::MyobFileName(QDate(2024, 3, 15)), "MYOB0315.TXT");
    // A one-digit day and year show that both are padded with a zero.
    EXPECT_EQ(kestrum::IifFileName(QDate(2009, 12, 1)), "QB120109.IIF");
}

TEST(JournalLines, TextsAreTrimmedIifKeepsCommasAndMyobMakesThemBlanks)
{
    // IIF is tab-separated: a comma is text, a tab or line end a blank.
    // MYOB is comma-separated: a comma is a blank there.
    JournalRow row{QDate(2024, 1, 2), " 1010203 ", "  Cash, Main\tSt  ", " 12,345\r\n", 5.0, 0.0};
    const QStringList iif = kestrum::IifTransactions(row);
    ASSERT_EQ(iif.size(), 3);
    EXPECT_EQ(iif[0], "TRNS\tGENERAL JOURNAL\t01/02/24\tCash, Main St\tDEBIT\t5.00\t101020\t12,345");
    // Seven tabs make the eight fields named in the header line; a tab left in the description
    // would add a ninth.
    EXPECT_EQ(iif[0].count('\t'), 7);
    EXPECT_EQ(iif[1], "SPL\tGENERAL JOURNAL\t01/02/24\tTemporary Distribution\tCREDIT\t-5.00\t000000\t12,345");
    // The comma and the blank after it become two blanks in the description, and the code has 5
    // characters here against 6 in the IIF.
    EXPECT_EQ(kestrum::MyobLine(row), "GJ000001,01/02/2024,Cash  Main St,10102,$5.00,$0.00,,,,12 345,DEBIT");
    EXPECT_EQ(kestrum::MyobLine(row).count(','), 10);
}

// The row expected to match differs in account, description and amounts. Each of the others
// changes just one of the four compared values, so dropping a comparison fails exactly one case.
TEST(JournalLines, OneTransactionIsTheRowsOfOneDateLoanCodeAndNumber)
{
    const JournalRow first{QDate(2024, 3, 15), "1010", "Cash", "7", 5.0, 0.0, "01", 1};
    struct {
        JournalRow other;
        bool same;
    } const cases[] = {
        {{QDate(2024, 3, 15), "4010", "Interest", "7", 0.0, 5.0, "01", 1}, true},
        {{QDate(2024, 3, 16), "1010", "Cash", "7", 5.0, 0.0, "01", 1}, false},
        {{QDate(2024, 3, 15), "1010", "Cash", "8", 5.0, 0.0, "01", 1}, false},
        {{QDate(2024, 3, 15), "1010", "Cash", "7", 5.0, 0.0, "02", 1}, false},
        {{QDate(2024, 3, 15), "1010", "Cash", "7", 5.0, 0.0, "01", 2}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(kestrum::SameJournalTransaction(first, c.other), c.same);
}

// A credit of 0.0004 rounds to 0 and so does not make this a credit row. The SPL line negates a
// debit of 0 and must still print "0.00" without a minus sign.
TEST(JournalLines, ARowWithoutAmountsIsADebitRowOfZero)
{
    const JournalRow row{QDate(2024, 3, 15), "1010", "Cash", "7", 0.0, 0.0004};
    EXPECT_EQ(kestrum::IifTransactions(row),
              (QStringList{"TRNS\tGENERAL JOURNAL\t03/15/24\tCash\tDEBIT\t0.00\t1010\t7",
                           "SPL\tGENERAL JOURNAL\t03/15/24\tTemporary Distribution\tCREDIT\t0.00\t000000\t7",
                           "ENDTRNS"}));
    EXPECT_TRUE(kestrum::MyobLine(row).endsWith(",$0.00,$0.00,,,,7,DEBIT"));
}

} // namespace
