/*
 * Asks for a month and a year, checks them and turns a pass into a date range and a month number.
 * FormCreate must run before OKBtnClick, which compares the entry with the month number stored
 * there. Results go out through the shared vars_, and OnAccepted is called last, when they are all
 * set.
 */
#include "service/reports/MonthEndDialog.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/Numbers.h"
#include "shared/ValidationExceptions.h"

TfmMonthEndDialog::TfmMonthEndDialog(forms::Application& app, MainVariables& vars,
                                     const QString& caption, RangeBegin rangeBegin,
                                     QWidget* parent, const QString& name)
    : TfmReportDialog(app, vars, caption, parent, name), rangeBegin_(rangeBegin)
{
    deMonth = AddEdit(QStringLiteral("deMonth"), QStringLiteral("Month"), 2, QStringLiteral("( mm )"));
    deYear = AddEdit(QStringLiteral("deYear"), QStringLiteral("Year:"), 4, QStringLiteral("( yyyy )"));
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TfmMonthEndDialog::FormCreate()
{
    const QDate today = App().Clock.Today();
    deMonth->SetText(text::FormatDateTime(QStringLiteral("mm"), today));
    deYear->SetText(text::FormatDateTime(QStringLiteral("yyyy"), today));
    // Year times 100 plus month compares in calendar order: March 2024 is 202403, above 202312.
    currentMonthNumber_ = today.year() * 100 + today.month();
    vars_.RetryEntry = 0;
    // Counts as cancelled until OK is clicked, so closing the window any other way leaves 1.
    vars_.EntryCancelled = 1;
}

void TfmMonthEndDialog::OKBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    const int currentYear = App().Clock.Today().year();

    int month = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Processing Month"),
                                             [&] { return text::StrToInt(deMonth->Text()); });
    if (month < 1 || month > 12) Refuse(QStringLiteral("Month not between 1 and 12"));

    int year = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Processing Year"),
                                            [&] { return text::StrToInt(deYear->Text()); });
    if (year < 1900 || year > currentYear) {
        Refuse(QStringLiteral("Year greater than current year"));
        // With a usable year in place the next check still makes sense and can show its own box.
        year = currentYear;
    }
    // Opened in 202403, an entry of 2 and 2024 passes as 202402, while 3 and 2024 is refused.
    if (month + year * 100 >= currentMonthNumber_) {
        Refuse(QStringLiteral("Report Month must be less than Current Month"));
        month = currentMonthNumber_ % 100;
        year = currentMonthNumber_ / 100;
    }
    if (vars_.RetryEntry == 1) return;

    // The day before the next month's first is the month's last day, leap years included: 2 and
    // 2024 give March 1, then February 29. December moves to January of the next year.
    const QDate nextMonth = month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
    vars_.RangeEndDate = nextMonth.addDays(-1);
    vars_.RangeBeginDate = rangeBegin_ == RangeBegin::NextMonth ? nextMonth : QDate(year, month, 1);
    monthNumber_ = year * 100 + month;
    if (OnAccepted) OnAccepted();
}

QString TfmMonthEndDialog::Criteria() const
{
    return QStringLiteral("For Month Ending   ") + text::DateToStr(vars_.RangeEndDate);
}
