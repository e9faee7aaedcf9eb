/*
 * Checks the parameter lists of the stored procedures against three other sources: expectations
 * written out here, the columns of the table a record procedure adds to, and the engine's own
 * definitions of the run procedures. Lookups go by procedure name and give an ordered list of
 * names and types, so both order and kind are pinned. The last test ties the lists to the full
 * catalogue of procedure names. Changing a list usually means changing the matching table, engine
 * definition or expectation too.
 */
#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"
#include "server/engine/RunProcedures.h"

#include "platform/text/Exception.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ProcedureSignatures, EachListHasItsLengthAndEnds)
{
    // Length and both ends are compared, which catches a dropped, added or shifted parameter
    // without repeating the whole list.
    struct Expected {
        const char* procedure;
        int count;
        const char* first;
        const char* last;
    };
    const Expected expected[] = {
        {"LSETUP", 111, "LOAN", "OTHERPAYMENTAMOUNT"},
        {"LCOBOROW", 30, "LOAN", "COUNTRYCODE"},
        {"LPROPERT", 30, "LOAN", "REGISTRATIONFEE"},
        {"LSCHEDUL", 6, "LOAN", "ENDDATE"},
        {"COMMENT", 16, "LOAN", "COMMENT12"},
        {"ILOANS", 5, "INVESTORID", "SERVICINGRATE"},
        {"IACT", 7, "INVESTORID", "DATAENTRYDATE"},
        {"IBAL", 12, "INVESTORID", "DISTRIBUTIONPAYMENTS"},
        {"ACCNTADD", 2, "ACCOUNTCODE", "ACCOUNTDESCRIPTION"},
        {"APPRSADD", 11, "APPRAISERID", "WORKPHONE"},
        {"BRANHADD", 9, "BRANCHCODE", "PHONE"},
        {"BROKRADD", 13, "BROKERID", "PAYEE"},
        {"COMPYADD", 19, "COMPANYCODE", "ACHORIGINABA"},
        {"COUNTADD", 2, "COUNTYCODE", "COUNTYNAME"},
        {"EMPLOADD", 15, "EMPLOYEEID", "EMPLOYEEPASSWORD"},
        {"RATESADD", 6, "RATEINDEXCODE", "CHANGEFREQUENCYCODE"},
        {"INVESADD", 20, "INVESTORID", "BANKACCOUNTNUMBER"},
        {"LREPSADD", 12, "LOANREPID", "ENDDATE"},
        {"LTYPEADD", 7, "LOANTYPECODE", "RATETYPECODE"},
        {"TRANSADD", 6, "TRANSACTIONCODE", "INTERESTCREDITACCOUNT"},
        {"LOG", 5, "PROCESSINGTYPECODE", "ENDDATE"},
        {"COUPON", 1, "LOAN", "LOAN"},
        {"CALC", 4, "PAYMENTAMOUNT", "ANNUALRATE"},
        {"AMORTISE", 15, "LOAN", "INTERESTDAYS"},
    };
    for (const auto& e : expected) {
        const auto* def = server::FindProcedureSignature(QString::fromLatin1(e.procedure));
        ASSERT_NE(def, nullptr) << e.procedure;
        // Must stop the test on a mismatch: front and back are undefined on an empty list.
        ASSERT_EQ(int(def->params.size()), e.count) << e.procedure;
        EXPECT_EQ(def->params.front().name, QString::fromLatin1(e.first)) << e.procedure;
        EXPECT_EQ(def->params.back().name, QString::fromLatin1(e.last)) << e.procedure;
    }
    // A known procedure without parameters gives an empty list, while an unknown name throws, so
    // the two can't be confused. The lower-case spelling is accepted as well.
    EXPECT_TRUE(server::ProcedureSignature(QStringLiteral("ledger")).empty());
    EXPECT_THROW(server::ProcedureSignature(QStringLiteral("NOSUCH")), text::Exception);
}

