#include "shared/SetupDerived.h"

#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "platform/text/Strings.h"
#include "server/engine/AmortizationSchedule.h"
#include "shared/AmortizationFigures.h"
#include "shared/LoanData.h"

#include <algorithm>
#include <cmath>

namespace loanrecord {

NewLoan::NewLoan(const QDate& today)
    : birthDate(text::NoDateEntered()),
      spouseBirthDate(text::DateValueZero()),
      expireDate(text::NoDateEntered()),
      policyDate(text::NoDateEntered()),
      balloonPaymentDate(text::NoDateEntered()),
      noteDate(today),
      firstPaymentDueDate(today),
      policyEndDate(text::NoDateEntered()),
      maturityDate(today),
      prepayDate(today) {}

QDate TermEnd(int months, const QDate& from) {
    const QDate end = TdmLOANS::AddTerm(months, from);
    return text::EncodeDate(end.year(), end.month(), end.day());
}

bool PaymentIsComputed(int amortizationTerm, const QString& loanTypeCode) {
    return amortizationTerm < 1 || text::Trim(loanTypeCode) == QLatin1String("99");
}

double InterestOnlyPayment(double noteAmount, double noteRate) { return noteAmount * noteRate / 1200.0; }

namespace {

// ln of the sum of |value i| * e^(i t) over the values of one sign, and the
// weighted mean of i (the derivative of that logarithm), computed around the
// largest term so that long series at extreme rates neither overflow nor vanish.
struct SignedSum {
    double logSum = 0;
    double meanIndex = 0;
};

SignedSum SumOfSign(const std::vector<double>& flows, double t, bool positive) {
    double largest = -INFINITY;
    for (size_t i = 0; i < flows.size(); ++i)
        if ((positive && flows[i] > 0) || (!positive && flows[i] < 0))
            largest = std::max(largest, std::log(std::fabs(flows[i])) + double(i) * t);
    double sum = 0, weighted = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        if (!((positive && flows[i] > 0) || (!positive && flows[i] < 0))) continue;
        const double w = std::exp(std::log(std::fabs(flows[i])) + double(i) * t - largest);
        sum += w;
        weighted += w * double(i);
    }
    return {largest + std::log(sum), weighted / sum};
}

// A conventional series: outlays first, their running sum negative all along,
// and no outlay once the returns have begun. Its rate is sought from 0.
bool StartsWithOutlaysOnly(const std::vector<double>& flows) {
    size_t i = 0;
    double running = 0;
    for (; i < flows.size() && flows[i] <= 0; ++i) {
        running += flows[i];
        if (running >= 0) return false;
    }
    if (i == 0) return false;
    for (; i < flows.size(); ++i)
        if (flows[i] < 0) return false;
    return true;
}

} // namespace

double InternalRateOfReturn(double guess, const std::vector<double>& cashFlows) {
    const auto failed = [] { return text::Exception(QStringLiteral("InternalRateOfReturn")); };
    const bool anyPositive = std::any_of(cashFlows.begin(), cashFlows.end(), [](double v) { return v > 0; });
    const bool anyNegative = std::any_of(cashFlows.begin(), cashFlows.end(), [](double v) { return v < 0; });
    if (!anyPositive && !anyNegative) throw failed();
    if (!anyPositive || !anyNegative) return -1.0;

    const double start = StartsWithOutlaysOnly(cashFlows) ? 0.0 : guess;
    if (!(start > -1.0)) throw failed();
    double t = -std::log1p(start);
    for (int step = 0; step < 15; ++step) {
        const SignedSum in = SumOfSign(cashFlows, t, true);
        const SignedSum out = SumOfSign(cashFlows, t, false);
        const double slope = in.meanIndex - out.meanIndex;
        if (slope == 0 || !std::isfinite(slope)) break;
        const double change = (in.logSum - out.logSum) / slope;
        if (!std::isfinite(change)) break;
        t -= change;
        if (std::fabs(change) <= 1e-12 * std::max(1.0, std::fabs(t))) return std::expm1(-t);
    }
    throw failed();
}

double NewLoanApr(const NewLoan& loan) {
    // A code the engine does not know it reads as monthly, and so does the series.
    QString frequency = text::Trim(loan.Box(QStringLiteral("dePaymentFrequencyCode"))).left(1).toUpper();
    if (frequency.isEmpty() || !QStringLiteral("WBSMQY").contains(frequency)) frequency = QStringLiteral("M");
    const int perYear = engine::PaymentsAYear(frequency);
    amortization::AmortiseArguments schedule;
    const int payments = amortization::PaymentsOverTerm(std::max(0, loan.maturityTerm), frequency);
    schedule.payments = {payments, 0, 0, 0};
    schedule.amounts = {loan.payment, 0, 0, 0};
    schedule.rates = {loan.noteRate, 0, 0, 0};
    schedule.sumOfDigits = amortization::SumOfDigits(payments);
    // The series is the schedule the loan will be billed, at its own
    // frequency: the outlay, then each payment, the last one repaying what
    // the others leave (a balloon, or the whole note for interest only).
    std::vector<double> flows{loan.managementFees - loan.noteAmount};
    for (const amortization::SchedulePayment& row :
         amortization::SchedulePayments(schedule, loan.noteAmount, loan.payment, loan.noteRate, frequency,
                                        loan.Box(QStringLiteral("deAmortizationCode"))))
        flows.push_back(row.total);
    // Nothing paid out (fees of the whole note), or nothing paid back, has
    // no rate: the computation fails as one that does not converge, rather
    // than storing -100 % a period.
    const double rate = InternalRateOfReturn(loan.noteRate / 100.0 / perYear, flows);
    if (rate <= -1.0) throw text::Exception(QStringLiteral("InternalRateOfReturn"));
    // The periodic rate annualised by the payments a year (the unit-period rule).
    return rate * perYear * 100.0;
}

void DerivePaymentAndApr(NewLoan& loan, const QString& loanTypeCode) {
    if (PaymentIsComputed(loan.amortizationTerm, loanTypeCode))
        loan.payment = InterestOnlyPayment(loan.noteAmount, loan.noteRate);
    loan.apr1 = NewLoanApr(loan);
}

} // namespace loanrecord
