/*
 * Offers a day to process and runs the daily chain for it. FormCreate proposes the day from the
 * last "D" run, and OKBtnClick checks the day entered, records it and starts the run.
 */
#include "service/transactions/DAILY.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/ValidationExceptions.h"

TfmDAILY::TfmDAILY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, "fmDAILY", "Daily Processing") {
    deProcessDay = AddEntry("Process Day:", "deProcessDay", 10, "(mm/dd/yyyy)");
    dlLastProcessDay = AddLastProcessed("Last Day Processed:", "dlLastProcessDay");
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmDAILY::FormCreate() {
    const QDate last = LastRun("D");
    // A last run on 4 March proposes 5 March; with no valid last run, today is proposed.
    if (last.isValid()) {
        dlLastProcessDay->SetCaption(text::DateToStr(last));
        deProcessDay->SetText(text::DateToStr(last.addDays(1)));
    } else {
        dlLastProcessDay->SetCaption(NotAvailable());
        deProcessDay->SetText(text::DateToStr(Today()));
    }
    Proposed();
}

void TfmDAILY::OKBtnClick() {
    Confirming();
    const QDate day = ConvertOrRaise<EInvalidDate>(
        "Invalid Processing Day", [&] { return text::StrToDate(deProcessDay->Text()); });
    // Today itself is allowed. After a run for today the proposal is tomorrow, which is refused
    // here until the date changes.
    if (day > Today()) {
        Refuse("Process Date greater than current date");
        return;
    }
    // One day is a range with equal ends.
    vars_.RangeBeginDate = day;
    vars_.RangeEndDate = day;
    runs_.RunAlone([&] { runs_.RunDailyProcessing(day); });
}
