/*
 * Supplies the data of the customer statements: a header query with one row per loan and a detail
 * query with its ledger lines. A StatementSelection carries the SQL conditions together with the
 * function that fills their parameters, so one pair of query definitions serves several kinds of
 * run. StatementDataSets defines the queries when constructed and opens them later, lookup data
 * first. Amounts not stored in LOANS are worked out row by row in the header's calculation
 * handler, with the day rates and interest taken from the statement functions. TfmBILLING01
 * connects the two queries to the report runner and lets it decide when they open and close.
 */
#include "service/reports/BILLING01.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/AmountOwed.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

#include <cmath>

namespace reports {

namespace {

// Stops before FROM, so that Billing01DefineHeader can add LOANTYPECODE to the column list. The
// calculation handler reads many of these columns by name, so removing one here breaks it there.
constexpr const char* kBilling01HeaderSql =
    "SELECT LOAN,\nFIRSTNAME,\nMIDDLEINITL,\nLASTNAME,\nADDRESSLINE1,\nADDRESSLINE2,\nCITY,\nSTATE,\nZIPCODE,\n"
    "CURRENTINTERESTRATE,\nAMOUNTFINANCED$,\nCURRENTDUEDATE,\nCURRENTPRINCIPALBALANCE$,\n"
    "CURRENTINTERESTACCRUED$,\nYTDINTERESTPAID$,\nCURRENTPAYMENTDUE$,\nPAYMENTAMOUNT$,\nLATECHARGE,\n"
    "GRACEDAYS,\nAPR1,\nAPR2,\nEMAIL,\nHOMEPHONE,\nCURRENTLATEDUE$,\nCUMULATIVEPAYMENT,\n"
    "LATECHARGETYPECODE,\nCOMPANYCODE,\nPAYMENTFREQUENCYCODE,\nPAYMENTDAY,\nPAYOFFDATE\n";

// Ends inside the WHERE clause; what is appended must start with AND.
constexpr const char* kBilling01DetailSql =
    "SELECT DAILY.LOAN,\nDAILY.TRANSACTIONDATE,\nDAILY.TRANSACTIONCODE,\nDAILY.PRINCIPAL$,\nDAILY.INTEREST$,\n"
    "DAILY.LATECHARGE$,\nDAILY.TOTALAMOUNT$,\nDAILY.BALANCE,\nDAILY.REFERENCE\nFROM LOANS, DAILY\n"
    "WHERE LOANS.LOAN = DAILY.LOAN\n";

// A currency value holds four decimal places.
double Billing01Currency(double value) { return text::RoundHalfEven(value, 4); }

double Billing01Amount(db::DataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsFloat(); }

// An empty QVariant is passed on as it is, which LATEDATE relies on for a loan without a due date.
void Billing01Set(db::DataSet& ds, const char* field, const QVariant& value)
{
    ds.FieldByName(QLatin1String(field)).SetValue(value);
}

// The one-loan statement's figures over those of the main program's.
void Billing01OneLoanFigures(db::DataSet& ds, const ReportVariables& vars, const QDate& today)
{
    const QDate statementDate = vars.RangeEndDate;
    // Grace days count from the statement date here, not from the due date: an end date of 31
    // March with 10 grace days gives 10 April.
    Billing01Set(ds, "LATEDATE", statementDate.addDays(ds.FieldByName(QStringLiteral("GRACEDAYS")).AsInteger()));
    Billing01Set(ds, "STATEMENTDATE", statementDate);
    // LOANTYPECODE is in the header query just for the OneLoan figures, so this function must not
    // run for the others.
    const double rate = statement::OneLoanDailyRate(Billing01Amount(ds, "CURRENTINTERESTRATE"),
                                                    ds.FieldByName(QStringLiteral("LOANTYPECODE")).AsString(), today);
    const double interest = Billing01Currency(
        statement::OneLoanInterestPayment(Billing01Amount(ds, "CURRENTPRINCIPALBALANCE$"),
                                          Billing01Amount(ds, "CURRENTINTERESTACCRUED$"), rate, statementDate, today));
    Billing01Set(ds, "INTERESTPAYMENT", interest);
    // Interest is rounded before it is subtracted, so the two parts add up to the payment due:
    // 500.00 less 120.50 leaves 379.50. Interest above the payment gives a negative principal
    // part.
    Billing01Set(ds, "PRINCIPALPAYMENT", Billing01Currency(Billing01Amount(ds, "CURRENTPAYMENTDUE$") - interest));
}

// What is owed, on the statement's date: the one definition every document states.
void Billing01Owed(db::DataSet& ds, const QDate& statementDate)
{
    // Takes the date as an argument because the caller chooses between today and the end of the
    // requested range.
    const owed::Owed o = owed::AmountOwed(owed::OwingOf(ds), statementDate);
    Billing01Set(ds, "PASTDUEAMOUNT", o.pastDue);
    Billing01Set(ds, "CURRENTINSTALLMENT", o.current);
    Billing01Set(ds, "TOTALAMOUNTDUE", o.total);
    Billing01Set(ds, "LATEAMOUNT", o.lateAmount);
}

// Builds the SQL, then the lookup and calculated fields, and opens nothing. The property and
// companys queries are lookup sources for the header, so they must live as long as it does.
void Billing01DefineHeader(db::Query& header, db::PagedQuery& property, db::Query& companys, const forms::Clock& clock,
                  const ReportVariables& vars, const StatementSelection& selection, StatementFigures figures)
{
    // Two separate switches share a name: this one follows the figures and adds LOANTYPECODE,
    // while selection.oneLoan restricts the property query to a single loan.
    const bool oneLoan = figures == StatementFigures::OneLoan;
    // The marker is a column of LOANS holding 'Y' for the loans wanted: MarkedLoans turns the
    // clause into WHERE SELECTED = 'Y'. The selection's own conditions follow and must begin with
    // AND.
    header.SetSQL(QString::fromLatin1(kBilling01HeaderSql) + (oneLoan ? QStringLiteral(",\nLOANTYPECODE\n") : QString()) +
                  QStringLiteral("FROM LOANS\nWHERE %1 = 'Y'\n").arg(selection.marker) + selection.headerCondition +
                  (selection.ordered ? QStringLiteral("ORDER BY LOAN") : QString()));
    // A loan's street is its first property's.
    property.SetSQL(selection.oneLoan
                        ? QStringLiteral("SELECT LOAN, PROPERTY, STREET FROM PROPERTY\nWHERE LOAN = :LOAN\nORDER BY LOAN, PROPERTY")
                        : QStringLiteral("SELECT LOAN, PROPERTY, STREET FROM PROPERTY\nORDER BY LOAN, PROPERTY"));
    property.KeyFields = QStringLiteral("LOAN;PROPERTY");
    companys.SetSQL(names::CompanysSql());

    using db::FieldType;
    header.AddLookupField(QStringLiteral("PROPERTYADDRESS"), FieldType::String, 35, QStringLiteral("LOAN"), &property,
                          QStringLiteral("LOAN"), QStringLiteral("STREET"));
    for (const char* money : {"LATEAMOUNT", "LATEFEE", "MINIMUMPAYMENT", "NORMALPAYMENT", "PASTDUEAMOUNT",
                              "INTERESTPAYMENT", "PRINCIPALPAYMENT", "CURRENTINSTALLMENT", "TOTALAMOUNTDUE"})
        header.AddCalculatedField(QLatin1String(money), FieldType::Money);
    header.AddCalculatedField(QStringLiteral("LATEDATE"), FieldType::Date);
    header.AddCalculatedField(QStringLiteral("STATEMENTDATE"), FieldType::Date);
    header.AddCalculatedField(QStringLiteral("PAYMENTNUMBER"), FieldType::Integer);
    const bool owedAtRangeEnd = selection.owedAtRangeEnd;
    // The clock and vars are captured by reference and read when a row is calculated, so both must
    // outlive the query. The two flags are locals of this function and are therefore copied.
    header.OnCalcFields = [&clock, &vars, oneLoan, owedAtRangeEnd](db::DataSet& ds) {
        const QDate today = clock.Today();
        db::Field& dueField = ds.FieldByName(QStringLiteral("CURRENTDUEDATE"));
        // A null due date becomes an invalid QDate, which InterestPayment answers with the accrued
        // interest alone.
        const QDate due = dueField.IsNull() ? QDate() : dueField.AsDateTime();
        const double balance = Billing01Amount(ds, "CURRENTPRINCIPALBALANCE$");
        const double accrued = Billing01Amount(ds, "CURRENTINTERESTACCRUED$");
        const double paymentDue = Billing01Amount(ds, "CURRENTPAYMENTDUE$");
        // A due date of 1 May with 15 grace days gives 16 May.
        Billing01Set(ds, "LATEDATE",
                     due.isValid() ? QVariant(due.addDays(ds.FieldByName(QStringLiteral("GRACEDAYS")).AsInteger()))
                                   : QVariant());
        Billing01Set(ds, "LATEFEE", 15.0);
        Billing01Set(ds, "MINIMUMPAYMENT", 25.0);
        // A tenth of balance and accrued interest together: 9,950 and 50 give 1,000.
        Billing01Set(ds, "NORMALPAYMENT", Billing01Currency((balance + accrued) / 10));
        Billing01Set(ds, "STATEMENTDATE", today);
        // Rounds before converting, so a stored 10.9999 counts as 11 and yields payment number 12,
        // where plain truncation would yield 11.
        Billing01Set(ds, "PAYMENTNUMBER", int(std::lround(Billing01Amount(ds, "CUMULATIVEPAYMENT"))) + 1);
        const double interest = Billing01Currency(statement::InterestPayment(
            balance, accrued, Billing01Amount(ds, "CURRENTINTERESTRATE"), vars.InterestDayBasis, due, today));
        Billing01Set(ds, "INTERESTPAYMENT", interest);
        Billing01Set(ds, "PRINCIPALPAYMENT", Billing01Currency(paymentDue - interest));
        // Must come after the general figures, because it overwrites LATEDATE, STATEMENTDATE,
        // INTERESTPAYMENT and PRINCIPALPAYMENT.
        if (oneLoan) Billing01OneLoanFigures(ds, vars, today);
        Billing01Owed(ds, oneLoan || owedAtRangeEnd ? vars.RangeEndDate : today);
    };
    names::AddCompanyFields(header, companys);
    names::AddNameAndAddressFields(header, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 35});
}

// The marker is qualified with LOANS because this query joins two tables. Sorting by LOAN first
// keeps a loan's lines together, in the same loan order as an ordered header.
void Billing01DefineDetail(db::Query& detail, db::DataSet& transactions, const StatementSelection& selection)
{
    detail.SetSQL(QString::fromLatin1(kBilling01DetailSql) +
                  QStringLiteral("AND LOANS.%1 = 'Y'\n").arg(selection.marker) + selection.detailCondition +
                  QStringLiteral("ORDER BY DAILY.LOAN, DAILY.TRANSACTIONDATE, DAILY.TRANSACTIONCODE"));
    using db::FieldType;
    detail.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), FieldType::String, 35,
                          QStringLiteral("TRANSACTIONCODE"), &transactions, QStringLiteral("TRANSACTIONCODE"),
                          QStringLiteral("TRANSACTIONDESCRIPTION"));
    for (const char* money : {"INTERESTONLY", "LATEONLY", "MEMBERSHIP"})
        detail.AddCalculatedField(QLatin1String(money), FieldType::Money);
    // Splits a ledger line's amount over three columns by its transaction code; at most one of
    // them is nonzero.
    detail.OnCalcFields = [](db::DataSet& ds) {
        const statement::DetailColumns c = statement::Columns(ds.FieldByName(QStringLiteral("TRANSACTIONCODE")).AsString(),
                                                              Billing01Amount(ds, "TOTALAMOUNT$"),
                                                              Billing01Amount(ds, "INTEREST$"));
        Billing01Set(ds, "INTERESTONLY", c.interestOnly);
        Billing01Set(ds, "LATEONLY", c.lateOnly);
        Billing01Set(ds, "MEMBERSHIP", c.membership);
    };
}

