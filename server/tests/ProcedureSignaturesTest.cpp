#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"

#include "platform/text/Exception.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ProcedureSignatures, EachListHasItsLengthAndEnds)
{
    struct Expected {
        const char* procedure;
        const char* component;
        int count;
        const char* first;
        const char* last;
    };
    const Expected expected[] = {
        {"LSETUP", "spLoanSetup", 111, "LOAN", "OTHERPAYMENTAMOUNT"},
        {"LCOBOROW", "spLoanCoborrower", 30, "LOAN", "COUNTRYCODE"},
        {"LPROPERT", "spLoanProperty", 30, "LOAN", "REGISTRATIONFEE"},
        {"LSCHEDUL", "spLoanSchedule", 6, "LOAN", "ENDDATE"},
        {"COMMENT", "dbComment", 16, "LOAN", "COMMENT12"},
        {"ILOANS", "spInvestorLoans", 5, "INVESTORID", "SERVICINGRATE"},
        {"IACT", "spInvestorActivity", 7, "INVESTORID", "DATAENTRYDATE"},
        {"IBAL", "spInvestorBalances", 12, "INVESTORID", "DISTRIBUTIONPAYMENTS"},
        {"ACCNTADD", "spAccounts", 2, "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
        {"APPRSADD", "spAppraisers", 11, "APPRAISERID", "WORKPHONE"},
        {"BRANHADD", "spBranchs", 9, "BRANCHCODE", "PHONE"},
        {"BROKRADD", "spBrokers", 13, "BROKERID", "PAYEE"},
        {"COMPYADD", "spCompanys", 19, "COMPANYCODE", "ACHORIGINABA"},
        {"COUNTADD", "spCountys", 2, "COUNTYCODE", "COUNTYNAME"},
        {"EMPLOADD", "spEmployees", 15, "EMPLOYEEID", "EMPLOYEEPASSWORD"},
        {"RATESADD", "spInterestRates", 6, "RATEINDEXCODE", "CHANGEFREQUENCYCODE"},
        {"INVESADD", "spInvestors", 20, "INVESTORID", "BANKACCOUNTNUMBER"},
        {"LREPSADD", "spLoanReps", 12, "LOANREPID", "ENDDATE"},
        {"LTYPEADD", "spLoanTypes", 7, "LOANTYPECODE", "RATETYPECODE"},
        {"TRANSADD", "spTransactions", 6, "TRANSACTIONCODE", "INTERESTCREDITACCOUNT"},
        {"LOG", "spProcessingLog", 5, "PROCESSINGTYPECODE", "ENDDATE"},
        {"COUPON", "spCoupons", 1, "LOAN", "LOAN"},
    };
    for (const auto& e : expected) {
        const auto* def = server::FindProcedureSignature(QString::fromLatin1(e.procedure));
        ASSERT_NE(def, nullptr) << e.procedure;
        EXPECT_EQ(def->component, QString::fromLatin1(e.component));
        ASSERT_EQ(int(def->params.size()), e.count) << e.procedure;
        EXPECT_EQ(def->params.front().name, QString::fromLatin1(e.first)) << e.procedure;
        EXPECT_EQ(def->params.back().name, QString::fromLatin1(e.last)) << e.procedure;
    }
    EXPECT_TRUE(server::ProcedureSignature(QStringLiteral("ledger")).empty());
    EXPECT_THROW(server::ProcedureSignature(QStringLiteral("NOSUCH")), text::Exception);
}

TEST(ProcedureSignatures, TypesAreMarkedWhereTheListMarksThem)
{
    using T = db::FieldType;
    const auto& lsetup = server::ProcedureSignature(QStringLiteral("LSETUP"));
    const std::pair<int, T> marks[] = {{0, T::String},  {17, T::Date},  {32, T::Float},
                                       {44, T::Integer}, {46, T::Float}, {47, T::Date},
                                       {101, T::Integer}, {110, T::Float}};
    for (const auto& [i, type] : marks) EXPECT_EQ(lsetup[i].type, type) << lsetup[i].name.toStdString();
    EXPECT_EQ(lsetup[46].name, QStringLiteral("NOTEAMOUNT$"));
    const auto& comment = server::ProcedureSignature(QStringLiteral("COMMENT"));
    EXPECT_EQ(comment[1].type, T::Date);
    EXPECT_EQ(comment[3].type, T::Date);
    EXPECT_EQ(comment[4].name, QStringLiteral("COMMENT01"));
}

// Every record procedure's parameters are columns of the table it adds to, in
// a kind the column can hold.
TEST(ProcedureSignatures, RecordParametersAreColumnsOfTheirTable)
{
    const std::pair<const char*, const char*> targets[] = {
        {"LSETUP", "LOANS"}, {"LCOBOROW", "COBORROWERS"}, {"LPROPERT", "PROPERTY"},
        {"LSCHEDUL", "SCHEDULE"}, {"COMMENT", "COMMENTS"}, {"ILOANS", "INVESTORLOANS"},
        {"IACT", "INVESTORACTIVITY"}, {"IBAL", "INVESTORBALANCES"}, {"LOG", "PROCESSINGLOG"},
        {"ACCNTADD", "ACCOUNTS"}, {"APPRSADD", "APPRAISERS"}, {"BRANHADD", "BRANCHS"},
        {"BROKRADD", "BROKERS"}, {"COMPYADD", "COMPANYS"}, {"COUNTADD", "COUNTYS"},
        {"EMPLOADD", "EMPLOYEES"}, {"INVESADD", "INVESTORS"}, {"LREPSADD", "LOANREPS"},
        {"LTYPEADD", "LOANTYPE"}, {"RATESADD", "RATES"}, {"TRANSADD", "TRANSACTIONS"},
    };
    for (const auto& [procedure, tableName] : targets) {
        const db::TableDef* table = server::LoanCatalog().Table(QString::fromLatin1(tableName));
        ASSERT_NE(table, nullptr);
        for (const auto& p : server::ProcedureSignature(QString::fromLatin1(procedure))) {
            const db::ColumnDef* column = table->Column(p.name);
            ASSERT_NE(column, nullptr) << procedure << " " << p.name.toStdString();
            const bool text = column->type == db::FieldType::String || column->type == db::FieldType::FixedChar;
            const bool number = column->type == db::FieldType::Float || column->type == db::FieldType::Money ||
                                column->type == db::FieldType::Integer;
            switch (p.type) {
            case db::FieldType::String: EXPECT_TRUE(text) << procedure << " " << p.name.toStdString(); break;
            case db::FieldType::Date: EXPECT_EQ(column->type, db::FieldType::Date) << p.name.toStdString(); break;
            default: EXPECT_TRUE(number) << procedure << " " << p.name.toStdString(); break;
            }
        }
    }
}

TEST(ProcedureSignatures, CatalogueNamesAllSixtyEightOnce)
{
    const QStringList& names = server::ProcedureCatalogue();
    EXPECT_EQ(names.size(), 68);
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 68u);
    for (const auto& def : server::ProcedureSignatures()) EXPECT_TRUE(names.contains(def.procedure));
}

} // namespace
