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
#include <vector>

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

// The loan's due date after DUE, as the engine moves it by its payment
// frequency code (first character; any code but W, B, S, Q, Y is monthly):
// W 7 days, B 14 days; M, Q, Y 1, 3, 12 months keeping DUE's day, clamped to
// short months, back on PAYMENTDAY after one; S twice a month 15 days apart
// (on d and d + 15 clamped, d the payment day, less 15 when after the 15th).
QDate NextDueDate(const QString& frequencyCode, int paymentDay, const QDate& due);

// The loan's due dates from FIRST (itself one, as a first due date or a
// phase's begin date is) through THROUGH, both included; 0 when THROUGH is
// before FIRST or either is no date. 02/15 to 04/15 monthly counts 3;
// 01/01 to 12/31/2024 due on the 1st counts 12. The one count of the
// schedule's phases, in every program, and of the installments past due.
int DueDatesFrom(const QString& frequencyCode, int paymentDay, const QDate& first, const QDate& through);

// The fifteen arguments of AMORTISE; phase k is at index k - 1.
struct AmortiseArguments {
    QString loan;
    int sumOfDigits = 0;
    std::array<int, 4> payments{};      // Nk
    std::array<double, 4> amounts{};    // PAYk
    std::array<double, 4> rates{};      // IRk
    int interestDays = 365;
};

// The arguments for LOAN of maturity term TERM, frequency code FREQUENCY
// and payment day PAYMENTDAY: p (the payments over the term) and its sum of
// digits, each phase read with QUSCHEDULE (parameters LOAN and PHASE; fields
// PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) and counted by its due
// dates (DueDatesFrom), a phase without a row 0 throughout; and N1 = p when
// phases 2 to 4 have no payments (one phase, or none). PHASEREAD, when
// given, sees each phase's dates as they are read.
AmortiseArguments ReadAmortiseArguments(db::Query& quSchedule, const QString& loan, int term,
                                        const QString& frequency, int paymentDay, int interestDays,
                                        const std::function<void(const QDate&, const QDate&)>& phaseRead = {});

// The rows of the schedule AMORTISE writes for ARGUMENTS over a note of
// NOTEAMOUNT whose loan pays PAYMENT at NOTERATE without phases, of
// frequency FREQUENCY and amortization code AMORTIZATIONCODE (the engine's
// function: the loan documents' payments and the APR's series are these).
struct SchedulePayment {
    int number = 0;
    double principal = 0, interest = 0, total = 0, balance = 0;
};
std::vector<SchedulePayment> SchedulePayments(const AmortiseArguments& arguments, double noteAmount,
                                              double payment, double noteRate, const QString& frequency,
                                              const QString& amortizationCode = {});

// A loan's schedule from its row and its SCHEDULE phases, as the schedule
// dialog hands it to AMORTISE: QUSCHEDULE as for ReadAmortiseArguments.
struct LoanTerms {
    QString loan;
    int maturityTerm = 0;
    QString frequency;
    int paymentDay = 0;
    double noteAmount = 0, payment = 0, noteRate = 0;
    QString amortizationCode;
};
std::vector<SchedulePayment> LoanSchedule(db::Query& quSchedule, const LoanTerms& terms);

// Sets the arguments by position, in AMORTISE's order, and runs it.
void CallAmortise(db::StoredProc& amortise, const AmortiseArguments& arguments);

} // namespace amortization