void Billing01Reopen(db::Query& query)
{
    query.Close();
    query.Open();
}

} // namespace

// Selects loans that are not paid off and whose billing day lies in the requested range, both ends
// included. The detail is limited by transaction date instead, also inclusive. The parameter names
// in the texts and in the function must match.
StatementSelection StatementLoans()
{
    return {QStringLiteral("AND PAYOFFDATE IS NULL\nAND BILLINGDAY >= :BEGINDAY\nAND BILLINGDAY <= :ENDDAY\n"),
            QStringLiteral("AND DAILY.TRANSACTIONDATE >= :BEGINDATE\nAND DAILY.TRANSACTIONDATE <= :ENDDATE\n"),
            [](db::Query& header, db::Query& detail, const ReportVariables& vars) {
                header.ParamByName(QStringLiteral("BEGINDAY")).SetAsInteger(vars.BillingBeginDay);
                header.ParamByName(QStringLiteral("ENDDAY")).SetAsInteger(vars.BillingEndDay);
                detail.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
                detail.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
            }};
}

// Selects by loan number without testing the billing day or the payoff date, so a paid-off loan
// can still get its statement. The marker condition of the header and detail queries still
// applies.
StatementSelection OneLoanStatement()
{
    StatementSelection selection{QStringLiteral("AND LOAN = :LOAN\n"),
            QStringLiteral("AND LOANS.LOAN = :LOAN\nAND DAILY.TRANSACTIONDATE >= :BEGINDATE\n"
                           "AND DAILY.TRANSACTIONDATE <= :ENDDATE\n"),
            [](db::Query& header, db::Query& detail, const ReportVariables& vars) {
                // A request line pads the loan to ten; the column holds it without the blanks.
                header.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(vars.SelectedLoan));
                detail.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(vars.SelectedLoan));
                detail.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
                detail.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
            }};
    // The e-mailed statement states what is owed on its request's end date.
    selection.owedAtRangeEnd = true;
    // Makes the property query carry a :LOAN parameter, which StatementDataSets::Open then fills.
    selection.oneLoan = true;
    return selection;
}

