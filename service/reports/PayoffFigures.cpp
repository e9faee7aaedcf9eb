/*
 * Turns a loan row into payoff figures and attaches them to queries as calculated fields. TermsOf
 * copies the row into LoanTerms; ProposePenalty and WorksheetFigures compute from that copy and
 * from the dates and day basis passed in, so they keep no state between calls. DefinePayOffQuery
 * and DefineWorksheetDataSet install handlers that repeat this path when a row is calculated,
 * reading the payoff date and basis from the shared ReportVariables at that moment. Typed amounts
 * come from the dialog side: EntryBoxes ties a box to a member of Entries, ReadAmount converts its
 * text, and the worksheet handler adds the results in.
 */
#include "service/reports/PayoffFigures.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/text/Numbers.h"
#include "platform/text/Rounding.h"
#include "shared/CompanyBlock.h"
#include "shared/NameAddress.h"
#include "shared/ReportVariables.h"
#include "shared/ValidationExceptions.h"

#include <algorithm>
#include <cmath>

namespace payoff {

namespace {

// Gives 0 for a column the query did not select, which lets one TermsOf serve both the short
// fee-dialog query and the worksheet query. A misspelt column name also ends as 0 here.
double PayoffFiguresAmount(db::DataSet& row, const char* field)
{
    db::Field* f = row.FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0.0;
}

void PayoffFiguresSet(db::DataSet& row, const char* field, const QVariant& value)
{
    row.FieldByName(QLatin1String(field)).SetValue(value);
}

} // namespace

// Balances, rate and fees go through the tolerant lookup; the note date and the two prepayment
// columns are taken by FieldByName, so a query used here must select them.
LoanTerms TermsOf(db::DataSet& row)
{
    LoanTerms t;
    t.principal = PayoffFiguresAmount(row, "CURRENTPRINCIPALBALANCE$");
    t.lateDue = PayoffFiguresAmount(row, "CURRENTLATEDUE$");
    t.accrued = PayoffFiguresAmount(row, "CURRENTINTERESTACCRUED$");
    t.rate = PayoffFiguresAmount(row, "CURRENTINTERESTRATE");
    t.noteDate = row.FieldByName(QStringLiteral("NOTEDATE")).AsDateTime();
    t.prepayTerm = row.FieldByName(QStringLiteral("PREPAYTERM")).AsInteger();
    t.prepayIndicator = row.FieldByName(QStringLiteral("PREPAYINDICATOR")).AsString();
    db::Field* last = row.FindField(QStringLiteral("LASTUPDATEDATE"));
    // Three cases: a filled LASTUPDATEDATE is used as it is; a null one makes accrual start from
    // the note date; a column absent from the query leaves an invalid date, which WorksheetFigures
    // replaces with yesterday.
    t.accruedThrough = last && !last->IsNull() ? last->AsDateTime() : (last ? t.noteDate : QDate());
    t.fees = PayoffFiguresAmount(row, "LOANFEES");
    return t;
}

// The term is widened to 64 bits before the multiplication, so a large one cannot overflow int. A
// term of 7 months gives 2555 / 12 = 212 days; a term of 0 gives the note date itself.
QDate PrepayDate(const QDate& noteDate, int prepayTerm)
{
    // Whole days: the product is exact, the division drops the fraction.
    const qint64 days = qint64(prepayTerm) * 365 / 12;
    return noteDate.addDays(days);
}

// With principal 10,100.00, late charge 100.00, rate 12 and basis 360, a day costs 10,000 x
// 0.03333 / 100 = 3.3333, and a payoff 30 days before the prepayment date costs 100.00. Only the
// product is rounded: 30 days at a rounded 3.33 would give 99.90.
ProposedPenalty ProposePenalty(const LoanTerms& loan, int interestDayBasis, const QDate& payoffDate,
                               const QDate& today)
{
    ProposedPenalty p;
    p.payoffDate = payoffDate;
    p.payoffDays = int(today.daysTo(payoffDate));
    p.prepayDate = PrepayDate(loan.noteDate, loan.prepayTerm);
    p.dailyRate = loan.rate / interestDayBasis;
    p.dailyAmount = (loan.principal - loan.lateDue) * p.dailyRate / 100.0;
    // Strictly later: a payoff on the prepayment date itself is outside the period and has 0 days
    // left.
    const bool inPrepayPeriod = p.prepayDate > payoffDate;
    p.prepayDays = inPrepayPeriod ? int(payoffDate.daysTo(p.prepayDate)) : 0;
    // The days are kept even when the loan charges no penalty, so a row can show 30 days beside a
    // penalty of 0. Blanks around the indicator are ignored, but a lower-case y does not count.
    const bool charged = inPrepayPeriod && loan.prepayIndicator.trimmed() == QLatin1String("Y");
    p.penalty = charged ? text::RoundHalfEven(p.prepayDays * p.dailyAmount, 2) : 0.0;
    return p;
}

int MonthDays(const QDate& today)
{
    switch (today.month()) {
    case 2: return today.year() % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

// On a 360-day basis a rate of 12 gives 12 / 372 = 0.03226 in a 31-day month and 12 / 360 =
// 0.03333 in a 30-day one, so a full month costs the same whatever its length. The month is
// today's, not the payoff date's.
double WorksheetDailyRate(double rate, int interestDayBasis, const QDate& today)
{
    if (interestDayBasis == 360) return rate / (MonthDays(today) * 12);
    return rate / interestDayBasis;
}

std::span<const EntryBox> EntryBoxes()
{
    // The order carries meaning: the first kFeeBoxes rows are the fees and the rest the
    // adjustments, so a new fee belongs before dePrepay and needs kFeeBoxes raised with it.
    static const EntryBox boxes[] = {
        {"dePrepayPenalty", "Prepayment Penalty", "Invalid Prepayment Penalty Amount", &Entries::prepayPenalty},
        {"deImpound", "Impound:", "Invalid Impound Fee Amount", &Entries::impound},
        {"deForeclosure", "Foreclosure:", "Invalid Foreclosure Fee Amount", &Entries::foreclosure},
        {"deDemand", "Demand:", "Invalid Demand Fee Amount", &Entries::demand},
        {"deInspection", "Inspection:", "Invalid Inspection Fee Amount", &Entries::inspection},
        {"deForwarding", "Forwarding:", "Invalid Forwarding Fee Amount", &Entries::forwarding},
        {"deReconveyance", "Reconveyance:", "Invalid Reconveyance Fee Amount", &Entries::reconveyance},
        {"deRecording", "Recording", "Invalid Recording Fee Amount", &Entries::recording},
        {"deStatement", "Statement", "Invalid Statement Fee Amount", &Entries::statement},
        {"deOther", "Other:", "Invalid Other Amount", &Entries::other},
        {"dePrepay", "Penalty Waiver:", "Invalid Prepayment Penalty Waiver Amount", &Entries::prepayWaiver},
        {"deLate", "Late Charge Waiver:", "Invalid Late Charge Waiver Amount", &Entries::lateWaiver},
        {"dePrincipal", "Principal:", "Invalid Principal Adjustment Amount", &Entries::principalAdjust},
        {"deInterest", "Interest:", "Invalid Interest Adjustment Amount", &Entries::interestAdjust},
    };
    return boxes;
}

// An empty text or a single blank does not match the two-blank test and goes to StrToFloat like
// other text.
double ReadAmount(const QString& text, const QString& message)
{
    if (text == QLatin1String("  ")) return 0.0;
    return ConvertOrRaise<EInvalidPayment>(message, [&] { return text::StrToFloat(text); });
}

// Returns the unrounded sum, so the caller can round once, after adding what is already accrued.
double InterestBetween(const LoanTerms& loan, int interestDayBasis, const QDate& from, const QDate& through)
{
    // A negative late charge counts as 0, so it cannot raise the principal that bears interest.
    const double owed = loan.principal - std::max(0.0, loan.lateDue) - loan.fees;
    if (owed <= 0 || loan.rate <= 0 || !from.isValid() || !through.isValid()) return 0;
    const int basis = interestDayBasis > 0 ? interestDayBasis : 365;
    // On 360 days, 12,000.00 at 12 percent earns 120.00 a month: 4.00 a day in April, 120 / 31 =
    // 3.87 in January. A day uses its own month, so the share changes when the span crosses a
    // month end.
    const auto dayShare = [basis](const QDate& day) {
        return basis == 360 ? 1.0 / 12.0 / day.daysInMonth() : 1.0 / basis;
    };
    double sum = 0;
    // At most one of the two loops runs. From the 10th through the 12th the first adds the 11th
    // and 12th; from the 12th through the 10th the second takes the same two days back; equal
    // dates give 0.
    for (QDate d = from.addDays(1); d <= through; d = d.addDays(1)) sum += owed * loan.rate / 100.0 * dayShare(d);
    for (QDate d = through.addDays(1); d <= from; d = d.addDays(1)) sum -= owed * loan.rate / 100.0 * dayShare(d);
    return sum;
}

Worksheet WorksheetFigures(const LoanTerms& loan, const Entries& e, int interestDayBasis,
                           const QDate& payoffDate, const QDate& today)
{
    Worksheet w;
    w.monthDays = MonthDays(today);
    w.dailyRate = WorksheetDailyRate(loan.rate, interestDayBasis, today);
    w.dailyAmount = w.dailyRate * (loan.principal - std::max(0.0, loan.lateDue) - loan.fees) / 100.0;
    w.prepayDate = PrepayDate(loan.noteDate, loan.prepayTerm);
    // Accrued through the loan's last run; unknown, through yesterday (the
    // catch-up runs every day through yesterday).
    const QDate accruedThrough = loan.accruedThrough.isValid() ? loan.accruedThrough : today.addDays(-1);
    // Accrued through 31 March with a payoff on 11 April adds the ten days 1 to 10 April; a payoff
    // on 1 April adds none, since the range then ends where it starts.
    w.payoffInterest = text::RoundTo2(
        loan.accrued + InterestBetween(loan, interestDayBasis, accruedThrough, payoffDate.addDays(-1)));
    // Money adds on a scale of ten-thousandths, as currency is kept, so the
    // sum of the typed amounts carries no binary residue.
    qint64 sum = 0;
    const double adjustedLateCharge = 0.0;
    // The principal goes in whole, with the late charge and fees it carries, so these are not
    // added again. A new fee in Entries must join this list or the total misses it.
    for (double v : {loan.principal, w.payoffInterest, adjustedLateCharge, e.prepayPenalty, e.impound, e.demand,
                     e.forwarding, e.reconveyance, e.foreclosure, e.inspection, e.recording, e.statement, e.other})
        sum += std::llround(v * 10000.0);
    w.totalDue = double(sum) / 10000.0;
    // The adjustments keep the sign they were typed with: a total of 1,000.00 and a waiver of
    // -50.00 give 950.00.
    w.balanceDue = w.totalDue + e.prepayWaiver + e.lateWaiver + e.principalAdjust + e.interestAdjust;
    return w;
}

// Leaves out the accrued interest, last update and fees, which ProposePenalty does not read.
QString PayOffQuerySql()
{
    return QStringLiteral(
        "select currentprincipalbalance$, currentlatedue$, currentinterestrate, notedate, prepayterm, prepayindicator\n"
        "from loans\n"
        "where loan  =  :loan");
}

// The left join keeps a loan that has no LOANFEES row, and a null current rate falls back on the
// note rate. The alias LOANFEES is the name TermsOf looks up. A loan needs at most one LOANFEES
// row, or the join returns it more than once.
QString WorksheetSql()
{
    // Beside the columns the worksheet prints: the day the engine last
    // accrued and the fees the balance carries, which accrue nothing.
    return QStringLiteral(
        "SELECT LOANS.LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, NOTEAMOUNT$, NOTEDATE, "
        "COALESCE(CURRENTINTERESTRATE, NOTERATE) AS CURRENTINTERESTRATE, "
        "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$, PREPAYINDICATOR, PREPAYTERM, "
        "COMPANYCODE, LASTUPDATEDATE, COALESCE(LOANFEES.FEES, 0) AS LOANFEES\n"
        "FROM LOANS LEFT JOIN LOANFEES ON LOANFEES.LOAN = LOANS.LOAN\n"
        "WHERE LOANS.LOAN = :LOAN");
}

void DefinePayOffQuery(db::Query& query, const ReportVariables& vars, const forms::Clock& clock)
{
    using db::FieldType;
    query.SetSQL(PayOffQuerySql());
    query.AddCalculatedField(QStringLiteral("PAYOFFDATE"), FieldType::Date);
    query.AddCalculatedField(QStringLiteral("PREPAYDATE"), FieldType::Date);
    query.AddCalculatedField(QStringLiteral("DAILYINTERESTRATE"), FieldType::Float);
    query.AddCalculatedField(QStringLiteral("DAILYINTERESTAMOUNT"), FieldType::Float);
    query.AddCalculatedField(QStringLiteral("PREPAYMENTPENALTY"), FieldType::Float);
    query.AddCalculatedField(QStringLiteral("PREPAYDAYS"), FieldType::Integer);
    query.AddCalculatedField(QStringLiteral("PAYOFFDAYS"), FieldType::Integer);
    // VARS and CLOCK are held by reference, so they must outlive this handler; a later change of
    // the payoff date shows when the fields are next calculated.
    query.OnCalcFields = [&vars, &clock](db::DataSet& row) {
        const ProposedPenalty p =
            ProposePenalty(TermsOf(row), vars.InterestDayBasis, vars.SelectedPayoffDate, clock.Today());
        PayoffFiguresSet(row, "PAYOFFDATE", p.payoffDate);
        PayoffFiguresSet(row, "PAYOFFDAYS", p.payoffDays);
        PayoffFiguresSet(row, "PREPAYDATE", p.prepayDate);
        PayoffFiguresSet(row, "DAILYINTERESTRATE", p.dailyRate);
        PayoffFiguresSet(row, "DAILYINTERESTAMOUNT", p.dailyAmount);
        PayoffFiguresSet(row, "PREPAYDAYS", p.prepayDays);
        PayoffFiguresSet(row, "PREPAYMENTPENALTY", p.penalty);
    };
}

void DefineWorksheetDataSet(db::Query& worksheet, db::Query& companys, const ReportVariables& vars,
                            const Entries& entries, const forms::Clock& clock)
{
    using db::FieldType;
    worksheet.SetSQL(WorksheetSql());
    companys.SetSQL(names::CompanysSql());
    worksheet.AddCalculatedField(QStringLiteral("PAYOFFDATE"), FieldType::Date);
    worksheet.AddCalculatedField(QStringLiteral("PREPAYDATE"), FieldType::Date);
    worksheet.AddCalculatedField(QStringLiteral("PAYOFFDAYS"), FieldType::Integer);
    worksheet.AddCalculatedField(QStringLiteral("PREPAYDAYS"), FieldType::Integer);
    worksheet.AddCalculatedField(QStringLiteral("DAILYINTERESTRATE"), FieldType::Float);
    static const char* const money[] = {
        "DAILYINTERESTAMOUNT", "PAYOFFINTEREST", "ADJUSTEDLATECHARGE", "PREPAYMENTPENALTY", "IMPOUND",
        "DEMANDFEE", "FORWARDINGFEE", "RECONVEYANCEFEE", "FORECLOSUREFEE", "INSPECTIONFEE", "RECORDINGFEE",
        "STATEMENTFEE", "OTHERFEE", "TOTALAMOUNTDUE", "PREPAYWAIVER", "LATECHARGEWAIVER", "PRINCIPALADJUST",
        "INTERESTADJUST", "BALANCEDUE"};
    for (const char* name : money) worksheet.AddCalculatedField(QLatin1String(name), FieldType::Money);
    // ENTRIES is copied into the handler, so amounts typed after this call do not reach the row;
    // VARS and CLOCK are references and must outlive it.
    worksheet.OnCalcFields = [&vars, entries, &clock](db::DataSet& row) {
        const QDate today = clock.Today();
        const Worksheet w =
            WorksheetFigures(TermsOf(row), entries, vars.InterestDayBasis, vars.SelectedPayoffDate, today);
        PayoffFiguresSet(row, "PAYOFFDATE", vars.SelectedPayoffDate);
        // Set from VARS, as PREPAYDAYS is below, so both must be filled before the row is
        // calculated; a new payoff date alone does not move them.
        PayoffFiguresSet(row, "PAYOFFDAYS", vars.PayoffDays);
        PayoffFiguresSet(row, "DAILYINTERESTRATE", w.dailyRate);
        PayoffFiguresSet(row, "DAILYINTERESTAMOUNT", w.dailyAmount);
        PayoffFiguresSet(row, "PREPAYDATE", w.prepayDate);
        PayoffFiguresSet(row, "PREPAYMENTPENALTY", entries.prepayPenalty);
        PayoffFiguresSet(row, "ADJUSTEDLATECHARGE", 0.0);
        PayoffFiguresSet(row, "PREPAYDAYS", vars.PrepayDays);
        PayoffFiguresSet(row, "PAYOFFINTEREST", w.payoffInterest);
        PayoffFiguresSet(row, "IMPOUND", entries.impound);
        PayoffFiguresSet(row, "DEMANDFEE", entries.demand);
        PayoffFiguresSet(row, "FORWARDINGFEE", entries.forwarding);
        PayoffFiguresSet(row, "RECONVEYANCEFEE", entries.reconveyance);
        PayoffFiguresSet(row, "FORECLOSUREFEE", entries.foreclosure);
        PayoffFiguresSet(row, "INSPECTIONFEE", entries.inspection);
        PayoffFiguresSet(row, "RECORDINGFEE", entries.recording);
        PayoffFiguresSet(row, "STATEMENTFEE", entries.statement);
        PayoffFiguresSet(row, "OTHERFEE", entries.other);
        PayoffFiguresSet(row, "TOTALAMOUNTDUE", w.totalDue);
        PayoffFiguresSet(row, "PREPAYWAIVER", entries.prepayWaiver);
        PayoffFiguresSet(row, "LATECHARGEWAIVER", entries.lateWaiver);
        PayoffFiguresSet(row, "PRINCIPALADJUST", entries.principalAdjust);
        PayoffFiguresSet(row, "INTERESTADJUST", entries.interestAdjust);
        PayoffFiguresSet(row, "BALANCEDUE", w.balanceDue);
    };
    // The company block adds COMPANYCITYSTATEZIP; the name with the middle initial, 39 wide.
    names::AddCompanyFields(worksheet, companys);
    names::AddNameAndAddressFields(worksheet, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 39});
}

} // namespace payoff
