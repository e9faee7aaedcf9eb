/*
 * Finds one loan, lets the user settle several matches, and has the amortization procedure compute
 * its schedule. OK does all the work in a fixed order: take the entries, search, locate the loan,
 * run the picker, read the loan's terms, call the procedure, commit. The chosen loan and the
 * outcome travel in the shared variables, which the search, the picker and this dialog all use. A
 * refusal at any stage returns before the commit, so the guard rolls back.
 */
#include "service/transactions/VIEW08DIALOG.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "server/ProcedureSignatures.h"
#include "shared/AmortizationFigures.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

TvfVIEW08DIALOG::TvfVIEW08DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                 shared::Step pickerStep, QWidget* parent)
    : TfmSelectDialog(app, dm, vars, SelectionVariant::Loans,
                      {QStringLiteral("vfVIEW08DIALOG"), QStringLiteral("Amortization Schedule"),
                       QStringLiteral("Loan Number:")},
                      parent),
      quSchedule(dm.dbLOANS),
      dbAmortise(dm.dbLOANS, QStringLiteral("AMORTISE")),
      dm_(dm),
      vars_(vars),
      pickerStep_(std::move(pickerStep))
{
    // Reads a single phase of a loan's schedule, so a loan with several phases takes one run for
    // each.
    quSchedule.SetSQL(QStringLiteral("Select PaymentAmount$, InterestRate, BeginDate, EndDate\n"
                                     "From Schedule\nwhere   loan     =  :loan\nand       phase  =  :phase"));
    // Declares the parameters from the shared signature, so their names and types are kept in one
    // place.
    for (const auto& param : server::ProcedureSignature(QStringLiteral("AMORTISE")))
        dbAmortise.AddParam(param.name, param.type);
    OnCreate = [this] { FormCreate(); };
    OnShow = nullptr;  // shown again, the boxes keep what was typed
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

TvfVIEW08DIALOG::~TvfVIEW08DIALOG() = default;

void TvfVIEW08DIALOG::FormCreate()
{
    TfmSelectDialog::FormCreate();
}

void TvfVIEW08DIALOG::CancelBtnClick()
{
    TfmSelectDialog::CancelBtnClick();
}

void TvfVIEW08DIALOG::OKBtnClick()
{
    // Must precede the search, which works from the shared variables and not from the boxes.
    TakeEntries();
    // A loan found by its name is checked too.
    shared::SearchLoan(vars_, quSSN, quLastName);

    // Only the transaction begun here is ended here: committed after the
    // call (or a cancelled picker, which wrote nothing), rolled back after a
    // refusal or an error.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Read);
    // An open table is left as it is, here and further down.
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    if (!shared::LocateLoan(dm_.taLOANS, vars_)) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Loan Number"));
        return;
    }
    // May be empty, in which case the located loan is used directly.
    if (pickerStep_) pickerStep_();
    // A picker that failed has rolled back what was open.
    if (!dm_.dbLOANS.InTransaction()) return;
    if (vars_.EntryCancelled == 1) {
        transaction.Commit();
        return;
    }

    // Checked after the picker, because it ran in between and the lookups below need an open
    // table.
    for (db::Table* table : {&dm_.taAMORTIZATION, &dm_.taLOANS, &dm_.taSCHEDULE})
        if (!table->Active()) table->Open();
    // Taken only now, since the picker may have changed SelectedLoan.
    const QVariantList key = {QString(vars_.SelectedLoan)};
    // A loan without a term yields 0 here and is refused below.
    const int term = dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("MATURITYTERM")).toInt();
    if (term < 1) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Maturity Term"));
        return;
    }
    // Only the first character counts; a missing code gives an empty string.
    const QString frequency =
        dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("PAYMENTFREQUENCYCODE")).toString().left(1);
    const int paymentDay = dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("PAYMENTDAY")).toInt();
    const amortization::AmortiseArguments arguments = amortization::ReadAmortiseArguments(
        quSchedule, vars_.SelectedLoan, term, frequency, paymentDay, vars_.InterestDayBasis);
    amortization::CallAmortise(dbAmortise, arguments);
    // Comes after the call, so an exception from the procedure leaves the guard to roll back.
    transaction.Commit();
}