// Same conditions and parameters as StatementLoans; just the column tested for 'Y' differs.
StatementSelection MarkedLoans()
{
    StatementSelection selection = StatementLoans();
    selection.marker = QStringLiteral("SELECTED");
    return selection;
}

// One loan, but still subject to the billing day range. Paid-off loans are not excluded, unlike in
// StatementLoans.
StatementSelection OneStatementLoan()
{
    StatementSelection selection{
        QStringLiteral("AND LOAN = :LOAN\nAND BILLINGDAY >= :BEGINDAY\nAND BILLINGDAY <= :ENDDAY\n"),
        QStringLiteral("AND LOANS.LOAN = :LOAN\nAND DAILY.TRANSACTIONDATE >= :BEGINDATE\n"
                       "AND DAILY.TRANSACTIONDATE <= :ENDDATE\n"),
        [](db::Query& header, db::Query& detail, const ReportVariables& vars) {
            // Reuses the four range parameters of StatementLoans, so both texts above must keep
            // BEGINDAY, ENDDAY, BEGINDATE and ENDDATE.
            StatementLoans().setParameters(header, detail, vars);
            header.ParamByName(QStringLiteral("LOAN")).SetAsString(vars.SelectedLoan);
            detail.ParamByName(QStringLiteral("LOAN")).SetAsString(vars.SelectedLoan);
        }};
    // With LOAN fixed to one value, sorting by it would change nothing.
    selection.ordered = false;
    selection.oneLoan = true;
    return selection;
}

