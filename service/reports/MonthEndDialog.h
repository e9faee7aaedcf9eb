#pragma once
// The month dialogs of the general-ledger month-end reports: a month and a
// year, checked against the month the dialog was opened in. Every failed
// check shows its box and the checks go on, so the user sees all that
// applies; after any failure there is no report. A month that passes gives
// the month's range and its month number (year x 100 + month), and the
// dialog's OnAccepted runs the report.
#include "shared/ReportDialog.h"

#include <QDate>
#include <functional>

class TfmMonthEndDialog : public TfmReportDialog {
    Q_OBJECT
public:
    // Where RangeBeginDate falls: the first day after the month (the trial
    // balance) or the month's first day (the summary).
    enum class RangeBegin { NextMonth, ThisMonth };

    TfmMonthEndDialog(forms::Application& app, MainVariables& vars, const QString& caption,
                      RangeBegin rangeBegin, QWidget* parent = nullptr, const QString& name = {});

    forms::Edit* deMonth = nullptr;  // "Month", two characters
    forms::Edit* deYear = nullptr;   // "Year:", four characters

    // Runs after an OK whose checks all passed.
    std::function<void()> OnAccepted;

    // The month the dialog was opened in, and the one of the last clean OK.
    int CurrentMonthNumber() const { return currentMonthNumber_; }
    int MonthNumber() const { return monthNumber_; }
    // "For Month Ending   " + RangeEndDate.
    QString Criteria() const;

    void FormCreate();
    void OKBtnClick();

private:
    RangeBegin rangeBegin_;
    int currentMonthNumber_ = 0;
    int monthNumber_ = 0;
};
