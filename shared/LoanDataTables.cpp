// The client-side fields of the tables: lookup fields, calculated name and
// address fields, and the display formats and edit masks of the columns.
#include "shared/LoanData.h"

#include "platform/text/Strings.h"
#include "shared/NameAddress.h"

#include <QDate>

namespace {

using db::FieldType;

// "FIELD of TABLE by KEY": the value of column `result` (default: the field's
// own name) of the `lookupTable` row whose `lookupKey` (default: the same
// name as `key`) equals this row's `key`.
struct LookupDef {
    // DefineTableFields passes this name to TableByName to find the table that gets the field, so
    // an entry is bound to its table by this text alone.
    const char* table;
    const char* field;
    // Width in characters of a text field. The one Date entry, CURRENTDUEDATE of DAILY, gives 0
    // because a date has no text width.
    int size;
    const char* key;
    const char* lookupTable;
    // Has to be written out when the two tables name the code differently: EMPLOYERSTATE of LOANS
    // is looked up in STATES under STATE. An entry that needs only `result` still writes nullptr
    // here, because the members are filled by position.
    const char* lookupKey = nullptr;
    // Needed when the shown name is not the source column's name: LOANREPNAME takes LASTNAME from
    // LOANREPS, while STATENAME needs no entry because STATES is read under that same name.
    const char* result = nullptr;
    FieldType type = FieldType::String;
};

// Some results are calculated fields of the looked-up table: CUSTOMERNAME of LOANS, INVESTORNAME
// of INVESTORS, BROKERNAME of BROKERS. Renaming one of those in kCalculated means changing its
// lookups here too. A lookup may also be narrower than its source, as BROKERNAME is with 20
// characters in LOANS against 36 in BROKERS.
const LookupDef kLookups[] = {
    {"LOANS", "STATENAME", 35, "STATE", "STATES"},
    {"LOANS", "BORROWERTYPEDESCRIPTION", 35, "BORROWERTYPECODE", "BORROWERTYPE"},
    {"LOANS", "LOANREPNAME", 35, "LOANREPID", "LOANREPS", nullptr, "LASTNAME"},
    {"LOANS", "BROKERNAME", 20, "BROKERID", "BROKERS"},
    {"LOANS", "COMPANYNAME", 35, "COMPANYCODE", "COMPANYS"},
    {"LOANS", "BRANCHNAME", 35, "BRANCHCODE", "BRANCHS"},
    {"LOANS", "RATETYPEDESCRIPTION", 35, "RATETYPECODE", "RATETYPE"},
    {"LOANS", "RATEINDEXDESCRIPTION", 35, "RATEINDEXCODE", "RATEINDEX"},
    {"LOANS", "LOANTYPEDESCRIPTION", 35, "LOANTYPECODE", "LOANTYPE"},
    {"LOANS", "AMORTIZATIONDESCRIPTION", 35, "AMORTIZATIONCODE", "AMORTIZE"},
    {"LOANS", "PAYMENTFREQUENCYDESCRIPTION", 35, "PAYMENTFREQUENCYCODE", "FREQUENCY"},
    {"LOANS", "BANKSTATUSDESCRIPTION", 35, "BANKSTATUSCODE", "BANKSTATUS"},
    {"LOANS", "EMPLOYERSTATENAME", 35, "EMPLOYERSTATE", "STATES", "STATE", "STATENAME"},
    {"LOANS", "COUNTRYNAME", 35, "COUNTRYCODE", "COUNTRYS"},
    {"LOANS", "ACCOUNTSTATUSDESCRIPTION", 90, "ACCOUNTSTATUSCODE", "ACCOUNTSTATUS"},
    {"LOANS", "ACCOUNTTYPEDESCRIPTION", 70, "ACCOUNTTYPECODE", "ACCOUNTTYPES"},
    {"LOANS", "COMPLIANCECONDITION", 70, "COMPLIANCECONDITIONCODE", "COMPLIANCECONDITION",
     nullptr, "COMPLIANCECONDITIONDESCRIPTION"},
    {"LOANS", "CONSUMERINFORMATION", 40, "CONSUMERINFORMATIONINDICATOR", "CONSUMERINFORMATION",
     nullptr, "CONSUMERINFORMATIONDESCRIPTION"},
    {"LOANS", "ECOADESCRIPTION", 35, "ECOACODE", "ECOA"},
    {"LOANS", "PAYMENTRATINGDESCRIPTION", 35, "PAYMENTRATINGCODE", "PAYMENTRATING"},
    {"LOANS", "SPECIALCOMMENTSDESCRIPTION", 90, "SPECIALCOMMENTSCODE", "SPECIALCOMMENTS"},

    {"COBORROWERS", "STATENAME", 35, "STATE", "STATES"},
    {"COBORROWERS", "BORROWER", 20, "LOAN", "LOANS", nullptr, "LASTNAME"},
    {"COBORROWERS", "EMPLOYERSTATENAME", 35, "EMPLOYERSTATE", "STATES", "STATE", "STATENAME"},
    {"COBORROWERS", "COUNTRYNAME", 35, "COUNTRYCODE", "COUNTRYS"},
    {"COBORROWERS", "ACCOUNTSTATUSDESCRIPTION", 90, "ACCOUNTSTATUSCODE", "ACCOUNTSTATUS"},
    {"COBORROWERS", "ECOADESCRIPTION", 35, "ECOACODE", "ECOA"},
    {"COBORROWERS", "CONSUMERINFORMATIONDESCRIPTION", 40, "CONSUMERINFORMATIONINDICATOR",
     "CONSUMERINFORMATION"},

    {"PROPERTY", "BORROWER", 20, "LOAN", "LOANS", nullptr, "LASTNAME"},
    {"PROPERTY", "STATENAME", 35, "STATE", "STATES"},
    {"PROPERTY", "COUNTYNAME", 35, "COUNTYCODE", "COUNTYS"},
    {"PROPERTY", "POSITIONDESCRIPTION", 35, "POSITIONCODE", "POSITIONS"},
    {"PROPERTY", "COLLATERALTYPEDESCRIPTION", 35, "COLLATERALTYPECODE", "COLLATERALTYPE"},
    {"PROPERTY", "PROPERTYSTATUSDESCRIPTION", 35, "PROPERTYSTATUSCODE", "PROPSTATUS"},
    {"PROPERTY", "APPRAISERNAME", 20, "APPRAISERID", "APPRAISERS", nullptr, "LASTNAME"},

    {"SCHEDULE", "BORROWER", 20, "LOAN", "LOANS", nullptr, "LASTNAME"},

    {"DAILY", "EMPLOYEE", 20, "EMPLOYEEID", "EMPLOYEES", nullptr, "LASTNAME"},
    {"DAILY", "CURRENTDUEDATE", 0, "LOAN", "LOANS", nullptr, nullptr, FieldType::Date},
    {"DAILY", "TRANSACTIONDESCRIPTION", 35, "TRANSACTIONCODE", "TRANSACTIONS"},
    {"DAILY", "MONEYTYPEDESCRIPTION", 35, "MONEYTYPECODE", "MONEYTYPE"},
    {"DAILY", "BORROWER", 35, "LOAN", "LOANS", nullptr, "LASTNAME"},

    {"GLJE", "TRANSACTIONDESCRIPTIONS", 35, "TRANSACTIONCODE", "TRANSACTIONS", nullptr,
     "TRANSACTIONDESCRIPTION"},

    {"INVESTORS", "STATENAME", 35, "STATE", "STATES"},
    {"INVESTORS", "COMPANYNAME", 35, "COMPANYCODE", "COMPANYS"},
    {"INVESTORS", "DISTRIBUTIONTYPEDESCRIPTION", 50, "DISTRIBUTIONTYPECODE", "DISTRIBUTIONTYPE"},

    {"INVESTORLOANS", "BORROWERNAME", 45, "LOAN", "LOANS", nullptr, "CUSTOMERNAME"},
    {"INVESTORLOANS", "INVESTORNAME", 45, "INVESTORID", "INVESTORS"},

    {"INVESTORACTIVITY", "ACTIVITYDESCRIPTION", 35, "ACTIVITYCODE", "ACTIVITY"},
    {"INVESTORACTIVITY", "BORROWERNAME", 45, "LOAN", "LOANS", nullptr, "CUSTOMERNAME"},
    {"INVESTORACTIVITY", "INVESTORNAME", 45, "INVESTORID", "INVESTORS"},

    {"INVESTORBALANCES", "INVESTORNAME", 45, "INVESTORID", "INVESTORS"},

    {"APPRAISERS", "STATENAME", 30, "STATE", "STATES"},
    {"BRANCHS", "STATENAME", 30, "STATE", "STATES"},
    {"BRANCHS", "COMPANYNAME", 35, "COMPANYCODE", "COMPANYS"},
    {"BROKERS", "STATENAME", 35, "STATE", "STATES"},
    {"BROKERS", "LICENSETYPEDESCRIPTION", 35, "LICENSETYPECODE", "LICENSETYPE"},
    {"COMPANYS", "STATENAME", 35, "STATE", "STATES"},
    {"COMPANYS", "PORTFOLIOTYPEDESCRIPTION", 35, "PORTFOLIOTYPECODE", "PORTFOLIOTYPES"},
    {"EMPLOYEES", "STATENAME", 35, "STATE", "STATES"},
    {"EMPLOYEES", "BRANCHNAME", 35, "BRANCHCODE", "BRANCHS"},
    {"EMPLOYEES", "SECURITYDESCRIPTION", 35, "SECURITYCODE", "SECURITYLEVEL"},
    {"LOANREPS", "STATENAME", 35, "STATE", "STATES"},
    {"LOANREPS", "BRANCHNAME", 35, "BRANCHCODE", "BRANCHS"},
    {"LOANTYPE", "AMORTIZATIONDESCRIPTION", 35, "AMORTIZATIONCODE", "AMORTIZE"},
    {"LOANTYPE", "PAYMENTFREQUENCYDESCRIPTION", 35, "PAYMENTFREQUENCYCODE", "FREQUENCY"},
    {"LOANTYPE", "RATETYPEDESCRIPTION", 35, "RATETYPECODE", "RATETYPE"},

    {"TRANSACTIONS", "PRINCIPALDEBITDESCRIPTION", 35, "PRINCIPALDEBITACCOUNT", "ACCOUNTS",
     "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
    {"TRANSACTIONS", "PRINCIPALCREDITDESCRIPTION", 35, "PRINCIPALCREDITACCOUNT", "ACCOUNTS",
     "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
    {"TRANSACTIONS", "INTERESTDEBITDESCRIPTION", 35, "INTERESTDEBITACCOUNT", "ACCOUNTS",
     "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
    {"TRANSACTIONS", "INTERESTCREDITDESCRIPTION", 35, "INTERESTCREDITACCOUNT", "ACCOUNTS",
     "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
};

struct CalculatedDef {
    const char* table;
    const char* field;
    // SetCut takes its limit from the field's size, so a change here changes where the handlers
    // cut without touching them.
    int size;
};

// Their rules are the CalcFields handlers; the widths are those the handlers
// cut the values to.
const CalculatedDef kCalculated[] = {
    {"LOANS", "CUSTOMERNAME", 36},
    {"INVESTORS", "INVESTORNAME", 40}, {"INVESTORS", "LINE3", 35},
    {"BROKERS", "LINE3", 35}, {"BROKERS", "BROKERNAME", 36},
    {"APPRAISERS", "LINE3", 35}, {"BRANCHS", "LINE3", 35}, {"COMPANYS", "LINE3", 35},
    {"EMPLOYEES", "LINE3", 35}, {"LOANREPS", "LINE3", 35},
};

const char* const kDateFormat = "mm/dd/yyyy";
const char* const kDateMask = "!99/99/0000;1;_";
// Two-digit year for typing. GLJE's TRANSACTIONDATE uses it while its null display format keeps
// the four-digit year on show.
const char* const kShortDateMask = "!99/99/00;1;_";
// Four decimals at all times, so a rate of 7.25 shows as 7.2500.
const char* const kRateFormat = "0.0000";
// Grouped thousands and two decimals: 1234.5 shows as $1,234.50.
const char* const kBalanceFormat = "$###,###,##0.00";
// Unfilled places show as blanks here, where the date and phone masks show underscores.
const char* const kZipMask = "00000\\ 9999;1; ";
const char* const kPhoneMask = "!\\(999\\)000-0000;1;_";

// Columns whose display format or edit mask differs from the conventions
// (dates "mm/dd/yyyy" through "!99/99/0000;1;_"; ZIPCODE, PHONE, HOMEPHONE
// and WORKPHONE through the ZIP and phone masks). A null member keeps the
// convention; "" means none.
struct FormatDef {
    const char* table;
    const char* column;
    // Null and "" differ in ApplyFormats: null leaves the format ApplyConventions has just set, ""
    // overwrites it with an empty one.
    const char* displayFormat;
    const char* editMask;
};

// Applied after the conventions, so an entry here wins over them. FIRSTPAYMENTDUEDATE first gets
// the date format and mask as a Date column, then loses both through its two empty strings.
// LATECHARGE of LOANS is listed with the rates, not with the money columns, and so shows four
// decimals without a dollar sign.
const FormatDef kFormats[] = {
    {"LOANS", "NOTERATE", kRateFormat, nullptr},
    {"LOANS", "POINTS", kRateFormat, nullptr},
    {"LOANS", "PRIMERATE", kRateFormat, nullptr},
    {"LOANS", "ANNUALCAP", kRateFormat, nullptr},
    {"LOANS", "LIFETIMECAP", kRateFormat, nullptr},
    {"LOANS", "RATEMARGIN", kRateFormat, nullptr},
    {"LOANS", "APR1", kRateFormat, nullptr},
    {"LOANS", "APR2", kRateFormat, nullptr},
    {"LOANS", "LATECHARGE", kRateFormat, nullptr},
    {"LOANS", "CURRENTINTERESTRATE", kRateFormat, nullptr},
    {"LOANS", "CURRENTANNUALCAP", kRateFormat, nullptr},
    {"LOANS", "CURRENTLIFETIMECAP", kRateFormat, nullptr},
    {"LOANS", "CURRENTPRINCIPALBALANCE$", kBalanceFormat, nullptr},
    {"LOANS", "CURRENTINTERESTACCRUED$", kBalanceFormat, nullptr},
    {"LOANS", "PAYMENTAMOUNT$", kBalanceFormat, nullptr},
    {"LOANS", "BALLOONPAYMENTDATE", "MM/DD/YYYY", nullptr},
    {"LOANS", "FIRSTPAYMENTDUEDATE", "", ""},
    {"SCHEDULE", "INTERESTRATE", kRateFormat, nullptr},
    {"COMMENTS", "COMMENTDATE", "", ""},
    {"COMMENTS", "FOLLOWUPDATE", "", ""},
    {"COMMENTSDETAIL", "COMMENTDATE", "", ""},
    {"COUPONS", "DUEDATE", "", ""},
    {"COUPONS", "LATEDATE", "", ""},
    {"MONTHLY", "MONTHRATE", kRateFormat, nullptr},
    {"GLJE", "TRANSACTIONDATE", nullptr, kShortDateMask},
    {"PROCESSINGLOG", "PROCESSINGDATE", "", ""},
    {"PROCESSINGLOG", "BEGINDATE", "", ""},
    {"PROCESSINGLOG", "ENDDATE", "", ""},
    {"INVESTORS", "FAX", nullptr, kPhoneMask},
    {"RATES", "ANNUALRATE", kRateFormat, nullptr},
    // Rates and percentages of the other tables, by the same convention.
    {"BRANCHS", "NOTERATE", kRateFormat, nullptr},
    {"BRANCHS", "LATECHARGE", kRateFormat, nullptr},
    {"INVESTORS", "DISTRIBUTIONINTERESTRATE", kRateFormat, nullptr},
    {"INVESTORLOANS", "PERCENTOFLOAN", kRateFormat, nullptr},
    {"INVESTORLOANS", "SERVICINGRATE", kRateFormat, nullptr},
};

// The ranges a number entered through the field must lie in. Procedures write
// their columns in SQL and do not pass through them.
struct RangeDef {
    // Compared with the name the caller hands to ApplyRanges: a table's own name, or the literal
    // that the query's AfterOpen handler passes.
    const char* dataSet;  // a table, or a query of the data module
    const char* column;
    double minValue;
    double maxValue;
};

// The amounts may be negative as well as positive. LATECHARGE has a much narrower range than the
// other three amounts, and a transaction number entered through the field is a single digit.
const RangeDef kRanges[] = {
    // A month of the current year is entered while it runs.
    {"INVESTORBALANCES", "YEARNUMBER", 1990, double(QDate::currentDate().year())},
    {"INVESTORBALANCES", "MONTHNUMBER", 1, 12},
    {"dbTRANSDATA", "TRANSACTIONNUMBER", 0, 9},
    {"dbTRANSDATA", "TOTALAMOUNT$", -1000000000, 1000000000},
    {"dbTRANSDATA", "PRINCIPAL$", -1000000000, 1000000000},
    {"dbTRANSDATA", "INTEREST$", -1000000000, 1000000000},
    {"dbTRANSDATA", "LATECHARGE$", -100000, 100000},
};

// The name comes as an argument because a query has no table name to match against kRanges. A data
// set without entries there is left as it is.
void ApplyRanges(db::DataSet& dataSet, const QString& name)
{
    for (const RangeDef& r : kRanges) {
        // Goes on to the next entry rather than stopping at the first match, since one data set
        // can have several ranges: dbTRANSDATA has five.
        if (name.compare(QLatin1String(r.dataSet), Qt::CaseInsensitive) != 0) continue;
        db::Field& field = dataSet.FieldByName(r.column);
        // The limits sit on the field object, and a table's stored fields are made anew when it
        // opens, so they have to be set again after each open.
        field.MinValue = r.minValue;
        field.MaxValue = r.maxValue;
    }
}

// The type is tested before the name, so a Date column gets the date format whatever it is called.
// The ZIP and phone branches set only the edit mask and leave the display format alone.
void ApplyConventions(db::Field& field)
{
    // Upper case lets the comparisons below match however the column name is spelled in the
    // database.
    const QString name = field.FieldName().toUpper();
    if (field.DataType() == FieldType::Date) {
        field.DisplayFormat = kDateFormat;
        field.EditMask = kDateMask;
    } else if (name == "ZIPCODE") {
        field.EditMask = kZipMask;
    } else if (name == "PHONE" || name == "HOMEPHONE" || name == "WORKPHONE") {
        field.EditMask = kPhoneMask;
    }
}

// The order matters: conventions first, then the exceptions of kFormats that override them, then
// the ranges. With the first two swapped, the date exceptions would be overwritten by the
// convention.
void ApplyFormats(db::Table& table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        // Only stored columns take the conventions. Lookup and calculated fields are passed over,
        // so DAILY's CURRENTDUEDATE gets no date format here although its type is Date.
        if (table.Fields(i).Kind() == db::FieldKind::Data) ApplyConventions(table.Fields(i));
    }
    for (const FormatDef& f : kFormats) {
        if (table.TableName().compare(QLatin1String(f.table), Qt::CaseInsensitive) != 0) continue;
        db::Field& field = table.FieldByName(f.column);
        // Display format and mask are tested separately so that an entry can change one alone:
        // BALLOONPAYMENTDATE gets its own display format and keeps the conventional date mask.
        if (f.displayFormat) field.DisplayFormat = f.displayFormat;
        if (f.editMask) field.EditMask = f.editMask;
    }
    ApplyRanges(table, table.TableName());
}

// A column's text without its leading and trailing blanks.
QString FieldText(db::DataSet& ds, const char* field)
{
    return text::Trim(ds.FieldByName(field).AsString());
}

// Stores a value in a calculated field, shortened to the field's width. A 50-character name put
// into CUSTOMERNAME keeps its first 36 characters; a shorter one is stored whole, without padding.
void SetCut(db::DataSet& ds, const char* field, const QString& value)
{
    db::Field& f = ds.FieldByName(field);
    f.SetValue(value.left(f.Size()));
}

// Serves both the LOANS table and the quLoans query, so quLoans has to go on selecting FIRSTNAME,
// MIDDLEINITL and LASTNAME. The three are handed over as read, and how they are joined is left to
// CustomerName and the form asked for.
QString BorrowerName(db::DataSet& ds, names::NameForm form)
{
    return names::CustomerName(ds.FieldByName("FIRSTNAME").AsString(),
                               ds.FieldByName("MIDDLEINITL").AsString(),
                               ds.FieldByName("LASTNAME").AsString(), form);
}

// The data set needs CITY, STATE and ZIPCODE columns and a LINE3 field from kCalculated. STATE
// goes in as the stored code, not as the STATENAME lookup.
void SetLine3(db::DataSet& ds)
{
    SetCut(ds, "LINE3", names::CityLine(ds.FieldByName("CITY").AsString(),
                                        ds.FieldByName("STATE").AsString(),
                                        ds.FieldByName("ZIPCODE").AsString()));
}

} // namespace

// Calculated fields are added before lookups because several lookups take a calculated field as
// their result. The formats cannot be set here once and for all, so they are hung on AfterOpen.
// That is a single handler for each table, and assigning another one later would drop the formats
// and ranges.
void TdmLOANS::DefineTableFields()
{
    for (const CalculatedDef& c : kCalculated)
        TableByName(c.table)->AddCalculatedField(c.field, FieldType::String, c.size);
    for (const LookupDef& l : kLookups) {
        // The two fallbacks of LookupDef are resolved here. PRINCIPALDEBITDESCRIPTION of
        // TRANSACTIONS names both members: the ACCOUNTS row whose ACCOUNTCODE equals
        // PRINCIPALDEBITACCOUNT supplies ACCOUNTDESCRIPTION. RATETYPEDESCRIPTION names neither:
        // RATETYPE is searched by RATETYPECODE and read under the field's own name.
        TableByName(l.table)->AddLookupField(
            l.field, l.type, l.size, l.key, TableByName(l.lookupTable),
            l.lookupKey ? l.lookupKey : l.key, l.result ? l.result : l.field);
    }
    // Added by hand because quLoans is a query and kCalculated is resolved through TableByName.
    // Its 40 characters are the limit quLoansCalcFields cuts to.
    quLoans.AddCalculatedField("BORROWERNAME", FieldType::String, 40);
    // A table makes its stored fields afresh at every open.
    for (auto& [name, table] : tablesByName_)
        table->AfterOpen = [](db::DataSet& ds) { ApplyFormats(static_cast<db::Table&>(ds)); };
    // Only the ranges are applied to this query; its columns get neither the conventions nor
    // kFormats. The literal must match the dataSet entries of kRanges.
    dbTRANSDATA.AfterOpen = [](db::DataSet& ds) { ApplyRanges(ds, "dbTRANSDATA"); };
}

// INVESTORLOANS and INVESTORACTIVITY show this value as BORROWERNAME. Their fields are 45 wide,
// but the name arrives already cut to 36.
void TdmLOANS::taLOANSCalcFields(db::DataSet& DataSet)
{
    SetCut(DataSet, "CUSTOMERNAME", BorrowerName(DataSet, names::NameForm::Plain));
}

// Uses the form with the middle initial, so the same borrower can read differently here and in
// CUSTOMERNAME of LOANS.
void TdmLOANS::quLoansCalcFields(db::DataSet& DataSet)
{
    SetCut(DataSet, "BORROWERNAME", BorrowerName(DataSet, names::NameForm::WithMiddleInitial));
}

void TdmLOANS::taINVESTORSCalcFields(db::DataSet& DataSet)
{
    // An investor without a last name is a company, shown as stored.
    if (text::IsBlank(DataSet.FieldByName("LASTNAME").AsString())) {
        SetCut(DataSet, "INVESTORNAME", DataSet.FieldByName("COMPANY").AsString());
    } else {
        // Each part is trimmed before joining, so that padding from a fixed-width column does not
        // use up the 40 characters.
        SetCut(DataSet, "INVESTORNAME", FieldText(DataSet, "FIRSTNAME") + " " +
                                            FieldText(DataSet, "MIDDLEINITL") + " " +
                                            FieldText(DataSet, "LASTNAME"));
    }
    // Outside the branch, since companies and persons alike need the address line.
    SetLine3(DataSet);
}

// The BROKERNAME lookup of LOANS reads this result, so a change in how the name is built shows
// there too.
void TdmLOANS::taBROKERSCalcFields(db::DataSet& DataSet)
{
    SetCut(DataSet, "BROKERNAME", FieldText(DataSet, "FIRSTNAME") + " " + FieldText(DataSet, "LASTNAME"));
    SetLine3(DataSet);
}

// LINE3 is the only calculated field of this table and of the four below; a further one added to
// kCalculated would also need its value set in the handler.
void TdmLOANS::taAPPRAISERSCalcFields(db::DataSet& DataSet) { SetLine3(DataSet); }
void TdmLOANS::taBRANCHSCalcFields(db::DataSet& DataSet) { SetLine3(DataSet); }
void TdmLOANS::taCOMPANYSCalcFields(db::DataSet& DataSet) { SetLine3(DataSet); }
void TdmLOANS::taEMPLOYEESCalcFields(db::DataSet& DataSet) { SetLine3(DataSet); }
void TdmLOANS::taLOANREPSCalcFields(db::DataSet& DataSet) { SetLine3(DataSet); }
