// The payment calculator's work row and a loan's amortization schedule.
#include "server/engine/Steps.h"
#include "server/engine/AmortizationSchedule.h"
#include "server/engine/StepScope.h"

#include "platform/db/ProcArgs.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/text/Rounding.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The p of a sum of digits 1 + ... + p = S (the largest p whose sum stays within S).
int DigitsOf(int sumOfDigits)
{
    if (sumOfDigits <= 0) return 0;
    int p = int(std::floor((std::sqrt(8.0 * sumOfDigits + 1.0) - 1.0) / 2.0));
    while (qint64(p + 1) * (p + 2) / 2 <= sumOfDigits) ++p;
    while (p > 0 && qint64(p) * (p + 1) / 2 > sumOfDigits) --p;
    return p;
}

bool IsZeroCents(double value) { return std::fabs(value) < 0.005; }

} // namespace

// CALCULATOR holds the latest calculation only: one row, CALCULATORID "1",
// with the four figures as the calculator passed them.
void Calc(db::Database& database, const db::ProcArgs& args)
{
    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    sql.Exec(QStringLiteral("DELETE FROM CALCULATOR"));
    sql.Exec(QStringLiteral("INSERT INTO CALCULATOR (CALCULATORID, PAYMENTAMOUNT, LOANAMOUNT, TERM, ANNUALRATE) "
                            "VALUES ('1', :PAYMENTAMOUNT, :LOANAMOUNT, :TERM, :ANNUALRATE)"),
             {{QStringLiteral("PAYMENTAMOUNT"), args.Value(QStringLiteral("PAYMENTAMOUNT"))},
              {QStringLiteral("LOANAMOUNT"), args.Value(QStringLiteral("LOANAMOUNT"))},
              {QStringLiteral("TERM"), args.Value(QStringLiteral("TERM"))},
              {QStringLiteral("ANNUALRATE"), args.Value(QStringLiteral("ANNUALRATE"))}});
    scope.Done();
}

// AMORTIZATION is emptied (the report prints every row it holds) and filled
// with the schedule of LOAN from its NOTEAMOUNT$: N1 payments of phase 1,
// then N2 of phase 2, and so on, numbered from 1. A payment's interest is
// the balance at the phase's rate for one period of the loan's frequency
// (rate / 100 / payments a year, whatever INTERESTDAYS: what the engine
// accrues over a period), in cents, halves to even; its principal is the
// payment less the interest (AmortizationSchedule.h). The last payment, or an
// earlier one whose principal would reach the balance, pays the balance and
// its interest; nothing follows a zero balance. A loan of amortization code
// "R" with a sum of digits earns its finance charge (the payments less the
// note amount) by the sum of digits instead; a loan without phases pays its
// PAYMENTAMOUNT$ at its NOTERATE. README.md tells the rules.
void Amortise(db::Database& database, const db::ProcArgs& args)
{
    const QString loan = db::TrimFixed(args.Has(QStringLiteral("LOAN")) ? args.AsString(QStringLiteral("LOAN")) : QString());
    auto integer = [&](const QString& name) { return args.IsNull(name) ? 0 : args.AsInteger(name); };
    auto decimal = [&](const QString& name) { return args.IsNull(name) ? 0.0 : args.AsFloat(name); };
    const int sumOfDigits = integer(QStringLiteral("SUMOFDIGITS"));
    // INTERESTDAYS is taken and not needed: a period's interest is a
    // share of the year's rate by the frequency on either day basis.
    std::vector<SchedulePhase> phases;
    for (int k = 1; k <= 4; ++k)
        phases.push_back({std::max(0, integer(QStringLiteral("N%1").arg(k))), decimal(QStringLiteral("PAY%1").arg(k)),
                          decimal(QStringLiteral("IR%1").arg(k))});

    StepScope scope(database);
    const EngineSql& sql = scope.Sql();
    sql.Exec(QStringLiteral("DELETE FROM AMORTIZATION"));

    db::Query terms(database);
    terms.SetSQL(QStringLiteral("SELECT NOTEAMOUNT$, PAYMENTAMOUNT$, NOTERATE, PAYMENTFREQUENCYCODE, AMORTIZATIONCODE "
                                "FROM LOANS WHERE LOAN = :LOAN"));
    terms.Params(0).SetAsString(loan);
    terms.Open();
    if (terms.IsEmpty()) {
        terms.Close();
        scope.Done();
        return;
    }
    const double noteAmount = terms.Fields(0).AsFloat();
    const double loanPayment = terms.Fields(1).AsFloat();
    const double noteRate = terms.Fields(2).AsFloat();
    const int perYear = PaymentsAYear(terms.Fields(3).AsString());
    const bool sumOfDigitsMethod = terms.Fields(4).AsString().trimmed() == QLatin1String("R") && sumOfDigits > 0;
    terms.Close();

    bool anyPhase = false;
    for (const SchedulePhase& phase : phases) anyPhase = anyPhase || phase.payment != 0;
    if (!anyPhase) phases = {{phases.front().count, loanPayment, noteRate}};
    const std::vector<ScheduleRow> rows = AmortizationSchedule(noteAmount, phases, perYear, sumOfDigits, sumOfDigitsMethod);

    // A few hundred rows at most: written in statements of many rows each.
    constexpr int kRowsPerStatement = 100;
    for (size_t start = 0; start < rows.size(); start += kRowsPerStatement) {
        QStringList values;
        Bindings bindings{{QStringLiteral("LOAN"), loan}};
        for (size_t r = start; r < std::min(rows.size(), start + kRowsPerStatement); ++r) {
            const ScheduleRow& row = rows[r];
            const QString n = QString::number(r);
            values << QStringLiteral("(:LOAN, :N%1, :P%1, :I%1, :T%1, :C%1, :B%1)").arg(n);
            bindings.push_back({QStringLiteral("N") + n, row.number});
            bindings.push_back({QStringLiteral("P") + n, row.principal});
            bindings.push_back({QStringLiteral("I") + n, row.interest});
            bindings.push_back({QStringLiteral("T") + n, row.total});
            bindings.push_back({QStringLiteral("C") + n, row.cumulative});
            bindings.push_back({QStringLiteral("B") + n, row.balance});
        }
        sql.Exec(QStringLiteral("INSERT INTO AMORTIZATION (LOAN, PAYMENTNUMBER, PRINCIPALAMOUNT, INTERESTAMOUNT, "
                                "TOTALPAYMENT, CUMULATIVEINTEREST, PRINCIPALBALANCE) VALUES ") +
                     values.join(QStringLiteral(", ")),
                 bindings);
    }
    scope.Done();
}

