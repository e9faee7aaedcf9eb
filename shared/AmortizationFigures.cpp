/*
 * Turns a loan's terms and its stored phases into the figures and rows of a payment schedule.
 * ReadAmortiseArguments reads phases 1 to 4 and counts each with DueDatesFrom, which steps through
 * NextDueDate. Its result goes either to CallAmortise, for the stored procedure, or through
 * SchedulePayments to the engine's schedule function; LoanSchedule chains reading and computing
 * for a caller that holds the loan's terms. Nothing is kept between calls.
 */
#include "shared/AmortizationFigures.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "server/engine/AmortizationSchedule.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace amortization {

double LevelPayment(double amount, int term, double annualRate)
{
    // At rate 0 both r and grown would be 0 and the formula below would divide 0 by 0.
    if (annualRate == 0) return amount / term;
    const long double r = static_cast<long double>(annualRate) / 1200.0L;
    const long double grown = std::expm1(static_cast<long double>(term) * std::log1p(r));  // (1 + r)^n - 1
    return static_cast<double>((1.0L + grown) * r * static_cast<long double>(amount) / grown);
}

int PaymentsOverTerm(int term, const QString& frequencyCode)
{
    const QChar code = frequencyCode.isEmpty() ? QChar() : frequencyCode.at(0);
    switch (code.unicode()) {
    // Multiplying before dividing leaves one truncation at the end: 7 months give 364 / 12 = 30,
    // where 52 / 12 taken first would give 28.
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
    // 360 payments give 64,980; a negative count never enters the loop and gives 0.
    int sum = 0;
    for (int i = 1; i <= payments; ++i) sum += i;
    return sum;
}

namespace {

// Reduces a code to one of six capital letters, so that NextDueDate needs no further checks: "w"
// becomes W, an empty or unknown code M.
QChar FrequencyOf(const QString& code)
{
    const QChar c = code.isEmpty() ? QChar(u'M') : code.at(0).toUpper();
    switch (c.unicode()) {
    case 'W': case 'B': case 'S': case 'Q': case 'Y': return c;
    default: return QChar(u'M');
    }
}

// Builds a date with the day cut to the month's length: day 31 in February 2024 gives 02/29. The
// lower end is not clamped, so DAY must be at least 1.
QDate OnDay(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

} // namespace

QDate NextDueDate(const QString& frequencyCode, int paymentDay, const QDate& due)
{
    // The invalid date handed back also ends the loop of DueDatesFrom.
    if (!due.isValid()) return {};
    const QChar f = FrequencyOf(frequencyCode);
    if (f == u'W') return due.addDays(7);
    if (f == u'B') return due.addDays(14);
    if (f == u'S') {
        // A payment day outside 1 to 31 counts as not given, and the due date's own day takes its
        // place.
        const int day = paymentDay >= 1 && paymentDay <= 31 ? paymentDay : due.day();
        // Either day of the pair leads to the same first day: payment day 20 and payment day 5
        // both give the 5th and the 20th. From the 3rd the next date is then the 5th, from the 5th
        // the 20th, from the 20th the 5th of next month.
        const int first = day > 15 ? day - 15 : day;
        // The loan's first semimonthly day after DUE: this month's second, or next month's first.
        const QDate second = OnDay(due.year(), due.month(), first + 15);
        if (due.day() < first) return OnDay(due.year(), due.month(), first);
        if (due < second) return second;
        const QDate next = due.addMonths(1);
        return OnDay(next.year(), next.month(), first);
    }
    const int months = f == u'Q' ? 3 : f == u'Y' ? 12 : 1;
    // The due date keeps its day; one a short month moved back to its last
    // day returns to the payment day.
    const int day = paymentDay > due.day() && due.day() >= 28 ? paymentDay : due.day();
    // The months are added to the 1st, so that no short month can cut the day during the addition;
    // OnDay applies it afterwards. Payment day 31 takes 01/31/2024 to 02/29 and from there to
    // 03/31.
    const QDate moved = QDate(due.year(), due.month(), 1).addMonths(months);
    return OnDay(moved.year(), moved.month(), day);
}

int DueDatesFrom(const QString& frequencyCode, int paymentDay, const QDate& first, const QDate& through)
{
    if (!first.isValid() || !through.isValid() || through < first) return 0;
    int count = 0;
    // The loop ends because NextDueDate gives a later date in all its branches. Weekly from 01/01
    // through 01/15 counts 3.
    for (QDate due = first; due.isValid() && due <= through; due = NextDueDate(frequencyCode, paymentDay, due))
        ++count;
    return count;
}

AmortiseArguments ReadAmortiseArguments(db::Query& quSchedule, const QString& loan, int term,
                                        const QString& frequency, int paymentDay, int interestDays,
                                        const std::function<void(const QDate&, const QDate&)>& phaseRead)
{
    AmortiseArguments a;
    a.loan = loan;
    const int payments = PaymentsOverTerm(term, frequency);
    a.sumOfDigits = SumOfDigits(payments);
    a.interestDays = interestDays;
    for (int k = 1; k <= 4; ++k) {
        // One query serves the four phases, so it is closed before its parameters change and
        // opened again to fetch the row of phase k.
        quSchedule.Close();
        quSchedule.ParamByName(QStringLiteral("LOAN")).SetAsString(loan);
        quSchedule.ParamByName(QStringLiteral("PHASE")).SetAsInteger(k);
        quSchedule.Open();
        // A phase without a row keeps the zeros AmortiseArguments starts with.
        if (!quSchedule.IsEmpty()) {
            const QDate begin = quSchedule.FieldByName(QStringLiteral("BEGINDATE")).AsDateTime();
            const QDate end = quSchedule.FieldByName(QStringLiteral("ENDDATE")).AsDateTime();
            if (phaseRead) phaseRead(begin, end);
            a.amounts[k - 1] = quSchedule.FieldByName(QStringLiteral("PAYMENTAMOUNT$")).AsFloat();
            a.rates[k - 1] = quSchedule.FieldByName(QStringLiteral("INTERESTRATE")).AsFloat();
            a.payments[k - 1] = DueDatesFrom(frequency, paymentDay, begin, end);
        }
        quSchedule.Close();
    }
    // With no payments in the later phases, the count from the term replaces the one counted from
    // phase 1's dates; phase 1's amount and rate stay as read.
    if (a.payments[1] + a.payments[2] + a.payments[3] == 0) a.payments[0] = payments;
    return a;
}

std::vector<SchedulePayment> SchedulePayments(const AmortiseArguments& a, double noteAmount, double payment,
                                              double noteRate, const QString& frequency,
                                              const QString& amortizationCode)
{
    std::vector<engine::SchedulePhase> phases;
    bool anyPhase = false;
    for (int k = 0; k < 4; ++k) {
        phases.push_back({std::max(0, a.payments[size_t(k)]), a.amounts[size_t(k)], a.rates[size_t(k)]});
        // Whether the loan has phases is judged by the amounts, not by the counts, because
        // ReadAmortiseArguments sets the first count even for a loan without phases.
        anyPhase = anyPhase || a.amounts[size_t(k)] != 0;
    }
    // The single phase keeps the first count and takes the loan's own payment and rate. The right
    // side is built before the assignment, so reading phases.front() here is valid.
    if (!anyPhase) phases = {{phases.front().count, payment, noteRate}};
    std::vector<SchedulePayment> out;
    for (const engine::ScheduleRow& r : engine::AmortizationSchedule(
             noteAmount, phases, engine::PaymentsAYear(frequency), a.sumOfDigits,
             amortizationCode.trimmed() == QLatin1String("R")))
        out.push_back({r.number, r.principal, r.interest, r.total, r.balance});
    return out;
}

std::vector<SchedulePayment> LoanSchedule(db::Query& quSchedule, const LoanTerms& t)
{
    // 365 fills interestDays, which SchedulePayments does not read.
    const AmortiseArguments a = ReadAmortiseArguments(quSchedule, t.loan, t.maturityTerm, t.frequency,
                                                      t.paymentDay, 365);
    return SchedulePayments(a, t.noteAmount, t.payment, t.noteRate, t.frequency, t.amortizationCode);
}

void CallAmortise(db::StoredProc& amortise, const AmortiseArguments& a)
{
    // The index runs from 0 to 14: loan and sum of digits, four groups of count, amount and rate,
    // then the interest days. Moving a line shifts the values of the parameters after it.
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
