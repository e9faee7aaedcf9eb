#pragma once
// The payoff arithmetic, written once for every program that states a payoff
// (service's worksheet, Brevanta's, the e-mail program's): the prepayment
// penalty the fee dialog proposes, and the worksheet row. Nothing here reads
// a clock or a program's variables of its own: today and the variables come
// from the caller.
#include <QDate>
#include <QString>
#include <span>

namespace db { class DataSet; class Query; }
namespace forms { class Clock; }
struct ReportVariables;

namespace payoff {

// What the arithmetic reads of the loan.
struct LoanTerms {
    double principal = 0;     // CURRENTPRINCIPALBALANCE$
    double lateDue = 0;       // CURRENTLATEDUE$
    double accrued = 0;       // CURRENTINTERESTACCRUED$
    double rate = 0;          // CURRENTINTERESTRATE, a yearly percentage
    QDate noteDate;           // NOTEDATE
    int prepayTerm = 0;       // PREPAYTERM, months
    QString prepayIndicator;  // PREPAYINDICATOR, "Y" charges a penalty
    QDate accruedThrough;     // the last day the engine accrued: LASTUPDATEDATE, else NOTEDATE
    double fees = 0;          // what the principal balance carries of fees (LOANFEES)
};

// The loan's terms from the current row of a query holding those columns
// (CURRENTINTERESTACCRUED$, LASTUPDATEDATE and LOANFEES may be absent: 0, and
// the interest taken as accrued through yesterday).
LoanTerms TermsOf(db::DataSet& row);

// The end of the prepayment period: NOTEDATE + PREPAYTERM x 365 / 12 days,
// the fraction of a day dropped (6 months: 182 days, 36 months: 1,095).
QDate PrepayDate(const QDate& noteDate, int prepayTerm);

// The penalty the fee dialog proposes. Its daily interest is on the
// principal less the late charge due, always over the day basis.
struct ProposedPenalty {
    QDate payoffDate;
    int payoffDays = 0;          // payoff date - today
    QDate prepayDate;
    double dailyRate = 0;        // a percentage a day
    double dailyAmount = 0;
    int prepayDays = 0;          // prepay date - payoff date while it lies after it, else 0
    double penalty = 0;          // rounded half to even to cents
};
ProposedPenalty ProposePenalty(const LoanTerms& loan, int interestDayBasis, const QDate& payoffDate,
                               const QDate& today);

// Days of today's month as the worksheet counts them: February has 29 in
// every year divisible by 4.
int MonthDays(const QDate& today);
// The worksheet's daily rate: the rate over the basis, or on a 360-day basis
// over twelve of today's months (336, 348, 360 or 372).
double WorksheetDailyRate(double rate, int interestDayBasis, const QDate& today);

// The fourteen amounts of the fee dialog, in its order.
struct Entries {
    double prepayPenalty = 0;
    double impound = 0;
    double foreclosure = 0;
    double demand = 0;
    double inspection = 0;
    double forwarding = 0;
    double reconveyance = 0;
    double recording = 0;
    double statement = 0;
    double other = 0;
    double prepayWaiver = 0;
    double lateWaiver = 0;
    double principalAdjust = 0;
    double interestAdjust = 0;
};

// One amount box of the fee dialog: its edit, label, message and figure.
struct EntryBox {
    const char* name;
    const char* label;
    const char* message;  // EInvalidPayment's text when the box is no number
    double Entries::*value;
};
std::span<const EntryBox> EntryBoxes();  // tab order: ten fees, then four adjustments
inline constexpr int kFeeBoxes = 10;

// A typed amount: exactly two blanks count 0 (the check lets them pass, so
// the worksheet must not fail on them later); else a number, or
// EInvalidPayment with MESSAGE.
double ReadAmount(const QString& text, const QString& message);

// The interest the engine accrues on LOAN from the day after FROM through
// THROUGH (negative, taken back, when THROUGH is before FROM): day by day on
// the principal owed (balance less late charges due and fees) at the rate,
// each day 1/BASIS of a year, or on 360 days 1/12 of a year over the days of
// its month, as DAYINTER accrues.
double InterestBetween(const LoanTerms& loan, int interestDayBasis, const QDate& from, const QDate& through);

struct Worksheet {
    int monthDays = 0;
    double dailyRate = 0;
    double dailyAmount = 0;      // today's, on the principal owed
    QDate prepayDate;
    // What the payoff's split takes for interest: the accrued interest and
    // what accrues from the day after the loan's last run through the day
    // before the payoff date (the run of the payoff date splits it against
    // that), in cents; a payoff date before that takes the days back. So the
    // total closes the loan at 0.00.
    double payoffInterest = 0;
    double totalDue = 0;         // principal, interest, late charge, penalty and fees
    double balanceDue = 0;       // the total with the four adjustments
};
Worksheet WorksheetFigures(const LoanTerms& loan, const Entries& entries, int interestDayBasis,
                           const QDate& payoffDate, const QDate& today);

// quPayOffQuery of the fee dialog and dbPAYOFFQUERY of the worksheet.
QString PayOffQuerySql();
QString WorksheetSql();

// The fee dialog's query: its calculated fields by ProposePenalty for
// VARS' payoff date and basis; TODAY is read as each row is computed.
void DefinePayOffQuery(db::Query& query, const ReportVariables& vars, const forms::Clock& clock);

// The worksheet row: the columns of WorksheetSql, the company block from
// COMPANYS (companys: an open query of every company), CUSTOMERNAME with the
// middle initial and the figures of WorksheetFigures. PAYOFFDAYS and
// PREPAYDAYS are VARS' (the fee dialog's), the penalty and fees ENTRIES'.
void DefineWorksheetDataSet(db::Query& worksheet, db::Query& companys, const ReportVariables& vars,
                            const Entries& entries, const forms::Clock& clock);

} // namespace payoff
