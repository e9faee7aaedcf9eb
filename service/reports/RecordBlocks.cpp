/*
 * Describes the printed and viewed blocks of loan records as data: lists of two-sided lines naming
 * a label, a field and a mask, with the lookups and calculated fields that supply values the
 * tables do not hold directly. A caller combines three parts for one record: the lines, the
 * lookups that turn codes into descriptions, and an Add function that declares the calculated
 * fields and installs the Set function filling them. The parts meet only through field names, so a
 * name changed in one must be changed in the others. The fixed lists are built on first use and
 * then shared by reference.
 */
#include "service/reports/RecordBlocks.h"

#include "platform/db/Field.h"
#include "platform/text/Strings.h"
#include "shared/NameAddress.h"

namespace records {

// Keeps the formats of the borrower lines in one place, so a change to Money, for instance,
// reaches the lines built through Shown together. Mask::None leaves the switch and yields an empty
// string, meaning no format.
QString MaskText(Mask mask)
{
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

// A null label becomes an empty string, which is how a continuation line such as LINE3 stands
// under the label above it. A null unit is likewise empty.
sheet::Side Shown(const char* label, const char* field, Mask mask, const char* unit)
{
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field), .mask = MaskText(mask),
            .unit = QString::fromLatin1(unit)};
}

// Puts the code in the main field and its description in the second, without a mask. The
// description is not a column of the loan itself: BorrowerLookups must have an entry whose first
// name equals it.
sheet::Side Coded(const char* label, const char* code, const char* description)
{
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(code),
            .second = QString::fromLatin1(description)};
}

namespace {

using M = Mask;
using Line = sheet::Line;

// The borrower's lines that the view and the listing share, in reading order.
std::vector<Line> BorrowerHead()
{
    // The first side of a pair is printed left and the second right; an empty pair of braces
    // leaves that side blank while keeping the line. SPOUSENAME and EMPLOYERADDRESSLINE3 are
    // calculated by SetBorrowerFields, so a query shown with these lines needs AddBorrowerFields
    // first.
    return {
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
    };
}

} // namespace

// The list is built by the lambda on the first call and shared afterwards; the reference stays
// valid for the rest of the program. A caller that needs other labels works on a copy, as
// WithFeeLabels does.
const std::vector<sheet::Line>& BorrowerViewLines()
{
    static const std::vector<Line> lines = [] {
        std::vector<Line> all = BorrowerHead();
        // The view goes on with tax, insurance and other amounts that the listing leaves out,
        // which shifts the pairing: Principal Balance stands beside the waived late charges here,
        // but beside the number of payments in the listing. The two endings therefore cannot share
        // lines.
        all.insert(all.end(), {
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
        });
        return all;
    }();
    return lines;
}

// Takes the lines by value, so passing the shared list copies it and the original labels stay as
// they are for other callers. Only labels change; field, mask and order are kept.
std::vector<sheet::Line> WithFeeLabels(std::vector<sheet::Line> lines, const FeeLabels& labels)
{
    for (Line& line : lines)
        for (sheet::Side* side : {&line.left, &line.right}) {
            // Matched by field name and not by position or old label, so lines can be moved or
            // reworded without breaking this. GROSSFEES$ starts as "Note Discount:" and NETFEES$
            // as "GAP Coverage:"; a list holding neither field comes back unchanged.
            if (side->field == QLatin1String("GROSSFEES$")) side->label = labels.gross;
            if (side->field == QLatin1String("NETFEES$")) side->label = labels.net;
        }
    return lines;
}

// Shares the head with the view and closes with five lines of balances, interest paid and
// cumulative counts. A line added to BorrowerHead appears in both, while one meant for the listing
// alone belongs here.
const std::vector<sheet::Line>& BorrowerListingLines()
{
    static const std::vector<Line> lines = [] {
        std::vector<Line> all = BorrowerHead();
        all.insert(all.end(), {
            {Shown("Principal Balance:", "CURRENTPRINCIPALBALANCE$", M::Money),
             Shown("Cumulative Number Payments:", "CUMULATIVEPAYMENT", M::Count)},
            {Shown("Accrued Interest:", "CURRENTINTERESTACCRUED$", M::Money),
             Shown("Cumulative Late Charges Assessed:", "CUMULATIVELATEASSESSED$", M::Money)},
            {Shown("Y-T-D Interest Paid:", "YTDINTERESTPAID$", M::Money),
             Shown("Cumulative Late Charges Paid:", "CUMULATIVELATEPAID$", M::Money)},
            {Shown("Prior Y-T-D Interest Paid:", "PRIORYTDINTERESTPAID$", M::Money),
             Shown("Cumulative Late Charges Waived:", "CUMULATIVELATEWAIVED$", M::Money)},
            {Shown("Cumulative Interest Paid:", "CUMULATIVEINTERESTPAID$", M::Money),
             Shown("Cumulative Returned Checks:", "CUMULATIVERETURNCHECKS", M::Count)},
        });
        return all;
    }();
    return lines;
}

