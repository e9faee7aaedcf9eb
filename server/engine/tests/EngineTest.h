#pragma once
// The loan database of testsupport with the run procedures called as the
// programs call them: through a stored-procedure component declared from the
// procedure's parameter list.
#include "testsupport/LoanFixture.h"

#include "platform/text/Exception.h"

#include <QDate>
#include <QVariantMap>

namespace enginetest {

class EngineTest : public testsupport::LoanDatabaseTest {
protected:
    // Runs one run procedure with VALUES by parameter name (the others null).
    void Run(const QString& procedure, const QVariantMap& values = {});
    void RunStep(const QString& procedure, const QDate& day) { Run(procedure, {{"PROCESSDAY", day}}); }
    // The daily run of DAY as RunDailyProcessing makes it, without the log row.
    void RunDay(const QDate& day, int interestDays = 365);

    // A column of loan LOAN.
    QVariant Loan(const QString& column, const QString& loan = QStringLiteral("1001"));
    double LoanFloat(const QString& column, const QString& loan = QStringLiteral("1001"))
    {
        return Loan(column, loan).toDouble();
    }
    // A column of a journal row.
    QVariant Daily(const QString& column, const QDate& date, const QString& code, int number = 1,
                   const QString& loan = QStringLiteral("1001"));
    void SetLoan(const QString& column, const QVariant& value, const QString& loan = QStringLiteral("1001"));
    QVariant Scalar(const QString& sql, const QVariantList& params = {}) { return Loans().Scalar(sql, params); }
    // Runs a statement with its parameters by position.
    void Exec(const QString& sql, const QVariantList& params = {});
    int Count(const QString& table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // A journal row to be applied by the next run; ENTERED is its entry date
    // (the day itself when left empty).
    void Post(const QString& loan, const QDate& date, const QString& code, const QString& moneyType, double total,
              double principal = 0, double interest = 0, double late = 0, const QDate& entered = {})
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = date;
        row.transactionCode = code;
        row.moneyType = moneyType;
        row.totalAmount = total;
        row.principal = principal;
        row.interest = interest;
        row.lateCharge = late;
        row.entryDate = entered;
        Loans().AddDailyRow(row);
    }
};

} // namespace enginetest
