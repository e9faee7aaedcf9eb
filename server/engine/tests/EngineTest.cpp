/*
 * Drives the engine's stored procedures for the tests and reads or changes the rows they work on.
 * A day's run goes through the daily chain step by step and closes with IDAILY, each call passing
 * through Run, which declares the parameters before it sets values. The readers build a one-value
 * SELECT and hand it to Scalar, while the writers execute their own statement on the same
 * database.
 */
#include "EngineTest.h"

#include "server/engine/RunProcedures.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <gtest/gtest.h>

namespace enginetest {

void EngineTest::Run(const QString& procedure, const QVariantMap& values)
{
    const engine::RunProcedureDef* def = nullptr;
    for (const auto& d : engine::RunProcedures())
        if (d.name == procedure) def = &d;
    // A failed assertion leaves only this method, so RunDay would still go on to its next step.
    ASSERT_NE(def, nullptr) << procedure.toStdString();
    db::StoredProc sp(Db(), procedure);
    for (const auto& p : def->params) sp.AddParam(p.name, p.type);
    for (auto it = values.begin(); it != values.end(); ++it) sp.ParamByName(it.key()).SetValue(it.value());
    sp.ExecProc();
}

void EngineTest::RunDay(const QDate& day, int interestDays)
{
    for (const QString& step : engine::DailyChain()) {
        QVariantMap values{{"PROCESSDAY", day}};
        // DAYPAY takes the day of the month as a number, not a date: 12/15/2024 gives 15.
        if (step == QLatin1String("DAYPAY")) values.insert("TODAY", day.day());
        if (step == QLatin1String("DAYINTER")) values.insert("INTERESTDAYS", interestDays);
        Run(step, values);
    }
    // Covers the month so far, from its first day; MONTHEND is "1" for 02/29/2024 but "0" for
    // 02/28/2024.
    Run(QStringLiteral("IDAILY"), {{"BEGINDATE", QDate(day.year(), day.month(), 1)},
                                   {"ENDDATE", day},
                                   {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
}

QVariant EngineTest::Loan(const QString& column, const QString& loan)
{
    // A column name cannot be bound as a parameter, so it goes into the text; the loan is bound.
    return Scalar(QStringLiteral("SELECT %1 FROM LOANS WHERE LOAN = :LOAN").arg(column), {loan});
}

QVariant EngineTest::Daily(const QString& column, const QDate& date, const QString& code, int number,
                           const QString& loan)
{
    // The values below are listed in the order their placeholders appear here.
    return Scalar(QStringLiteral("SELECT %1 FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONDATE = :D "
                                 "AND TRANSACTIONCODE = :C AND TRANSACTIONNUMBER = :N")
                      .arg(column),
                  {loan, date, code, number});
}

void EngineTest::Exec(const QString& sql, const QVariantList& params)
{
    db::Query q(Db());
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.ExecSQL();
}

void EngineTest::SetLoan(const QString& column, const QVariant& value, const QString& loan)
{
    db::Query update(Db());
    update.SetSQL(QStringLiteral("UPDATE LOANS SET %1 = :VALUE WHERE LOAN = :LOAN").arg(column));
    update.ParamByName(QStringLiteral("VALUE")).SetValue(value);
    update.ParamByName(QStringLiteral("LOAN")).SetValue(loan);
    update.ExecSQL();
}

} // namespace enginetest