// Supplies the descriptions named by the Coded sides of the borrower lines, and COUNTRYNAME, which
// is shown without its code. A new Coded side needs a row here.
const std::vector<ViewLookup>& BorrowerLookups()
{
    // A row reads: the field to fill, its width, the code column of the record, the table to
    // search, that table's key and the column to take. So LOANREPID is sought in LOANREPS and its
    // LASTNAME becomes LOANREPNAME. Key names match on both sides, but the result may be renamed,
    // as it is there.
    static const std::vector<ViewLookup> lookups = {
    {"BORROWERTYPEDESCRIPTION", 90, "BORROWERTYPECODE", "BORROWERTYPE", "BORROWERTYPECODE", "BORROWERTYPEDESCRIPTION"},
    {"RATEINDEXDESCRIPTION", 90, "RATEINDEXCODE", "RATEINDEX", "RATEINDEXCODE", "RATEINDEXDESCRIPTION"},
    {"RATETYPEDESCRIPTION", 90, "RATETYPECODE", "RATETYPE", "RATETYPECODE", "RATETYPEDESCRIPTION"},
    {"AMORTIZATIONDESCRIPTION", 90, "AMORTIZATIONCODE", "AMORTIZE", "AMORTIZATIONCODE", "AMORTIZATIONDESCRIPTION"},
    {"PAYMENTFREQUENCYDESCRIPTION", 90, "PAYMENTFREQUENCYCODE", "FREQUENCY", "PAYMENTFREQUENCYCODE",
     "PAYMENTFREQUENCYDESCRIPTION"},
    {"COMPANYNAME", 90, "COMPANYCODE", "COMPANYS", "COMPANYCODE", "COMPANYNAME"},
    {"BRANCHNAME", 90, "BRANCHCODE", "BRANCHS", "BRANCHCODE", "BRANCHNAME"},
    {"LOANREPNAME", 90, "LOANREPID", "LOANREPS", "LOANREPID", "LASTNAME"},
    {"BROKERNAME", 90, "BROKERID", "BROKERS", "BROKERID", "BROKERNAME"},
    {"LOANTYPEDESCRIPTION", 90, "LOANTYPECODE", "LOANTYPE", "LOANTYPECODE", "LOANTYPEDESCRIPTION"},
    {"COUNTRYNAME", 90, "COUNTRYCODE", "COUNTRYS", "COUNTRYCODE", "COUNTRYNAME"},
    {"ACCOUNTTYPEDESCRIPTION", 90, "ACCOUNTTYPECODE", "ACCOUNTTYPES", "ACCOUNTTYPECODE", "ACCOUNTTYPEDESCRIPTION"},
    {"ACCOUNTSTATUSDESCRIPTION", 90, "ACCOUNTSTATUSCODE", "ACCOUNTSTATUS", "ACCOUNTSTATUSCODE",
     "ACCOUNTSTATUSDESCRIPTION"},
    {"COMPLIANCECONDITIONDESCRIPTION", 90, "COMPLIANCECONDITIONCODE", "COMPLIANCECONDITION", "COMPLIANCECONDITIONCODE",
     "COMPLIANCECONDITIONDESCRIPTION"},
    {"CONSUMERINFORMATIONDESCRIPTION", 90, "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATION",
     "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATIONDESCRIPTION"},
    {"ECOADESCRIPTION", 90, "ECOACODE", "ECOA", "ECOACODE", "ECOADESCRIPTION"},
    {"PAYMENTRATINGDESCRIPTION", 90, "PAYMENTRATINGCODE", "PAYMENTRATING", "PAYMENTRATINGCODE",
     "PAYMENTRATINGDESCRIPTION"},
    {"SPECIALCOMMENTSDESCRIPTION", 90, "SPECIALCOMMENTSCODE", "SPECIALCOMMENTS", "SPECIALCOMMENTSCODE",
     "SPECIALCOMMENTSDESCRIPTION"},
    };
    return lookups;
}

