#pragma once
// TrfGL01, "General Ledger Journal Entries Report": the general-ledger
// journal rows of a date range that carry an account code, with the
// transaction code's description and the debit and credit sums.
// TfmGL01DIALOG asks for the range and runs it.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TrfGL01 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfGL01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    // BEGINDATE and ENDDATE, both included.
    db::Query& dbGLJEQUERY;
};

// "General Ledger Journal Entries Report Date Range": begin read first, the
// order checked, the dates kept in the dialog for the report it runs.
class TfmGL01DIALOG : public TfmDateRangeDialog {
    Q_OBJECT
public:
    TfmGL01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

private:
    void RunReport();
    TdmLOANS& dm_;
};
