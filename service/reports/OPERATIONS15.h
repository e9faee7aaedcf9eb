#pragma once
// The family of TrfOPERATIONS15, "Account Status Report": the open loans of
// one branch whose account status was changed ("26") in a date range, once
// each with the latest such change; ONE members for one account status code,
// ALL members for every code, by loan or by borrower name.
// TfmOPERATIONS15ONEDIALOG and TfmOPERATIONS15ALLDIALOG ask for them.
#include "service/reports/OperationsRangeDialog.h"

class TdmLOANS;

class TrfOPERATIONS15 : public TrfFamilyReport {
    Q_OBJECT
public:
    // SUFFIX "ONE", "ONEBN", "ALL" or "ALLBN".
    TrfOPERATIONS15(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);

    // Parameters BRANCHCODE, NOTEDATE and MATURITYDATE (the range of the
    // changes) and, in ONE members, ACCOUNTSTATUSCODE.
    db::Query& quLoanTrialBalance;
};

using TrfOPERATIONS15ONE = reports::ReportMember<TrfOPERATIONS15, "ONE">;
using TrfOPERATIONS15ONEBN = reports::ReportMember<TrfOPERATIONS15, "ONEBN">;
using TrfOPERATIONS15ALL = reports::ReportMember<TrfOPERATIONS15, "ALL">;
using TrfOPERATIONS15ALLBN = reports::ReportMember<TrfOPERATIONS15, "ALLBN">;

// "Account Status Report For All Account Status Codes": the branch picker,
// the status date range (order checked) and the two options. The chosen
// branch stays in CurrentBranchCode.
class TfmOPERATIONS15ALLDIALOG : public TfmOperationsRangeDialog {
    Q_OBJECT
public:
    TfmOPERATIONS15ALLDIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Edit* deBranchCode = nullptr;
    forms::ComboBox* dcBranchName = nullptr;
    forms::Edit* deAccountStatusCode = nullptr;        // the one-code dialog
    forms::ComboBox* dcAccountStatusDescription = nullptr;

protected:
    // ONECODE: the dialog of one account status code.
    TfmOPERATIONS15ALLDIALOG(bool oneCode, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                             QWidget* parent, const QString& name);

private:
    bool oneCode_;
};

// "Account Status Report For One Account Status Code": also the account
// status code picker, "11" chosen when it opens.
class TfmOPERATIONS15ONEDIALOG : public TfmOPERATIONS15ALLDIALOG {
    Q_OBJECT
public:
    TfmOPERATIONS15ONEDIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr)
        : TfmOPERATIONS15ALLDIALOG(true, app, dm, vars, parent, QStringLiteral("fmOPERATIONS15ONEDIALOG")) {}
};
