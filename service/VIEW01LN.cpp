#include "service/VIEW01LN.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"

#include <vector>

namespace {

enum class Mask { None, Date, Rate, Money, Term, Count, Fraction };

QString MaskText(Mask mask) {
    switch (mask) {
    case Mask::Date: return QStringLiteral("mm/dd/yyyy");
    case Mask::Rate: return QStringLiteral("##0.000%");
    case Mask::Money: return QStringLiteral("$###,###,##0.00");
    case Mask::Term: return QStringLiteral("##0");
    case Mask::Count: return QStringLiteral("###,##0");
    case Mask::Fraction: return QStringLiteral("##0.00");
    case Mask::None: break;
    }
    return {};
}

using Printed = sheet::Side;
using Line = sheet::Line;

Printed Shown(const char* label, const char* field, Mask mask = Mask::None, const char* unit = nullptr) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field), .mask = MaskText(mask),
            .unit = QString::fromLatin1(unit)};
}

Printed Coded(const char* label, const char* code, const char* description) {
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(code),
            .second = QString::fromLatin1(description)};
}

// The lines of the page, in reading order.
const std::vector<Line>& Lines() {
    using M = Mask;
    static const std::vector<Line> lines = {
        {Shown("Loan Account:", "LOAN"), {}},
        {Shown("Customer Name:", "CUSTOMERNAME"), Shown("SSN/Tax ID:", "SOCIALSECURITY")},
        {Shown("Spouse:", "SPOUSENAME"), Shown("SSN/Tax ID:", "SPOUSESSN")},
        {Shown("Address:", "LINE2"), Shown("Home Phone:", "HOMEPHONE")},
        {Shown(nullptr, "LINE3"), Shown("Work Phone:", "WORKPHONE")},
        {Shown(nullptr, "LINE4"), Shown("Email:", "EMAIL")},
        {Shown(nullptr, "COUNTRYNAME"), Shown("Birth Date:", "BIRTHDATE", M::Date)},
        {{}, Shown("Spouse Birthdate:", "SPOUSEBIRTHDATE", M::Date)},
        {Shown("Employer Name:", "EMPLOYERNAME"), {}},
        {Shown("Employer Address:", "EMPLOYERADDRESS1"), Shown("Drivers License:", "DRIVERSLICENSE")},
        {Shown(nullptr, "EMPLOYERADDRESSLINE3"), {}},
        {Shown("Employer Supervisor:", "EMPLOYERSUPERVISOR"), Shown("Note Date:", "NOTEDATE", M::Date)},
        {Shown("Employer Phone:", "EMPLOYERPHONE"), Shown("Note Rate:", "NOTERATE", M::Rate)},
        {Coded("Rate Index Code:", "RATEINDEXCODE", "RATEINDEXDESCRIPTION"), Shown("Prime Rate:", "PRIMERATE", M::Rate)},
        {Coded("Loan Rate Type:", "RATETYPECODE", "RATETYPEDESCRIPTION"), Shown("Rate Margin:", "RATEMARGIN", M::Rate)},
        {Shown("Maturity Term:", "MATURITYTERM", M::Term, "months"), Shown("Annual Cap:", "ANNUALCAP", M::Rate)},
        {Shown("Maturity Date:", "MATURITYDATE", M::Date), Shown("Lifetime Cap:", "LIFETIMECAP", M::Rate)},
        {Coded("Amortization Code:", "AMORTIZATIONCODE", "AMORTIZATIONDESCRIPTION"), Shown("APR 1:", "APR1", M::Rate)},
        {Shown("Amortization Term:", "AMORTIZATIONTERM", M::Term, "months"), Shown("APR 2:", "APR2", M::Rate)},
        {Shown("Prepayment Penalty:", "PREPAYINDICATOR"), Shown("Statements:", "STATEMENTINDICATOR")},
        {Shown("Prepayment Term:", "PREPAYTERM", M::Term),
         Coded("Payment Frequency:", "PAYMENTFREQUENCYCODE", "PAYMENTFREQUENCYDESCRIPTION")},
        {Shown("Note Amount:", "NOTEAMOUNT$", M::Money), Shown("Grace Days:", "GRACEDAYS", M::Term, "days")},
        {Shown("Amount Financed:", "AMOUNTFINANCED$", M::Money), Shown("Late Charge:", "LATECHARGE", M::Fraction)},
        {Shown("Note Discount:", "GROSSFEES$", M::Money), Coded("Company Code:", "COMPANYCODE", "COMPANYNAME")},
        {Shown("Management Fees:", "MANAGEMENTFEES$", M::Money), Coded("Branch Code:", "BRANCHCODE", "BRANCHNAME")},
        {Shown("Broker Fees:", "BROKERFEES$", M::Money), Coded("Loan Rep Id:", "LOANREPID", "LOANREPNAME")},
        {Shown("GAP Coverage:", "NETFEES$", M::Money), Coded("Broker Code:", "BROKERID", "BROKERNAME")},
        {Shown("Points:", "POINTS", M::Rate), Shown("Credit Life Premium:", "PREMIUMAMOUNT$", M::Money)},
        {Shown("Number of Liens:", "NUMBERLIENS"), Shown("Coverage Amount:", "COVERAGEAMOUNT$", M::Money)},
        {Shown("Bank Status Code:", "BANKSTATUSCODE"), Shown("Cancellation Amount:", "CANCELLAMOUNT$", M::Money)},
        {Shown("Foreclosure Indicator:", "FORECLOSUREINDICATOR"),
         Shown("Credit Life Policy Date:", "POLICYDATE", M::Date)},
        {Shown("Bankruptcy Indicator:", "BANKRUPTCYINDICATOR"), Shown("Policy Term:", "POLICYTERM", M::Term, "months")},
        {Shown("Refinanced:", "REFINANCEINDICATOR"), Shown("Policy End Date:", "POLICYENDDATE", M::Date)},
        {Shown("Balloon Payment Date:", "BALLOONPAYMENTDATE", M::Date),
         Shown("Last Update  Date:", "LASTUPDATEDATE", M::Date)},
        {Shown("Payoff Date:", "PAYOFFDATE", M::Date), {}},
        {Coded("Loan Type Code:", "LOANTYPECODE", "LOANTYPEDESCRIPTION"),
         Coded("Borrower Type Code:", "BORROWERTYPECODE", "BORROWERTYPEDESCRIPTION")},
        {Coded("Account Type:", "ACCOUNTTYPECODE", "ACCOUNTTYPEDESCRIPTION"),
         Coded("ECOA Code:", "ECOACODE", "ECOADESCRIPTION")},
        {Coded("Account Status:", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUSDESCRIPTION"),
         Coded("Consumer Information:", "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION")},
        {Coded("Payment Rating:", "PAYMENTRATINGCODE", "PAYMENTRATINGDESCRIPTION"),
         Coded("Compliance Condition:", "COMPLIANCECONDITIONCODE", "COMPLIANCECONDITIONDESCRIPTION")},
        {Shown("Payment History Profile:", "PAYMENTHISTORYPROFILE"),
         Coded("Special Comments:", "SPECIALCOMMENTSCODE", "SPECIALCOMMENTSDESCRIPTION")},
        {Shown("Current Due Date:", "CURRENTDUEDATE", M::Date),
         Shown("Current Interest Rate:", "CURRENTINTERESTRATE", M::Rate)},
        {Shown("Current Payment Due:", "CURRENTPAYMENTDUE$", M::Money),
         Shown("Current Annual Cap:", "CURRENTANNUALCAP", M::Rate)},
        {Shown("Current Principal Due:", "CURRENTPRINCIPALDUE$", M::Money),
         Shown("Current Lifetime Cap:", "CURRENTLIFETIMECAP", M::Rate)},
        {Shown("Current Interest Due:", "CURRENTINTERESTDUE$", M::Money),
         Shown("Current Days Late:", "CURRENTDAYSLATE", M::Count, "days")},
        {Shown("Current Late Due:", "CURRENTLATEDUE$", M::Money),
         Shown("Cumulative Late Charges:", "CUMULATIVELATENUMBER", M::Count)},
        {Shown("Current Tax Due:", "CURRENTTAXDUE", M::Money),
         Shown("Cumulative Number Payments:", "CUMULATIVEPAYMENT", M::Count)},
        {Shown("Current Insurance Due:", "CURRENTINSURANCEDUE", M::Money),
         Shown("Cumulative Late Charges Assessed:", "CUMULATIVELATEASSESSED$", M::Money)},
        {Shown("Current Other Due:", "CURRENTOTHERDUE", M::Money),
         Shown("Cumulative Late Charges Paid:", "CUMULATIVELATEPAID$", M::Money)},
        {Shown("Principal Balance:", "CURRENTPRINCIPALBALANCE$", M::Money),
         Shown("Cumulative Late Charges Waived:", "CUMULATIVELATEWAIVED$", M::Money)},
        {Shown("Accrued Interest:", "CURRENTINTERESTACCRUED$", M::Money),
         Shown("Cumulative Returned Checks:", "CUMULATIVERETURNCHECKS", M::Count)},
        {Shown("Y-T-D Interest Paid:", "YTDINTERESTPAID$", M::Money),
         Shown("Total Payment Amount:", "PAYMENTAMOUNT$", M::Count)},
        {Shown("Prior Y-T-D Interest Paid:", "PRIORYTDINTERESTPAID$", M::Money),
         Shown("Tax Payment Amount:", "TAXPAYMENTAMOUNT", M::Count)},
        {Shown("Cumulative Interest Paid:", "CUMULATIVEINTERESTPAID$", M::Money),
         Shown("Insurance Payment Amount:", "INSURANCEPAYMENTAMOUNT", M::Count)},
        {{}, Shown("Other Payment Amount:", "OTHERPAYMENTAMOUNT", M::Count)},
    };
    return lines;
}

// The lookup fields of the query: field, key column, code table, its key and
// the column shown.
struct Lookup {
    const char* field;
    const char* key;
    const char* table;
    const char* tableKey;
    const char* result;
};

const Lookup kLookups[] = {
    {"BORROWERTYPEDESCRIPTION", "BORROWERTYPECODE", "BORROWERTYPE", "BORROWERTYPECODE", "BORROWERTYPEDESCRIPTION"},
    {"RATEINDEXDESCRIPTION", "RATEINDEXCODE", "RATEINDEX", "RATEINDEXCODE", "RATEINDEXDESCRIPTION"},
    {"RATETYPEDESCRIPTION", "RATETYPECODE", "RATETYPE", "RATETYPECODE", "RATETYPEDESCRIPTION"},
    {"AMORTIZATIONDESCRIPTION", "AMORTIZATIONCODE", "AMORTIZE", "AMORTIZATIONCODE", "AMORTIZATIONDESCRIPTION"},
    {"PAYMENTFREQUENCYDESCRIPTION", "PAYMENTFREQUENCYCODE", "FREQUENCY", "PAYMENTFREQUENCYCODE",
     "PAYMENTFREQUENCYDESCRIPTION"},
    {"COMPANYNAME", "COMPANYCODE", "COMPANYS", "COMPANYCODE", "COMPANYNAME"},
    {"BRANCHNAME", "BRANCHCODE", "BRANCHS", "BRANCHCODE", "BRANCHNAME"},
    {"LOANREPNAME", "LOANREPID", "LOANREPS", "LOANREPID", "LASTNAME"},
    {"BROKERNAME", "BROKERID", "BROKERS", "BROKERID", "BROKERNAME"},
    {"LOANTYPEDESCRIPTION", "LOANTYPECODE", "LOANTYPE", "LOANTYPECODE", "LOANTYPEDESCRIPTION"},
    {"COUNTRYNAME", "COUNTRYCODE", "COUNTRYS", "COUNTRYCODE", "COUNTRYNAME"},
    {"ACCOUNTTYPEDESCRIPTION", "ACCOUNTTYPECODE", "ACCOUNTTYPES", "ACCOUNTTYPECODE", "ACCOUNTTYPEDESCRIPTION"},
    {"ACCOUNTSTATUSDESCRIPTION", "ACCOUNTSTATUSCODE", "ACCOUNTSTATUS", "ACCOUNTSTATUSCODE",
     "ACCOUNTSTATUSDESCRIPTION"},
    {"COMPLIANCECONDITIONDESCRIPTION", "COMPLIANCECONDITIONCODE", "COMPLIANCECONDITION", "COMPLIANCECONDITIONCODE",
     "COMPLIANCECONDITIONDESCRIPTION"},
    {"CONSUMERINFORMATIONDESCRIPTION", "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATION",
     "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION"},
    {"ECOADESCRIPTION", "ECOACODE", "ECOA", "ECOACODE", "ECOADESCRIPTION"},
    {"PAYMENTRATINGDESCRIPTION", "PAYMENTRATINGCODE", "PAYMENTRATING", "PAYMENTRATINGCODE",
     "PAYMENTRATINGDESCRIPTION"},
    {"SPECIALCOMMENTSDESCRIPTION", "SPECIALCOMMENTSCODE", "SPECIALCOMMENTS", "SPECIALCOMMENTSCODE",
     "SPECIALCOMMENTSDESCRIPTION"},
};

} // namespace