namespace statement {

// Returns percent per day, not a fraction; the caller divides by 100. Code 5D divides by 365, so
// 7.3 gives 0.02. Code 00 divides by twelve times the days of the current month, 360 in April and
// 372 in July. Other codes divide by 360.
double OneLoanDailyRate(double yearlyRate, const QString& loanTypeCode, const QDate& today)
{
    const QString type = text::Trim(loanTypeCode);
    if (type == QLatin1String("5D")) return yearlyRate / 365;
    if (type == QLatin1String("00")) return yearlyRate / (double(today.daysInMonth()) * 12);
    return yearlyRate / 360;
}

double OneLoanInterestPayment(double balance, double accrued, double dailyRate, const QDate& statementDate,
                              const QDate& today)
{
    // With no statement date, or one not in the future, there are no days to add.
    if (!statementDate.isValid() || statementDate <= today) return accrued;
    return accrued + double(today.daysTo(statementDate)) * balance * dailyRate / 100;
}

// Also in percent per day. A basis other than 360 is used directly as the divisor and must not be
// zero. A basis of 360 means twelve times the length of today's month, so the divisor is 360 in
// June but 372 in May.
double DailyRate(double yearlyRate, int interestDayBasis, const QDate& today)
{
    if (interestDayBasis != 360) return yearlyRate / interestDayBasis;
    int days = 31;
    switch (today.month()) {
    case 4: case 6: case 9: case 11: days = 30; break;
    case 2: days = today.year() % 4 == 0 ? 29 : 28; break;
    default: break;
    }
    return yearlyRate / (12.0 * days);
}

// Projects the interest up to the due date, where OneLoanInterestPayment goes up to the statement
// date. With 20 days to go, a balance of 5,000 and a daily rate of 0.02 percent, 20 is added to
// the accrued amount.
double InterestPayment(double balance, double accrued, double yearlyRate, int interestDayBasis,
                       const QDate& dueDate, const QDate& today)
{
    // From the due date on, the accrued amount is taken as it stands.
    if (!dueDate.isValid() || today >= dueDate) return accrued;
    const double daily = balance * DailyRate(yearlyRate, interestDayBasis, today) / 100;
    return accrued + double(today.daysTo(dueDate)) * daily;
}

// Blanks around the code are removed before comparing. Code 11 with a total of 25 gives {0, 25, 0}
// and code 30 gives {0, 0, 25}. Codes not listed show their interest part, not the total.
DetailColumns Columns(const QString& transactionCode, double totalAmount, double interest)
{
    const QString code = text::Trim(transactionCode);
    if (code == QLatin1String("10") || code == QLatin1String("11") || code == QLatin1String("13"))
        return {0, totalAmount, 0};
    if (code == QLatin1String("30")) return {0, 0, totalAmount};
    return {interest, 0, 0};
}

} // namespace statement

