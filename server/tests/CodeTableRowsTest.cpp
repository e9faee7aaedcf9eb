// The rows a new database starts with, and seeding again.
#include "server/CodeTableRows.h"
#include "platform/db/Query.h"
#include "server/LoanSchema.h"

#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

namespace {

// The tests read a loan database that already holds its starting rows, and run once for each
// database the instantiation at the end supplies.
class CodeTableRowsTest : public testsupport::LoanDatabaseTest {
protected:
    QString Description(const QString& table, const QString& codeColumn, const QString& descriptionColumn,
                        const QString& code)
    {
        // Table and column names go into the text with arg because an SQL parameter can stand for
        // a value only; the code itself is bound. The result is trimmed so that a fixed-width
        // description padded with blanks compares equal to the plain text.
        return Loans()
            .Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CODE").arg(descriptionColumn, table, codeColumn),
                    {code})
            .toString()
            .trimmed();
    }
};

TEST_P(CodeTableRowsTest, CodesTheProgramsTestAreThereWithTheirDescriptions)
{
    struct Row {
        const char* table;
        const char* code;
        const char* description;
    };
    // Codes are text, so leading zeros and blanks count: "02" and "000" are written in full, and
    // the collateral code "8 " keeps the blank that fills its two characters.
    const Row rows[] = {
        {"MONEYTYPE", "C", "Customer Payment"}, {"MONEYTYPE", "J", "Journal Entry"}, {"MONEYTYPE", "R", "Reversal"},
        {"PROCESSINGTYPE", "D", "Daily Processing"}, {"PROCESSINGTYPE", "M", "Month End Processing"},
        {"PROCESSINGTYPE", "Y", "Year End Processing"}, {"PROCESSINGTYPE", "P", "Investor Distributions"},
        {"PROCESSINGTYPE", "H", "Loan History Reprocessing"}, {"PROCESSINGTYPE", "I", "Investor History Processing"},
        {"SECURITYLEVEL", "1", "Data Entry"}, {"SECURITYLEVEL", "4", "Administrator"},
        {"FREQUENCY", "W", "Weekly"}, {"FREQUENCY", "B", "Biweekly"}, {"FREQUENCY", "S", "Semimonthly"},
        {"FREQUENCY", "M", "Monthly"}, {"FREQUENCY", "Q", "Quarterly"}, {"FREQUENCY", "Y", "Yearly"},
        {"LATECHARGETYPES", "P", "Percent of Payment"}, {"LATECHARGETYPES", "F", "Fixed Dollar Amount"},
        {"AMORTIZE", "S", "Simple Interest"}, {"AMORTIZE", "R", "Rule of 78s"},
        {"RATETYPE", "F", "Fixed Rate"}, {"RATETYPE", "V", "Variable Rate"}, {"RATEINDEX", "1", "Prime Rate"},
        {"BANKSTATUS", "000", "Normal"}, {"STATES", "IL", "Illinois"}, {"STATES", "DC", "District of Columbia"},
        {"COUNTRYS", "US", "United States"}, {"ACCOUNTSTATUS", "11", "Current account"},
        {"ACCOUNTTYPES", "02", "Secured"}, {"ECOA", "2", "Joint Contractual Liability"},
        {"PAYMENTRATING", "0", "Current"}, {"COLLATERALTYPE", "8 ", "Automobile"},
        {"POSITIONS", "1", "First Lien"}, {"BORROWERTYPE", "N", "Individual"},
        {"ACTIVITY", "Q1", "First Quarter Distribution"}, {"DISTRIBUTIONTYPE", "M", "Monthly"},
        {"TRANSACTIONS", "01", "Regular Payment"}, {"TRANSACTIONS", "00", "New Loan"},
        {"TRANSACTIONS", "99", "Payoff"}, {"TRANSACTIONS", "20", "NSF Fee"},
        {"LOANTYPE", "11", "Consumer Vehicle Loan"}, {"LOANTYPE", "99", "Interest Only"},
    };
    for (const auto& r : rows) {
        const QString table = QString::fromLatin1(r.table);
        // TRANSACTIONS and LOANTYPE are not in CodeTables(), so their column names are built here:
        // LOANTYPE gives LOANTYPECODE, and TRANSACTIONS loses its S to give TRANSACTIONCODE.
        QString code = QStringLiteral("%1CODE").arg(table == "TRANSACTIONS" ? "TRANSACTION" : table);
        QString description = QStringLiteral("%1DESCRIPTION").arg(table == "TRANSACTIONS" ? "TRANSACTION" : table);
        // For a listed table the real names replace the built ones, which would often be wrong:
        // FREQUENCY would give FREQUENCYCODE where the column is PAYMENTFREQUENCYCODE.
        for (const auto& def : server::CodeTables())
            if (def.table == table) code = def.codeColumn, description = def.descriptionColumn;
        EXPECT_EQ(Description(table, code, description, QString::fromLatin1(r.code)), QString::fromLatin1(r.description))
            << r.table << " " << r.code;
    }
    // The rows above sample two states; the count also notices one that is missing or added.
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM STATES")).toInt(), 56);
}

