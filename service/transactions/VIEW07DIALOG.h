#pragma once
// TvfVIEW07DIALOG: "Payment Calculator". The loan amount, the term in months
// and the annual rate; OK checks them in that order, works out the level
// payment and stores the four figures through CALC in a transaction of the
// dialog's own. A refused entry sets RetryEntry, so the command shows the
// dialog again with the entries as typed; the command then previews
// TvfVIEW07.
#include "platform/db/StoredProc.h"
#include "shared/ReportDialog.h"

class TdmLOANS;

class TvfVIEW07DIALOG : public TfmReportDialog {
    Q_OBJECT
public:
    TvfVIEW07DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    ~TvfVIEW07DIALOG() override;

    forms::Edit* deLoanAmount = nullptr;  // "Loan Amount:", "(  $ )"
    forms::Edit* deTerm = nullptr;        // "Payment Term:", "( months )", at most 3
    forms::Edit* deAnnualRate = nullptr;  // "Annual Interest Rate:", "( % )"
    db::StoredProc dbCALCULATOR;          // CALC

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

private:
    // The checks in order; false after the first that fails (RetryEntry 1).
    bool ReadEntries(double& amount, int& term, double& rate);

    TdmLOANS& dm_;
};
