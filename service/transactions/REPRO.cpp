/*
 * Rebuilds one loan's history by running a fixed sequence of stored procedures for each day from
 * its note date, all under one savepoint. The dialog settles which loan is meant, first by search
 * or table lookup and then through the picker step, and passes it to ReplayLoanHistory() with
 * today's date and the interest day basis. The replay reads the note date, resets and logs the
 * loan, walks the days with month and year ends in between, and finishes with the ledger step. A
 * missing note date comes back as false before any procedure has run.
 */
#include "service/transactions/REPRO.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Strings.h"
#include "server/ProcedureSignatures.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The arguments of a call, by position, as the component declares them; the
// call runs under the replay's own savepoint.
void ReproCall(db::StoredProc& proc, const db::StatementSavepoint& replay, std::initializer_list<QVariant> values)
{
    // Values are matched by position alone, so each caller must list them in the order the
    // component's parameters were added.
    int i = 0;
    for (const QVariant& value : values) proc.Params(i++).SetValue(value);
    proc.ExecProc(replay);
}

} // namespace

LoanHistoryReplay::LoanHistoryReplay(TdmLOANS& dm)
    : spREPRO(dm.dbLOANS, QStringLiteral("REPRO")),
      spREP11(dm.dbLOANS, QStringLiteral("REP11")),
      spREP13(dm.dbLOANS, QStringLiteral("REP13")),
      spREPTRANS(dm.dbLOANS, QStringLiteral("REPTRANS")),
      spREP01(dm.dbLOANS, QStringLiteral("REP01")),
      spREP05(dm.dbLOANS, QStringLiteral("REP05")),
      spREP21(dm.dbLOANS, QStringLiteral("REP21")),
      spREPALL(dm.dbLOANS, QStringLiteral("REPALL")),
      spREPDUE(dm.dbLOANS, QStringLiteral("REPDUE")),
      spREPRATES(dm.dbLOANS, QStringLiteral("REPRATES")),
      spREPPAY(dm.dbLOANS, QStringLiteral("REPPAY")),
      spREP99(dm.dbLOANS, QStringLiteral("REP99")),
      spREPOFF(dm.dbLOANS, QStringLiteral("REPOFF")),
      spREPLATE(dm.dbLOANS, QStringLiteral("REPLATE")),
      spREP10(dm.dbLOANS, QStringLiteral("REP10")),
      spREPINTER(dm.dbLOANS, QStringLiteral("REPINTER")),
      spREPMON(dm.dbLOANS, QStringLiteral("REPMON")),
      spREPYR(dm.dbLOANS, QStringLiteral("REPYR")),
      spREPGL(dm.dbLOANS, QStringLiteral("REPGL")),
      replayDm_(dm)
{
    OnProgress = progress_.Reporter();
    // The component's name selects its parameter list. A procedure added to the class needs its
    // place in this list too, or ReproCall() finds no parameters to fill.
    for (db::StoredProc* proc : {&spREPRO, &spREP11, &spREP13, &spREPTRANS, &spREP01, &spREP05, &spREP21, &spREPALL,
                                 &spREPDUE, &spREPRATES, &spREPPAY, &spREP99, &spREPOFF, &spREPLATE, &spREP10,
                                 &spREPINTER, &spREPMON, &spREPYR, &spREPGL})
        for (const auto& param : server::ProcedureSignature(proc->StoredProcName()))
            proc->AddParam(param.name, param.type);
}

