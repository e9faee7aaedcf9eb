/*
 * Keeps one table that pairs each run procedure's name and parameter list with the step function
 * behind it, and derives two things from it: the list of definitions and the registrations in a
 * procedure registry. Both come from the same entries, so a procedure cannot be registered under a
 * name or described with parameters that differ from the table's. The replay procedures reuse the
 * daily and period steps, with LOAN added to the parameters and the function wrapped by
 * ReplayStep. The daily chain is a separate list of names that has to be kept in step with the
 * table by hand.
 */
#include "server/engine/RunProcedures.h"

#include "server/engine/ReplayGate.h"
#include "server/engine/Steps.h"

#include "platform/db/ProcedureRegistry.h"

namespace engine {
namespace {

using db::FieldType;

// LOAN, SUMOFDIGITS, then N, PAY and IR of each of the four phases, INTERESTDAYS.
std::vector<RunParameter> AmortiseParameters()
{
    std::vector<RunParameter> params = {{QStringLiteral("LOAN"), FieldType::String},
                                        {QStringLiteral("SUMOFDIGITS"), FieldType::Integer}};
    // The phase number becomes part of the name: k = 1 adds N1, PAY1 and IR1, k = 4 ends with IR4.
    // With the two before the loop and INTERESTDAYS after it that makes 2 + 4 * 3 + 1 = 15
    // parameters.
    for (int k = 1; k <= 4; ++k) {
        params.push_back({QStringLiteral("N%1").arg(k), FieldType::Integer});
        params.push_back({QStringLiteral("PAY%1").arg(k), FieldType::Float});
        params.push_back({QStringLiteral("IR%1").arg(k), FieldType::Float});
    }
    params.push_back({QStringLiteral("INTERESTDAYS"), FieldType::Integer});
    return params;
}

// The table fills this by position, so the order of the two fields matters.
struct Entry {
    RunProcedureDef def;
    db::ProcedureRegistry::Procedure body;
};

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. ReplayStep therefore runs once per replay entry, not once per replay call.
const std::vector<Entry>& Entries()
{
    const RunParameter processDay{QStringLiteral("PROCESSDAY"), FieldType::Date};
    // For steps that take PROCESSDAY alone; one with a further parameter, such as DAYPAY with
    // TODAY, is written out in full in the table.
    auto day = [&](const char* name, db::ProcedureRegistry::Procedure body) {
        return Entry{{QString::fromLatin1(name), {processDay}}, std::move(body)};
    };
    const RunParameter loan{QStringLiteral("LOAN"), FieldType::String};
    // The replay form of a daily step: REP11 runs the same Day11 as DAY11, but takes LOAN before
    // PROCESSDAY and passes through the gate. CALL must fit what the step reads and changes: a
    // step marked Keeps that did change one of the gate's figures would leave later calls deciding
    // on old ones.
    auto rep = [&](const char* name, ReplayCall call, db::ProcedureRegistry::Procedure body) {
        return Entry{{QString::fromLatin1(name), {loan, processDay}}, ReplayStep(call, std::move(body))};
    };
    // The helpers above capture locals by reference, which holds because they are called only
    // while this initialiser runs; the entries own their names, parameters and functions.
    static const std::vector<Entry> entries = {
        day("DAYREV", DayRev),
        day("DAY21", Day21),
        day("DAY11", Day11),
        day("DAY13", Day13),
        day("DAYTRANS", DayTrans),
        day("DAY01", Day01),
        day("DAY05", Day05),
        day("DAYALL", DayAll),
        day("DAYDUE", DayDue),
        day("DAYRATES", DayRates),
        {{QStringLiteral("DAYPAY"), {processDay, {QStringLiteral("TODAY"), FieldType::Integer}}}, DayPay},
        day("DAY99", Day99),
        day("DAYOFF", DayOff),
        day("DAYLATE", DayLate),
        day("DAY10", Day10),
        {{QStringLiteral("DAYINTER"), {processDay, {QStringLiteral("INTERESTDAYS"), FieldType::Integer}}}, DayInter},
        day("DAYGL", DayGl),
        {{QStringLiteral("IDAILY"),
          {{QStringLiteral("BEGINDATE"), FieldType::Date},
           {QStringLiteral("ENDDATE"), FieldType::Date},
           {QStringLiteral("MONTHEND"), FieldType::String}}},
         IDaily},
        {{QStringLiteral("MONEND"),
          {{QStringLiteral("LASTMONTH"), FieldType::Integer},
           {QStringLiteral("NEXTMONTH"), FieldType::Integer},
           {QStringLiteral("MDATE"), FieldType::Date}}},
         MonEnd},
        {{QStringLiteral("IUPDATE"),
          {{QStringLiteral("BEGINDATE"), FieldType::Date}, {QStringLiteral("ENDDATE"), FieldType::Date}}},
         IUpdate},
        {{QStringLiteral("IMONTHLY"),
          {{QStringLiteral("MONTHNUMBER"), FieldType::Integer}, {QStringLiteral("YEARNUMBER"), FieldType::Integer}}},
         IMonthly},
        {{QStringLiteral("YREND"), {{QStringLiteral("TODAY"), FieldType::Date}}}, YrEnd},
        {{QStringLiteral("IDISTRIB"),
          {{QStringLiteral("BEGINDATE"), FieldType::Date},
           {QStringLiteral("ENDDATE"), FieldType::Date},
           {QStringLiteral("PAYMENTCODE"), FieldType::String}}},
         IDistrib},
        {{QStringLiteral("LEDGER"), {}}, Ledger},
        {{QStringLiteral("COUPON"), {{QStringLiteral("LOAN"), FieldType::String}}}, Coupon},
        {{QStringLiteral("CALC"),
          {{QStringLiteral("PAYMENTAMOUNT"), FieldType::Float},
           {QStringLiteral("LOANAMOUNT"), FieldType::Float},
           {QStringLiteral("TERM"), FieldType::Integer},
           {QStringLiteral("ANNUALRATE"), FieldType::Float}}},
         Calc},
        {{QStringLiteral("AMORTISE"), AmortiseParameters()}, Amortise},
        {{QStringLiteral("ICHECKS"),
          {{QStringLiteral("PERIODENDDATE"), FieldType::Date}, {QStringLiteral("CHECKNUMBER"), FieldType::Integer}}},
         IChecks},
        // The loan history replay: REPRO, then each day's steps, the month
        // and year end and the ledger, each the daily step itself given LOAN
        // (a one-loan scope, StepScope.h), in the order the replay calls them.
        // (A call whose day gives its step nothing to do issues no statement: ReplayGate.h.)
        {{QStringLiteral("REPRO"), {loan}}, ReplayStep(ReplayCall::Start, RePro)},
        rep("REP11", ReplayCall::Journal, Day11),
        rep("REP13", ReplayCall::Journal, Day13),
        rep("REPTRANS", ReplayCall::Journal, DayTrans),
        rep("REP01", ReplayCall::Journal, Day01),
        rep("REP05", ReplayCall::Journal, Day05),
        rep("REP21", ReplayCall::Journal, Day21),
        rep("REPALL", ReplayCall::Journal, DayAll),
        rep("REPDUE", ReplayCall::Journal, DayDue),
        rep("REPRATES", ReplayCall::Rates, DayRates),
        {{QStringLiteral("REPPAY"), {loan, processDay, {QStringLiteral("TODAY"), FieldType::Integer}}},
         ReplayStep(ReplayCall::Pay, DayPay)},
        rep("REP99", ReplayCall::Journal, Day99),
        rep("REPOFF", ReplayCall::Off, DayOff),
        rep("REPLATE", ReplayCall::Late, DayLate),
        rep("REP10", ReplayCall::Journal, Day10),
        {{QStringLiteral("REPINTER"), {loan, processDay, {QStringLiteral("INTERESTDAYS"), FieldType::Integer}}},
         ReplayStep(ReplayCall::Keeps, DayInter)},
        {{QStringLiteral("REPMON"),
          {loan,
           {QStringLiteral("LASTMONTH"), FieldType::Integer},
           {QStringLiteral("NEXTMONTH"), FieldType::Integer},
           {QStringLiteral("MDATE"), FieldType::Date}}},
         ReplayStep(ReplayCall::Keeps, MonEnd)},
        {{QStringLiteral("REPYR"), {loan, {QStringLiteral("TODAY"), FieldType::Date}}}, ReplayStep(ReplayCall::Keeps, YrEnd)},
        rep("REPGL", ReplayCall::End, DayGl),
    };
    return entries;
}

} // namespace

// The definitions in table order, without the functions, copied once on the first call.
const std::vector<RunProcedureDef>& RunProcedures()
{
    static const std::vector<RunProcedureDef> defs = [] {
        std::vector<RunProcedureDef> v;
        for (const auto& e : Entries()) v.push_back(e.def);
        return v;
    }();
    return defs;
}

// The names from DAYREV to DAYGL, in the same order as the table's first entries. They are plain
// strings, so a misspelt or missing step still compiles. PROCESSDAY alone does not serve the whole
// chain: DAYPAY also declares TODAY, and DAYINTER INTERESTDAYS. The replay has its own order, with
// REP21 after REP05, whereas DAY21 comes second here.
const std::vector<QString>& DailyChain()
{
    static const std::vector<QString> chain = {
        QStringLiteral("DAYREV"), QStringLiteral("DAY21"),    QStringLiteral("DAY11"),   QStringLiteral("DAY13"),
        QStringLiteral("DAYTRANS"), QStringLiteral("DAY01"),  QStringLiteral("DAY05"),   QStringLiteral("DAYALL"),
        QStringLiteral("DAYDUE"), QStringLiteral("DAYRATES"), QStringLiteral("DAYPAY"),  QStringLiteral("DAY99"),
        QStringLiteral("DAYOFF"), QStringLiteral("DAYLATE"),  QStringLiteral("DAY10"),   QStringLiteral("DAYINTER"),
        QStringLiteral("DAYGL"),
    };
    return chain;
}

// Registers the daily, period and replay procedures alike. DAY11 gets the bare step and REP11 the
// gated one, so the gate never holds back a daily call. The entries are const and keep their
// functions, so a second registry can be filled from the same table.
void RegisterRunProcedures(db::ProcedureRegistry& registry)
{
    for (const auto& e : Entries()) registry.Register(e.def.name, e.body);
}

} // namespace engine
