#pragma once
// TfmPAYOFF01DIALOG1, "Loan Payoff Worksheet": the worksheet's loan
// selector. The selection family's loan search (LoanSelectDialog.h) with the
// payoff date (today at creation, kept when shown again) and "Email
// Worksheet". SEARCH reads the date first ("Invalid Payoff Date", "Payoff
// Date Prior To Today"), takes the e-mail choice, then searches; a selector
// whose options put the loan first reads the date only once the loan is found.
#include "shared/LoanSelectDialog.h"
#include "shared/ReportVariables.h"

namespace forms { class CheckBox; }

// The search a program's selector runs: service's is the loan variant with
// its own texts; another program states its variant, texts and options
// (Brevanta's: one loan, the boxes preset, the loan checked before the date).
struct PayoffSelectorSearch {
    SelectionVariant variant = SelectionVariant::Loans;
    SelectDialogTexts texts;
    SelectDialogOptions options;
};

class TfmPAYOFF01DIALOG1 : public TfmSelectDialog {
    Q_OBJECT
public:
    TfmPAYOFF01DIALOG1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);
    TfmPAYOFF01DIALOG1(forms::Application& app, TdmLOANS& dm, ReportVariables& vars,
                       const PayoffSelectorSearch& search, QWidget* parent = nullptr);

    forms::Label* laOptions = nullptr;       // "Payoff Worksheet Options"
    forms::Label* laPayoffDate = nullptr;
    forms::Label* laPayoffDateHint = nullptr;
    forms::Edit* dePayoffDate = nullptr;     // at most 10, "mm/dd/yyyy"
    forms::CheckBox* EmailCheckBox = nullptr;

protected:
    bool EntryAccepted() override;

private:
    ReportVariables& vars_;
};