int PaymentsAYear(const QString& code)
{
    const QString c = code.trimmed().left(1).toUpper();
    if (c == QLatin1String("W")) return 52;
    if (c == QLatin1String("B")) return 26;
    if (c == QLatin1String("S")) return 24;
    if (c == QLatin1String("Q")) return 4;
    if (c == QLatin1String("Y")) return 1;
    return 12;
}

std::vector<ScheduleRow> AmortizationSchedule(double noteAmount, const std::vector<SchedulePhase>& phases,
                                              int perYear, int sumOfDigits, bool byDigits)
{
    if (perYear <= 0) perYear = 12;
    byDigits = byDigits && sumOfDigits > 0;
    int payments = 0;
    double scheduled = 0;
    for (const SchedulePhase& phase : phases) {
        payments += std::max(0, phase.count);
        scheduled += std::max(0, phase.count) * phase.payment;
    }
    const double financeCharge = scheduled - noteAmount;
    const int digits = DigitsOf(sumOfDigits);

    std::vector<ScheduleRow> rows;
    double balance = noteAmount;
    double cumulative = 0;
    double earned = 0;
    int number = 0;
    for (const SchedulePhase& phase : phases) {
        for (int i = 0; i < phase.count && !(number > 0 && IsZeroCents(balance)); ++i) {
            ++number;
            const bool last = number == payments;
            double interest;
            if (byDigits) {
                interest = last ? text::RoundTo2(financeCharge - earned)
                       : number <= digits ? text::RoundTo2(financeCharge * (digits - number + 1) / sumOfDigits)
                                          : 0.0;
            } else {
                interest = text::RoundTo2(balance * phase.rate / 100.0 / perYear);
            }
            double principal = phase.payment - interest;
            if (last || principal >= balance - 0.005) principal = balance;
            principal = text::RoundTo2(principal);
            earned = text::RoundTo2(earned + interest);
            cumulative = text::RoundTo2(cumulative + interest);
            balance = text::RoundTo2(balance - principal);
            rows.push_back({number, principal, interest, text::RoundTo2(principal + interest), cumulative, balance});
        }
    }
    return rows;
}

} // namespace engine
