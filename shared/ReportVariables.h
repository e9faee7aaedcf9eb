#pragma once
// The shared variables the report side reads and writes, without the rest of
// a program's set: what the letter data sets, the runners and the e-mail
// hand-off take from their caller, so every program that prints or mails a
// letter hands over its own variables (service: MainVariables, which derives
// from this one).
#include "platform/text/ShortString.h"
#include "shared/SelectionVariables.h"

#include <QDate>

struct ReportVariables : SelectionVariables {
    // Letter dialogs: "Print" ticked, "Email" ticked.
    int PrintAfterSave = 0;
    int EmailRequested = 0;

    // The rate index of the rate letter.
    ShortString<2> SelectedRateIndex;

    // The range of a dialog and the payoff date of the worksheet.
    QDate RangeBeginDate;
    QDate RangeEndDate;
    QDate SelectedPayoffDate;

    // The billing-day range of the statements dialog.
    int BillingBeginDay = 0;
    int BillingEndDay = 0;
    // The payoff worksheet's day counts, from its fee dialog to the worksheet.
    int PayoffDays = 0;
    int PrepayDays = 0;
};