TvfVIEW01LN::TvfVIEW01LN(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("vfVIEW01LN")), dbBORROWERDBQUERY(dm.dbLOANS), dm_(dm), vars_(vars) {
    SetCaption(QStringLiteral("Borrower Information"));
    SetReportTitle(QStringLiteral("Borrower Information"));

    dbBORROWERDBQUERY.SetSQL(QStringLiteral("SELECT * \nFROM LOANS\nWHERE LOAN  =  :LOAN"));
    for (const Lookup& l : kLookups)
        dbBORROWERDBQUERY.AddLookupField(QString::fromLatin1(l.field), db::FieldType::String, 90,
                                         QString::fromLatin1(l.key), dm.TableByName(QString::fromLatin1(l.table)),
                                         QString::fromLatin1(l.tableKey), QString::fromLatin1(l.result));
    dbBORROWERDBQUERY.AddCalculatedField(QStringLiteral("SPOUSENAME"), db::FieldType::String, 35);
    dbBORROWERDBQUERY.AddCalculatedField(QStringLiteral("EMPLOYERADDRESSLINE3"), db::FieldType::String, 45);
    dbBORROWERDBQUERY.OnCalcFields = [this](db::DataSet& d) { dbBORROWERDBQUERYCalcFields(d); };
    names::NameAddressFields name;
    name.form = names::NameForm::WithMiddleInitial;
    name.nameWidth = 35;
    name.lineWidth = 35;
    names::AddNameAndAddressFields(dbBORROWERDBQUERY, name);
    SetDataSet(dbBORROWERDBQUERY);

    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    qbDetail.forceNewPage = true;
    qbDetail.height = sheet::AddLines(qbDetail, Lines()) + 2;
    OnCreate = [this] { FormCreate(); };
}

