#pragma once
// TrfPAYOFF05 and TrfPAYOFF05BB, "Maturity Report For New Loans": the
// maturity lines of the open loans whose NOTEDATE lies in the range, the
// "Average"/"Months" of their MATURITYTERM. TfmPAYOFF05DIALOG and
// TfmPAYOFF05DIALOGBB ask for the range and run it.
#include "service/reports/PAYOFF04.h"
#include "service/reports/PayoffRangeDialog.h"

class TrfPAYOFF05 : public TrfMaturityReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfPAYOFF05(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfPAYOFF05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfPAYOFF05(QString(), app, dm, parent) {}

    // BEGINDATE and ENDDATE, both included.
    db::Query& dbNEWLOANSQUERY;
};

using TrfPAYOFF05BB = reports::ReportMember<TrfPAYOFF05, "BB">;

class TfmPAYOFF05DIALOG : public TfmPayoffRangeDialogOf<TrfPAYOFF05> {
    Q_OBJECT
public:
    TfmPAYOFF05DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    using TfmPayoffRangeDialogOf::TfmPayoffRangeDialogOf;
};

class TfmPAYOFF05DIALOGBB : public TfmPAYOFF05DIALOG {
    Q_OBJECT
public:
    TfmPAYOFF05DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};