// The definitions are given selection_ because the parameter has been moved from by then. Nothing
// is opened here, and vars is kept by reference, so values set before Open still count.
StatementDataSets::StatementDataSets(TdmLOANS& dm, const forms::Clock& clock, const ReportVariables& vars,
                                     StatementSelection selection, StatementFigures figures)
    : quProperty(dm.dbLOANS),
      quCompanys(dm.dbLOANS),
      quCustomerStatements(dm.dbLOANS),
      quStatementDetail(dm.dbLOANS),
      dm_(dm),
      vars_(vars),
      selection_(std::move(selection))
{
    Billing01DefineHeader(quCustomerStatements, quProperty, quCompanys, clock, vars, selection_, figures);
    Billing01DefineDetail(quStatementDetail, dm.taTRANSACTIONS, selection_);
}

// Opens what the others depend on first: property, companys and transactions feed lookup fields of
// the header and the detail. Calling it again closes the queries and reads them afresh.
void StatementDataSets::Open()
{
    // Runs ahead of the queries, so they read the tables as the procedure leaves them.
    dm_.spLedger.ExecProc();
    quProperty.Close();
    // A request line pads the loan to ten; the column holds it without the blanks.
    if (selection_.oneLoan)
        quProperty.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(vars_.SelectedLoan));
    quProperty.Open();
    Billing01Reopen(quCompanys);
    // The descriptions come from the data module's table, which the command opened.
    if (!dm_.taTRANSACTIONS.Active()) dm_.taTRANSACTIONS.Open();
    // Both queries are closed before their parameters change, and opened once all of them are set.
    quCustomerStatements.Close();
    quStatementDetail.Close();
    // A selection may come without this function, and calling an empty one would throw.
    if (selection_.setParameters) selection_.setParameters(quCustomerStatements, quStatementDetail, vars_);
    quCustomerStatements.Open();
    quStatementDetail.Open();
}

// Closes in the reverse order, the dependent queries first. taTRANSACTIONS stays open because it
// belongs to the data module, not to this object.
void StatementDataSets::Close()
{
    quStatementDetail.Close();
    quCustomerStatements.Close();
    quCompanys.Close();
    quProperty.Close();
}

} // namespace reports

// The plain billing run: fixes the form name, the caption and the Billing figures, and leaves the
// selection to the caller.
TfmBILLING01::TfmBILLING01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent,
                           reports::StatementSelection selection)
    : TfmBILLING01(app, dm, vars, parent, QStringLiteral("fmBILLING01"), QStringLiteral("Print Customer Statements"),
                   std::move(selection), reports::StatementFigures::Billing)
{
}

// Lets other statement forms share the data and the report while choosing their own name, caption
// and figures.
TfmBILLING01::TfmBILLING01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent,
                           const QString& name, const QString& caption, reports::StatementSelection selection,
                           reports::StatementFigures figures)
    : TfmReportRunner(app, QStringLiteral("CustomerStatements"), caption, parent, name),
      data(dm, app.Clock, vars, std::move(selection), figures)
{
    Connect(QStringLiteral("quCustomerStatements"), data.quCustomerStatements);
    Connect(QStringLiteral("quStatementDetail"), data.quStatementDetail);
    // The queries open when the runner asks for them, so the form can be constructed before the
    // ranges in vars are filled in.
    OnOpenQueries = [this] { data.Open(); };
    OnCloseQueries = [this] { data.Close(); };
}
