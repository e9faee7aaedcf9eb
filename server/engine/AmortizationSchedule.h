#pragma once
// A loan's amortization schedule as AMORTISE writes it, as a pure function:
// the loan documents' total of payments and the APR's series are this very
// schedule, so they are worked out here once for the procedure and for them.
#include <QString>
#include <vector>

namespace engine {

// A phase of the schedule: COUNT payments of PAYMENT at RATE percent a year.
struct SchedulePhase {
    int count = 0;
    double payment = 0;
    double rate = 0;
};

struct ScheduleRow {
    int number = 0;
    double principal = 0, interest = 0, total = 0, cumulative = 0, balance = 0;
};

// Payments a year of a payment frequency code (its first character): W 52,
// B 26, S 24, Q 4, Y 1, any other 12.
int PaymentsAYear(const QString& code);

// The schedule of NOTEAMOUNT over PHASES, numbered from 1. A payment of a
// phase carries the balance x rate / 100 / PERYEAR in cents, halves to even
// (a spreadsheet's IPMT for the period, what the engine accrues in a period
// on either day basis), its principal the payment less that. The last
// payment, or an earlier one whose principal would reach the balance, pays
// the balance and its interest (a balloon, or the whole note for interest
// only); nothing follows a zero balance. With SUMOFDIGITS above 0 and
// BYDIGITS, the finance charge (the payments less the note) is earned by the
// sum of digits instead: payment j carries F x (p - j + 1) / SUMOFDIGITS, p
// read back from SUMOFDIGITS = 1 + ... + p, the last what remains of F.
std::vector<ScheduleRow> AmortizationSchedule(double noteAmount, const std::vector<SchedulePhase>& phases,
                                              int perYear, int sumOfDigits = 0, bool byDigits = false);

} // namespace engine
