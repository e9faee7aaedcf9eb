#pragma once
// TfmREPRO: "Process Loan History" on the Processing menu. Finds one loan as
// the loan selection dialogs do (number, social security number or last-name
// prefix, with the pickers after it) and rebuilds its history: REPRO puts the
// loan back to its start, LOG records the replay ("H"), and the one-loan
// steps run for every day from the note date through yesterday, the month
// end after each month's last day and the year end on each 1 January, then
// REPGL books the ledger's difference. Everything runs in the command's
// transaction (the edit-once shape), so the replay, its log record and its
// ledger entries are committed together or not at all.
//
//   auto form = forms::CreateForm<TfmREPRO>(app, dm, vars, [&] { shapes.PickerStep(); });
#include "platform/db/StoredProc.h"

#include <QDate>
#include "shared/CommandShapes.h"
#include "shared/LoanSelectDialog.h"
#include "shared/MainVariables.h"

#include "shared/ProgressWindow.h"

class TdmLOANS;

// The loan history replay, one routine for every form that replays a loan
// (service's TfmREPRO, Brevanta's TfmBVPO0401): REPRO, LOG "H" from the note
// date to yesterday, the one-loan steps for each day from the note date
// (one pass when it is today or later), REPMON after each month's last day,
// REPYR on each 1 January, then REPGL. It starts and ends no transaction.
class LoanHistoryReplay {
public:
    explicit LoanHistoryReplay(TdmLOANS& dm);

    db::StoredProc spREPRO;
    db::StoredProc spREP11;
    db::StoredProc spREP13;
    db::StoredProc spREPTRANS;
    db::StoredProc spREP01;
    db::StoredProc spREP05;
    db::StoredProc spREP21;
    db::StoredProc spREPALL;
    db::StoredProc spREPDUE;
    db::StoredProc spREPRATES;
    db::StoredProc spREPPAY;
    db::StoredProc spREP99;
    db::StoredProc spREPOFF;
    db::StoredProc spREPLATE;
    db::StoredProc spREP10;
    db::StoredProc spREPINTER;
    db::StoredProc spREPMON;
    db::StoredProc spREPYR;
    db::StoredProc spREPGL;

    // Replays LOAN as of TODAY; false, with nothing called, when the loan has
    // no note date (its days would count from 1899).
    bool ReplayLoanHistory(const QString& loan, const QDate& today, int interestDayBasis);

    // Where the replay is, before each day's steps ("Loan history 1001, day 3
    // of 40"), and an empty text once it is over; a window shows it unless a
    // caller (a test) listens instead.
    RunProgress OnProgress;

private:
    TdmLOANS& replayDm_;
    shared::ProgressWindow progress_;
};

class TfmREPRO : public TfmSelectDialog, public LoanHistoryReplay {
    Q_OBJECT
public:
    // PICKERSTEP shows the loan picker when the search found several loans
    // (the main window's picker step); it sets SelectedLoan or EntryCancelled.
    TfmREPRO(forms::Application& app, TdmLOANS& dm, MainVariables& vars, shared::Step pickerStep,
             QWidget* parent = nullptr);
    ~TfmREPRO() override;

    // laHeading, deLoan ("Loan Number:"), deSocialSecurity ("SSN:"),
    // deLastName ("Borrower Last Name:"), OKBtn ("OK"), CancelBtn ("Cancel")
    // and the search queries quSSN and quLastName are the selection dialog's;
    // the stored-procedure components are the replay's.

    void FormCreate();
    void CancelBtnClick();
    void OKBtnClick();

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
    shared::Step pickerStep_;
};
