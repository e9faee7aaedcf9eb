// The schema descriptor against the table list it was written from: every
// table, its column count and key, and the columns whose kind or width matters.
#include "server/LoanSchema.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One expected table, looked up in the catalogue by name. The key string is compared whole, so the
// order of its parts counts as well as their names.
struct ExpectedTable {
    const char* name;
    int columns;
    const char* key;  // key columns joined by ';'
};

// clang-format off
const ExpectedTable kTables[] = {
    // loan records
    {"LOANS", 148, "LOAN"}, {"COBORROWERS", 30, "LOAN;COBORROWER"}, {"PROPERTY", 30, "LOAN;PROPERTY"},
    {"SCHEDULE", 6, "LOAN;PHASE"}, {"COMMENTS", 16, "LOAN;COMMENTDATE"},
    {"COMMENTSDETAIL", 4, "LOAN;COMMENTDATE;COMMENTNUMBER"}, {"COUPONS", 8, "LOAN;DUEDATE"},
    {"AMORTIZATION", 7, "LOAN;PAYMENTNUMBER"}, {"CALCULATOR", 5, "CALCULATORID"},
    // journal, ledger, processing and investors
    {"DAILY", 13, "LOAN;TRANSACTIONDATE;TRANSACTIONCODE;TRANSACTIONNUMBER"},
    {"MONTHLY", 10, "LOAN;MONTHNUMBER"},
    {"GLJE", 7, "TRANSACTIONDATE;ACCOUNTCODE;LOAN;TRANSACTIONCODE;TRANSACTIONNUMBER"},
    {"PROCESSINGLOG", 5, ""}, {"SYSTEMPARAMETERS", 5, "SYSTEMID"}, {"INVESTORS", 20, "INVESTORID"},
    {"INVESTORLOANS", 5, "INVESTORID;LOAN"}, {"INVESTORACTIVITY", 7, "INVESTORID;TRANSACTIONDATE;ACTIVITYCODE;LOAN"},
    {"INVESTORBALANCES", 12, "INVESTORID;YEARNUMBER;MONTHNUMBER"},
    // code tables
    {"AMORTIZE", 2, "AMORTIZATIONCODE"}, {"BANKSTATUS", 2, "BANKSTATUSCODE"},
    {"BORROWERTYPE", 2, "BORROWERTYPECODE"}, {"COLLATERALTYPE", 2, "COLLATERALTYPECODE"},
    {"FREQUENCY", 2, "PAYMENTFREQUENCYCODE"}, {"LICENSETYPE", 2, "LICENSETYPECODE"},
    {"MONEYTYPE", 2, "MONEYTYPECODE"}, {"POSITIONS", 2, "POSITIONCODE"},
    {"PROPSTATUS", 2, "PROPERTYSTATUSCODE"}, {"RATEINDEX", 2, "RATEINDEXCODE"},
    {"RATETYPE", 2, "RATETYPECODE"}, {"STATES", 2, "STATE"}, {"ACCOUNTS", 2, "ACCOUNTCODE"},
    {"COUNTYS", 2, "COUNTYCODE"}, {"ACTIVITY", 2, "ACTIVITYCODE"}, {"SECURITYLEVEL", 2, "SECURITYCODE"},
    {"DISTRIBUTIONTYPE", 2, "DISTRIBUTIONTYPECODE"}, {"PROCESSINGTYPE", 2, "PROCESSINGTYPECODE"},
    {"ACCOUNTSTATUS", 2, "ACCOUNTSTATUSCODE"}, {"ACCOUNTTYPES", 2, "ACCOUNTTYPECODE"},
    {"COMPLIANCECONDITION", 2, "COMPLIANCECONDITIONCODE"},
    {"CONSUMERINFORMATION", 2, "CONSUMERINFORMATIONINDICATOR"}, {"COUNTRYS", 2, "COUNTRYCODE"},
    {"ECOA", 2, "ECOACODE"}, {"PAYMENTRATING", 2, "PAYMENTRATINGCODE"},
    {"PORTFOLIOTYPES", 2, "PORTFOLIOTYPECODE"}, {"SPECIALCOMMENTS", 2, "SPECIALCOMMENTSCODE"},
    {"LATECHARGETYPES", 2, "LATECHARGETYPECODE"},
    // reference tables
    {"APPRAISERS", 11, "APPRAISERID"}, {"BRANCHS", 17, "BRANCHCODE"}, {"BROKERS", 13, "BROKERID"},
    {"COMPANYS", 19, "COMPANYCODE"}, {"EMPLOYEES", 15, "EMPLOYEEID"}, {"LOANREPS", 14, "LOANREPID"},
    {"LOANTYPE", 7, "LOANTYPECODE"}, {"RATES", 6, "RATEINDEXCODE;BEGINDATE"},
    {"TRANSACTIONS", 6, "TRANSACTIONCODE"},
};
// clang-format on

