#pragma once
// The figures the payment calculator and the amortization schedule work out
// before they call their stored procedures (CALC, AMORTISE): the level
// payment, the payments over a maturity term by payment frequency, the sum of
// digits, and the number of payments of a schedule phase. Pure functions, and
// the one call of AMORTISE, for every program that shows a schedule.
#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace db { class Query; class StoredProc; }

namespace amortization {

// The level monthly payment of AMOUNT over TERM months at ANNUALRATE percent,
// at full precision: AMOUNT / TERM at rate 0, else with r = ANNUALRATE / 1200
// (1 + r)^n x r x AMOUNT / ((1 + r)^n - 1), where (1 + r)^n - 1 is worked out
// as expm1(n x log1p(r)) in long double, so the payment tends to AMOUNT /
// TERM as the rate tends to 0 instead of losing its digits (an integer power
// gives 833.35 for 10,000.00 over 12 months at 1E-12 % and divides by zero
// below that). TERM is at least 1, ANNUALRATE at least 0.
double LevelPayment(double amount, int term, double annualRate);

// Payments over a maturity term of TERM months for a payment frequency code
// (its first character), whole-number division: "W" t x 52 / 12, "B" t x 52 /
// 24, "S" t x 2, "M" t, "Q" t / 3, "Y" t / 12, any other code or none 0.
int PaymentsOverTerm(int term, const QString& frequencyCode);

// 1 + 2 + ... + PAYMENTS, added one by one; 0 for 0 payments.
int SumOfDigits(int payments);

// The days between two dates, taken as months of 30.4375 days (either order).
double MonthSpan(const QDate& begin, const QDate& end);

// The payments of a phase in the schedule dialog: the month span brought to
// two decimals (halves upward), plus 1 for the phase's first payment, to the
// nearest whole number (halves to even). A phase counts both its begin and
// its end payment date: 01/15/2020 to 12/15/2020 gives 12, 01/01/2020 to
// 01/01/2021 gives 13.
int PhasePayments(const QDate& begin, const QDate& end);

// The payments of a phase in the desk's schedule view: the month span itself
// to the nearest whole number, halves to even (no two-decimal step, no added
// payment): 01/01 to 12/31 of one year gives 12, 1.5 and 2.5 months give 2.
int PhaseMonths(double monthSpan);
int PhaseMonths(const QDate& begin, const QDate& end);

// The fifteen arguments of AMORTISE; phase k is at index k - 1.
struct AmortiseArguments {
    QString loan;
    int sumOfDigits = 0;
    std::array<int, 4> payments{};      // Nk
    std::array<double, 4> amounts{};    // PAYk
    std::array<double, 4> rates{};      // IRk
    int interestDays = 365;
};

// The arguments for LOAN of maturity term TERM and frequency code FREQUENCY:
// p and its sum of digits, each phase read with QUSCHEDULE (parameters LOAN
// and PHASE; fields PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) and
// counted by COUNT, a phase without a row 0 throughout; and N1 = TERM when
// phases 2 to 4 have no payments.
AmortiseArguments ReadAmortiseArguments(db::Query& quSchedule, const QString& loan, int term,
                                        const QString& frequency, int interestDays,
                                        const std::function<int(const QDate&, const QDate&)>& count);

// Sets the arguments by position, in AMORTISE's order, and runs it.
void CallAmortise(db::StoredProc& amortise, const AmortiseArguments& arguments);

} // namespace amortization