TvfVIEW01LN::~TvfVIEW01LN() = default;

void TvfVIEW01LN::FormCreate() {
    // The descriptions come from the tables the lookups read; the reference
    // tables among them are opened here when the caller has not.
    for (const Lookup& l : kLookups)
        if (db::Table* table = dm_.TableByName(QString::fromLatin1(l.table)); !table->Active()) table->Open();
    dbBORROWERDBQUERY.Close();
    dbBORROWERDBQUERY.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
    dbBORROWERDBQUERY.Open();
}

void TvfVIEW01LN::dbBORROWERDBQUERYCalcFields(db::DataSet& DataSet) {
    const auto trimmed = [&](const char* column) { return text::Trim(DataSet.FieldByName(QLatin1String(column)).AsString()); };
    DataSet.FieldByName(QStringLiteral("SPOUSENAME"))
        .SetValue((trimmed("SPOUSEFIRSTNAME") + QLatin1Char(' ') + trimmed("SPOUSEMI") + QLatin1Char(' ') +
                   trimmed("SPOUSELASTNAME"))
                      .left(35));
    DataSet.FieldByName(QStringLiteral("EMPLOYERADDRESSLINE3"))
        .SetValue(names::CityLine(DataSet.FieldByName(QStringLiteral("EMPLOYERCITY")).AsString(),
                                  DataSet.FieldByName(QStringLiteral("EMPLOYERSTATE")).AsString(),
                                  DataSet.FieldByName(QStringLiteral("EMPLOYERZIPCODE")).AsString())
                      .left(45));
}