TEST(LoanCatalog, HoldsEveryTableWithItsColumnCountAndKey)
{
    const db::Catalog& catalog = server::LoanCatalog();
    // The loop below walks this list and not the catalogue, so a table added to the schema alone
    // would pass unnoticed there. Equal sizes catch that case.
    ASSERT_EQ(catalog.tables.size(), std::size(kTables));
    for (const auto& expected : kTables) {
        const db::TableDef* table = catalog.Table(QString::fromLatin1(expected.name));
        ASSERT_NE(table, nullptr) << expected.name;
        EXPECT_EQ(int(table->columns.size()), expected.columns) << expected.name;
        // The catalogue's key list is joined in its own order: a SCHEDULE key held as PHASE, LOAN
        // would give "PHASE;LOAN" and fail against "LOAN;PHASE".
        EXPECT_EQ(table->primaryKey.join(';'), QString::fromLatin1(expected.key)) << expected.name;
        // Started afresh for each table, since LOAN and other names recur across tables. Names go
        // in upper-cased, so two columns that differ just in case count as a repeat.
        std::set<QString> names;
        for (const auto& c : table->columns) {
            EXPECT_TRUE(names.insert(c.name.toUpper()).second) << expected.name << " repeats " << c.name.toStdString();
            const bool text = c.type == db::FieldType::String || c.type == db::FieldType::FixedChar;
            // Checks both directions at once. A text column must have a width and any other kind
            // must have none: LOAN as String 10 gives true and true, NOTERATE as Float 0 gives
            // false and false, but a Float with width 8 would fail.
            EXPECT_EQ(text, c.size > 0) << expected.name << "." << c.name.toStdString();
        }
        for (const auto& k : table->primaryKey) {
            // Key columns are held by name, so a misspelt one shows up as a null lookup. The
            // assertion stops the test before the pointer is used to read the required flag.
            const db::ColumnDef* column = table->Column(k);
            ASSERT_NE(column, nullptr) << expected.name << " key " << k.toStdString();
            EXPECT_TRUE(column->required) << expected.name << " key " << k.toStdString();
        }
        // Index columns are names too, and have to resolve in the table that owns the index.
        for (const auto& index : table->indexes)
            for (const auto& c : index.columns) EXPECT_NE(table->Column(c), nullptr) << index.name.toStdString();
    }
}

// Spot checks on chosen columns, with at least one of each kind named here. Position matters as
// well as name: inserting a column in the middle of a table shifts the later ones and breaks the
// rows that point past it.
TEST(LoanCatalog, ColumnsKeepTheirKindWidthAndPlace)
{
    struct Column {
        const char* table;
        // Counted from zero, so 147 is the last of the 148 LOANS columns. In COMMENTS, twelve
        // comment lines from position 4 end at 15, the last of 16.
        int position;
        const char* name;
        db::FieldType type;
        // Width in characters for the two text kinds, 0 for the others.
        int size;
        bool required;
    };
    using T = db::FieldType;
    const Column columns[] = {
        {"LOANS", 0, "LOAN", T::String, 10, true},
        {"LOANS", 22, "NOTEAMOUNT$", T::Money, 0, false},
        {"LOANS", 24, "NOTERATE", T::Float, 0, false},
        {"LOANS", 21, "POLICYTERM", T::Integer, 0, false},
        {"LOANS", 58, "PAYOFFDATE", T::Date, 0, false},
        {"LOANS", 93, "CHECKINGACCOUNT", T::FixedChar, 20, false},
        {"LOANS", 147, "CURRENTOTHERDUE", T::Float, 0, false},
        {"COMMENTS", 4, "COMMENT01", T::FixedChar, 70, false},
        {"COMMENTS", 15, "COMMENT12", T::FixedChar, 70, false},
        {"DAILY", 6, "TOTALAMOUNT$", T::Money, 0, false},
        {"DAILY", 11, "REFERENCE", T::FixedChar, 20, false},
        {"SYSTEMPARAMETERS", 0, "SYSTEMID", T::FixedChar, 3, true},
        {"INVESTORS", 18, "BANKROUTINGNUMBER", T::String, 10, false},
        {"BRANCHS", 15, "EMAIL", T::String, 120, false},
        {"ACCOUNTSTATUS", 1, "ACCOUNTSTATUSDESCRIPTION", T::FixedChar, 90, false},
        {"STATES", 0, "STATE", T::String, 2, true},
        // a libsodium hash, not the nine typed characters
        {"EMPLOYEES", 14, "EMPLOYEEPASSWORD", T::String, server::kPasswordHashWidth, false},
    };
    for (const auto& e : columns) {
        const db::TableDef* table = server::LoanCatalog().Table(QString::fromLatin1(e.table));
        ASSERT_NE(table, nullptr) << e.table;
        // Guards the indexing below, since a table that lost columns would otherwise be read past
        // its end.
        ASSERT_LT(e.position, int(table->columns.size()));
        const db::ColumnDef& c = table->columns[e.position];
        EXPECT_EQ(c.name, QString::fromLatin1(e.name)) << e.table << " #" << e.position;
        EXPECT_EQ(c.type, e.type) << e.name;
        EXPECT_EQ(c.size, e.size) << e.name;
        EXPECT_EQ(c.required, e.required) << e.name;
    }
    // A libsodium password hash string can take up to 128 bytes with its terminator. A narrower
    // column could cut the hash short, and a cut hash no longer verifies.
    EXPECT_GE(server::kPasswordHashWidth, 128);
}

TEST(LoanCatalog, CodeTablesNameTheirTwoColumns)
{
    const auto& codes = server::CodeTables();
    // Matches the 28 two-column entries under "code tables" in kTables, so a new code table has to
    // be added in both places.
    ASSERT_EQ(codes.size(), 28u);
    int open = 0;
    for (const auto& def : codes) {
        const db::TableDef* table = server::LoanCatalog().Table(def.table);
        ASSERT_NE(table, nullptr) << def.table.toStdString();
        // The code must be column 0 and its description column 1. Indexing both relies on the
        // table having two columns, which the first test checks through kTables.
        EXPECT_EQ(table->columns[0].name, def.codeColumn);
        EXPECT_EQ(table->columns[1].name, def.descriptionColumn);
        // The flag adds 1 when set, so 28 tables less the two exceptions make 26.
        open += def.openFromLoad;
    }
    EXPECT_EQ(open, 26);  // all but ACCOUNTS and COUNTYS
}

} // namespace
