#pragma once
// TfmPAYOFF01DIALOG, "Loan Payoff Worksheet": the fee dialog. Its creation
// proposes the prepayment penalty for SelectedLoan on SelectedPayoffDate
// (quPayOffQuery, the payoff arithmetic of PayoffFigures.h) and keeps
// PayoffDays and PrepayDays; OK checks the fourteen amounts in tab order and
// prints the worksheet (TfmPAYOFF01) while the dialog is still open. Shown
// once: an amount that is no number ends the command.
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "service/reports/PayoffFigures.h"
#include "shared/ReportVariables.h"

#include <functional>
#include <vector>

class TdmLOANS;
namespace forms { class Button; class Edit; class Label; }

class TfmPAYOFF01DIALOG : public forms::Form {
    Q_OBJECT
public:
    TfmPAYOFF01DIALOG(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr);

    db::Query quPayOffQuery;

    // Under "Payoff Fees".
    forms::Edit* dePrepayPenalty = nullptr;
    forms::Edit* deImpound = nullptr;
    forms::Edit* deForeclosure = nullptr;
    forms::Edit* deDemand = nullptr;
    forms::Edit* deInspection = nullptr;
    forms::Edit* deForwarding = nullptr;
    forms::Edit* deReconveyance = nullptr;
    forms::Edit* deRecording = nullptr;
    forms::Edit* deStatement = nullptr;
    forms::Edit* deOther = nullptr;
    // Under "Payoff Adjustments ( + add on/ - reduction)".
    forms::Edit* dePrepay = nullptr;
    forms::Edit* deLate = nullptr;
    forms::Edit* dePrincipal = nullptr;
    forms::Edit* deInterest = nullptr;
    // Read-only: the selection as it was left, and the payoff date.
    forms::Edit* deLoan = nullptr;
    forms::Edit* deSocialSecurity = nullptr;
    forms::Edit* deLastName = nullptr;
    forms::Edit* dePayoffDate = nullptr;
    forms::Button* OKBtn = nullptr;      // "OK": default
    forms::Button* CancelBtn = nullptr;  // "Cancel"

    // The fourteen amounts as typed, checked in tab order; EInvalidPayment
    // with the first failing box's message.
    payoff::Entries ReadEntries() const;

    // Told while quPayOffQuery holds the loan's row, before the edits are
    // filled (a program that reads more of the row than service does).
    std::function<void()> OnLoanRead;

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    // The worksheet OK prints once every amount has read: TfmPAYOFF01,
    // created and freed at once (another program's worksheet of the same job).
    virtual void PrintWorksheet(const payoff::Entries& entries);

private:
    TdmLOANS& dm_;
    ReportVariables& vars_;
    std::vector<forms::Edit*> amountBoxes_;  // in EntryBoxes() order
};
