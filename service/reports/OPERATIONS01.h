#pragma once
// TrfOPERATIONS01 and its members, "Loan Trial Balance Report": every open
// loan with its current balances, by loan number or by borrower name, all
// branches or a page per branch. The form opens its query when created.
// TfmOPERATIONS01DIALOG and TfmOPERATIONS01DIALOGBB choose the order.
#include "shared/FamilyReport.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TrfOPERATIONS01 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "", "BN", "BB" or "BBBN".
    TrfOPERATIONS01(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
    TrfOPERATIONS01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr)
        : TrfOPERATIONS01(QString(), app, dm, parent) {}

    db::Query& quLoanTrialBalance;
};

using TrfOPERATIONS01BN = reports::ReportMember<TrfOPERATIONS01, "BN">;
using TrfOPERATIONS01BB = reports::ReportMember<TrfOPERATIONS01, "BB">;
using TrfOPERATIONS01BBBN = reports::ReportMember<TrfOPERATIONS01, "BBBN">;

// "Loan Trial Balance": the two-item "Report Options:" group alone; OK sets
// SortByBorrowerName and previews the member of the chosen item.
class TfmOPERATIONS01DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TfmOPERATIONS01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::RadioGroup* rgReportOptions = nullptr;
    void OKBtnClick();

protected:
    TfmOPERATIONS01DIALOG(const QString& caption, const QString& branchSuffix, forms::Application& app,
                          TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name);

private:
    TdmLOANS& dm_;
    QString branchSuffix_;
};

// "Loan Trial Balance By Branch".
class TfmOPERATIONS01DIALOGBB : public TfmOPERATIONS01DIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS01DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS01DIALOG(QStringLiteral("Loan Trial Balance By Branch"), QStringLiteral("BB"), app, dm, vars,
                                parent, QStringLiteral("fmOPERATIONS01DIALOGBB")) {}
};
