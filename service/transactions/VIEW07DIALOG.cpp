/*
 * Collects the three loan figures, checks them and stores them with the computed payment through a
 * stored procedure. The outcome reaches the caller through two shared flags: EntryCancelled tells
 * whether the user backed out, RetryEntry whether an entry was refused. The creation handler sets
 * both and empties the boxes; OK clears both, then lets the checks raise RetryEntry again. The
 * transaction is committed only once the procedure has run.
 */
#include "service/transactions/VIEW07DIALOG.h"

#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Numbers.h"
#include "server/ProcedureSignatures.h"
#include "shared/AmortizationFigures.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

TvfVIEW07DIALOG::TvfVIEW07DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Payment Calculator"), parent, QStringLiteral("vfVIEW07DIALOG")),
      dbCALCULATOR(dm.dbLOANS, QStringLiteral("CALC")),
      dm_(dm)
{
    // Parameters are added in signature order, and OKBtnClick fills them by position. A change of
    // order in the signature must be matched there.
    for (const auto& param : server::ProcedureSignature(QStringLiteral("CALC")))
        dbCALCULATOR.AddParam(param.name, param.type);
    deLoanAmount = AddEdit(QStringLiteral("deLoanAmount"), QStringLiteral("Loan Amount:"), 0, QStringLiteral("(  $ )"));
    deTerm = AddEdit(QStringLiteral("deTerm"), QStringLiteral("Payment Term:"), 3, QStringLiteral("( months )"));
    deAnnualRate =
        AddEdit(QStringLiteral("deAnnualRate"), QStringLiteral("Annual Interest Rate:"), 0, QStringLiteral("( % )"));

    FitPanel();

    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

TvfVIEW07DIALOG::~TvfVIEW07DIALOG() = default;

void TvfVIEW07DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    // Cancelled is the starting state, so a dialog closed without either button counts as
    // cancelled.
    vars_.EntryCancelled = 1;
    deLoanAmount->clear();
    deTerm->clear();
    deAnnualRate->clear();
}

void TvfVIEW07DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

// The conversions raise an exception for bad text, whereas a number out of range returns false.
// Both leave RetryEntry at 1. The output arguments are complete only when the result is true.
bool TvfVIEW07DIALOG::ReadEntries(double& amount, int& term, double& rate)
{
    // Text that is no number counts as a failed check too: RetryEntry is 1
    // while each conversion runs.
    vars_.RetryEntry = 1;
    amount = ConvertOrRaise<EInvalidAmount>(QStringLiteral("Invalid Loan Amount"),
                                            [&] { return text::StrToFloat(deLoanAmount->Text()); });
    // Zero is accepted; only negative amounts are refused.
    if (amount < 0) {
        Refuse(QStringLiteral("Invalid Loan Amount"));
        return false;
    }
    term = ConvertOrRaise<EInvalidTerm>(QStringLiteral("Invalid Payment Term"),
                                        [&] { return text::StrToInt(deTerm->Text()); });
    // At least one month is required, so the payment calculation never receives a term of zero.
    if (term < 1) {
        Refuse(QStringLiteral("Invalid Payment Term"));
        return false;
    }
    rate = ConvertOrRaise<EInvalidRate>(QStringLiteral("Invalid Annual Interest Rate"),
                                        [&] { return text::StrToFloat(deAnnualRate->Text()); });
    // The rate is in percent, and both ends are allowed: 0 and 300 pass, 300.5 does not. The
    // payment calculation must therefore cope with a zero rate.
    if (rate < 0 || rate > 300) {
        Refuse(QStringLiteral("Invalid Annual Interest Rate"));
        return false;
    }
    // Reached only when all three entries have passed.
    vars_.RetryEntry = 0;
    return true;
}

void TvfVIEW07DIALOG::OKBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    // The dialog's own transaction: one a caller holds is neither committed
    // nor rolled back here; a refusal or an error rolls back what it started.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Read);
    double amount = 0;
    int term = 0;
    double rate = 0;
    // Leaving here skips the commit, so the guard ends the transaction without storing anything.
    if (!ReadEntries(amount, term, rate)) return;
    const double payment = amortization::LevelPayment(amount, term, rate);
    // Positions in the signature of CALC: payment, amount, term, rate.
    dbCALCULATOR.Params(0).SetAsFloat(payment);
    dbCALCULATOR.Params(1).SetAsFloat(amount);
    dbCALCULATOR.Params(2).SetAsInteger(term);
    dbCALCULATOR.Params(3).SetAsFloat(rate);
    dbCALCULATOR.ExecProc();
    transaction.Commit();
}