TEST(ProcedureSignatures, TypesAreMarkedWhereTheListMarksThem)
{
    using T = db::FieldType;
    const auto& lsetup = server::ProcedureSignature(QStringLiteral("LSETUP"));
    // Positions count from zero, so 110 is the last of LSETUP's 111 parameters.
    const std::pair<int, T> marks[] = {{0, T::String},  {17, T::Date},  {32, T::Float},
                                       {44, T::Integer}, {46, T::Float}, {47, T::Date},
                                       {101, T::Integer}, {110, T::Float}};
    for (const auto& [i, type] : marks) EXPECT_EQ(lsetup[i].type, type) << lsetup[i].name.toStdString();
    // The list has its own order and kinds: this amount is parameter 46 and a Float, while the
    // LOANS column of the same name is at 22 and is Money.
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
    // COUPON, CALC and AMORTISE are left out of these pairs, so their parameters are not held
    // against any table here.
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
            // Matched by name, not position, and a procedure may cover part of its table: BRANHADD
            // passes 9 of the 17 BRANCHS columns, LSETUP 111 of the 148 in LOANS.
            const db::ColumnDef* column = table->Column(p.name);
            ASSERT_NE(column, nullptr) << procedure << " " << p.name.toStdString();
            const bool text = column->type == db::FieldType::String || column->type == db::FieldType::FixedChar;
            const bool number = column->type == db::FieldType::Float || column->type == db::FieldType::Money ||
                                column->type == db::FieldType::Integer;
            // Kinds need to be compatible, not equal. A String parameter may fill a String or
            // FixedChar column, and a Float one may fill Money, as NOTEAMOUNT$ does; dates must
            // match exactly.
            switch (p.type) {
            case db::FieldType::String: EXPECT_TRUE(text) << procedure << " " << p.name.toStdString(); break;
            case db::FieldType::Date: EXPECT_EQ(column->type, db::FieldType::Date) << p.name.toStdString(); break;
            default: EXPECT_TRUE(number) << procedure << " " << p.name.toStdString(); break;
            }
        }
    }
}

// The run procedures' lists are the engine's own, each procedure written once.
TEST(ProcedureSignatures, RunProceduresAreTheEnginesListsAndNoneIsWrittenTwice)
{
    for (const engine::RunProcedureDef& run : engine::RunProcedures()) {
        const auto& params = server::ProcedureSignature(run.name);
        // Equal lengths come first, because the loop indexes both lists with the same counter.
        ASSERT_EQ(params.size(), run.params.size()) << run.name.toStdString();
        for (size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].name, run.params[i].name) << run.name.toStdString();
            EXPECT_EQ(params[i].type, run.params[i].type) << run.name.toStdString();
        }
    }
    // Upper-casing makes two entries that differ just in case count as one procedure written
    // twice.
    std::set<QString> seen;
    for (const auto& def : server::ProcedureSignatures())
        EXPECT_TRUE(seen.insert(def.procedure.toUpper()).second) << def.procedure.toStdString();
    // Fixed last names as a separate check, since the comparison above would still pass if the
    // engine's list and the signature changed together.
    const std::pair<const char*, const char*> ends[] = {{"DAYPAY", "TODAY"}, {"DAYINTER", "INTERESTDAYS"},
                                                        {"MONEND", "MDATE"}, {"YREND", "TODAY"}};
    for (const auto& [procedure, last] : ends)
        EXPECT_EQ(server::ProcedureSignature(QString::fromLatin1(procedure)).back().name, QString::fromLatin1(last));
}

TEST(ProcedureSignatures, CatalogueNamesAllSixtyNineOnce)
{
    const QStringList& names = server::ProcedureCatalogue();
    EXPECT_EQ(names.size(), 69);
    // A set drops repeats, so 69 names in the list and 69 in the set mean that none occurs twice.
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 69u);
    // Runs one way: each signature needs a catalogue entry with the same spelling, but a
    // catalogued name without a signature would not fail here.
    for (const auto& def : server::ProcedureSignatures()) EXPECT_TRUE(names.contains(def.procedure));
}

} // namespace
