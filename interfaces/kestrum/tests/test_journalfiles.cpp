// The IIF and MYOB lines of single journal rows, without a database: the
// amounts, the cut account codes, the texts and the file names.
#include "interfaces/kestrum/JournalFiles.h"

#include <gtest/gtest.h>

namespace {

using kestrum::JournalRow;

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
    EXPECT_EQ(kestrum::IifFileName(QDate(2009, 12, 1)), "QB120109.IIF");
}

TEST(JournalLines, TextsAreTrimmedAndACommaBecomesABlank)
{
    JournalRow row{QDate(2024, 1, 2), " 1010203 ", "  Cash, Main  ", " 12,345 ", 5.0, 0.0};
    const QStringList iif = kestrum::IifTransactions(row);
    ASSERT_EQ(iif.size(), 3);
    EXPECT_EQ(iif[0], "TRNS,GENERAL JOURNAL,01/02/24,Cash  Main,DEBIT,5.00,101020,12 345");
    EXPECT_EQ(iif[0].count(','), 7);
    EXPECT_EQ(iif[1], "SPL,GENERAL JOURNAL,01/02/24,Temporary Distribution,CREDIT,-5.00,000000,12 345");
    EXPECT_EQ(kestrum::MyobLine(row), "GJ000001,01/02/2024,Cash  Main,10102,$5.00,$0.00,,,,12 345,DEBIT");
    EXPECT_EQ(kestrum::MyobLine(row).count(','), 10);
}

TEST(JournalLines, ARowWithoutAmountsIsADebitRowOfZero)
{
    const JournalRow row{QDate(2024, 3, 15), "1010", "Cash", "7", 0.0, 0.0004};
    EXPECT_EQ(kestrum::IifTransactions(row),
              (QStringList{"TRNS,GENERAL JOURNAL,03/15/24,Cash,DEBIT,0.00,1010,7",
                           "SPL,GENERAL JOURNAL,03/15/24,Temporary Distribution,CREDIT,0.00,000000,7", "ENDTRNS"}));
    EXPECT_TRUE(kestrum::MyobLine(row).endsWith(",$0.00,$0.00,,,,7,DEBIT"));
}

} // namespace
