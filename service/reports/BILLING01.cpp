#include "service/reports/BILLING01.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

#include <cmath>

namespace reports {

namespace {

constexpr const char* kBilling01HeaderSql =
    "SELECT LOAN,\nFIRSTNAME,\nMIDDLEINITL,\nLASTNAME,\nADDRESSLINE1,\nADDRESSLINE2,\nCITY,\nSTATE,\nZIPCODE,\n"
    "CURRENTINTERESTRATE,\nAMOUNTFINANCED$,\nCURRENTDUEDATE,\nCURRENTPRINCIPALBALANCE$,\n"
    "CURRENTINTERESTACCRUED$,\nYTDINTERESTPAID$,\nCURRENTPAYMENTDUE$,\nPAYMENTAMOUNT$,\nLATECHARGE,\n"
    "GRACEDAYS,\nAPR1,\nAPR2,\nEMAIL,\nHOMEPHONE,\nCURRENTLATEDUE$,\nCUMULATIVEPAYMENT,\n"
    "LATECHARGETYPECODE,\nCOMPANYCODE\nFROM LOANS\nWHERE STATEMENTINDICATOR = 'Y'\n";

constexpr const char* kBilling01DetailSql =
    "SELECT DAILY.LOAN,\nDAILY.TRANSACTIONDATE,\nDAILY.TRANSACTIONCODE,\nDAILY.PRINCIPAL$,\nDAILY.INTEREST$,\n"
    "DAILY.LATECHARGE$,\nDAILY.TOTALAMOUNT$,\nDAILY.BALANCE,\nDAILY.REFERENCE\nFROM LOANS, DAILY\n"
    "WHERE LOANS.LOAN = DAILY.LOAN\nAND LOANS.STATEMENTINDICATOR = 'Y'\n";

// A currency value holds four decimal places.
double Billing01Currency(double value) { return text::RoundHalfEven(value, 4); }

double Billing01Amount(db::DataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsFloat(); }

void Billing01Set(db::DataSet& ds, const char* field, const QVariant& value)
{
    ds.FieldByName(QLatin1String(field)).SetValue(value);
}

void Billing01DefineHeader(db::Query& header, db::Query& property, db::Query& companys, const forms::Clock& clock,
                  const ReportVariables& vars, const QString& condition)
{
    header.SetSQL(QString::fromLatin1(kBilling01HeaderSql) + condition + QStringLiteral("ORDER BY LOAN"));
    property.SetSQL(QStringLiteral("SELECT LOAN, STREET FROM PROPERTY\nORDER BY LOAN"));
    companys.SetSQL(names::CompanysSql());

    using db::FieldType;
    header.AddLookupField(QStringLiteral("PROPERTYADDRESS"), FieldType::String, 35, QStringLiteral("LOAN"), &property,
                          QStringLiteral("LOAN"), QStringLiteral("STREET"));
    for (const char* money : {"LATEAMOUNT", "LATEFEE", "MINIMUMPAYMENT", "NORMALPAYMENT", "PASTDUEAMOUNT",
                              "INTERESTPAYMENT", "PRINCIPALPAYMENT"})
        header.AddCalculatedField(QLatin1String(money), FieldType::Money);
    header.AddCalculatedField(QStringLiteral("LATEDATE"), FieldType::Date);
    header.AddCalculatedField(QStringLiteral("STATEMENTDATE"), FieldType::Date);
    header.AddCalculatedField(QStringLiteral("PAYMENTNUMBER"), FieldType::Integer);
    header.OnCalcFields = [&clock, &vars](db::DataSet& ds) {
        const QDate today = clock.Today();
        db::Field& dueField = ds.FieldByName(QStringLiteral("CURRENTDUEDATE"));
        const QDate due = dueField.IsNull() ? QDate() : dueField.AsDateTime();
        const double balance = Billing01Amount(ds, "CURRENTPRINCIPALBALANCE$");
        const double accrued = Billing01Amount(ds, "CURRENTINTERESTACCRUED$");
        const double payment = Billing01Amount(ds, "PAYMENTAMOUNT$");
        const double paymentDue = Billing01Amount(ds, "CURRENTPAYMENTDUE$");
        Billing01Set(ds, "LATEDATE",
                     due.isValid() ? QVariant(due.addDays(ds.FieldByName(QStringLiteral("GRACEDAYS")).AsInteger()))
                                   : QVariant());
        Billing01Set(ds, "LATEAMOUNT",
                     Billing01Currency(statement::LateAmount(ds.FieldByName(QStringLiteral("LATECHARGETYPECODE")).AsString(),
                                                             Billing01Amount(ds, "LATECHARGE"), payment)));
        Billing01Set(ds, "LATEFEE", 15.0);
        Billing01Set(ds, "MINIMUMPAYMENT", 25.0);
        Billing01Set(ds, "NORMALPAYMENT", Billing01Currency((balance + accrued) / 10));
        Billing01Set(ds, "STATEMENTDATE", today);
        Billing01Set(ds, "PAYMENTNUMBER", int(std::lround(Billing01Amount(ds, "CUMULATIVEPAYMENT"))) + 1);
        Billing01Set(ds, "PASTDUEAMOUNT",
                     Billing01Currency(paymentDue - payment - Billing01Amount(ds, "CURRENTLATEDUE$")));
        const double interest = Billing01Currency(statement::InterestPayment(
            balance, accrued, Billing01Amount(ds, "CURRENTINTERESTRATE"), vars.InterestDayBasis, due, today));
        Billing01Set(ds, "INTERESTPAYMENT", interest);
        Billing01Set(ds, "PRINCIPALPAYMENT", Billing01Currency(paymentDue - interest));
    };
    names::AddCompanyFields(header, companys);
    names::AddNameAndAddressFields(header, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 35});
}

void Billing01DefineDetail(db::Query& detail, db::DataSet& transactions, const QString& condition)
{
    detail.SetSQL(QString::fromLatin1(kBilling01DetailSql) + condition +
                  QStringLiteral("ORDER BY DAILY.LOAN, DAILY.TRANSACTIONDATE, DAILY.TRANSACTIONCODE"));
    using db::FieldType;
    detail.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), FieldType::String, 35,
                          QStringLiteral("TRANSACTIONCODE"), &transactions, QStringLiteral("TRANSACTIONCODE"),
                          QStringLiteral("TRANSACTIONDESCRIPTION"));
    for (const char* money : {"INTERESTONLY", "LATEONLY", "MEMBERSHIP"})
        detail.AddCalculatedField(QLatin1String(money), FieldType::Money);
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

