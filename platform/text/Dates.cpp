/*
 * Reads, prints and computes calendar dates in a fixed month/day/year order. StrToDate wraps
 * TryStrToDate and turns its false into an EConvertError. Printing, month arithmetic and day
 * differences first pass their dates through OrZero, so a null date takes part as 12/30/1899
 * instead of making the result invalid.
 */
#include "platform/text/Dates.h"

#include <QStringList>
#include <cstdlib>

#include "platform/text/Strings.h"

namespace text {

namespace {
QDate OrZero(const QDate& date)
{
    return date.isValid() ? date : DateValueZero();
}

// A run of 1..maxLength ASCII digits, or -1.
int Number(const QString& part, int minLength, int maxLength)
{
    // The length limit also keeps n from overflowing, as callers ask for four digits at most.
    if (part.size() < minLength || part.size() > maxLength)
        return -1;
    int n = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}
} // namespace

QDate DateValueZero()
{
    return QDate(1899, 12, 30);
}

QDate NoDateEntered()
{
    return QDate(9999, 9, 9);
}

bool TryStrToDate(const QString& text, QDate& date)
{
    const QStringList parts = Trim(text).split(u'/');
    if (parts.size() != 3)
        return false;
    const int month = Number(parts[0], 1, 2);
    const int day = Number(parts[1], 1, 2);
    // Stays -1 for a year of one, three or more than four characters, which the range check below
    // turns down.
    int year = -1;
    if (parts[2].size() == 2) {
        year = Number(parts[2], 2, 2);
        // "49" becomes 2049 and "50" becomes 1950. A failed -1 must skip this step, or it would
        // turn into 1999 and pass.
        if (year >= 0)
            year += year < 50 ? 2000 : 1900;
    } else if (parts[2].size() == 4) {
        year = Number(parts[2], 4, 4);
    }
    if (month < 1 || day < 1 || year < 1)
        return false;
    // QDate knows the month lengths, so 02/30/2005 fails here. The caller's date is written only
    // after this check and keeps its old value on failure.
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    date = d;
    return true;
}

QDate StrToDate(const QString& text)
{
    QDate date;
    if (!TryStrToDate(text, date))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString DateToStr(const QDate& date)
{
    return OrZero(date).toString(QStringLiteral("MM/dd/yyyy"));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February 1900 gets 28 days and February 2000 gets 29.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

QDate LastDayOfMonth(const QDate& date)
{
    const QDate d = OrZero(date);
    return QDate(d.year(), d.month(), DaysInMonth(d.year(), d.month()));
}

QDate IncMonth(const QDate& date, int months)
{
    return OrZero(date).addMonths(months);
}

QDate EncodeDate(int year, int month, int day)
{
    const QDate d = year >= 1 && year <= 9999 ? QDate(year, month, day) : QDate();
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return d;
}

int DaysBetween(const QDate& a, const QDate& b)
{
    return static_cast<int>(std::llabs(OrZero(a).daysTo(OrZero(b))));
}

} // namespace text
