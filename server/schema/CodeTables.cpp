// The code tables: pairs of a code (the key) and its description.
#include "server/schema/Columns.h"

namespace server::schema {
namespace {

// One row describes one code table and feeds two consumers: AddCodeTables makes the table
// definition from it, CodeTables the list that other code reads. A table or column renamed here
// changes in both at once.
struct CodeTableSpec {
    const char* table;
    db::ColumnDef code;
    db::ColumnDef description;
    // Passed on unchanged to the CodeTableDef; the table definition ignores it. It is false for
    // ACCOUNTS and COUNTYS.
    bool openFromLoad;
};

const std::vector<CodeTableSpec>& Specs()
{
    // Built on the first call and shared afterwards. The order of the rows is both the order in
    // which the tables join the catalog and the order of CodeTables(). Text gives a String column
    // and Char a FixedChar one, so swapping them changes the column's type, not just its spelling.
    static const std::vector<CodeTableSpec> specs = {
        {"AMORTIZE", Text("AMORTIZATIONCODE", 1, Required), Text("AMORTIZATIONDESCRIPTION", 35), true},
        {"BANKSTATUS", Text("BANKSTATUSCODE", 3, Required), Text("BANKSTATUSDESCRIPTION", 35), true},
        {"BORROWERTYPE", Text("BORROWERTYPECODE", 1, Required), Text("BORROWERTYPEDESCRIPTION", 35), true},
        {"COLLATERALTYPE", Text("COLLATERALTYPECODE", 2, Required), Text("COLLATERALTYPEDESCRIPTION", 35), true},
        {"FREQUENCY", Text("PAYMENTFREQUENCYCODE", 1, Required), Text("PAYMENTFREQUENCYDESCRIPTION", 35), true},
        {"LICENSETYPE", Text("LICENSETYPECODE", 1, Required), Text("LICENSETYPEDESCRIPTION", 35), true},
        {"MONEYTYPE", Text("MONEYTYPECODE", 1, Required), Text("MONEYTYPEDESCRIPTION", 35), true},
        {"POSITIONS", Text("POSITIONCODE", 1, Required), Text("POSITIONDESCRIPTION", 35), true},
        {"PROPSTATUS", Text("PROPERTYSTATUSCODE", 1, Required), Text("PROPERTYSTATUSDESCRIPTION", 35), true},
        {"RATEINDEX", Text("RATEINDEXCODE", 2, Required), Text("RATEINDEXDESCRIPTION", 35), true},
        {"RATETYPE", Text("RATETYPECODE", 1, Required), Text("RATETYPEDESCRIPTION", 35), true},
        {"STATES", Text("STATE", 2, Required), Text("STATENAME", 35), true},
        {"ACCOUNTS", Text("ACCOUNTCODE", 10, Required), Text("ACCOUNTDESCRIPTION", 35), false},
        {"COUNTYS", Text("COUNTYCODE", 3, Required), Text("COUNTYNAME", 35), false},
        {"ACTIVITY", Char("ACTIVITYCODE", 2, Required), Char("ACTIVITYDESCRIPTION", 35), true},
        {"SECURITYLEVEL", Char("SECURITYCODE", 1, Required), Char("SECURITYDESCRIPTION", 35), true},
        {"DISTRIBUTIONTYPE", Char("DISTRIBUTIONTYPECODE", 1, Required), Char("DISTRIBUTIONTYPEDESCRIPTION", 50), true},
        {"PROCESSINGTYPE", Char("PROCESSINGTYPECODE", 1, Required), Char("PROCESSINGTYPEDESCRIPTION", 35), true},
        {"ACCOUNTSTATUS", Char("ACCOUNTSTATUSCODE", 2, Required), Char("ACCOUNTSTATUSDESCRIPTION", 90), true},
        {"ACCOUNTTYPES", Char("ACCOUNTTYPECODE", 2, Required), Char("ACCOUNTTYPEDESCRIPTION", 70), true},
        {"COMPLIANCECONDITION", Char("COMPLIANCECONDITIONCODE", 2, Required), Char("COMPLIANCECONDITIONDESCRIPTION", 70), true},
        {"CONSUMERINFORMATION", Char("CONSUMERINFORMATIONINDICATOR", 2, Required), Char("CONSUMERINFORMATIONDESCRIPTION", 40), true},
        {"COUNTRYS", Char("COUNTRYCODE", 2, Required), Char("COUNTRYNAME", 35), true},
        {"ECOA", Char("ECOACODE", 1, Required), Char("ECOADESCRIPTION", 35), true},
        {"PAYMENTRATING", Char("PAYMENTRATINGCODE", 1, Required), Char("PAYMENTRATINGDESCRIPTION", 35), true},
        {"PORTFOLIOTYPES", Char("PORTFOLIOTYPECODE", 1, Required), Char("PORTFOLIOTYPEDESCRIPTION", 35), true},
        {"SPECIALCOMMENTS", Char("SPECIALCOMMENTSCODE", 2, Required), Char("SPECIALCOMMENTSDESCRIPTION", 90), true},
        {"LATECHARGETYPES", Char("LATECHARGETYPECODE", 1, Required), Char("LATECHARGETYPEDESCRIPTION", 35), true},
    };
    return specs;
}

} // namespace

void AddCodeTables(std::vector<db::TableDef>& tables)
{
    // The code column alone is the primary key: STATES gets the key STATE, the columns STATE and
    // STATENAME, and no further index. The columns are copied, because CodeTables() reads the same
    // specs again.
    for (const auto& s : Specs())
        tables.push_back(Table(s.table, {s.code.name}, {s.code, s.description}));
}

} // namespace server::schema

namespace server {

const std::vector<CodeTableDef>& CodeTables()
{
    static const std::vector<CodeTableDef> list = [] {
        std::vector<CodeTableDef> l;
        // The column names have to be carried along because they do not follow from the table
        // name: the code column of FREQUENCY is PAYMENTFREQUENCYCODE and that of STATES is plain
        // STATE.
        for (const auto& s : schema::Specs())
            l.push_back({s.table, s.code.name, s.description.name, s.openFromLoad});
        return l;
    }();
    // The list is static, so the reference and the pointers into it stay valid while the program
    // runs.
    return list;
}

} // namespace server
