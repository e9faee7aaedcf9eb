#pragma once
// TrfOPERATIONS02 and TrfOPERATIONS02BB, "Branch Operations Summary Report":
// one sheet of the month's and the year's journal figures (portfolio, late
// charges, foreclosures and bankruptcies, delinquencies), for all branches
// or a sheet per branch. The form reads the period from the shared
// variables its dialog, TfmOPERATIONS02DIALOG or TfmOPERATIONS02DIALOGBB,
// wrote: AuxiliaryDate the month's first day, RangeBeginDate January 1,
// RangeEndDate the month's last day.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

namespace reports {

// One journal row of the summary and its loan.
struct OperationsRow {
    QString code;             // TRANSACTIONCODE
    QDate date;               // TRANSACTIONDATE
    double principal = 0;     // the row's PRINCIPAL$
    double balance = 0;       // the loan's CURRENTPRINCIPALBALANCE$
    QString foreclosure;      // FORECLOSUREINDICATOR
    QString bankruptcy;       // BANKRUPTCYINDICATOR
    int daysLate = 0;         // CURRENTDAYSLATE
    QDate maturity;           // MATURITYDATE
};

struct OperationsPeriod {
    QDate monthBegin;         // AuxiliaryDate
    QDate yearBegin;          // RangeBeginDate
    QDate end;                // RangeEndDate
};

// What one row adds to each line of the sheet, all 0 but those the row counts
// in (the calculated fields of dbDAILYQUERY, null where 0).
struct OperationsFigures {
    double newLoansMTD = 0, newLoansYTD = 0;
    int newLoanCountMTD = 0, newLoanCountYTD = 0;
    double payoffsMTD = 0, payoffsYTD = 0;
    int payoffCountMTD = 0, payoffCountYTD = 0;
    double addOnsMTD = 0, addOnsYTD = 0;
    double lateAssessedMTD = 0, lateAssessedYTD = 0;
    int lateAssessedCountMTD = 0, lateAssessedCountYTD = 0;
    double lateCollectedMTD = 0, lateCollectedYTD = 0;
    int lateCollectedCountMTD = 0, lateCollectedCountYTD = 0;
    double lateWaivedMTD = 0, lateWaivedYTD = 0;
    int lateWaivedCountMTD = 0, lateWaivedCountYTD = 0;
    double outstanding = 0;
    int outstandingCount = 0;
    double foreclosure = 0, bankruptcy = 0;
    int foreclosureCount = 0, bankruptcyCount = 0;
    double delinquent30 = 0, delinquent60 = 0, delinquent90 = 0, delinquentMature = 0;
    int delinquent30Count = 0, delinquent60Count = 0, delinquent90Count = 0, delinquentMatureCount = 0;
};

// The classification of one row: new loans ("00"), payoffs ("99") and every
// other code as add-ons in the month and the year; late charges assessed
// ("10"), collected ("13") and waived ("11", sign reversed); the balance,
// foreclosure, bankruptcy and lateness of a loan once, from its new-loan row.
OperationsFigures ClassifyOperationsRow(const OperationsRow& row, const OperationsPeriod& period);

} // namespace reports

class TrfOPERATIONS02 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" a sheet per branch. Opens its query.
    TrfOPERATIONS02(const QString& suffix, forms::Application& app, TdmLOANS& dm, const MainVariables& vars,
                    QWidget* parent = nullptr);
    TrfOPERATIONS02(forms::Application& app, TdmLOANS& dm, const MainVariables& vars, QWidget* parent = nullptr)
        : TrfOPERATIONS02(QString(), app, dm, vars, parent) {}

    // Parameters BEGINDATE and ENDDATE: the year to date.
    db::Query& dbDAILYQUERY;
};

using TrfOPERATIONS02BB = reports::ReportMember<TrfOPERATIONS02, "BB">;

// "Branch Operations Summary": "Month:" deMonth and "Year:" deYear, preset
// to today's; in the main window's retry loop, an unreadable or refused
// entry brings it back with the text kept.
class TfmOPERATIONS02DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmOPERATIONS02DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deMonth = nullptr;
    forms::Edit* deYear = nullptr;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    TfmOPERATIONS02DIALOG(const QString& caption, forms::Application& app, MainVariables& vars, QWidget* parent,
                          const QString& name);
};

// "Branch Operations Summary By Branch".
class TfmOPERATIONS02DIALOGBB : public TfmOPERATIONS02DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS02DIALOGBB(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS02DIALOG(QStringLiteral("Branch Operations Summary By Branch"), app, vars, parent,
                                QStringLiteral("fmOPERATIONS02DIALOGBB")) {}
};