StatementSelection OneLoanStatement()
{
    return {QStringLiteral("AND LOAN = :LOAN\n"),
            QStringLiteral("AND LOANS.LOAN = :LOAN\nAND DAILY.TRANSACTIONDATE >= :BEGINDATE\n"
                           "AND DAILY.TRANSACTIONDATE <= :ENDDATE\n"),
            [](db::Query& header, db::Query& detail, const ReportVariables& vars) {
                // A request line pads the loan to ten; the column holds it without the blanks.
                header.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(vars.SelectedLoan));
                detail.ParamByName(QStringLiteral("LOAN")).SetAsString(text::TrimRight(vars.SelectedLoan));
                detail.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
                detail.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
            }};
}

namespace statement {

double LateAmount(const QString& lateChargeTypeCode, double lateCharge, double payment)
{
    if (text::Trim(lateChargeTypeCode) == QLatin1String("F")) return lateCharge;
    return payment * lateCharge / 100;
}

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

double InterestPayment(double balance, double accrued, double yearlyRate, int interestDayBasis,
                       const QDate& dueDate, const QDate& today)
{
    if (!dueDate.isValid() || today >= dueDate) return accrued;
    const double daily = balance * DailyRate(yearlyRate, interestDayBasis, today) / 100;
    return accrued + double(today.daysTo(dueDate)) * daily;
}

DetailColumns Columns(const QString& transactionCode, double totalAmount, double interest)
{
    const QString code = text::Trim(transactionCode);
    if (code == QLatin1String("10") || code == QLatin1String("11") || code == QLatin1String("13"))
        return {0, totalAmount, 0};
    if (code == QLatin1String("30")) return {0, 0, totalAmount};
    return {interest, 0, 0};
}

} // namespace statement

StatementDataSets::StatementDataSets(TdmLOANS& dm, const forms::Clock& clock, const ReportVariables& vars,
                                     StatementSelection selection)
    : quProperty(dm.dbLOANS),
      quCompanys(dm.dbLOANS),
      quCustomerStatements(dm.dbLOANS),
      quStatementDetail(dm.dbLOANS),
      dm_(dm),
      vars_(vars),
      selection_(std::move(selection))
{
    Billing01DefineHeader(quCustomerStatements, quProperty, quCompanys, clock, vars, selection_.headerCondition);
    Billing01DefineDetail(quStatementDetail, dm.taTRANSACTIONS, selection_.detailCondition);
}

void StatementDataSets::Open()
{
    dm_.spLedger.ExecProc();
    Billing01Reopen(quProperty);
    Billing01Reopen(quCompanys);
    // The descriptions come from the data module's table, which the command opened.
    if (!dm_.taTRANSACTIONS.Active()) dm_.taTRANSACTIONS.Open();
    quCustomerStatements.Close();
    quStatementDetail.Close();
    if (selection_.setParameters) selection_.setParameters(quCustomerStatements, quStatementDetail, vars_);
    quCustomerStatements.Open();
    quStatementDetail.Open();
}

void StatementDataSets::Close()
{
    quStatementDetail.Close();
    quCustomerStatements.Close();
    quCompanys.Close();
    quProperty.Close();
}

} // namespace reports

TfmBILLING01::TfmBILLING01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent,
                           reports::StatementSelection selection)
    : TfmReportRunner(app, QStringLiteral("CustomerStatements"), QStringLiteral("Print Customer Statements"), parent,
                      QStringLiteral("fmBILLING01")),
      data(dm, app.Clock, vars, std::move(selection))
{
    Connect(QStringLiteral("quCustomerStatements"), data.quCustomerStatements);
    Connect(QStringLiteral("quStatementDetail"), data.quStatementDetail);
    OnOpenQueries = [this] { data.Open(); };
    OnCloseQueries = [this] { data.Close(); };
}
