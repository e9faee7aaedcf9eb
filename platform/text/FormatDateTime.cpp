/*
 * Prints a date by walking the mask once from left to right. Quoted text is copied, and a run of
 * the same letter, in either case, becomes a field chosen by the run's length. A case may lower
 * run below the letters counted, and the rest are then read as a new field. Only afterHour carries
 * over from one run to the next, to tell minutes from months.
 */
#include "platform/text/FormatDateTime.h"

#include "platform/text/Dates.h"

namespace text {

namespace {

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
// Starts with Monday because QDate::dayOfWeek() returns 1 for Monday and 7 for Sunday.
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                             "Sunday"};

QString Two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

QString LongDate(const QDate& d)
{
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLatin1String(kDays[d.dayOfWeek() - 1]), QLatin1String(kMonths[d.month() - 1]))
        .arg(d.day())
        .arg(d.year(), 4, 10, QChar(u'0'));
}

} // namespace

QString FormatDateTime(const QString& mask, const QDate& date)
{
    const QDate d = date.isValid() ? date : DateValueZero();
    const QString m = mask.isEmpty() ? QStringLiteral("c") : mask;
    QString out;
    bool afterHour = false; // an 'm' right after an hour means minutes
    for (qsizetype i = 0; i < m.size();) {
        const QChar c = m[i];
        if (c == u'\'' || c == u'"') {
            // Without a closing quote the rest of the mask is literal. Quoted text leaves
            // afterHour alone, so an 'm' after it can still mean minutes.
            const qsizetype end = m.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? m.size() : end;
            out += m.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < m.size() && m[i + run].toLower() == lower)
            ++run;
        bool hour = false;
        switch (lower.unicode()) {
        case u'd':
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += Two(d.day());
            else if (run == 3)
                out += QLatin1String(kDays[d.dayOfWeek() - 1]).left(3);
            else if (run == 4)
                out += QLatin1String(kDays[d.dayOfWeek() - 1]);
            else if (run == 5)
                out += DateToStr(d);
            else
                out += LongDate(d);
            break;
        case u'm':
            if (afterHour)
                out += run == 1 ? QStringLiteral("0") : QStringLiteral("00");
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += Two(d.month());
            else if (run == 3)
                out += QLatin1String(kMonths[d.month() - 1]).left(3);
            else
                out += QLatin1String(kMonths[d.month() - 1]);
            break;
        case u'y':
            // One 'y' prints two digits like "yy", and three or more print four: 2005 gives 05 or
            // 2005.
            out += run <= 2 ? Two(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
            break;
        case u'c':
            out += DateToStr(d);
            // Takes one letter at a time, so "cc" prints the short date twice.
            run = 1;
            break;
        case u'h':
            hour = true;
            [[fallthrough]];
        case u'n':
        case u's':
            // A longer run is split: "hhh" prints 00 and then 0.
            run = std::min<qsizetype>(run, 2);
            out += run == 1 ? QStringLiteral("0") : QStringLiteral("00");
            break;
        case u'/':
            out += u'/';
            run = 1;
            break;
        default:
            out += QString(run, c);
            break;
        }
        // Spaces leave the flag as it is and a colon keeps it, while any other run that is not an
        // hour clears it. In "hh:mm mm" the first "mm" is minutes and the second is the month, so
        // a January date prints "00:00 01".
        if (lower != u' ')
            afterHour = hour || (afterHour && lower == u':');
        i += run;
    }
    return out;
}

} // namespace text
