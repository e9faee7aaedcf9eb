#pragma once
// Dates as the suite types and stores them: month first ("mm/dd/yyyy")
// whatever the workstation's locale. A null QDate stands for the date value 0.
#include "platform/text/Exception.h"

#include <QDate>
#include <QString>

namespace text {

// The date value 0: a null date reads and prints as 12/30/1899.
QDate DateValueZero();
// Stored for an optional date left empty in an add form: 09/09/9999.
QDate NoDateEntered();

// "mm/dd/yyyy", also "m/d/yyyy" and two-digit years (00-49 -> 20xx,
// 50-99 -> 19xx); blanks around the text are ignored.
// Throws EConvertError "'TEXT' is not a valid date" on anything else.
QDate StrToDate(const QString& text);
bool TryStrToDate(const QString& text, QDate& date);
// "mm/dd/yyyy"; a null date prints as 12/30/1899.
QString DateToStr(const QDate& date);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The last day of the month `date` falls in.
QDate LastDayOfMonth(const QDate& date);
// Moves by whole months; the day is clamped to the end of the target month.
QDate IncMonth(const QDate& date, int months = 1);
// Throws EConvertError when year, month and day make no date.
QDate EncodeDate(int year, int month, int day);
// Whole days between the two dates, never negative.
int DaysBetween(const QDate& a, const QDate& b);

} // namespace text
