#pragma once
// TrfOPERATIONS13 and TrfOPERATIONS13BB, "New Loan Fees Report": the fees of
// the loans noted in a date range (every such loan, with or without a
// payment schedule). TfmOPERATIONS13DIALOG and TfmOPERATIONS13DIALOGBB ask
// for the range.
#include "service/reports/OperationsRangeDialog.h"

class TdmLOANS;

class TrfOPERATIONS13 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches (by loan), "BB" by branch.
    TrfOPERATIONS13(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS13(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS13(QString(), app, dm, parent) {}

    // Parameters BEGINDATE and ENDDATE: the note dates.
    db::Query& dbNEWLOANSQUERY;
};

using TrfOPERATIONS13BB = reports::ReportMember<TrfOPERATIONS13, "BB">;

// "New Loan Fees Report": the register's texts and checks without its options.
class TfmOPERATIONS13DIALOG : public TfmOperationsRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS13DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

protected:
    TfmOPERATIONS13DIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                          TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);
};

// "New Loan Fees Report By Branch".
class TfmOPERATIONS13DIALOGBB : public TfmOPERATIONS13DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS13DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS13DIALOG(QStringLiteral("New Loan Fees Report By Branch"), QStringLiteral("BB"), app, dm,
                                vars, parent, QStringLiteral("fmOPERATIONS13DIALOGBB")) {}
};
