/*
 * Asks for a month and year, checks them and runs the month end for that month. The create handler
 * proposes a month from the run log, and the OK handler refuses a month that isn't over or has
 * unprocessed days. The period is left in vars_ before the run starts.
 */
#include "service/transactions/MONTHLY.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/FormatDateTime.h"
#include "shared/LoanData.h"

TfmMONTHLY::TfmMONTHLY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, "fmMONTHLY", "Month End Processing") {
    deMonth = AddEntry("Month:", "deMonth", 2, "(mm)");
    deYear = AddEntry("Year:", "deYear", 4, "(yyyy)");
    dlLastMonthProcessed = AddLastProcessed("Last Month Processed:", "dlLastMonthProcessed");
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmMONTHLY::FormCreate() {
    const QDate today = Today();
    // The log dates a month end on the first day after the month it closed.
    const QDate last = LastRun("M");
    const QDate proposed = last.isValid() ? last : today;
    // A log date of 04/01/2024 stands for March: one day back gives 03/31, shown as 03/2024, while
    // the boxes propose 04 and 2024.
    dlLastMonthProcessed->SetCaption(
        last.isValid() ? text::FormatDateTime("mm/yyyy", last.addDays(-1)) : NotAvailable());
    deMonth->SetText(text::FormatDateTime("mm", proposed));
    deYear->SetText(text::FormatDateTime("yyyy", proposed));
    // Year and month as one number compare in calendar order: 202312 is less than 202401.
    currentMonth_ = today.year() * 100 + today.month();
    Proposed();
}

void TfmMONTHLY::OKBtnClick() {
    Confirming();
    // Every check is made, each refusal with its own message.
    const int month = TypedInteger(*deMonth, "Invalid Processing Month");
    if (month < 1 || month > 12) Refuse("Month not between 1 and 12");
    const int year = TypedInteger(*deYear, "Invalid Processing Year");
    if (year < 1900 || year > Today().year()) Refuse("Year greater than current year");
    if (year * 100 + month >= currentMonth_) Refuse("Processing Month must be less than Current Month");
    // The refusals above don't return, so this stops the run, and the date below is built from a
    // month between 1 and 12.
    if (vars_.RetryEntry == 1) return;

    const QDate begin(year, month, 1);
    // A month closes only with all its days processed.
    const QString missing = DailyRunsMissing(runs_.DataModule().dbLOANS, begin.addMonths(1).addDays(-1));
    if (!missing.isEmpty()) {
        Refuse(missing);
        return;
    }
    vars_.RangeBeginDate = begin;
    // The first of the next month less a day gives the month's last day, 02/29/2024 for February
    // 2024.
    vars_.RangeEndDate = begin.addMonths(1).addDays(-1);
    runs_.RunAlone([&] { runs_.RunMonthEndProcessing(month, year); });
}
