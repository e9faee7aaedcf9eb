// The NACHA records of the ACH payments file, one table of cases, each file
// parsed back by the one reader.
#include "interfaces/common/tests/AchFileCheck.h"
#include "interfaces/sorbec/AchFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sorbec::AchEntry;
using sorbec::AchFile;

// The destination carries a leading blank and the tax number a hyphen, so the cases also cover
// their removal.
sorbec::AchCompany Company(const QString& name = QStringLiteral("MAIN STREET MORTGAGE COMPANY"))
{
    return sorbec::CompanyValues(QStringLiteral("MMM"), name, QStringLiteral("12-3456789"),
                                 QStringLiteral("FIRST NATIONAL BANK"), QStringLiteral(" 123456780"),
                                 QStringLiteral("987654320"));
}

AchEntry Entry(double amount, const QString& lastName = QStringLiteral("LEE"),
               const QString& routing = QStringLiteral("123456780"))
{
    return {QStringLiteral("1001"), lastName, routing, QStringLiteral("5551234"), amount};
}

// The ACH date is a day before the creation date, so a header that swapped the two would show it.
QByteArray FileOf(int entries, double amount = 10.0, const sorbec::AchCompany& company = Company())
{
    AchFile file(company, QDate(2024, 3, 14), QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
    for (int i = 0; i < entries; ++i) file.Add(Entry(amount));
    return file.Text();
}

// Each case builds a file and checks fields at zero-based offsets, one less than the layout's
// positions. The rounding case uses 0.125 because binary holds it exactly: 12.5 cents goes to the
// even 12, where rounding half up would give 13.
TEST(AchFileRecords, OneTableOfCases)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> file;
        std::function<void(const achtest::AchRecords&)> check;
    };
    const Case cases[] = {
        {"no rows", [] { return FileOf(0); },
         [](const achtest::AchRecords& r) {
             // Four control and header records are left without entries, so six fillers complete
             // the block of ten.
             EXPECT_EQ(r.records.size(), 10);
             EXPECT_EQ(r.fillers, 6);
             // Entry count in 6 digits, then hash, debit and credit totals in 10 + 12 + 12 = 34.
             EXPECT_EQ(r.batchControl.mid(4, 40), "000000" + QString(34, '0'));
             // Block count 1, an entry count of 8 digits, then the same 34 digits of totals.
             EXPECT_EQ(r.fileControl.mid(7, 48), "000001" "00000000" + QString(34, '0'));
         }},
        {"six rows", [] { return FileOf(6); },
         [](const achtest::AchRecords& r) {
             // 6 entries + 4 records fill the block exactly; no extra block of fillers may follow.
             EXPECT_EQ(r.records.size(), 10);
             EXPECT_EQ(r.fillers, 0);
             EXPECT_EQ(r.fileControl.mid(7, 6), "000001");
         }},
        {"seven rows", [] { return FileOf(7); },
         [](const achtest::AchRecords& r) {
             // 7 + 4 = 11 records spill into a second block, and nine fillers bring it to 20.
             EXPECT_EQ(r.records.size(), 20);
             EXPECT_EQ(r.fillers, 9);
             EXPECT_EQ(r.fileControl.mid(7, 6), "000002");
         }},
        {"a payment of 125.50", [] { return FileOf(1, 125.50); },
         [](const achtest::AchRecords& r) {
             EXPECT_EQ(r.entries[0].mid(1, 2), "27");
             EXPECT_EQ(r.entries[0].mid(29, 10), "0000012550");
             // The debit total comes first, then the credit total, 12 digits each.
             EXPECT_EQ(r.batchControl.mid(20, 24), "000000012550000000000000");
         }},
        {"an amount of 0", [] { return FileOf(1, 0.0); },
         [](const achtest::AchRecords& r) {
             // Zero is not above 0, so it falls on the credit side.
             EXPECT_EQ(r.entries[0].mid(1, 2), "22");
             EXPECT_EQ(r.entries[0].mid(29, 10), "0000000000");
         }},
        {"a credit", [] { return FileOf(1, -40.25); },
         [](const achtest::AchRecords& r) {
             EXPECT_EQ(r.entries[0].mid(1, 2), "22");
             // The amount field has no sign; the transaction code "22" and the credit total carry
             // the direction.
             EXPECT_EQ(r.entries[0].mid(29, 10), "0000004025");
             EXPECT_EQ(r.batchControl.mid(20, 24), "000000000000000000004025");
         }},
        {"cents half to even", [] { return FileOf(2, 0.125); },
         [](const achtest::AchRecords& r) { EXPECT_EQ(r.entries[0].mid(29, 10), "0000000012"); }},
        {"company identification", [] { return FileOf(1); },
         [](const achtest::AchRecords& r) {
             EXPECT_EQ(r.records[1].mid(40, 10), "6123456789");
             EXPECT_EQ(r.batchControl.mid(44, 10), "6123456789");
         }},
        {"a 30-character company name", [] { return FileOf(1, 1.0, Company("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")); },
         [](const achtest::AchRecords& r) {
             // The same name is cut to 16 characters in the batch header and to 23 in the file
             // header.
             EXPECT_EQ(r.records[1].mid(4, 16), "ABCDEFGHIJKLMNOP");
             EXPECT_EQ(r.records[0].mid(63, 23), "ABCDEFGHIJKLMNOPQRSTUVW");
         }},
        {"a 25-character last name",
         [] {
             AchFile file(Company(), QDate(2024, 3, 14), QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
             // The name is cut to 20 characters, though its field has 22; the other two blanks
             // checked belong to the next field.
             file.Add(Entry(1.0, "ABCDEFGHIJKLMNOPQRSTUVWXY"));
             return file.Text();
         },
         [](const achtest::AchRecords& r) { EXPECT_EQ(r.entries[0].mid(54, 24), "ABCDEFGHIJKLMNOPQRST    "); }},
        {"200 entries of routing 999999992",
         [] {
             AchFile file(Company(), QDate(2024, 3, 14), QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
             for (int i = 0; i < 200; ++i) file.Add(Entry(1.0, "LEE", "999999992"));
             return file.Text();
         },
         [](const achtest::AchRecords& r) {
             // 200 x 99999999 = 19999999800, eleven digits; the leading one is dropped.
             EXPECT_EQ(r.batchControl.mid(10, 10), "9999999800");
             // (200 + 4 + 9) / 10 = 21 blocks.
             EXPECT_EQ(r.fileControl.mid(7, 6), "000021");
             // The trace number: the first eight characters of the origin, 98765432, then the
             // entry's sequence number in seven digits.
             EXPECT_EQ(r.entries[199].mid(79, 15), "987654320000200");
         }},
        {"dates, time and the fixed fields", [] { return FileOf(1); },
         [](const achtest::AchRecords& r) {
             EXPECT_EQ(r.records[0].mid(3, 20), " 123456780 987654320");
             // Creation date and time, file modifier A, record size 094, blocking factor 10 and
             // format code 1.
             EXPECT_EQ(r.records[0].mid(23, 17), "2403151005A094101");
             // The descriptive date is the ACH date, March 14; the effective entry date is that of
             // the run, March 15. Three blanks and the status code 1 follow.
             EXPECT_EQ(r.records[1].mid(50, 29), "PPDLoanPaymnt240314240315   1");
             EXPECT_EQ(r.entries[0].mid(3, 9), "123456780");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(achtest::CheckAchFile(c.file()));
    }
}

} // namespace
