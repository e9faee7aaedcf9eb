// The figures worked out before CALC and AMORTISE: the level payment, the
// payments over a term by frequency with their sum of digits, and the two
// ways a schedule phase is counted (the schedule dialog's and the desk
// view's), side by side.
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

TEST(AmortizationFigures, ThePhaseCountsOfTheDialogAndOfTheDeskViewSideBySide) {
    struct Case {
        QDate begin, end;
        int dialog;  // two decimals, plus the first payment
        int view;    // the month span to the nearest whole number
    };
    const Case cases[] = {
        {QDate(2020, 1, 15), QDate(2020, 12, 15), 12, 11},
        {QDate(2020, 1, 1), QDate(2021, 1, 1), 13, 12},
        {QDate(2021, 1, 1), QDate(2021, 12, 31), 13, 12},   // 364 days, 11.96 months
        {QDate(2021, 12, 31), QDate(2021, 1, 1), 13, 12},   // either order
        {QDate(2021, 1, 15), QDate(2024, 12, 15), 48, 47},
        {QDate(2021, 3, 1), QDate(2021, 3, 1), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amortization::PhasePayments(c.begin, c.end), c.dialog) << c.begin.toString().toStdString();
        EXPECT_EQ(amortization::PhaseMonths(c.begin, c.end), c.view) << c.begin.toString().toStdString();
    }
    // The view's halves go to the even number.
    EXPECT_EQ(amortization::PhaseMonths(1.5), 2);
    EXPECT_EQ(amortization::PhaseMonths(2.5), 2);
    EXPECT_EQ(amortization::PhaseMonths(3.5), 4);
}

} // namespace
