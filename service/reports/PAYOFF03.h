#pragma once
// The "Paid Off Loan Summary Report" family: one line per payoff row ("99")
// of DAILY whose transaction date lies in the range, with its loan. The
// members differ in order (DLN, DBN, LN, BN) and, with BB, a page per
// branch. TfmPAYOFF03DIALOG and TfmPAYOFF03DIALOGBB ask for the range and
// the sort and run the member they name.
#include "service/reports/PayoffRangeDialog.h"
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfPAYOFF03 : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfPAYOFF03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    // BEGINDATE and ENDDATE, both included.
    db::Query& dbPAIDOFFQUERY;
};

using TrfPAYOFF03DLN = reports::ReportMember<TrfPAYOFF03, "DLN">;
using TrfPAYOFF03DBN = reports::ReportMember<TrfPAYOFF03, "DBN">;
using TrfPAYOFF03LN = reports::ReportMember<TrfPAYOFF03, "LN">;
using TrfPAYOFF03BN = reports::ReportMember<TrfPAYOFF03, "BN">;
using TrfPAYOFF03BBDLN = reports::ReportMember<TrfPAYOFF03, "BBDLN">;
using TrfPAYOFF03BBDBN = reports::ReportMember<TrfPAYOFF03, "BBDBN">;
using TrfPAYOFF03BBLN = reports::ReportMember<TrfPAYOFF03, "BBLN">;
using TrfPAYOFF03BBBN = reports::ReportMember<TrfPAYOFF03, "BBBN">;

class TfmPAYOFF03DIALOG : public TfmPayoffRangeDialogOf<TrfPAYOFF03> {
    Q_OBJECT
public:
    TfmPAYOFF03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    using TfmPayoffRangeDialogOf::TfmPayoffRangeDialogOf;
};

class TfmPAYOFF03DIALOGBB : public TfmPAYOFF03DIALOG {
    Q_OBJECT
public:
    TfmPAYOFF03DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
};
