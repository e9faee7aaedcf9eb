#pragma once
// The investor reports' dialogs: the date ranges of the summaries and the
// statements (the date-range dialog with their texts), the distribution
// checks' period end and first check number (which numbers the checks
// through ICHECKS) and the check register's range of check numbers. A dialog
// run's dialog runs its report itself after a clean OK.
#include "platform/db/StoredProc.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

// "Investor Summary Report": the months of the range.
class TfmINVESTORS01DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmINVESTORS01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

private:
    TdmLOANS& dm_;
};

// "Investor Distribution Summary Report".
class TfmINVESTORS02DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmINVESTORS02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

private:
    TdmLOANS& dm_;
};

// "Investor Distribution Statements": the range stays in RangeBeginDate and RangeEndDate.
class TfmINVESTORS03DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmINVESTORS03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

private:
    TdmLOANS& dm_;
};

// "Investor Distribution Checks": shown in the main window's retry loop;
// after both checks pass it numbers the period's distribution rows from the
// first check number (ICHECKS), and the command prints them.
class TfmINVESTORS04DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmINVESTORS04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deEndDate = nullptr;      // "Distribution Period End Date:", today
    forms::Edit* deCheckNumber = nullptr;  // "Beginning Check Number:", empty
    // ICHECKS with PERIODENDDATE and CHECKNUMBER, in that order.
    db::StoredProc spICHECKS;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();
};

// "Investor Distribution Check Register": the range of check numbers; the
// register runs after a clean OK.
class TfmINVESTORS05DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmINVESTORS05DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deBeginCheckNumber = nullptr;  // "Beginning Check Number"
    forms::Edit* deEndCheckNumber = nullptr;    // "Ending Check Number:"

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    TdmLOANS& dm_;
};