// The cuts at 35 and 45 equal the widths AddBorrowerFields declares, so a change to one needs the
// other. The three name parts are joined with fixed blanks: "ANN", no initial and "LEE" give two
// blanks between the names, and three empty parts give a text of two blanks, not an empty one.
void SetBorrowerFields(db::DataSet& d)
{
    const auto trimmed = [&](const char* column) { return text::Trim(d.FieldByName(QLatin1String(column)).AsString()); };
    d.FieldByName(QStringLiteral("SPOUSENAME"))
        .SetValue((trimmed("SPOUSEFIRSTNAME") + QLatin1Char(' ') + trimmed("SPOUSEMI") + QLatin1Char(' ') +
                   trimmed("SPOUSELASTNAME"))
                      .left(35));
    d.FieldByName(QStringLiteral("EMPLOYERADDRESSLINE3"))
        .SetValue(names::CityLine(d.FieldByName(QStringLiteral("EMPLOYERCITY")).AsString(),
                                  d.FieldByName(QStringLiteral("EMPLOYERSTATE")).AsString(),
                                  d.FieldByName(QStringLiteral("EMPLOYERZIPCODE")).AsString())
                      .left(45));
}

// CALCULATE replaces SetBorrowerFields instead of adding to it, so a caller that passes its own
// function must call SetBorrowerFields from it if the spouse name and employer address are still
// wanted. An empty function selects the default.
void AddBorrowerFields(db::Query& query, std::function<void(db::DataSet&)> calculate)
{
    query.AddCalculatedField(QStringLiteral("SPOUSENAME"), db::FieldType::String, 35);
    query.AddCalculatedField(QStringLiteral("EMPLOYERADDRESSLINE3"), db::FieldType::String, 45);
    // Assigned before the shared name helper is called, so that this assignment cannot overwrite
    // anything the helper sets on the query.
    query.OnCalcFields = calculate ? std::move(calculate) : SetBorrowerFields;
    names::NameAddressFields name;
    name.form = names::NameForm::WithMiddleInitial;
    name.nameWidth = 35;
    name.lineWidth = 35;
    names::AddNameAndAddressFields(query, name);
}


namespace {

// Copied into the lists below when those are first asked for, so the list functions must not be
// called while static objects are still being initialised.
const QString kBlockMoney = QStringLiteral("$###,###,##0.00");
const QString kBlockDate = QStringLiteral("MM/DD/YYYY");

// Takes the mask as text, where Shown takes a Mask value, and has no unit or second field; lines
// that need one of those spell out the members instead, like the policy term and the county.
sheet::Side Side(const char* label, const char* field, const QString& mask = {})
{
    return {.label = QString::fromLatin1(label), .field = QString::fromLatin1(field), .mask = mask};
}

// Returns the text untrimmed. Code that joins name parts trims them itself, while the city parts
// are passed to CityLine as they are.
QString Column(db::DataSet& d, const char* name) { return d.FieldByName(QLatin1String(name)).AsString(); }

} // namespace

