/*
 * Holds the parameter lists of the stored procedures and finds them by name. The lists have two
 * sources: the text table here, whose words ParseParameter turns into names with field types, and
 * the engine's run procedures, whose parameters arrive already typed. ProcedureSignatures merges
 * both on its first call and keeps the result unchanged from then on. Two lookups search that one
 * list: one answers an unknown name with null, the other with an exception. ProcedureCatalogue is
 * a separate list of names written by hand and takes nothing from the signatures.
 */
#include "server/ProcedureSignatures.h"

#include "platform/text/Exception.h"
#include "server/engine/RunProcedures.h"

namespace server {
namespace {

// Holds only pointers to string literals, so the table below is constant data and runs no code at
// program start. The strings and typed parameters are made from it later, on the first call of
// ProcedureSignatures.
struct SignatureText {
    const char* procedure;
    // Parameter names in order, blank-separated; a suffix gives a type other
    // than text: ":date", ":float" or ":integer".
    const char* params;
};

// clang-format off
const SignatureText kSignatures[] = {
        {"LSETUP", // 111
         "LOAN SOCIALSECURITY LASTNAME FIRSTNAME MIDDLEINITL SPOUSESSN SPOUSELASTNAME "
         "SPOUSEFIRSTNAME SPOUSEMI ADDRESSLINE1 ADDRESSLINE2 CITY STATE ZIPCODE "
         "HOMEPHONE WORKPHONE EMAIL BIRTHDATE:date CHECKINGACCOUNT BANKROUTINGNUMBER "
         "SAVINGSACCOUNT CREDITCARDNUMBER EXPIREDATE:date DRIVERSLICENSE EMPLOYERNAME "
         "EMPLOYERADDRESS1 EMPLOYERADDRESS2 EMPLOYERCITY EMPLOYERSTATE EMPLOYERZIPCODE "
         "EMPLOYERPHONE EMPLOYERSUPERVISOR DIRECTDEPOSITAMOUNT:float "
         "ACCOUNTSPAYABLEAMOUNT:float ACCOUNTSPAYABLENUMBER OTHERPAIDDESCRIPTION "
         "OTHERPAIDAMOUNT:float OTHERFEESAMOUNT:float OTHERFEESDESCRIPTION "
         "BORROWERTYPECODE PREMIUMAMOUNT$:float CANCELLAMOUNT$:float "
         "COVERAGEAMOUNT$:float POLICYDATE:date POLICYTERM:integer POLICYENDDATE:date "
         "NOTEAMOUNT$:float NOTEDATE:date NOTERATE:float AMOUNTFINANCED$:float "
         "GROSSFEES$:float NETFEES$:float BROKERFEES$:float MANAGEMENTFEES$:float "
         "POINTS:float PRIMERATE:float RATETYPECODE ANNUALCAP:float LIFETIMECAP:float "
         "RATEMARGIN:float RATEINDEXCODE APR1:float APR2:float LOANTYPECODE "
         "MATURITYTERM:integer MATURITYDATE:date AMORTIZATIONTERM:integer "
         "AMORTIZATIONCODE PAYMENTFREQUENCYCODE PAYMENTDAY:integer PAYMENTAMOUNT$:float "
         "GRACEDAYS:integer LATECHARGE:float PREPAYINDICATOR PREPAYTERM:integer "
         "PREPAYDATE:date NUMBERLIENS:integer LIENSAMOUNT$:float STATEMENTINDICATOR "
         "REFINANCEINDICATOR LOANREPID BROKERID COMPANYCODE BRANCHCODE "
         "FORECLOSUREINDICATOR BANKRUPTCYINDICATOR BANKSTATUSCODE "
         "BALLOONPAYMENTDATE:date CURRENTDUEDATE:date ACCOUNTSTATUSCODE ACCOUNTPASSWORD "
         "ACCOUNTEXPIREDATE:date ACCOUNTTYPECODE PAYMENTRATINGCODE PAYMENTHISTORYPROFILE "
         "SPECIALCOMMENTSCODE COMPLIANCECONDITIONCODE ECOACODE "
         "CONSUMERINFORMATIONINDICATOR SPOUSEBIRTHDATE:date COUNTRYCODE "
         "BILLINGDAY:integer LATECHARGETYPECODE EMPLOYEEID BALLOONPAYMENTAMOUNT:float "
         "SECONDPAYMENTAMOUNT:float TIERONEMONTHS:integer TIERTWOMONTHS:integer "
         "TAXPAYMENTAMOUNT:float INSURANCEPAYMENTAMOUNT:float OTHERPAYMENTAMOUNT:float "},
        {"LCOBOROW", // 30
         "LOAN COBORROWER:integer SOCIALSECURITY LASTNAME FIRSTNAME MIDDLEINITL STREET "
         "CITY STATE ZIPCODE HOMEPHONE WORKPHONE EMAIL BIRTHDATE:date ADDRESSLINE2 "
         "DRIVERSLICENSE EMPLOYERNAME EMPLOYERADDRESSLINE1 EMPLOYERADDRESSLINE2 "
         "EMPLOYERCITY EMPLOYERSTATE EMPLOYERZIPCODE EMPLOYERPHONE EMPLOYERSUPERVISOR "
         "ACCOUNTSTATUSCODE ACCOUNTPASSWORD ACCOUNTEXPIREDATE:date ECOACODE "
         "CONSUMERINFORMATIONINDICATOR COUNTRYCODE "},
        {"LPROPERT", // 30
         "LOAN PROPERTY:integer STREET CITY STATE ZIPCODE COUNTYCODE POSITIONCODE "
         "COLLATERALTYPECODE PROPERTYSTATUSCODE INSURANCECO POLICYNUMBER "
         "INSURANCEDATE:date INSURANCETERM:integer APPRAISEDVALUE$:float APPRAISERID "
         "INHOUSEEVALUATION INSURANCEEXPIRE:date PROPERTYDESCRIPTION COLLATERALYEAR "
         "COLLATERALMAKE COLLATERALMODEL COLLATERALLICENSE COLLATERALIDNUMBER "
         "COLLATERALODOMETER COLLATERALCOLOR COLLATERALTRANSMISSION COLLATERALSTYLE "
         "LIENFEE:float REGISTRATIONFEE:float "},
        {"LSCHEDUL", // 6
         "LOAN PHASE:integer PAYMENTAMOUNT$:float INTERESTRATE:float BEGINDATE:date "
         "ENDDATE:date "},
        {"ILOANS", // 5
         "INVESTORID LOAN INVESTMENTAMOUNT:float PERCENTOFLOAN:float SERVICINGRATE:float "},
        {"COMMENT", // 16
         "LOAN COMMENTDATE:date EMPLOYEEID FOLLOWUPDATE:date COMMENT01 COMMENT02 "
         "COMMENT03 COMMENT04 COMMENT05 COMMENT06 COMMENT07 COMMENT08 COMMENT09 "
         "COMMENT10 COMMENT11 COMMENT12 "},
        {"IACT", // 7
         "INVESTORID TRANSACTIONDATE:date ACTIVITYCODE LOAN TRANSACTIONAMOUNT:float "
         "REFERENCE DATAENTRYDATE:date "},
        {"IBAL", // 12
         "INVESTORID YEARNUMBER:integer MONTHNUMBER:integer BEGINNINGCAPITAL:float "
         "INVESTMENTS:float WITHDRAWALS:float PRINCIPALRECEIVED:float "
         "INTERESTRECEIVED:float OTHERRECEIVED:float SERVICEFEES:float "
         "ENDINGCAPITAL:float DISTRIBUTIONPAYMENTS:float "},
        {"ACCNTADD", // 2
         "ACCOUNTCODE ACCOUNTDESCRIPTION "},
        {"APPRSADD", // 11
         "APPRAISERID LASTNAME FIRSTNAME MIDDLEINITL ADDRESSLINE1 ADDRESSLINE2 CITY "
         "STATE ZIPCODE HOMEPHONE WORKPHONE "},
        {"BRANHADD", // 9
         "BRANCHCODE COMPANYCODE BRANCHNAME ADDRESSLINE1 ADDRESSLINE2 CITY STATE ZIPCODE "
         "PHONE "},
        {"BROKRADD", // 13
         "BROKERID LASTNAME FIRSTNAME MIDDLEINITL ADDRESSLINE1 ADDRESSLINE2 CITY STATE "
         "ZIPCODE PHONE TAXID LICENSETYPECODE PAYEE "},
        {"COMPYADD", // 19
         "COMPANYCODE COMPANYNAME STREET CITY STATE ZIPCODE PHONE TAXID CCAID EQUIFAXID "
         "EXPERIANID TRANSUNIONID PROGRAMDATE REVISIONDATE RECORDFORMAT "
         "PORTFOLIOTYPECODE BANKNAME ACHDESTINATIONABA ACHORIGINABA "},
        {"COUNTADD", // 2
         "COUNTYCODE COUNTYNAME "},
        {"EMPLOADD", // 15
         "EMPLOYEEID LASTNAME FIRSTNAME MIDDLEINITL STREET CITY STATE ZIPCODE PHONE "
         "BRANCHCODE HIREDATE:date ENDDATE:date LOANREPINDICATOR SECURITYCODE "
         "EMPLOYEEPASSWORD "},
        {"RATESADD", // 6
         "RATEINDEXCODE BEGINDATE:date ANNUALRATE:float ENDDATE:date APPLYSTATUS "
         "CHANGEFREQUENCYCODE "},
        {"INVESADD", // 20
         "INVESTORID LASTNAME FIRSTNAME MIDDLEINITL COMPANY ADDRESSLINE1 ADDRESSLINE2 "
         "CITY STATE ZIPCODE PHONE FAX EMAIL CHECKPAYEE TAXID COMPANYCODE "
         "DISTRIBUTIONTYPECODE DISTRIBUTIONINTERESTRATE:float BANKROUTINGNUMBER "
         "BANKACCOUNTNUMBER "},
        {"LREPSADD", // 12
         "LOANREPID LASTNAME FIRSTNAME MIDDLEINITL STREET CITY STATE ZIPCODE PHONE "
         "BRANCHCODE HIREDATE:date ENDDATE:date "},
        {"LTYPEADD", // 7
         "LOANTYPECODE LOANTYPEDESCRIPTION AMORTIZATIONCODE AMORTIZATIONTERM:integer "
         "MATURITYTERM:integer PAYMENTFREQUENCYCODE RATETYPECODE "},
        {"TRANSADD", // 6
         "TRANSACTIONCODE TRANSACTIONDESCRIPTION PRINCIPALDEBITACCOUNT "
         "PRINCIPALCREDITACCOUNT INTERESTDEBITACCOUNT INTERESTCREDITACCOUNT "},
        {"LOG", // 5
         "PROCESSINGTYPECODE PROCESSINGDATE:date LOAN BEGINDATE:date ENDDATE:date "},
        {"ACHPAY", // 2
         "PROCESSDAY:date COMPANYCODE "},
};
// clang-format on

ProcedureParameter ParseParameter(const QString& word)
{
    // "BIRTHDATE:date" has its colon at 9, so the name is the first 9 characters and the kind is
    // what follows from 10. A "$" is part of the name: "NOTEAMOUNT$:float" gives "NOTEAMOUNT$".
    const int colon = word.indexOf(QLatin1Char(':'));
    if (colon < 0) return {word, db::FieldType::String};
    const QString kind = word.mid(colon + 1);
    // The kinds are compared exactly, in lower case. Any other suffix ends in the last branch and
    // gives a text parameter, with the suffix still cut from the name, so a new kind needs its own
    // branch here before the table can use it.
    const db::FieldType type = kind == QLatin1String("date")    ? db::FieldType::Date
                             : kind == QLatin1String("float")   ? db::FieldType::Float
                             : kind == QLatin1String("integer") ? db::FieldType::Integer
                                                                : db::FieldType::String;
    return {word.left(colon), type};
}

} // namespace

const std::vector<ProcedureSignatureDef>& ProcedureSignatures()
{
    // A function-local static is built once, even when several threads make the first call
    // together. If building it throws, the next call tries again. Since the list never changes
    // afterwards, references and pointers into it stay valid until the program ends.
    static const std::vector<ProcedureSignatureDef> list = [] {
        std::vector<ProcedureSignatureDef> l;
        // Table entries go in first and keep their order, so a search meets them before the
        // engine's run procedures.
        for (const auto& s : kSignatures) {
            ProcedureSignatureDef def{QString::fromLatin1(s.procedure), {}};
            // The table's literals are joined by the compiler, and each piece ends in a blank so
            // that the last word of one line does not run into the first of the next.
            // SkipEmptyParts drops the empty word that the final blank would otherwise add as a
            // nameless parameter: LSCHEDUL gives 6 words, not 7.
            const QStringList words = QString::fromLatin1(s.params).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const auto& w : words) def.params.push_back(ParseParameter(w));
            l.push_back(std::move(def));
        }
        // The run procedures are written with their bodies in the engine.
        for (const engine::RunProcedureDef& run : engine::RunProcedures()) {
            // These parameters already carry a field type, so they are copied across without
            // ParseParameter. A change to a run procedure's parameters is made in the engine and
            // shows up here by itself.
            ProcedureSignatureDef def{run.name, {}};
            for (const engine::RunParameter& p : run.params) def.params.push_back({p.name, p.type});
            l.push_back(std::move(def));
        }
        return l;
    }();
    return list;
}

