#pragma once
// TrfOPERATIONS17 and TrfOPERATIONS17BB, "Posted Transactions Report": the
// journal rows of one transaction code dated in a range.
// TfmOPERATIONS17DIALOG and TfmOPERATIONS17DIALOGBB ask for the code (a
// picker over the data module's transaction codes) and the range.
#include "service/reports/OperationsRangeDialog.h"

class TdmLOANS;

class TrfOPERATIONS17 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "" all branches, "BB" by branch.
    TrfOPERATIONS17(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS17(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS17(QString(), app, dm, parent) {}

    // Parameters TRANSACTIONCODE, BEGINDATE and ENDDATE (transaction dates).
    db::Query& dbWAIVERSQUERY;
};

using TrfOPERATIONS17BB = reports::ReportMember<TrfOPERATIONS17, "BB">;

// "Posted Transactions Report": the end date read first, no order check.
class TfmOPERATIONS17DIALOG : public TfmOperationsRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS17DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deTransactionCode = nullptr;           // read-only, the chosen code
    forms::ComboBox* dcTransactionDescription = nullptr;

protected:
    TfmOPERATIONS17DIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                          TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);
};

// "Posted Transactions Report By Branch".
class TfmOPERATIONS17DIALOGBB : public TfmOPERATIONS17DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS17DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS17DIALOG(QStringLiteral("Posted Transactions Report By Branch"), QStringLiteral("BB"), app, dm,
                                vars, parent, QStringLiteral("fmOPERATIONS17DIALOGBB")) {}
};
