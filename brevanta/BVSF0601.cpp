/*
 * Works out one loan's payment schedule while the view is being created and leaves the result open
 * for display. The constructor prepares the queries and the parameters of AMORTISE; FormCreate
 * then reads the loan's terms and phases, runs the procedure and opens quAmortization on its rows.
 * SelectedLoan and InterestDayBasis must be set beforehand.
 */
#include "brevanta/BVSF0601.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/TransactionGuard.h"
#include "server/ProcedureSignatures.h"
#include "shared/AmortizationFigures.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"
#include "shared/MainVariables.h"

namespace brevanta {

TvfBVSF0601::TvfBVSF0601(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TvfVIEW08(app, dm, parent), quSchedule(dm.dbLOANS), dbAmortise(dm.dbLOANS, QStringLiteral("AMORTISE")), dm_(dm),
      vars_(vars) {
    setObjectName(QStringLiteral("vfBVSF0601"));
    quSchedule.SetSQL(QStringLiteral("Select PaymentAmount$, InterestRate, BeginDate, EndDate\n"
                                     "From Schedule\nwhere   loan     =  :loan\nand       phase  =  :phase"));
    // Names and types are taken from the shared signature, so the parameter list is not repeated
    // here.
    for (const auto& param : server::ProcedureSignature(QStringLiteral("AMORTISE")))
        dbAmortise.AddParam(param.name, param.type);
    // The rows of this view's run only: after a refusal, none (the table may
    // still hold an earlier run's).
    quAmortization.SetSQL(QStringLiteral("select *\nfrom amortization\nwhere loan = :LOAN\norder by paymentnumber"));
    OnCreate = [this] { FormCreate(); };
}

void TvfBVSF0601::FormCreate() {
    // Both flags are cleared first, so that a value left by an earlier form is not taken for this
    // view's outcome.
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    quAmortization.Close();
    quAmortization.ParamByName(QStringLiteral("LOAN")).SetAsString(QString());
    // Committed once AMORTISE has run; rolled back after a refusal or an error.
    db::TransactionGuard transaction(dm_.dbLOANS);
    for (db::Table* table : {&dm_.taAMORTIZATION, &dm_.taLOANS, &dm_.taSCHEDULE})
        if (!table->Active()) table->Open();
    const QString loan = vars_.SelectedLoan.Value();
    const QVariantList key = {loan};
    // A null or non-numeric value converts to 0 and is refused below together with real terms
    // under 1.
    const int term = dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("MATURITYTERM")).toInt();
    if (term < 1) {
        RefuseEntry(this, vars_.RetryEntry, QStringLiteral("Invalid Maturity Term"));
        quAmortization.Open();
        return;
    }
    // Just the first character is kept, so a stored "MX" would be passed on as "M".
    const QString frequency =
        dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("PAYMENTFREQUENCYCODE")).toString().left(1);
    const int paymentDay = dm_.taLOANS.Lookup(QStringLiteral("LOAN"), key, QStringLiteral("PAYMENTDAY")).toInt();
    // The callback writes into the shared range, so dates the caller had set there are lost once a
    // phase has been read.
    const amortization::AmortiseArguments arguments = amortization::ReadAmortiseArguments(
        quSchedule, loan, term, frequency, paymentDay, vars_.InterestDayBasis,
        [this](const QDate& begin, const QDate& end) {
            // The phase dates pass through the shared range, which keeps the last phase's.
            vars_.RangeBeginDate = begin;
            vars_.RangeEndDate = end;
        });
    amortization::CallAmortise(dbAmortise, arguments);
    // Bound after the call has succeeded; the refusal above returns before reaching this line.
    quAmortization.ParamByName(QStringLiteral("LOAN")).SetAsString(loan);
    // Opened before the commit, so an error while reading the rows also undoes the run that
    // produced them.
    quAmortization.Open();
    transaction.Commit();
}

} // namespace brevanta
