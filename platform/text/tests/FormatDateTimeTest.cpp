/*
 * Runs date masks through FormatDateTime and compares the whole text, then repeats one mask under
 * a German default locale to show that month and day names stay English.
 */
#include "platform/text/FormatDateTime.h"

#include <QLocale>
#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

TEST(FormatDateTime, MasksOfTheSuite)
{
    // The letters of a mask count in either case. An empty mask prints as "c" does, quoted text is
    // copied without its quotes, and mm straight after hh means minutes: "hh:mm mmm" gives "00:00
    // Jan", since a date has no time.
    const QDate jan5(2005, 1, 5); // a Wednesday
    const struct {
        const char* mask;
        QDate date;
        const char* expected;
    } cases[] = {
        {"mm/dd/yyyy", jan5, "01/05/2005"},
        {"mm/dd/yy", jan5, "01/05/05"},
        {"m/d/yyyy", jan5, "1/5/2005"},
        {"MMMM YYYY", jan5, "January 2005"},
        {"mmmm d, yyyy", jan5, "January 5, 2005"},
        {"mmmm d, yyyy", QDate(2005, 12, 25), "December 25, 2005"},
        {"mmm", QDate(2005, 9, 1), "Sep"},
        {"MMM", QDate(2005, 5, 1), "May"},
        {"dd", jan5, "05"},
        {"d", jan5, "5"},
        {"yyyy", jan5, "2005"},
        {"yy", QDate(1999, 1, 1), "99"},
        {"ddd", jan5, "Wed"},
        {"dddd", jan5, "Wednesday"},
        {"DDDD", QDate(2005, 1, 9), "Sunday"},
        {"ddddd", jan5, "01/05/2005"},
        {"dddddd", jan5, "Wednesday, January 5, 2005"},
        {"c", jan5, "01/05/2005"},
        {"", jan5, "01/05/2005"},
        {"mm/yyyy", jan5, "01/2005"},
        {"mmddyyyy", jan5, "01052005"},
        {"yymmdd", jan5, "050105"},
        {"yyyy-mm-dd", jan5, "2005-01-05"},
        {"'Due 'mm/dd", jan5, "Due 01/05"},
        {"\"dd\" dd", jan5, "dd 05"},
        {"hh:mm mmm", jan5, "00:00 Jan"},
        {"mm/dd/yyyy", QDate(), "12/30/1899"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::FormatDateTime(QString::fromLatin1(c.mask), c.date), QString::fromLatin1(c.expected))
            << "mask " << c.mask;
}

TEST(FormatDateTime, NamesAreEnglishWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back below;
    // otherwise later tests would run under the German one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(text::FormatDateTime("mmmm dddd", QDate(2005, 3, 1)), "March Tuesday");
    QLocale::setDefault(saved);
}

} // namespace
