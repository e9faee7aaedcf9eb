// The payoff arithmetic every program's worksheet shares, the maturity
// buckets and the balloon amount: figures from the terms alone.
#include "platform/text/Numbers.h"
#include "service/reports/CALLLOAN.h"
#include "service/reports/PAYOFF04.h"
#include "service/reports/PayoffFigures.h"
#include "shared/ValidationExceptions.h"

#include <gtest/gtest.h>

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

payoff::LoanTerms TenThousand() {
    payoff::LoanTerms t;
    t.principal = 10000.00;
    t.lateDue = 25.00;
    t.accrued = 40.00;
    t.rate = 7.3;
    t.noteDate = D(2024, 1, 15);
    t.prepayTerm = 6;
    t.prepayIndicator = "Y";
    return t;
}

TEST(PayoffFigures, TheProposedPenaltyIsOnPrincipalLessLateChargeDueRoundedHalfToEven) {
    const payoff::ProposedPenalty p = payoff::ProposePenalty(TenThousand(), 365, D(2024, 3, 11), D(2024, 3, 1));
    EXPECT_EQ(p.payoffDate, D(2024, 3, 11));
    EXPECT_EQ(p.payoffDays, 10);
    EXPECT_NEAR(p.dailyRate, 0.02, 1e-12);
    EXPECT_NEAR(p.dailyAmount, 1.995, 1e-9);
    EXPECT_EQ(p.prepayDate, D(2024, 7, 15));
    EXPECT_EQ(p.prepayDays, 126);
    EXPECT_EQ(text::FloatToStr(p.penalty), "251.37");
}

