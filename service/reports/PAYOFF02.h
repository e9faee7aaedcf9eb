#pragma once
// TrfPAYOFF02 and TrfPAYOFF02BB, "Mature Loans Summary Report": the loans
// whose MATURITYDATE lies in the range, paid off or not, by maturity date
// and loan (by branch: a page per branch). TfmPAYOFF02DIALOG and
// TfmPAYOFF02DIALOGBB ask for the range and run it.
#include "service/reports/PayoffRangeDialog.h"
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfPAYOFF02 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfPAYOFF02(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfPAYOFF02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfPAYOFF02(QString(), app, dm, parent) {}

    // BEGINDATE and ENDDATE, both included.
    db::Query& dbMATURELOANSQUERY;
};

using TrfPAYOFF02BB = reports::ReportMember<TrfPAYOFF02, "BB">;

class TfmPAYOFF02DIALOG : public TfmPayoffRangeDialogOf<TrfPAYOFF02> {
    Q_OBJECT
public:
    TfmPAYOFF02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    using TfmPayoffRangeDialogOf::TfmPayoffRangeDialogOf;
};

class TfmPAYOFF02DIALOGBB : public TfmPAYOFF02DIALOG {
    Q_OBJECT
public:
    TfmPAYOFF02DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};