// Several fields are not plain columns of the record: CUSTOMERNAME and LINE3 come from
// SetLoanNameFields, so the query needs AddLoanNameFields with its city line switched on, and
// APPRAISERNAME and COUNTYNAME come from VehicleLookups.
const std::vector<sheet::Line>& VehicleLines()
{
    static const std::vector<sheet::Line> lines = {
        {Side("Loan Account:", "LOAN"), Side("Vehicle Market Value:", "APPRAISEDVALUE$", kBlockMoney)},
        {Side("Customer Name:", "CUSTOMERNAME"), Side("Appraiser ID:", "APPRAISERID")},
        {Side("Vehicle Number:", "PROPERTY"), Side("Appraiser Name:", "APPRAISERNAME")},
        {Side("Description:", "PROPERTYDESCRIPTION"), Side("In House Assessment:", "INHOUSEEVALUATION")},
        {Side("Vehicle Year:", "COLLATERALYEAR"), Side("Insurance Company:", "INSURANCECO")},
        {Side("Vehicle Make:", "COLLATERALMAKE"), Side("Policy Number:", "POLICYNUMBER")},
        {Side("Vehicle Model:", "COLLATERALMODEL"), Side("Property Insurance Date:", "INSURANCEDATE", kBlockDate)},
        {Side("VIN:", "COLLATERALIDNUMBER"),
         {.label = "Policy Term:", .field = "INSURANCETERM", .unit = "months"}},
        {Side("Vehicle License:", "COLLATERALLICENSE"), Side("Policy Expiration Date:", "INSURANCEEXPIRE", kBlockDate)},
        {Side("Odometer:", "COLLATERALODOMETER"), Side("DMV Lien Fee:", "LIENFEE", kBlockMoney)},
        {Side("Vehicle Color:", "COLLATERALCOLOR"), Side("DMV Registration Fee:", "REGISTRATIONFEE", kBlockMoney)},
        {Side("Transmission:", "COLLATERALTRANSMISSION"), {}},
        {Side("Body Style:", "COLLATERALSTYLE"), {}},
        {Side("Vehicle Address:", "STREET"), {}},
        {Side(nullptr, "LINE3"), {}},
        {{.label = "County:", .field = "COUNTYCODE", .second = "COUNTYNAME"}, {}},
    };
    return lines;
}

// A single-column block: the right sides are empty throughout. It shows CUSTOMERNAME but no LINE3,
// so AddLoanNameFields can be called without the city line for it.
const std::vector<sheet::Line>& ScheduleLines()
{
    static const std::vector<sheet::Line> lines = {
        {{.label = "Loan Account:", .field = "LOAN"}, {}},
        {{.label = "Customer Name:", .field = "CUSTOMERNAME"}, {}},
        {{.label = "Payment Schedule Phase:", .field = "PHASE"}, {}},
        {{.label = "Payment Amount:", .field = "PAYMENTAMOUNT$", .mask = "$###,###,##0.00"}, {}},
        {{.label = "Interest Rate:", .field = "INTERESTRATE", .mask = "##0.000%"}, {}},
        {{.label = "Phase Begin Date:", .field = "BEGINDATE", .mask = "MM/DD/YYYY"}, {}},
        {{.label = "Phase End Date:", .field = "ENDDATE", .mask = "MM/DD/YYYY"}, {}},
    };
    return lines;
}

// COBORROWERNAME, LINE3 and EMPLOYERADDRESSLINE3 exist only after AddCoborrowerFields has run on
// the query. Address lines after the first have a null label, so they read as a continuation of
// the one above.
const std::vector<sheet::Line>& CoborrowerListingLines()
{
    static const std::vector<sheet::Line> lines = {
        {Side("Loan Account:", "LOAN"), Side("SSN/Tax ID:", "SOCIALSECURITY")},
        {Side("Coborrower Number:", "COBORROWER"), Side("Birth Date:", "BIRTHDATE", kBlockDate)},
        {Side("Name:", "COBORROWERNAME"), Side("Drivers License:", "DRIVERSLICENSE")},
        {Side("Address:", "STREET"), {}},
        {Side(nullptr, "ADDRESSLINE2"), {}},
        {Side(nullptr, "LINE3"), {}},
        {Side("Work Phone:", "WORKPHONE"), {}},
        {Side("Home Phone:", "HOMEPHONE"), {}},
        {Side("Email:", "EMAIL"), {}},
        {Side("Employer Name:", "EMPLOYERNAME"), {}},
        {Side("Employer Address:", "EMPLOYERADDRESSLINE1"), {}},
        {Side(nullptr, "EMPLOYERADDRESSLINE2"), {}},
        {Side(nullptr, "EMPLOYERADDRESSLINE3"), {}},
        {Side("Employer Phone:", "EMPLOYERPHONE"), {}},
        {Side("Employer Supervisor:", "EMPLOYERSUPERVISOR"), {}},
    };
    return lines;
}

// For records that carry a loan number but not the borrower's name: the three parts are fetched
// from LOANS by that number. They land under the names SetLoanNameFields reads, so they must be on
// the row before CUSTOMERNAME is calculated.
const std::vector<ViewLookup>& LoanNameLookups()
{
    static const std::vector<ViewLookup> lookups = {
        {"FIRSTNAME", 15, "LOAN", "LOANS", "LOAN", "FIRSTNAME"},
        {"MIDDLEINITL", 2, "LOAN", "LOANS", "LOAN", "MIDDLEINITL"},
        {"LASTNAME", 20, "LOAN", "LOANS", "LOAN", "LASTNAME"}};
    return lookups;
}