TEST_P(CodeTableRowsTest, EveryCodeTableHasRowsAndTransactionAccountsExist)
{
    for (const auto& def : server::CodeTables()) {
        if (def.table == QLatin1String("COUNTYS")) continue;  // counties are the lender's own
        EXPECT_GT(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(def.table)).toInt(), 0)
            << def.table.toStdString();
    }
    // Every account a transaction code names is in the chart of accounts.
    for (const char* column : {"PRINCIPALDEBITACCOUNT", "PRINCIPALCREDITACCOUNT", "INTERESTDEBITACCOUNT",
                               "INTERESTCREDITACCOUNT"}) {
        // Both places marked %1 receive the same column name. An empty account is left out by the
        // comparison with '', and a NULL one too, because NULL <> '' is not true. A code naming
        // one account absent from ACCOUNTS would make the count 1.
        EXPECT_EQ(Loans()
                      .Scalar(QStringLiteral("SELECT COUNT(*) FROM TRANSACTIONS T WHERE T.%1 <> '' AND NOT EXISTS "
                                             "(SELECT 1 FROM ACCOUNTS A WHERE A.ACCOUNTCODE = T.%1)")
                                  .arg(column))
                      .toInt(),
                  0)
            << column;
    }
}

TEST_P(CodeTableRowsTest, SystemParametersAndTheNoPartyRows)
{
    // Counted without a condition, so a second row under another SYSTEMID would fail here before
    // the values are read.
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM SYSTEMPARAMETERS")).toInt(), 1);
    const QString parameters = QStringLiteral(
        "SELECT INTERESTDAYS, AUTOMATICPROCESSING, AUTOMATICNUMBERS, NEXTNUMBER FROM SYSTEMPARAMETERS "
        "WHERE SYSTEMID = :ID");
    // A query instead of Scalar, because four columns of one row are wanted. The SQL has to be set
    // before the parameter can be found by name, and the parameter before Open.
    db::Query q(Loans().Db());
    q.SetSQL(parameters);
    q.ParamByName("ID").SetAsString("QVX");
    q.Open();
    EXPECT_EQ(q.FieldByName("INTERESTDAYS").AsInteger(), 365);
    EXPECT_EQ(q.FieldByName("AUTOMATICPROCESSING").AsString(), "Y");
    EXPECT_EQ(q.FieldByName("AUTOMATICNUMBERS").AsString(), "Y");
    EXPECT_EQ(q.FieldByName("NEXTNUMBER").AsInteger(), 100000);
    // Six blanks fill the whole width of the four key columns below. This is a real key that must
    // be present once in each table, not an absent value.
    const QString none = QStringLiteral("      ");
    EXPECT_EQ(Loans().Scalar("SELECT COUNT(*) FROM LOANREPS WHERE LOANREPID = :ID", {none}).toInt(), 1);
    EXPECT_EQ(Loans().Scalar("SELECT COUNT(*) FROM BROKERS WHERE BROKERID = :ID", {none}).toInt(), 1);
    EXPECT_EQ(Loans().Scalar("SELECT COUNT(*) FROM COMPANYS WHERE COMPANYCODE = :ID", {none}).toInt(), 1);
    EXPECT_EQ(Loans().Scalar("SELECT COUNT(*) FROM BRANCHS WHERE BRANCHCODE = :ID", {none}).toInt(), 1);
}

TEST_P(CodeTableRowsTest, SeedingAgainAddsOnlyWhatIsMissingAndKeepsEdits)
{
    // Runs the query anew at each call, so it can be compared before and after seeding.
    const auto count = [&] { return Loans().Scalar(QStringLiteral("SELECT COUNT(*) FROM FREQUENCY")).toInt(); };
    // Taken before the deletion: equality at the end means that the deleted row came back and that
    // no other was added.
    const int before = count();
    Db().ExecSQL(QStringLiteral("UPDATE FREQUENCY SET PAYMENTFREQUENCYDESCRIPTION = ? WHERE PAYMENTFREQUENCYCODE = ?"),
                 {QStringLiteral("Every Month"), QStringLiteral("M")});
    Db().ExecSQL(QStringLiteral("DELETE FROM FREQUENCY WHERE PAYMENTFREQUENCYCODE = ?"), {QStringLiteral("W")});
    // There is one row, so no condition is needed. The number differs from the 100000 of a new
    // database, which shows whether seeding resets a counter already in use.
    Db().ExecSQL(QStringLiteral("UPDATE SYSTEMPARAMETERS SET NEXTNUMBER = ?"), {100250});
    // Seeding now meets an edited row, a deleted row and a changed counter; the checks want the
    // first and last kept and the deleted one restored.
    server::SeedCodeTables(Db());
    EXPECT_EQ(count(), before);
    EXPECT_EQ(Description("FREQUENCY", "PAYMENTFREQUENCYCODE", "PAYMENTFREQUENCYDESCRIPTION", "M"), "Every Month");
    EXPECT_EQ(Description("FREQUENCY", "PAYMENTFREQUENCYCODE", "PAYMENTFREQUENCYDESCRIPTION", "W"), "Weekly");
    EXPECT_EQ(Loans().Scalar(QStringLiteral("SELECT NEXTNUMBER FROM SYSTEMPARAMETERS")).toInt(), 100250);
}

// A TEST_P body runs only for parameters given to it, and this line gives them.
LOANS_INSTANTIATE_ON_BOTH_DATABASES(CodeTableRowsTest);

} // namespace
