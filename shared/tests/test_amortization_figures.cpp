// The figures worked out before CALC and AMORTISE: the level payment, the
// payments over a term by frequency with their sum of digits, the due dates
// a schedule phase counts, and the schedule itself.
#include "shared/AmortizationFigures.h"

#include "platform/text/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AmortizationFigures, LevelPaymentKeepsItsDigitsAsTheRateTendsToZero) {
    struct Case {
        double amount;
        int term;
        double rate;
        double payment;
        double tolerance;
        const char* printed;
    };
    const Case cases[] = {
        {10000.0, 12, 12.0, 888.4878867834167, 1e-9, "$888.49"},
        {10000.0, 12, 0.0, 10000.0 / 12, 0.0, "$833.33"},
        // (1 + r)^12 - 1 as an integer power loses its digits here ($833.35)
        // and is 0 below, a division by zero.
        {10000.0, 12, 1e-12, 10000.0 / 12, 1e-9, "$833.33"},
        {10000.0, 12, 1e-18, 10000.0 / 12, 1e-9, "$833.33"},
        {0.0, 12, 12.0, 0.0, 0.0, "$0.00"},
        {10000.0, 1, 300.0, 12500.0, 1e-9, "$12,500.00"},
        {1000.0, 999, 300.0, 250.0, 1e-9, "$250.00"},
    };
    for (const Case& c : cases) {
        const double payment = amortization::LevelPayment(c.amount, c.term, c.rate);
        EXPECT_TRUE(std::isfinite(payment)) << c.rate;
        EXPECT_NEAR(payment, c.payment, c.tolerance) << c.amount << " " << c.term << " " << c.rate;
        EXPECT_EQ(text::FormatFloat(QStringLiteral("$###,###,##0.00"), payment), c.printed) << c.rate;
    }
}

TEST(AmortizationFigures, PaymentsOverTheTermAndTheirSumOfDigits) {
    struct Case {
        const char* code;
        int term;
        int payments;
        int sumOfDigits;
    };
    const Case cases[] = {
        {"M", 12, 12, 78},  {"Q", 12, 4, 10},    {"Y", 6, 0, 0},    {"W", 12, 52, 1378},
        {"B", 12, 26, 351}, {"S", 12, 24, 300},  {"X", 12, 0, 0},   {"", 12, 0, 0},
        {"M", 60, 60, 1830}, {"Q", 10, 3, 6},    {"B", 7, 15, 120}, {"m", 12, 0, 0},
    };
    for (const Case& c : cases) {
        const int p = amortization::PaymentsOverTerm(c.term, QString::fromLatin1(c.code));
        EXPECT_EQ(p, c.payments) << c.code << " " << c.term;
        EXPECT_EQ(amortization::SumOfDigits(p), c.sumOfDigits) << c.code << " " << c.term;
    }
}

// A phase counts the loan's due dates from its begin date through its end
// date, both included, by the loan's frequency and payment day: the count the
// engine bills, the same in the main program and the desk.
TEST(AmortizationFigures, APhaseCountsTheLoansDueDatesFromItsBeginThroughItsEndDate) {
    struct Case {
        const char* frequency;
        int paymentDay;
        QDate begin, end;
        int count;
    };
    const Case cases[] = {
        {"M", 15, QDate(2024, 2, 15), QDate(2024, 4, 15), 3},
        {"M", 1, QDate(2024, 1, 1), QDate(2024, 12, 31), 12},
        {"M", 15, QDate(2020, 1, 15), QDate(2020, 12, 15), 12},
        {"M", 1, QDate(2020, 1, 1), QDate(2021, 1, 1), 13},
        {"M", 15, QDate(2021, 1, 15), QDate(2024, 12, 15), 48},
        {"M", 31, QDate(2024, 1, 31), QDate(2024, 4, 30), 4},     // 01/31, 02/29, 03/31, 04/30
        {"M", 1, QDate(2021, 3, 1), QDate(2021, 3, 1), 1},
        {"M", 1, QDate(2021, 3, 2), QDate(2021, 3, 1), 0},        // no due date: 0
        {"Q", 15, QDate(2024, 1, 15), QDate(2024, 12, 31), 4},
        {"Y", 15, QDate(2024, 1, 15), QDate(2026, 1, 14), 2},
        {"W", 0, QDate(2024, 1, 1), QDate(2024, 12, 31), 53},    // 2024 has 366 days
        {"W", 0, QDate(2024, 1, 1), QDate(2024, 12, 29), 52},
        {"B", 0, QDate(2024, 1, 5), QDate(2024, 12, 31), 26},
        {"S", 15, QDate(2024, 1, 15), QDate(2024, 3, 15), 5},     // 01/15, 01/30, 02/15, 02/29, 03/15
        {"S", 20, QDate(2024, 1, 5), QDate(2024, 1, 31), 2},      // the 5th and the 20th
        {"X", 15, QDate(2024, 2, 15), QDate(2024, 4, 15), 3},     // an unknown code is monthly
        {"M", 15, QDate(), QDate(2024, 4, 15), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amortization::DueDatesFrom(QString::fromLatin1(c.frequency), c.paymentDay, c.begin, c.end), c.count)
            << c.frequency << " " << c.begin.toString(Qt::ISODate).toStdString() << " "
            << c.end.toString(Qt::ISODate).toStdString();
}

// The schedule AMORTISE writes, worked by hand: 10,000.00 at 12 % monthly,
// 332.14 a payment. Each payment carries the balance x 1 % in cents (the
// spreadsheet's IPMT of the period), the 36th pays what is left: 35 x 332.14
// + 332.28 = 11,957.18. Weekly the period's interest is 10,000.00 x 12 % /
// 52 = 23.08; on either day basis, as the engine accrues.
TEST(AmortizationFigures, TheSchedulePaysTheNoteWithInterestOnTheBalanceForEachPeriod) {
    amortization::AmortiseArguments a;
    a.payments = {36, 0, 0, 0};
    a.amounts = {332.14, 0, 0, 0};
    a.rates = {12.0, 0, 0, 0};
    const auto rows = amortization::SchedulePayments(a, 10000.0, 332.14, 12.0, QStringLiteral("M"));
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_DOUBLE_EQ(rows[0].interest, 100.00);
    EXPECT_DOUBLE_EQ(rows[0].principal, 232.14);
    EXPECT_DOUBLE_EQ(rows[1].interest, 97.68);  // 9,767.86 x 1 %
    EXPECT_DOUBLE_EQ(rows[35].total, 332.28);
    EXPECT_DOUBLE_EQ(rows[35].balance, 0.0);
    double total = 0;
    for (const auto& r : rows) total += r.total;
    EXPECT_NEAR(total, 11957.18, 1e-6);

    a.payments = {156, 0, 0, 0};
    a.amounts = {70.0, 0, 0, 0};
    const auto weekly = amortization::SchedulePayments(a, 10000.0, 70.0, 12.0, QStringLiteral("W"));
    ASSERT_FALSE(weekly.empty());
    EXPECT_DOUBLE_EQ(weekly[0].interest, 23.08);

    // No phase (every PAYk 0): the loan's own payment at its note rate.
    amortization::AmortiseArguments none;
    none.payments = {36, 0, 0, 0};
    const auto own = amortization::SchedulePayments(none, 10000.0, 332.14, 12.0, QStringLiteral("M"));
    ASSERT_EQ(own.size(), 36u);
    EXPECT_DOUBLE_EQ(own[35].total, 332.28);
}

} // namespace
