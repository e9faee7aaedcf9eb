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

TEST(PayoffFigures, TheWorksheetTotalsFeesAndThenTheAdjustments) {
    payoff::Entries e;
    e.prepayPenalty = 251.37;
    e.demand = 30.00;
    e.recording = 12.50;
    e.lateWaiver = -25.00;
    e.principalAdjust = -100.00;
    const payoff::Worksheet w = payoff::WorksheetFigures(TenThousand(), e, 365, D(2024, 3, 11), D(2024, 3, 1));
    EXPECT_NEAR(w.dailyAmount, 2.00, 1e-9);
    EXPECT_NEAR(w.payoffInterest, 60.00, 1e-9);
    EXPECT_EQ(text::FloatToStr(w.totalDue), "10353.87");
    EXPECT_EQ(text::FloatToStr(w.balanceDue), "10228.87");

    const payoff::Worksheet today = payoff::WorksheetFigures(TenThousand(), e, 365, D(2024, 3, 1), D(2024, 3, 1));
    EXPECT_NEAR(today.payoffInterest, 40.00, 1e-9);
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