const ProcedureSignatureDef* FindProcedureSignature(const QString& procedure)
{
    // Letter case is ignored, so "lsetup" finds LSETUP, but blanks around the name are not trimmed
    // and would prevent a match. The first match wins: if a run procedure had the same name as a
    // table entry, the table entry would be returned.
    for (const auto& s : ProcedureSignatures())
        if (s.procedure.compare(procedure, Qt::CaseInsensitive) == 0) return &s;
    // Null means that the name is unknown. A procedure that takes no parameters still has an
    // entry, with an empty params list, so the two cases stay distinct.
    return nullptr;
}

const std::vector<ProcedureParameter>& ProcedureSignature(const QString& procedure)
{
    const ProcedureSignatureDef* s = FindProcedureSignature(procedure);
    // Callers get a reference and have no way to be told "not found", so an unknown name has to
    // throw. Code that only wants to ask whether a signature exists uses FindProcedureSignature
    // instead.
    if (!s) throw text::Exception(QStringLiteral("Stored procedure %1 has no parameter list").arg(procedure));
    return s->params;
}

const QStringList& ProcedureCatalogue()
{
    // Kept by hand: a procedure added to kSignatures or to the engine does not appear here until
    // its name is added too, and nothing in this function compares the lists. All the names in
    // kSignatures are present, under the headings for records, reference tables, the log and
    // interface programs. A name standing here does not by itself give it a signature;
    // ProcedureSignature throws for one that neither source describes.
    static const QStringList names = {
        // daily run
        "DAYREV", "DAY21", "DAY11", "DAY13", "DAYTRANS", "DAY01", "DAY05", "DAYALL", "DAYDUE",
        "DAYRATES", "DAYPAY", "DAY99", "DAYOFF", "DAYLATE", "DAY10", "DAYINTER", "DAYGL", "IDAILY",
        // month and year end, log
        "MONEND", "IUPDATE", "IMONTHLY", "YREND", "LOG",
        // investor runs
        "IDISTRIB",
        // loan history replay
        "REPRO", "REP11", "REP13", "REPTRANS", "REP01", "REP05", "REP21", "REPALL", "REPDUE",
        "REPRATES", "REPPAY", "REP99", "REPOFF", "REPLATE", "REP10", "REPINTER", "REPMON", "REPYR",
        "REPGL",
        // loan records
        "LSETUP", "LCOBOROW", "LPROPERT", "LSCHEDUL", "COMMENT",
        // investor records
        "ILOANS", "IACT", "IBAL",
        // reference tables
        "ACCNTADD", "APPRSADD", "BRANHADD", "BROKRADD", "COMPYADD", "COUNTADD", "EMPLOADD",
        "INVESADD", "LREPSADD", "LTYPEADD", "RATESADD", "TRANSADD",
        // prepared data
        "LEDGER", "COUPON", "CALC", "AMORTISE", "ICHECKS",
        // interface programs
        "ACHPAY",
    };
    return names;
}

} // namespace server