TEST(PayoffFigures, NoPenaltyWithoutTheIndicatorOrAfterThePrepayPeriod) {
    struct Case {
        const char* what;
        QString indicator;
        QDate payoff;
        int prepayDays;
    };
    const Case cases[] = {
        {"indicator N", "N", D(2024, 3, 11), 126},
        {"indicator blank", " ", D(2024, 3, 11), 126},
        {"payoff on the prepay date", "Y", D(2024, 7, 15), 0},
        {"payoff after it", "Y", D(2024, 8, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        payoff::LoanTerms t = TenThousand();
        t.prepayIndicator = c.indicator;
        const payoff::ProposedPenalty p = payoff::ProposePenalty(t, 365, c.payoff, D(2024, 3, 1));
        EXPECT_EQ(p.prepayDays, c.prepayDays);
        EXPECT_EQ(text::FloatToStr(p.penalty), "0");
    }
}

TEST(PayoffFigures, ThePrepayDateDropsTheFractionOfADay) {
    EXPECT_EQ(payoff::PrepayDate(D(2024, 1, 15), 36), D(2027, 1, 14));  // 1,095 days
    EXPECT_EQ(payoff::PrepayDate(D(2024, 1, 15), 6), D(2024, 7, 15));   // 182.5 -> 182
    EXPECT_EQ(payoff::PrepayDate(D(2024, 1, 15), 0), D(2024, 1, 15));
}

TEST(PayoffFigures, APenaltyOfHalfACentGoesToTheEvenCent) {
    // 10.125: 5 days of 2.025 a day (principal 10,125.00 at 7.3 % on 365).
    payoff::LoanTerms t = TenThousand();
    t.principal = 10125.00;
    t.lateDue = 0;
    t.prepayTerm = 6;
    t.noteDate = D(2024, 1, 15);
    const payoff::ProposedPenalty p = payoff::ProposePenalty(t, 365, D(2024, 7, 10), D(2024, 3, 1));
    ASSERT_EQ(p.prepayDays, 5);
    EXPECT_NEAR(p.prepayDays * p.dailyAmount, 10.125, 1e-9);
    EXPECT_EQ(text::FloatToStr(p.penalty), "10.12");
}

// The interest to the payoff date is what the engine accrues: on the
// principal owed (10,000.00 less the 25.00 late charge due), 7.3 % / 365 =
// 0.02 % a day, 1.995 a day, for the days from the loan's last run (02/29)
// through the day before the payoff (03/10): 10 days, 19.95, with the 40.00
// accrued 59.95 (the old worksheet charged 2.00 a day on the late charge
// too, 60.00). Total 10,000.00 + 59.95 + 251.37 + 30.00 + 12.50 =
// 10,353.82, less the waiver and the adjustment 10,228.82.
TEST(PayoffFigures, TheWorksheetTotalsFeesAndThenTheAdjustments) {
    payoff::Entries e;
    e.prepayPenalty = 251.37;
    e.demand = 30.00;
    e.recording = 12.50;
    e.lateWaiver = -25.00;
    e.principalAdjust = -100.00;
    payoff::LoanTerms loan = TenThousand();
    loan.accruedThrough = D(2024, 2, 29);
    const payoff::Worksheet w = payoff::WorksheetFigures(loan, e, 365, D(2024, 3, 11), D(2024, 3, 1));
    EXPECT_NEAR(w.dailyAmount, 1.995, 1e-9);
    EXPECT_NEAR(w.payoffInterest, 59.95, 1e-9);
    EXPECT_EQ(text::FloatToStr(w.totalDue), "10353.82");
    EXPECT_EQ(text::FloatToStr(w.balanceDue), "10228.82");
    // Without fees: 10,059.95.
    EXPECT_EQ(text::FloatToStr(payoff::WorksheetFigures(loan, {}, 365, D(2024, 3, 11), D(2024, 3, 1)).totalDue),
              "10059.95");

    const payoff::Worksheet today = payoff::WorksheetFigures(loan, e, 365, D(2024, 3, 1), D(2024, 3, 1));
    EXPECT_NEAR(today.payoffInterest, 40.00, 1e-9);
}

// By hand, the worksheets of the three loans:
// - 10,000.00 at 12 % on 365 days, 332.14 from 02/15/2024, unpaid, charged
//   16.61 on 02/26 (balance 10,016.61), run through 02/26: 138.08 accrued
//   (42 days, 138.0822); worked on 02/27 for 03/08, ten days more on
//   10,000.00 (32.8767): interest 170.96, total 10,187.57 (the old one
//   10,187.62, interest on the late charge).
// - 10,000.00 at 12 % on 360 days noted 04/30/2024, run through 05/30: 30 May
//   days of 10,000.00 x 1 % / 31 = 96.77; worked 05/31 for 06/10: one May day
//   (3.23) and nine June days (9 x 3.3333 = 30.00): interest 130.00, total
//   10,130.00 (the old one 10,129.03, all at May's rate).
// - A payoff date before today (the e-mailed worksheet): the days from it
//   through the last run are taken back: 03/05 with a run through 03/07
//   takes 03/05, 03/06 and 03/07 at 1.995 off the 40.00: 40.00 - 5.985 =
//   34.015, in cents half to even 34.02.
TEST(PayoffFigures, TheInterestToThePayoffDateIsWhatTheEngineAccrues) {
    struct Case {
        const char* what;
        double principal, late, accrued, rate;
        int basis;
        QDate through, today, payoff;
        double interest, total;
    };
    const Case cases[] = {
        {"the usual loan", 10016.61, 16.61, 10000 * 0.12 * 42 / 365, 12, 365, D(2024, 2, 26), D(2024, 2, 27),
         D(2024, 3, 8), 170.96, 10187.57},
        {"360 days across a month end", 10000, 0, 10000 * 0.01 * 30 / 31, 12, 360, D(2024, 5, 30), D(2024, 5, 31),
         D(2024, 6, 10), 130.00, 10130.00},
        {"a payoff date before the last run", 10000, 25, 40, 7.3, 365, D(2024, 3, 7), D(2024, 3, 8),
         D(2024, 3, 5), 34.02, 10034.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        payoff::LoanTerms loan;
        loan.principal = c.principal;
        loan.lateDue = c.late;
        loan.accrued = c.accrued;
        loan.rate = c.rate;
        loan.accruedThrough = c.through;
        const payoff::Worksheet w = payoff::WorksheetFigures(loan, {}, c.basis, c.payoff, c.today);
        EXPECT_NEAR(w.payoffInterest, c.interest, 1e-9);
        EXPECT_NEAR(w.totalDue, c.total, 1e-9);
    }
    // Fees the balance carries accrue nothing: the usual loan with 100.00 of
    // them on its balance owes the same 170.96 of interest.
    payoff::LoanTerms fees;
    fees.principal = 10116.61;
    fees.lateDue = 16.61;
    fees.fees = 100;
    fees.accrued = 10000 * 0.12 * 42 / 365;
    fees.rate = 12;
    fees.accruedThrough = D(2024, 2, 26);
    EXPECT_NEAR(payoff::WorksheetFigures(fees, {}, 365, D(2024, 3, 8), D(2024, 2, 27)).payoffInterest, 170.96, 1e-9);
}

TEST(PayoffFigures, OnA360DayBasisTheDailyRateDividesByTwelveOfTodaysMonths) {
    struct Case {
        QDate today;
        int divisor;
    };
    const Case cases[] = {{D(2007, 1, 10), 372}, {D(2007, 2, 10), 336}, {D(2008, 2, 10), 348},
                          {D(2007, 4, 10), 360}, {D(2100, 2, 1), 348}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        EXPECT_DOUBLE_EQ(payoff::WorksheetDailyRate(7.2, 360, c.today), 7.2 / c.divisor);
        EXPECT_DOUBLE_EQ(payoff::WorksheetDailyRate(7.2, 365, c.today), 7.2 / 365);
    }
}

TEST(PayoffFigures, AnAmountIsANumberOrTwoBlanks) {
    EXPECT_EQ(payoff::ReadAmount("12.5", "m"), 12.5);
    EXPECT_EQ(payoff::ReadAmount("-25", "m"), -25.0);
    EXPECT_EQ(payoff::ReadAmount("  ", "m"), 0.0);
    for (const char* bad : {"12a", "", " ", "   ", "1,000"}) {
        SCOPED_TRACE(bad);
        try {
            payoff::ReadAmount(bad, "Invalid Demand Fee Amount");
            ADD_FAILURE() << "read";
        } catch (const EInvalidPayment& e) {
            EXPECT_EQ(e.Message(), "Invalid Demand Fee Amount");
        }
    }
}

TEST(MaturityBuckets, EachBalanceLandsInExactlyOneBucket) {
    struct Case {
        double maturity;
        int bucket;  // 0 "1-3", 1 "4-6", 2 "7-12", 3 "13-60", 4 "Over 60"
    };
    const Case cases[] = {{-1.3, 0}, {3.99, 0}, {4.0, 1}, {6.99, 1}, {7.0, 2}, {13.0, 3}, {60.0, 3}, {60.01, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maturity);
        const reports::MaturityBuckets b = reports::BucketOf(c.maturity, 100.0);
        const double got[] = {b.balance03, b.balance06, b.balance12, b.balance60, b.balance90};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], i == c.bucket ? 100.0 : 0.0) << i;
    }
    const QDate today = D(2024, 3, 1);
    EXPECT_NEAR(reports::MaturityMonths(today.addDays(-40), today), -1.315, 0.001);
    EXPECT_EQ(reports::MaturityMonths(today.addDays(1825), today), 60.0);
    EXPECT_EQ(reports::BucketOf(reports::MaturityMonths(today.addDays(1825), today), 1).balance60, 1);
    EXPECT_EQ(reports::BucketOf(reports::MaturityMonths(today.addDays(1826), today), 1).balance90, 1);
}

TEST(BalloonReports, TheAmountAndEachMembersWindow) {
    EXPECT_EQ(reports::BalloonPaymentAmount(5000.00, 45.00, 30.00), 5075.00);
    struct Case {
        int number;
        int begin, end;
        reports::BalloonKind kind;
    };
    using K = reports::BalloonKind;
    const Case cases[] = {{1, 0, 1, K::Summary},      {2, 2, 4, K::Notification}, {3, 2, 4, K::Solicitation},
                          {4, 0, 3, K::Summary},      {5, 3, 5, K::Notification}, {6, 3, 5, K::Solicitation},
                          {7, 0, 4, K::Summary}};
    for (const Case& c : cases) {
        const reports::BalloonReportDescription& d = reports::DescribeBalloonReport(c.number);
        EXPECT_EQ(d.name, QString("CALLLOAN0%1").arg(c.number));
        EXPECT_EQ(d.beginMonths, c.begin);
        EXPECT_EQ(d.endMonths, c.end);
        EXPECT_EQ(d.kind, c.kind);
    }
}

} // namespace
