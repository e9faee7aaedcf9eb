/*
 * Sets up a loan database for a test from a template and fills it with rows. Loans and employees
 * go in through the stored procedures LSETUP and EMPLOADD, so they get whatever those procedures
 * derive, while journal rows are inserted straight into DAILY. The free functions do the work on
 * whatever database they are given; most LoanFixture members only forward to them with the
 * fixture's own connection.
 */
#include "testsupport/LoanFixture.h"
#include "testsupport/Templates.h"

#include "server/CodeTableRows.h"
#include "server/LoanSchema.h"
#include "server/ProcedureSignatures.h"
#include "server/RecordProcedures.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/TransactionGuard.h"

namespace testsupport {

LoanFixture::LoanFixture(const QString& driver)
{
    // The template copy comes first because the connection takes its settings from it.
    fresh_ = FreshFromTemplate(driver, Template::LoanSchema);
    server::RegisterAllProcedures(procedures_);
    database_ = std::make_unique<db::Database>();
    database_->SetSettings(fresh_->Settings());
    database_->SetCatalog(&server::LoanCatalog());
    // The connection gets the registry's address, so procedures_ has to outlive it; the member
    // order in the class (procedures_ before database_) ensures that.
    database_->SetProcedures(&procedures_);
    database_->Open();
}

LoanFixture::~LoanFixture()
{
    // The connection goes before its database is dropped.
    database_.reset();
    fresh_.reset();
}

void LoanFixture::Execute(const QString& procedure, const QVariantMap& values)
{
    testsupport::Execute(*database_, procedure, values);
}

void LoanFixture::AddLoan(const LoanArgs& a) { testsupport::AddLoan(*database_, a); }

int LoanFixture::AddDailyRow(const DailyArgs& a) { return testsupport::AddDailyRow(*database_, a); }

void Execute(db::Database& database, const QString& procedure, const QVariantMap& values)
{
    // The parameters are declared from the procedure's signature, not from VALUES, so a caller
    // names just those it cares about and the rest go as null.
    db::StoredProc sp(database, procedure);
    for (const auto& p : server::ProcedureSignature(procedure)) {
        db::Param& param = sp.AddParam(p.name, p.type);
        if (values.contains(p.name)) param.SetValue(values.value(p.name));
    }
    // Checked before ExecProc, so a wrong name stops the call before the procedure has written
    // anything.
    for (auto it = values.begin(); it != values.end(); ++it)
        sp.ParamByName(it.key());  // a misspelt name fails the test here
    sp.ExecProc();
}

void AddLoan(db::Database& database, const LoanArgs& a)
{
    // One far-off date for the date parameters that LoanArgs has no field for. The maturity date
    // is derived instead: the defaults, 2024-01-15 and 36 months, give 2027-01-15, and addMonths
    // falls back to the month's last day when the day does not exist there.
    const QDate nines(9999, 9, 9);
    Execute(database, QStringLiteral("LSETUP"),
            {{"LOAN", a.loan}, {"SOCIALSECURITY", a.socialSecurity}, {"LASTNAME", a.lastName},
             {"FIRSTNAME", a.firstName}, {"MIDDLEINITL", a.middleInitial}, {"ADDRESSLINE1", a.addressLine1},
             {"CITY", a.city}, {"STATE", a.state}, {"ZIPCODE", a.zipCode}, {"HOMEPHONE", "(217)555-0100"},
             {"BIRTHDATE", nines}, {"EXPIREDATE", nines}, {"BORROWERTYPECODE", "N"}, {"POLICYDATE", nines},
             {"POLICYTERM", 0}, {"POLICYENDDATE", nines}, {"NOTEAMOUNT$", a.noteAmount},
             {"NOTEDATE", a.noteDate}, {"NOTERATE", a.noteRate}, {"AMOUNTFINANCED$", a.noteAmount},
             {"RATETYPECODE", a.rateType}, {"RATEINDEXCODE", "1"}, {"APR1", a.noteRate}, {"APR2", 0.0},
             {"LOANTYPECODE", a.loanType}, {"MATURITYTERM", a.maturityTerm},
             {"MATURITYDATE", a.noteDate.addMonths(a.maturityTerm)}, {"AMORTIZATIONTERM", a.amortizationTerm},
             {"AMORTIZATIONCODE", "S"}, {"PAYMENTFREQUENCYCODE", a.paymentFrequency},
             {"PAYMENTDAY", a.noteDate.day()}, {"PAYMENTAMOUNT$", a.paymentAmount}, {"GRACEDAYS", a.graceDays},
             {"LATECHARGE", a.lateCharge}, {"PREPAYINDICATOR", "N"}, {"PREPAYTERM", 0},
             {"PREPAYDATE", a.noteDate}, {"NUMBERLIENS", 0}, {"LIENSAMOUNT$", 0.0}, {"STATEMENTINDICATOR", "Y"},
             {"REFINANCEINDICATOR", "N"}, {"LOANREPID", "      "}, {"BROKERID", "      "},
             {"COMPANYCODE", a.companyCode}, {"BRANCHCODE", a.branchCode}, {"FORECLOSUREINDICATOR", "N"},
             {"BANKRUPTCYINDICATOR", "N"}, {"BANKSTATUSCODE", "000"}, {"BALLOONPAYMENTDATE", nines},
             {"CURRENTDUEDATE", a.currentDueDate}, {"ACCOUNTSTATUSCODE", "11"}, {"ACCOUNTPASSWORD", "    "},
             {"ACCOUNTEXPIREDATE", nines}, {"ACCOUNTTYPECODE", "02"}, {"PAYMENTRATINGCODE", "0"},
             {"ECOACODE", "1"}, {"SPOUSEBIRTHDATE", QDate(1899, 12, 30)}, {"COUNTRYCODE", "US"},
             {"BILLINGDAY", 1}, {"LATECHARGETYPECODE", a.lateChargeType}, {"EMPLOYEEID", a.employeeId},
             {"BALLOONPAYMENTAMOUNT", 0.0}, {"SECONDPAYMENTAMOUNT", a.paymentAmount},
             {"TIERONEMONTHS", a.maturityTerm}, {"TIERTWOMONTHS", 0}, {"TAXPAYMENTAMOUNT", 0.0},
             {"INSURANCEPAYMENTAMOUNT", 0.0}, {"OTHERPAYMENTAMOUNT", 0.0}});
    // The extra columns are set after LSETUP, so they override what it stored. A column name
    // cannot be bound like a value, hence the check against the catalog. An unknown name throws
    // when its turn comes, with the loan already added and the columns before it in key order
    // already set.
    const db::TableDef* loans = server::LoanCatalog().Table(QStringLiteral("LOANS"));
    for (auto it = a.columns.begin(); it != a.columns.end(); ++it) {
        if (!loans->Column(it.key()))
            throw db::DatabaseError(QStringLiteral("LOANS has no column %1").arg(it.key()));
        db::Query update(database);
        // The column name comes from the catalog check above; values are bound.
        update.SetSQL(QStringLiteral("UPDATE LOANS SET %1 = :VALUE WHERE LOAN = :LOAN").arg(it.key()));
        update.ParamByName(QStringLiteral("VALUE")).SetValue(it.value());
        update.ParamByName(QStringLiteral("LOAN")).SetValue(a.loan);
        update.ExecSQL();
    }
}

void LoanFixture::AddEmployee(const EmployeeArgs& a)
{
    // The hire and end dates are fixed here; a test that needs others has to call EMPLOADD through
    // Execute.
    Execute(QStringLiteral("EMPLOADD"),
            {{"EMPLOYEEID", a.id}, {"LASTNAME", a.lastName}, {"FIRSTNAME", a.firstName},
             {"BRANCHCODE", a.branchCode}, {"HIREDATE", QDate(2020, 1, 2)}, {"ENDDATE", QDate(9999, 9, 9)},
             {"LOANREPINDICATOR", "N"}, {"SECURITYCODE", a.securityCode}, {"EMPLOYEEPASSWORD", a.password}});
}

int AddDailyRow(db::Database& database, const DailyArgs& a)
{
    int number = a.transactionNumber;
    // MAX over no rows is null, which toInt() turns into 0, so the first row gets 1; with rows 1
    // and 3 present the next is 4. A positive number from the caller is used as it stands.
    if (number <= 0)
        number = Scalar(database,
                        QStringLiteral("SELECT MAX(TRANSACTIONNUMBER) FROM DAILY WHERE LOAN = :LOAN AND "
                                       "TRANSACTIONDATE = :TRANSACTIONDATE AND TRANSACTIONCODE = :TRANSACTIONCODE"),
                        {a.loan, a.transactionDate, a.transactionCode})
                     .toInt() +
                 1;
    db::Query insert(database);
    insert.SetSQL(QStringLiteral(
        "INSERT INTO DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
        "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) VALUES (:LOAN, "
        ":TRANSACTIONDATE, :TRANSACTIONCODE, :TRANSACTIONNUMBER, :EMPLOYEEID, :MONEYTYPECODE, :TOTALAMOUNT$, "
        ":PRINCIPAL$, :INTEREST$, :LATECHARGE$, :ENTRYDATE, :REFERENCE)"));
    // Bound by position, so this list must keep the order of the parameters in the INSERT above; a
    // new column has to be added at the same place in both.
    const QVariantList values = {a.loan, a.transactionDate, a.transactionCode, number, a.employeeId,
                                 a.moneyType, a.totalAmount, a.principal, a.interest, a.lateCharge,
                                 a.entryDate.isValid() ? a.entryDate : a.transactionDate, a.reference};
    for (int i = 0; i < values.size(); ++i) insert.Params(i).SetValue(values[i]);
    insert.ExecSQL();
    return number;
}

QVariant LoanFixture::Scalar(const QString& sql, const QVariantList& params)
{
    return testsupport::Scalar(*database_, sql, params);
}

QVariant Scalar(db::Database& database, const QString& sql, const QVariantList& params)
{
    db::Query q(database);
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.Open();
    // The value is taken before the query closes. No row and a null first column both come back as
    // null, so a caller that must tell them apart should select a COUNT.
    const QVariant value = q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    q.Close();
    return value;
}

void LoanDatabaseTest::SetUp()
{
    // A derived SetUp() that calls this one should check IsSkipped() before it touches Loans().
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    loans_ = std::make_unique<LoanFixture>(QString::fromStdString(GetParam()));
}

} // namespace testsupport