// Returned by value because the list is a fresh copy of LoanNameLookups with the vehicle's own
// lookups appended; the shared list is not touched. APPRAISERNAME holds the appraiser's last name
// alone, since a lookup takes one column.
std::vector<ViewLookup> VehicleLookups()
{
    std::vector<ViewLookup> lookups = LoanNameLookups();
    lookups.insert(lookups.end(),
                   {{"APPRAISERNAME", 20, "APPRAISERID", "APPRAISERS", "APPRAISERID", "LASTNAME"},
                    {"COUNTYNAME", 35, "COUNTYCODE", "COUNTYS", "COUNTYCODE", "COUNTYNAME"},
                    {"LOANPOSITIONDESCRIPTION", 35, "POSITIONCODE", "POSITIONS", "POSITIONCODE", "POSITIONDESCRIPTION"}});
    return lookups;
}

// The name is put together like the spouse name, so a missing initial leaves two blanks between
// first and last name. The lengths 40, 40 and 45 repeat the field widths of AddCoborrowerFields
// and must change with them.
void SetCoborrowerFields(db::DataSet& d)
{
    d.FieldByName(QStringLiteral("COBORROWERNAME"))
        .SetValue((text::Trim(Column(d, "FIRSTNAME")) + QLatin1Char(' ') + text::Trim(Column(d, "MIDDLEINITL")) +
                   QLatin1Char(' ') + text::Trim(Column(d, "LASTNAME")))
                      .left(40));
    d.FieldByName(QStringLiteral("LINE3"))
        .SetValue(names::CityLine(Column(d, "CITY"), Column(d, "STATE"), Column(d, "ZIPCODE")).left(40));
    d.FieldByName(QStringLiteral("EMPLOYERADDRESSLINE3"))
        .SetValue(names::CityLine(Column(d, "EMPLOYERCITY"), Column(d, "EMPLOYERSTATE"), Column(d, "EMPLOYERZIPCODE"))
                      .left(45));
}

// Declares the fields first, so that they exist when the handler fills them by name. A function
// passed as CALCULATE takes over the whole job: unless it calls SetCoborrowerFields, the three
// fields are its own to set.
void AddCoborrowerFields(db::Query& query, std::function<void(db::DataSet&)> calculate)
{
    query.AddCalculatedField(QStringLiteral("COBORROWERNAME"), db::FieldType::String, 40);
    query.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    query.AddCalculatedField(QStringLiteral("EMPLOYERADDRESSLINE3"), db::FieldType::String, 45);
    query.OnCalcFields = calculate ? std::move(calculate) : SetCoborrowerFields;
}

// CITYLINE must be the value given to AddLoanNameFields: LINE3 is declared only when it is true,
// and with true the row must also have CITY, STATE and ZIPCODE. With false those columns are not
// read, so a record without an address can use this.
void SetLoanNameFields(db::DataSet& d, bool cityLine)
{
    d.FieldByName(QStringLiteral("CUSTOMERNAME"))
        .SetValue(names::CustomerName(Column(d, "FIRSTNAME"), Column(d, "MIDDLEINITL"), Column(d, "LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(40));
    if (cityLine)
        d.FieldByName(QStringLiteral("LINE3"))
            .SetValue(names::CityLine(Column(d, "CITY"), Column(d, "STATE"), Column(d, "ZIPCODE")).left(40));
}

// A caller's own CALCULATE is not told about CITYLINE; when it asks for the city line it must fill
// LINE3 as well as CUSTOMERNAME, most simply by calling SetLoanNameFields with true.
void AddLoanNameFields(db::Query& query, bool cityLine, std::function<void(db::DataSet&)> calculate)
{
    query.AddCalculatedField(QStringLiteral("CUSTOMERNAME"), db::FieldType::String, 40);
    if (cityLine) query.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    // The default handler keeps its own copy of CITYLINE, because it runs long after this function
    // has returned.
    query.OnCalcFields = calculate ? std::move(calculate) : [cityLine](db::DataSet& d) { SetLoanNameFields(d, cityLine); };
}

} // namespace records
