#pragma once
// The family of TrfOPERATIONS03, "New Loan Register": the loans noted in a
// date range with their first payment-schedule phase, in four orders, all
// branches or a page per branch. TfmOPERATIONS03DIALOG and
// TfmOPERATIONS03DIALOGBB ask for the range and the order.
#include "service/reports/OperationsRangeDialog.h"

class TdmLOANS;

class TrfOPERATIONS03 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "DLN", "DBN", "LN", "BN" or one of them after "BB".
    TrfOPERATIONS03(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    // Parameters BEGINDATE and ENDDATE: the note dates.
    db::Query& dbNEWLOANSQUERY;
};

using TrfOPERATIONS03DLN = reports::ReportMember<TrfOPERATIONS03, "DLN">;
using TrfOPERATIONS03DBN = reports::ReportMember<TrfOPERATIONS03, "DBN">;
using TrfOPERATIONS03LN = reports::ReportMember<TrfOPERATIONS03, "LN">;
using TrfOPERATIONS03BN = reports::ReportMember<TrfOPERATIONS03, "BN">;
using TrfOPERATIONS03BBDLN = reports::ReportMember<TrfOPERATIONS03, "BBDLN">;
using TrfOPERATIONS03BBDBN = reports::ReportMember<TrfOPERATIONS03, "BBDBN">;
using TrfOPERATIONS03BBLN = reports::ReportMember<TrfOPERATIONS03, "BBLN">;
using TrfOPERATIONS03BBBN = reports::ReportMember<TrfOPERATIONS03, "BBBN">;

// "New Loan Register": begin read first, the order checked, the range stored.
class TfmOPERATIONS03DIALOG : public TfmOperationsRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmOPERATIONS03DIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                          TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);
};

// "New Loan Register By Branch".
class TfmOPERATIONS03DIALOGBB : public TfmOPERATIONS03DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS03DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS03DIALOG(QStringLiteral("New Loan Register By Branch"), QStringLiteral("BB"), app, dm, vars,
                                parent, QStringLiteral("fmOPERATIONS03DIALOGBB")) {}
};