TfmREPRO::TfmREPRO(forms::Application& app, TdmLOANS& dm, MainVariables& vars, shared::Step pickerStep,
                   QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::Loans,
                      {QStringLiteral("fmREPRO"), QStringLiteral("Process Loan History"),
                       QStringLiteral("Loan Number:")},
                      parent),
      LoanHistoryReplay(dm),
      dm_(dm),
      vars_(vars),
      pickerStep_(std::move(pickerStep))
{
    laSocialSecurity->SetCaption(QStringLiteral("SSN:"));
    laLastName->SetCaption(QStringLiteral("Borrower Last Name:"));
    OKBtn->setText(QStringLiteral("OK"));
    CancelBtn->setText(QStringLiteral("Cancel"));
    OnCreate = [this] { FormCreate(); };
    OnShow = nullptr;  // shown once by its command
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

TfmREPRO::~TfmREPRO() = default;

void TfmREPRO::FormCreate()
{
    TfmSelectDialog::FormCreate();
}

void TfmREPRO::CancelBtnClick()
{
    TfmSelectDialog::CancelBtnClick();
}

void TfmREPRO::OKBtnClick()
{
    TakeEntries();
    // A loan the last-name search found is on file; any other must be.
    if (!shared::SearchLoan(vars_, quSSN, quLastName)) {
        if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
        if (!shared::LocateLoan(dm_.taLOANS, vars_)) {
            RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Loan ID"));
            return;
        }
    }
    if (pickerStep_) pickerStep_();
    // Checked after the picker step because that step may cancel the entry; SelectedLoan is read
    // only once the choice has been made.
    if (vars_.EntryCancelled == 1) return;
    // False means a missing note date and nothing else; a failing procedure does not come back
    // through this result.
    if (!ReplayLoanHistory(vars_.SelectedLoan.Value(), App().Clock.Today(), vars_.InterestDayBasis))
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Note Date"));
}

bool LoanHistoryReplay::ReplayLoanHistory(const QString& loan, const QDate& today, int interestDayBasis)
{
    replayDm_.dbLOANQUERY.Close();
    replayDm_.dbLOANQUERY.ParamByName(QStringLiteral("LOAN")).SetValue(loan);
    replayDm_.dbLOANQUERY.Open();
    // The null test is kept apart from the date, since a null field still converts to a date. Both
    // are read before the query closes.
    const bool noNote = replayDm_.dbLOANQUERY.FieldByName(QStringLiteral("NOTEDATE")).IsNull();
    const QDate note = replayDm_.dbLOANQUERY.FieldByName(QStringLiteral("NOTEDATE")).AsDateTime();
    replayDm_.dbLOANQUERY.Close();
    if (noNote) return false;
    const int noteDay = note.day();

    // Clears the progress text on every way out, exceptions included. Being declared before the
    // savepoint, it is destroyed after it, so the text goes only once the savepoint has been dealt
    // with.
    struct Over {
        const RunProgress& progress;
        ~Over() {
            if (progress) progress(QString());
        }
    } over{OnProgress};
    // The replay fails as one: a failed call undoes every call before it,
    // and the caller's transaction goes on.
    db::StatementSavepoint replay(replayDm_.dbLOANS);
    ReproCall(spREPRO, replay, {loan});
    ReproCall(replayDm_.spProcessingLog, replay, {QStringLiteral("H"), today, loan, note, today.addDays(-1)});
    // The whole days from the note date to today, at least one pass.
    const qint64 passes = std::max<qint64>(1, note.daysTo(today));
    QDate day = note;
    // With a note date of 30 January 2024 and today 2 February, daysTo gives 3 passes: 30 January,
    // 31 January and 1 February. Today itself is not replayed. A note date of today or later gives
    // 0 or less, which is raised to one pass on the note date.
    for (qint64 pass = 0; pass < passes; ++pass) {
        if (OnProgress)
            OnProgress(QStringLiteral("Loan history %1, day %2 of %3").arg(text::TrimRight(loan)).arg(pass + 1).arg(passes));
        for (db::StoredProc* step : {&spREP11, &spREP13, &spREPTRANS, &spREP01, &spREP05, &spREP21, &spREPALL,
                                     &spREPDUE, &spREPRATES})
            ReproCall(*step, replay, {loan, day});
        // The day of the month comes from the note date and stays the same for all passes, while
        // day moves on.
        ReproCall(spREPPAY, replay, {loan, day, noteDay});
        for (db::StoredProc* step : {&spREP99, &spREPOFF, &spREPLATE, &spREP10}) ReproCall(*step, replay, {loan, day});
        ReproCall(spREPINTER, replay, {loan, day, interestDayBasis});
        day = day.addDays(1);
        // The day has already moved on, so a 1 here means the pass just done was a month's last
        // day. After 31 December 2023 it is 1 January 2024: REPMON gets 202312, 202401 and that
        // date, then REPYR runs. When today is the 1st, the last pass still triggers the month
        // end.
        if (day.day() == 1) {
            const QDate before = day.addMonths(-1);
            ReproCall(spREPMON, replay, {loan, before.year() * 100 + before.month(), day.year() * 100 + day.month(), day});
            if (day.month() == 1) ReproCall(spREPYR, replay, {loan, day});
        }
    }
    ReproCall(spREPGL, replay, {loan, today});
    // Released only after the ledger step, so a failure there also undoes the daily steps.
    replay.Release();
    return true;
}
