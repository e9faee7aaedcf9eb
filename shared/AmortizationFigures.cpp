#include "shared/AmortizationFigures.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <cmath>
#include <cstdlib>

namespace amortization {

double LevelPayment(double amount, int term, double annualRate)
{
    if (annualRate == 0) return amount / term;
    const long double r = static_cast<long double>(annualRate) / 1200.0L;
    const long double grown = std::expm1(static_cast<long double>(term) * std::log1p(r));  // (1 + r)^n - 1
    return static_cast<double>((1.0L + grown) * r * static_cast<long double>(amount) / grown);
}

int PaymentsOverTerm(int term, const QString& frequencyCode)
{
    const QChar code = frequencyCode.isEmpty() ? QChar() : frequencyCode.at(0);
    switch (code.unicode()) {
    case 'W': return term * 52 / 12;
    case 'B': return term * 52 / 24;
    case 'S': return term * 2;
    case 'M': return term;
    case 'Q': return term / 3;
    case 'Y': return term / 12;
    default: return 0;
    }
}

int SumOfDigits(int payments)
{
    int sum = 0;
    for (int i = 1; i <= payments; ++i) sum += i;
    return sum;
}

double MonthSpan(const QDate& begin, const QDate& end)
{
    return double(std::llabs(begin.daysTo(end))) / 30.4375;
}

int PhasePayments(const QDate& begin, const QDate& end)
{
    const double months = std::floor(MonthSpan(begin, end) * 100.0 + 0.5) / 100.0;
    return int(std::nearbyint(months + 1.0));
}

int PhaseMonths(double monthSpan)
{
    return int(std::nearbyint(monthSpan));
}

int PhaseMonths(const QDate& begin, const QDate& end)
{
    return PhaseMonths(MonthSpan(begin, end));
}

AmortiseArguments ReadAmortiseArguments(db::Query& quSchedule, const QString& loan, int term,
                                        const QString& frequency, int interestDays,
                                        const std::function<int(const QDate&, const QDate&)>& count)
{
    AmortiseArguments a;
    a.loan = loan;
    a.sumOfDigits = SumOfDigits(PaymentsOverTerm(term, frequency));
    a.interestDays = interestDays;
    for (int k = 1; k <= 4; ++k) {
        quSchedule.Close();
        quSchedule.ParamByName(QStringLiteral("LOAN")).SetAsString(loan);
        quSchedule.ParamByName(QStringLiteral("PHASE")).SetAsInteger(k);
        quSchedule.Open();
        if (!quSchedule.IsEmpty()) {
            a.amounts[k - 1] = quSchedule.FieldByName(QStringLiteral("PAYMENTAMOUNT$")).AsFloat();
            a.rates[k - 1] = quSchedule.FieldByName(QStringLiteral("INTERESTRATE")).AsFloat();
            a.payments[k - 1] = count(quSchedule.FieldByName(QStringLiteral("BEGINDATE")).AsDateTime(),
                                      quSchedule.FieldByName(QStringLiteral("ENDDATE")).AsDateTime());
        }
        quSchedule.Close();
    }
    if (a.payments[1] + a.payments[2] + a.payments[3] == 0) a.payments[0] = term;
    return a;
}

void CallAmortise(db::StoredProc& amortise, const AmortiseArguments& a)
{
    int i = 0;
    amortise.Params(i++).SetAsString(a.loan);
    amortise.Params(i++).SetAsInteger(a.sumOfDigits);
    for (int k = 0; k < 4; ++k) {
        amortise.Params(i++).SetAsInteger(a.payments[k]);
        amortise.Params(i++).SetAsFloat(a.amounts[k]);
        amortise.Params(i++).SetAsFloat(a.rates[k]);
    }
    amortise.Params(i++).SetAsInteger(a.interestDays);
    amortise.ExecProc();
}

} // namespace amortization
