/*
 * Proposes a year to close, checks the one entered and starts the year-end run. The proposal comes
 * from the processing log. On OK, the year must lie in the past and have all its daily runs before
 * the shared date range is set and the run begins. A refusal leaves that range untouched.
 */
#include "service/transactions/YEARLY.h"

#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Numbers.h"
#include "shared/LoanData.h"

TfmYEARLY::TfmYEARLY(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmProcessingForm(app, dm, vars, parent, "fmYEARLY", "Year End Processing") {
    deYear = AddEntry("Year:", "deYear", 4, "(yyyy)");
    dlLastYearProcessed = AddLastProcessed("Last Year Processed:", "dlLastYearProcessed");
    AddButtons();
    OKBtn->OnClick = [this] { OKBtnClick(); };
    OnCreate = [this] { FormCreate(); };
}

void TfmYEARLY::FormCreate() {
    // The log dates a year end on 1 January of the year after the one it closed.
    const QDate last = LastRun("Y");
    if (last.isValid()) {
        // A last run dated 1 January 2024 closed 2023: the day before supplies the year shown, and
        // the date's own year, 2024, is proposed.
        dlLastYearProcessed->SetCaption(text::IntToStr(last.addDays(-1).year()));
        deYear->SetText(text::IntToStr(last.year()));
    } else {
        dlLastYearProcessed->SetCaption(NotAvailable());
        deYear->SetText(text::IntToStr(Today().year()));
    }
    Proposed();
}

void TfmYEARLY::OKBtnClick() {
    Confirming();
    const int year = TypedInteger(*deYear, "Invalid Processing Year");
    // During 2025, the years 1900 to 2024 are accepted.
    if (year < 1900 || year >= Today().year()) {
        Refuse("Year must be less than current year");
        return;
    }
    // A year closes only with all its days processed.
    const QString missing = DailyRunsMissing(runs_.DataModule().dbLOANS, QDate(year, 12, 31));
    // An empty text means that no day is missing; otherwise the text itself is the refusal shown.
    if (!missing.isEmpty()) {
        Refuse(missing);
        return;
    }
    vars_.RangeBeginDate = QDate(year, 1, 1);
    vars_.RangeEndDate = QDate(year, 12, 31);
    // The year is captured by reference, so the run has to finish before this handler returns.
    runs_.RunAlone([&] { runs_.RunYearEndProcessing(year); });
}
