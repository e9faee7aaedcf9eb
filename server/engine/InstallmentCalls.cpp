// The due date's move and the count of installments as functions of the
// program's own on SQLite (ENGINE_MOVEDUEDATE, ENGINE_INSTALLMENTS, as named
// on PostgreSQL), and the amount due (ENGINE_AMOUNTDUE): the arithmetic of
// the expressions Installments.cpp writes out, step for step, over the
// dates' text. Written out, SQLite works each
// part out again wherever the expression repeats it (the month of the move
// some twenty times), some 90 us a loan in the payments' credit.
//
// The arguments are the loan's PAYMENTFREQUENCYCODE, PAYMENTDAY and
// CURRENTDUEDATE, then the due date DUE and N (the installments to move by)
// or X (the day to count through). A date is its text yyyy-mm-dd (what the
// program stores); another text gives NULL.
#include "server/engine/InstallmentCalls.h"

#include "platform/db/ProgramFunctions.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace engine {
namespace {

using Int = std::optional<qint64>;

struct Date {
    int y = 0;
    int m = 0;
    int d = 0;
};
using OptDate = std::optional<Date>;

bool Leap(qint64 y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysIn(qint64 y, qint64 m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of the proleptic Gregorian calendar, and back.
qint64 DayNumber(const Date& t)
{
    const qint64 y = t.y - (t.m <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (t.m + (t.m > 2 ? -3 : 9)) + 2) / 5 + t.d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date FromDayNumber(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// SQLite's dates run from the year 0 to 9999; outside them its date
// functions give NULL.
bool InRange(qint64 y)
{
    return y >= 0 && y <= 9999;
}

OptDate DateArgument(const db::FunctionCall& call, int i)
{
    if (call.IsNull(i)) return std::nullopt;
    const QByteArrayView t = call.Text(i);
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8};
    const int length[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < length[p]; ++k) {
            const char c = t[from[p] + k];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > DaysIn(parts[0], parts[1])) return std::nullopt;
    return Date{parts[0], parts[1], parts[2]};
}

Int IntegerArgument(const db::FunctionCall& call, int i)
{
    if (call.IsNull(i)) return std::nullopt;
    return call.Integer(i);
}

// The payment frequency as Installments.cpp's Frequency reads it: the code
// in capitals (UPPER, as SQLite's is the program's own), any other than
// these a monthly one.
char Frequency(const db::FunctionCall& call)
{
    if (call.IsNull(0)) return 'M';
    const QByteArrayView code = call.Text(0);
    QByteArray upper;
    bool ascii = true;
    for (const char c : code) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        upper = code.toByteArray().toUpper();
    } else {
        upper = QString::fromUtf8(code).toUpper().toUtf8();
    }
    if (upper.size() == 1 && QByteArrayView("MWBSQY").contains(upper[0])) return upper[0];
    return 'M';
}

qint64 StepMonths(char f)
{
    return f == 'Q' ? 3 : f == 'Y' ? 12 : 1;
}

qint64 StepDays(char f)
{
    return f == 'W' ? 7 : 14;
}

qint64 MonthIndex(const Date& t)
{
    return qint64(t.y) * 12 + t.m - 1;
}

// DueDay: the day a monthly due date keeps.
Int DueDay(const Int& payday, const OptDate& current)
{
    if (!current) return std::nullopt;
    const qint64 day = current->d;
    return payday && *payday > day && day >= 28 ? *payday : day;
}

// MonthDay: day DAY of the month of INDEX, or its last day when shorter
// (no day: the first).
OptDate MonthDay(const Int& index, const Int& day)
{
    if (!index || *index < 0) return std::nullopt;
    const qint64 y = *index / 12;
    const qint64 m = *index % 12 + 1;
    if (!InRange(y)) return std::nullopt;
    const qint64 d = std::min<qint64>(day.value_or(1), DaysIn(y, m));
    if (d < 1) return std::nullopt;
    return Date{int(y), int(m), int(d)};
}

OptDate AddDays(const OptDate& date, const Int& days)
{
    if (!date) return std::nullopt;
    // No number of days adds none (printf's %d of NULL).
    const Date t = FromDayNumber(DayNumber(*date) + days.value_or(0));
    if (!InRange(t.y)) return std::nullopt;
    return t;
}

// FirstHalfDay: a semimonthly loan's first due day of the month.
Int FirstHalfDay(const Int& payday, const OptDate& current)
{
    Int day;
    if (payday && *payday >= 1 && *payday <= 31)
        day = payday;
    else if (current)
        day = current->d;
    if (!day) return std::nullopt;
    return *day > 15 ? *day - 15 : *day;
}

// The second one: 15 days after the first, or the month's last day.
Int SecondHalfDay(const Int& first, const Date& month)
{
    if (!first) return std::nullopt;
    return std::min<qint64>(*first + 15, DaysIn(month.y, month.m));
}

// HalfMonthIndex: the semimonthly due dates from a fixed origin through X.
Int HalfMonthIndex(const Int& first, const OptDate& x)
{
    if (!x) return std::nullopt;
    const Int second = SecondHalfDay(first, *x);
    return 2 * MonthIndex(*x) + (first && x->d >= *first ? 1 : 0) + (second && x->d >= *second ? 1 : 0);
}

OptDate MoveHalfMonths(const Int& payday, const OptDate& current, const OptDate& due, const Int& n)
{
    const Int first = FirstHalfDay(payday, current);
    const Int index = HalfMonthIndex(first, due);
    if (!index || !n) return std::nullopt;
    // Not one of the loan's days (unknown without a first day).
    const bool offDay = first && due->d != *first && due->d != *SecondHalfDay(first, *due);
    const qint64 t = *index + *n - 1 + (*n < 0 && offDay ? 1 : 0);
    return MonthDay(t / 2, first ? Int(*first + 15 * (t % 2)) : std::nullopt);
}

// The loan's three arguments and the due date, read alike by both functions.
struct Loan {
    char frequency;
    Int payday;
    OptDate current;
    OptDate due;
};

Loan LoanArguments(const db::FunctionCall& call)
{
    return {Frequency(call), IntegerArgument(call, 1), DateArgument(call, 2), DateArgument(call, 3)};
}

OptDate MovedDueDate(const db::FunctionCall& call)
{
    const Loan a = LoanArguments(call);
    const Int n = IntegerArgument(call, 4);
    const char f = a.frequency;
    if (f == 'S') return MoveHalfMonths(a.payday, a.current, a.due, n);
    if (f == 'W' || f == 'B') return AddDays(a.due, n ? Int(*n * StepDays(f)) : std::nullopt);
    if (!a.due || !n) return std::nullopt;
    return MonthDay(MonthIndex(*a.due) + *n * StepMonths(f), DueDay(a.payday, a.current));
}

// The installments of loan A from its due date through X.
Int CountThrough(const Loan& a, const OptDate& x)
{
    const char f = a.frequency;
    if (!a.due || !x) return std::nullopt;
    if (DayNumber(*x) < DayNumber(*a.due)) return 0;
    if (f == 'S') {
        const Int first = FirstHalfDay(a.payday, a.current);
        return *HalfMonthIndex(first, x) - *HalfMonthIndex(first, a.due) + 1;
    }
    if (f == 'W' || f == 'B') return (DayNumber(*x) - DayNumber(*a.due)) / StepDays(f) + 1;
    const Int keep = DueDay(a.payday, a.current);
    const bool beforeDueDay = keep && x->d < std::min<qint64>(*keep, DaysIn(x->y, x->m));
    const qint64 months = MonthIndex(*x) - MonthIndex(*a.due) - (beforeDueDay ? 1 : 0);
    return std::max<qint64>(months, 0) / StepMonths(f) + 1;
}

Int CountedThrough(const db::FunctionCall& call)
{
    return CountThrough(LoanArguments(call), DateArgument(call, 4));
}

// SQLite's comparison of two texts (BINARY): byte by byte, a prefix first.
int CompareText(QByteArrayView a, QByteArrayView b)
{
    return std::string_view(a.data(), size_t(a.size())).compare(std::string_view(b.data(), size_t(b.size())));
}

// ENGINE_AMOUNTDUE(PAYMENTFREQUENCYCODE, PAYMENTDAY, CURRENTDUEDATE,
// PAYMENTAMOUNT$, CURRENTPAYMENTDUE$, X): AmountDue's expression, step for
// step, the dates compared as SQLite compares their text.
void AmountDueCall(db::FunctionCall& call)
{
    enum { kDue = 2, kPayment = 3, kOwed = 4, kX = 5 };
    const bool hasPayment = !call.IsNull(kPayment);
    const bool hasOwed = !call.IsNull(kOwed);
    const bool hasDue = !call.IsNull(kDue);
    const bool hasX = !call.IsNull(kX);
    const double payment = hasPayment ? call.Real(kPayment) : 0;
    const double owed = hasOwed ? call.Real(kOwed) : 0;
    // Not yet due, owing at most one payment: what it owes.
    if (hasPayment && payment > 0 && hasDue && hasX && CompareText(call.Text(kDue), call.Text(kX)) > 0 && hasOwed &&
        owed > 0 && owed <= payment) {
        call.ReturnReal(owed);
        return;
    }
    if (!(payment > 0 && hasDue)) {
        if (hasOwed)
            call.ReturnReal(owed);
        else
            call.ReturnInteger(0);
        return;
    }
    // OwedOnOldest: the payment has a value above 0 here.
    double oldest = payment;
    if (owed > 0) {
        const double later = (owed - 0.005) / payment;
        const qint64 whole = db::CastToInteger(later);
        const qint64 floor = whole - (later < static_cast<double>(whole) ? 1 : 0);
        oldest = owed - payment * static_cast<double>(std::max<qint64>(0, floor));
    }
    Int count;
    if (hasX && CompareText(call.Text(kX), call.Text(kDue)) < 0) {
        count = 0;
    } else {
        const OptDate due = DateArgument(call, kDue);
        count = CountThrough({Frequency(call), IntegerArgument(call, 1), due, due}, DateArgument(call, kX));
    }
    if (!count) {
        call.ReturnNull();
        return;
    }
    call.ReturnReal(oldest + payment * static_cast<double>(std::max<qint64>(*count, 1) - 1));
}

void ReturnDate(db::FunctionCall& call, const OptDate& date)
{
    if (!date) {
        call.ReturnNull();
        return;
    }
    char text[16];
    const int size = std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->y, date->m, date->d);
    call.ReturnText(QByteArrayView(text, size));
}

void MoveDueDateCall(db::FunctionCall& call)
{
    ReturnDate(call, MovedDueDate(call));
}

void InstallmentsCall(db::FunctionCall& call)
{
    const Int count = CountedThrough(call);
    if (count)
        call.ReturnInteger(*count);
    else
        call.ReturnNull();
}

// Added where the program starts, before any connection is opened.
const bool kAdded = db::AddProgramFunction(kMoveDueDateCall, 5, &MoveDueDateCall) &&
                    db::AddProgramFunction(kInstallmentsCall, 5, &InstallmentsCall) &&
                    db::AddProgramFunction(kAmountDueCall, 6, &AmountDueCall);

} // namespace

bool InstallmentCallsAdded()
{
    return kAdded;
}

} // namespace engine
