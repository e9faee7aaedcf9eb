#pragma once
// The loan database for tests: a fresh SQLite (or PostgreSQL) database with
// the schema, the starting rows and every stored procedure registered, and
// builders for loans, employees and journal rows.
//
//   testsupport::LoanFixture f;                       // SQLite
//   f.AddLoan({.loan = "1002", .noteAmount = 5000});
//   f.AddEmployee({.id = "CLERK", .securityCode = "1"});
//   f.AddDailyRow({.loan = "1002", .totalAmount = -100});
//
// On both databases, one body:
//
//   class MyTest : public testsupport::LoanDatabaseTest {};
//   TEST_P(MyTest, Works) { Loans().AddLoan(); ... }
//   LOANS_INSTANTIATE_ON_BOTH_DATABASES(MyTest);
#include "testsupport/DatabaseTest.h"
#include "testsupport/TestConnection.h"

#include "platform/db/Database.h"
#include "platform/db/ProcedureRegistry.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace testsupport {

// A new loan as the new-loan form hands it to LSETUP; what is not named here
// goes as the form's defaults. COLUMNS sets further LOANS columns afterwards
// (balances, PAYOFFDATE, LASTUPDATEDATE, ...), by column name.
struct LoanArgs {
    QString loan = QStringLiteral("1001");
    QString lastName = QStringLiteral("LEE");
    QString firstName = QStringLiteral("ANN");
    QString middleInitial;
    QString socialSecurity = QStringLiteral("123-45-6789");
    QString addressLine1 = QStringLiteral("12 MAIN ST");
    QString city = QStringLiteral("SPRINGFIELD");
    QString state = QStringLiteral("IL");
    QString zipCode = QStringLiteral("62701 1234");
    double noteAmount = 10000.0;
    double noteRate = 12.0;
    QDate noteDate = QDate(2024, 1, 15);
    int maturityTerm = 36;
    int amortizationTerm = 36;
    double paymentAmount = 332.14;
    QString paymentFrequency = QStringLiteral("M");
    QDate currentDueDate = QDate(2024, 2, 15);
    int graceDays = 10;
    double lateCharge = 5.0;
    QString lateChargeType = QStringLiteral("P");
    QString loanType = QStringLiteral("11");
    QString rateType = QStringLiteral("F");
    QString branchCode = QStringLiteral("      ");
    QString companyCode = QStringLiteral("      ");
    QString employeeId = QStringLiteral("ADMIN");
    QVariantMap columns;
};

// An employee through EMPLOADD (the password is stored hashed).
struct EmployeeArgs {
    QString id = QStringLiteral("CLERK");
    QString password = QStringLiteral("secret");
    QString securityCode = QStringLiteral("1");
    QString branchCode = QStringLiteral("      ");
    QString lastName = QStringLiteral("SMITH");
    QString firstName = QStringLiteral("JOHN");
};

// One journal row of DAILY. A TRANSACTIONNUMBER of 0 takes the next number of
// the loan, date and code; an empty ENTRYDATE is the transaction date.
struct DailyArgs {
    QString loan = QStringLiteral("1001");
    QDate transactionDate = QDate(2024, 2, 15);
    QString transactionCode = QStringLiteral("01");
    int transactionNumber = 0;
    QString employeeId = QStringLiteral("ADMIN");
    QString moneyType = QStringLiteral("C");
    double totalAmount = -332.14;
    double principal = 0.0;
    double interest = 0.0;
    double lateCharge = 0.0;
    QDate entryDate;
    QString reference;
};

// The same over any database of the loan schema with the procedures
// registered (a data module's connection too).
void Execute(db::Database& database, const QString& procedure, const QVariantMap& values = {});
void AddLoan(db::Database& database, const LoanArgs& args = {});
int AddDailyRow(db::Database& database, const DailyArgs& args = {});
QVariant Scalar(db::Database& database, const QString& sql, const QVariantList& params = {});

class LoanFixture {
public:
    // Throws db::DatabaseError when the database cannot be made (on
    // "postgres" check TestConnection::PostgresConfigured() first).
    explicit LoanFixture(const QString& driver = QStringLiteral("sqlite"));
    ~LoanFixture();
    LoanFixture(const LoanFixture&) = delete;
    LoanFixture& operator=(const LoanFixture&) = delete;

    db::Database& Db() { return *database_; }
    db::ProcedureRegistry& Procedures() { return procedures_; }
    const db::ConnectionSettings& Settings() const { return fresh_->Settings(); }
    QString Folder() const { return fresh_->Folder(); }
    QString Driver() const { return Settings().driver; }

    void AddLoan(const LoanArgs& args = {});
    void AddEmployee(const EmployeeArgs& args = {});
    int AddDailyRow(const DailyArgs& args = {});  // returns the row's TRANSACTIONNUMBER

    // Runs PROCEDURE through a stored-procedure component declared from its
    // parameter list, with VALUES by parameter name (the others null).
    void Execute(const QString& procedure, const QVariantMap& values = {});

    // The first column of the first row of SQL (":NAME" parameters bound in
    // order from PARAMS), or null when it returns no row.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});

private:
    std::unique_ptr<TestDatabase> fresh_;
    db::ProcedureRegistry procedures_;
    std::unique_ptr<db::Database> database_;
};

// A parameterized base running one body on "sqlite" and "postgres" (skipped
// when no PostgreSQL server is configured), with a LoanFixture per test.
class LoanDatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override { loans_.reset(); }

    LoanFixture& Loans() { return *loans_; }
    db::Database& Db() { return loans_->Db(); }
    QString Driver() const { return QString::fromStdString(GetParam()); }

private:
    std::unique_ptr<LoanFixture> loans_;
};

} // namespace testsupport
