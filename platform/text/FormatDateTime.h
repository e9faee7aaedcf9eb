#pragma once
// Date masks with the class library's rules, case-insensitive, with English
// month and day names whatever the locale:
//   d dd ddd dddd    day 5, 05, Wed, Wednesday; ddddd the short date
//                    ("mm/dd/yyyy"), dddddd the long date ("Wednesday, January 5, 2005")
//   m mm mmm mmmm    month 1, 01, Jan, January (after h or hh: minutes)
//   yy yyyy          two- or four-digit year
//   c                the short date
//   h hh n nn s ss   the time of day, always midnight for a date
//   / :              the date and time separators
//   'x' or "x"       literal text; any other character prints as it stands
// A null date prints as 12/30/1899; an empty mask prints as "c".
#include <QDate>
#include <QString>

namespace text {

QString FormatDateTime(const QString& mask, const QDate& date);

} // namespace text
