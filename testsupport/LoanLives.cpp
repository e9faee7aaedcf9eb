/*
 * Plays loan histories day by day on one database and compares the results with figures worked out
 * beforehand. LiveLoanLives drives it: each day it enters the loans that start, posts the journal
 * rows entered that day and runs the daily procedures, then the month-end and year-end ones when
 * due. After each daily run and month end, ControlAccounts compares the ledger with the loans,
 * using the figures MonthClosed kept from the last close. Disagreements are collected as text, so
 * an empty result means that everything agreed.
 */
#include "testsupport/LoanLives.h"

#include "testsupport/LoanLivesSheet.h"

#include "server/engine/RunProcedures.h"

#include "platform/db/Query.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace testsupport {

// The files of lives, each one function.
std::vector<LoanLife> RegularLoanLives();
std::vector<LoanLife> YearLoanLives();
std::vector<LoanLife> TakenBackLoanLives();

const std::vector<LoanLivesFile>& LoanLivesFiles()
{
    // A new file of lives needs its function declared above and an entry here; LoanLives,
    // LoanLivesOn and the callers of this list then pick it up.
    static const std::vector<LoanLivesFile> files = {
        {"Regular", RegularLoanLives}, {"Years", YearLoanLives}, {"TakenBack", TakenBackLoanLives}};
    return files;
}

std::vector<LoanLife> LoanLives()
{
    std::vector<LoanLife> all;
    for (const LoanLivesFile& file : LoanLivesFiles()) {
        std::vector<LoanLife> some = file.lives();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

// The lives of one interest day basis, since LiveLoanLives accepts no mixture. An empty FILE takes
// them from every file; a name that matches none gives an empty list, not an error.
std::vector<LoanLife> LoanLivesOn(int interestDays, const std::string& file)
{
    std::vector<LoanLife> on;
    for (const LoanLivesFile& f : LoanLivesFiles()) {
        if (!file.empty() && file != f.name) continue;
        // Each call of lives() builds a new vector, so its elements can be moved out.
        for (LoanLife& life : f.lives())
            if (life.interestDays == interestDays) on.push_back(std::move(life));
    }
    return on;
}

namespace {

// A statement with its parameters by position.
void Exec(LoanFixture& fixture, const QString& sql, const QVariantList& params)
{
    db::Query q(fixture.Db());
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.ExecSQL();
}

std::string Text(const QString& text) { return text.toStdString(); }

// A value as fault messages show it. Numbers are cut to two decimals here, but Agrees compares
// them unrounded.
std::string Shown(const QVariant& value)
{
    if (value.isNull()) return "null";
    if (value.typeId() == QMetaType::QDate) return Text(value.toDate().toString(QStringLiteral("MM/dd/yyyy")));
    if (value.typeId() == QMetaType::Double) return Text(QString::number(value.toDouble(), 'f', 2));
    return Text(value.toString().trimmed());
}

// FIGURE takes one of three forms. "GL 1220" is the loan's debits less credits on account 1220,
// zero when it has no entries; text starting with SELECT is run as it stands with the loan as its
// first parameter; anything else is read as a column of LOANS.
QVariant Figure(LoanFixture& fixture, const QString& loan, const QString& figure)
{
    if (figure.startsWith(QLatin1String("GL ")))
        return fixture.Scalar(QStringLiteral("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE "
                                             "WHERE LOAN = :LOAN AND ACCOUNTCODE = :ACCOUNT"),
                              {loan, figure.mid(3).trimmed()});
    if (figure.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive)) return fixture.Scalar(figure, {loan});
    // A column of LOANS: the name is the life's own text, checked against the
    // table's columns by the database (an unknown one is an error there).
    return fixture.Scalar(QStringLiteral("SELECT %1 FROM LOANS WHERE LOAN = :LOAN").arg(figure), {loan});
}

// The type of the expected value picks the comparison, so a life decides by how it writes WANT.
// Numbers agree within half a cent: for 332.14 expected, 332.144 passes and 332.146 does not. Null
// agrees only with null, never with zero or blank text, and text is trimmed because fixed-width
// columns come back padded.
bool Agrees(const QVariant& got, const QVariant& want)
{
    if (want.isNull()) return got.isNull();
    if (got.isNull()) return false;
    switch (want.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return std::fabs(got.toDouble() - want.toDouble()) < 0.005;
    case QMetaType::QDate: return got.toDate() == want.toDate();
    default: return got.toString().trimmed() == want.toString().trimmed();
    }
}

void Run(LoanFixture& fixture, const QString& procedure, const QVariantMap& values)
{
    fixture.Execute(procedure, values);
}

void RunDay(LoanFixture& fixture, const QDate& day, int interestDays)
{
    // The steps run in the order the engine lists them. Execute refuses a parameter the procedure
    // does not declare, so TODAY and INTERESTDAYS are added just for the steps that take them.
    for (const QString& step : engine::DailyChain()) {
        QVariantMap values{{"PROCESSDAY", day}};
        if (step == QLatin1String("DAYPAY")) values.insert("TODAY", day.day());
        if (step == QLatin1String("DAYINTER")) values.insert("INTERESTDAYS", interestDays);
        Run(fixture, step, values);
    }
    // IDAILY gets the month to date: for 2024-02-29 that is 02-01 through 02-29 with MONTHEND "1",
    // and for 02-28 of that year MONTHEND is "0".
    Run(fixture, QStringLiteral("IDAILY"),
        {{"BEGINDATE", QDate(day.year(), day.month(), 1)}, {"ENDDATE", day},
         {"MONTHEND", day.day() == day.daysInMonth() ? "1" : "0"}});
    Run(fixture, QStringLiteral("LOG"),
        {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", day}, {"LOAN", QString(10, QLatin1Char(' '))},
         {"BEGINDATE", day}, {"ENDDATE", day}});
}

// The month of DAY, its last day; the next month's first.
void RunMonthEnd(LoanFixture& fixture, const QDate& last)
{
    // LAST must be the last day of its month, since the next month is found by adding one day.
    // That also carries over the year: 2024-12-31 gives LASTMONTH 202412, NEXTMONTH 202501 and
    // MDATE 2025-01-01.
    const QDate first(last.year(), last.month(), 1);
    const QDate next = last.addDays(1);
    Run(fixture, QStringLiteral("MONEND"),
        {{"LASTMONTH", last.year() * 100 + last.month()}, {"NEXTMONTH", next.year() * 100 + next.month()},
         {"MDATE", next}});
    Run(fixture, QStringLiteral("LOG"),
        {{"PROCESSINGTYPECODE", "M"}, {"PROCESSINGDATE", next}, {"LOAN", QString(10, QLatin1Char(' '))},
         {"BEGINDATE", first}, {"ENDDATE", last}});
}

// The year end is dated the first of January after YEAR, while its log row covers YEAR itself:
// 2024 runs as of 2025-01-01 and logs 2024-01-01 through 2024-12-31.
void RunYearEnd(LoanFixture& fixture, int year)
{
    Run(fixture, QStringLiteral("YREND"), {{"TODAY", QDate(year + 1, 1, 1)}});
    Run(fixture, QStringLiteral("LOG"),
        {{"PROCESSINGTYPECODE", "Y"}, {"PROCESSINGDATE", QDate(year + 1, 1, 1)},
         {"LOAN", QString(10, QLatin1Char(' '))}, {"BEGINDATE", QDate(year, 1, 1)},
         {"ENDDATE", QDate(year, 12, 31)}});
}

void Post(LoanFixture& fixture, const QString& loan, const LifePosting& posting)
{
    DailyArgs row;
    row.loan = loan;
    row.transactionDate = posting.date;
    row.transactionCode = posting.code;
    row.moneyType = posting.moneyType;
    // totalFrom is called at posting time, so an amount that depends on the loan's state sees the
    // books as they are after the previous day's run and the postings made before it. The
    // transaction number stays 0, so that two postings of one loan, date and code get successive
    // numbers.
    row.totalAmount = posting.totalFrom ? posting.totalFrom(fixture, loan) : posting.total;
    row.principal = posting.principal;
    row.interest = posting.interest;
    row.lateCharge = posting.late;
    row.entryDate = posting.entered.isValid() ? posting.entered : posting.date;
    row.reference = posting.reference;
    row.employeeId = posting.employee;
    fixture.AddDailyRow(row);
}

void Enter(LoanFixture& fixture, const LoanLife& life, const QDate& day)
{
    fixture.AddLoan(life.loan);
    // Entered today: its new-loan row is today's.
    Exec(fixture, QStringLiteral("UPDATE DAILY SET ENTRYDATE = :DAY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '00'"),
                   {day, life.loan.loan});
    // The phases come after AddLoan, as each one names the loan that LSETUP has just created.
    for (const LifePhase& phase : life.phases)
        fixture.Execute(QStringLiteral("LSCHEDUL"), {{"LOAN", life.loan.loan},
                                                    {"PHASE", phase.phase},
                                                    {"PAYMENTAMOUNT$", phase.payment},
                                                    {"INTERESTRATE", phase.rate},
                                                    {"BEGINDATE", phase.begin},
                                                    {"ENDDATE", phase.end}});
}

// The lives' hand-worked figures against the spreadsheet reference's, each
// that names one: a fault for each that differs by a cent or more.
std::vector<std::string> SheetFaults(const std::vector<LoanLife>& lives)
{
    std::vector<std::string> faults;
    // A first pass only looks for a sheet name, so the spreadsheet reference is not built for
    // lives that do not use it.
    bool named = false;
    for (const LoanLife& life : lives) {
        named = named || !life.sheet.empty();
        for (const LifeExpect& expect : life.expects) named = named || !expect.sheet.isEmpty();
    }
    if (!named) return faults;
    const LoanLivesSheet sheet;
    auto compare = [&](const LoanLife& life, const QString& what, double value, const QString& name) {
        const double worked = sheet[name];
        // Half a cent is the limit: 100.00 against 100.004 passes, against 100.006 it is a fault.
        if (std::fabs(value - worked) >= 0.005)
            faults.push_back(life.name + " " + Text(what) + ": worked by hand as " + Text(QString::number(value, 'f', 2)) +
                             ", the spreadsheet's " + Text(name) + " is " + Text(QString::number(worked, 'f', 2)));
    };
    for (const LoanLife& life : lives) {
        for (const LifeSheetFigure& figure : life.sheet) compare(life, figure.name, figure.value, figure.name);
        for (const LifeExpect& expect : life.expects)
            if (!expect.sheet.isEmpty())
                compare(life, QStringLiteral("%1 on %2").arg(expect.figure, expect.day.toString(QStringLiteral("MM/dd/yyyy"))),
                        expect.value.toDouble(), expect.sheet);
    }
    return faults;
}

} // namespace

namespace {

// Per loan of LOANS: principal balance, late charge due, accrued interest,
// the ledger nets of 1220, of 1200 + 1230 and of 1210, and the interest of
// its applied journal rows: one query for every loan the lives entered.
struct Books {
    double balance = 0, late = 0, accrued = 0, net1220 = 0, net1200 = 0, net1210 = 0, interestRows = 0;
};

// LOANS must not be empty, as it would leave the IN list without a name. A loan that is not in the
// table simply has no entry in the result, and the rows come in no set order, so callers compare
// the sizes and match by loan number.
std::vector<std::pair<QString, Books>> BooksOf(LoanFixture& fixture, const std::vector<QString>& loans)
{
    QStringList marks;
    // One parameter per loan: three loans give ":L0, :L1, :L2". They are the statement's only
    // parameters, which is why binding by position below matches them.
    for (int i = 0; i < int(loans.size()); ++i) marks << QStringLiteral(":L%1").arg(i);
    // Each figure cast, so that none reads as a whole number.
    const QString net = QStringLiteral("CAST((SELECT COALESCE(SUM(g.DEBITAMOUNT$ - g.CREDITAMOUNT$), 0) FROM GLJE g "
                                       "WHERE g.LOAN = l.LOAN AND g.ACCOUNTCODE IN (%1)) AS DOUBLE PRECISION)");
    db::Query q(fixture.Db());
    // MARKS are this function's own parameter names; the loans are bound.
    q.SetSQL(QStringLiteral("SELECT l.LOAN, CAST(COALESCE(l.CURRENTPRINCIPALBALANCE$, 0) AS DOUBLE PRECISION), "
                            "CAST(COALESCE(l.CURRENTLATEDUE$, 0) AS DOUBLE PRECISION), "
                            "CAST(COALESCE(l.CURRENTINTERESTACCRUED$, 0) AS DOUBLE PRECISION), %1, %2, %3, "
                            "CAST((SELECT COALESCE(SUM(d.INTEREST$), 0) FROM DAILY d WHERE d.LOAN = l.LOAN "
                            "AND d.BALANCE IS NOT NULL AND d.TRANSACTIONCODE <> '00') AS DOUBLE PRECISION) "
                            "FROM LOANS l WHERE l.LOAN IN (%4)")
                 .arg(net.arg(QStringLiteral("'1220'")), net.arg(QStringLiteral("'1200', '1230'")),
                      net.arg(QStringLiteral("'1210'")), marks.join(QStringLiteral(", "))));
    for (int i = 0; i < int(loans.size()); ++i) q.Params(i).SetValue(loans[i]);
    q.Open();
    std::vector<std::pair<QString, Books>> books;
    for (; !q.Eof(); q.Next())
        books.push_back({q.Fields(0).AsString().trimmed(),
                         {q.Fields(1).AsFloat(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat(), q.Fields(4).AsFloat(),
                          q.Fields(5).AsFloat(), q.Fields(6).AsFloat(), q.Fields(7).AsFloat()}});
    q.Close();
    return books;
}

} // namespace

// Keeps each loan's accrued interest and its interest rows so far as the starting point for
// account 1210 until the next close. The earlier figures are dropped, so LOANS has to list every
// loan entered, not just the new ones. Call it after the closing procedures have run.
void ControlAccounts::MonthClosed(const std::vector<QString>& loans)
{
    closed_.clear();
    for (const auto& [loan, books] : BooksOf(fixture_, loans)) closed_.push_back({loan, {books.accrued, books.interestRows}});
}

std::vector<std::string> ControlAccounts::Faults(const std::vector<QString>& loans, const QString& when)
{
    std::vector<std::string> faults;
    auto check = [&](const QString& loan, const char* what, double got, double want) {
        // The ledger should match exactly; the tolerance only absorbs floating-point error in the
        // sums and is far below a cent.
        if (std::fabs(got - want) > 0.000001)
            faults.push_back(Text(QStringLiteral("%1 %2: %3 is %4, the loans say %5")
                                      .arg(when, loan, QLatin1String(what), QString::number(got, 'f', 6),
                                           QString::number(want, 'f', 6))));
    };
    if (loans.empty()) return faults;
    double late = 0, owed = 0, receivable = 0;
    const auto books = BooksOf(fixture_, loans);
    // The loans that were found are still checked, so one missing loan does not hide other faults.
    if (books.size() != loans.size()) faults.push_back(Text(when) + ": a loan of the lives is missing");
    for (const auto& [loan, b] : books) {
        Closed month;
        // A loan entered since the last close is not in closed_, so its month keeps the defaults
        // of Closed.
        for (const auto& [name, figures] : closed_)
            if (name == loan) month = figures;
        // What 1210 should hold: the accrued interest at the last close, rounded to cents, plus
        // the interest rows applied since. With 100.004 accrued and rows of -40.00 at the close,
        // and rows of -90.00 now, it is 100.00 - 90.00 + 40.00 = 50.00.
        const double interest = text::RoundTo2(month.accrued) + b.interestRows - month.interestRows;
        check(loan, "1220", b.net1220, b.late);
        check(loan, "1200 + 1230", b.net1200, b.balance - b.late);
        check(loan, "1210", b.net1210, interest);
        late += b.late;
        owed += b.balance - b.late;
        receivable += interest;
    }
    // In total: the whole ledger, whatever loan (or none) its rows name.
    auto total = [&](const char* accounts) {
        // Because no loan is named here, entries under a loan outside LOANS count too. The fixture
        // must therefore hold no other loan with ledger entries, or these totals differ.
        return fixture_
            .Scalar(QStringLiteral("SELECT COALESCE(SUM(DEBITAMOUNT$ - CREDITAMOUNT$), 0) FROM GLJE WHERE ACCOUNTCODE IN (%1)")
                        .arg(QLatin1String(accounts)))
            .toDouble();
    };
    check(QStringLiteral("(all)"), "1220", total("'1220'"), late);
    check(QStringLiteral("(all)"), "1200 + 1230", total("'1200', '1230'"), owed);
    check(QStringLiteral("(all)"), "1210", total("'1210'"), receivable);
    // Date, loan, code and number together identify one journal row, and its debits must equal its
    // credits. Grouping this finely keeps an excess in one row from being cancelled by a shortage
    // in another.
    const int unbalanced =
        fixture_
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT LOAN FROM GLJE GROUP BY TRANSACTIONDATE, LOAN, "
                                   "TRANSACTIONCODE, TRANSACTIONNUMBER HAVING ABS(SUM(DEBITAMOUNT$) - "
                                   "SUM(CREDITAMOUNT$)) > 0.000001) u"))
            .toInt();
    if (unbalanced != 0)
        faults.push_back(Text(QStringLiteral("%1: %2 journal rows with unbalanced entries").arg(when).arg(unbalanced)));
    return faults;
}

// All the lives share one database and one calendar, so they are checked against each other before
// anything is written: a loan number may occur once, and the interest day basis must be the same
// throughout.
std::vector<std::string> LiveLoanLives(LoanFixture& fixture, const std::vector<LoanLife>& lives)
{
    std::vector<std::string> faults;
    if (lives.empty()) return faults;
    std::set<QString> numbers;
    QDate from, through;
    const int basis = lives.front().interestDays;
    for (const LoanLife& life : lives) {
        if (!numbers.insert(life.loan.loan).second)
            faults.push_back(life.name + ": loan " + Text(life.loan.loan) + " is another life's too");
        if (life.interestDays != basis) faults.push_back(life.name + ": its interest day basis is not the others'");
        // A life without a first run starts on its note date. The run spans all of them: starts on
        // 2024-01-15 and 2024-03-01 with last runs on 06-30 and 12-31 give 01-15 through 12-31. A
        // life past its own last run therefore stays in the database and is processed along with
        // the others.
        const QDate first = life.firstRun.isValid() ? life.firstRun : life.loan.noteDate;
        if (!from.isValid() || first < from) from = first;
        if (!through.isValid() || life.lastRun > through) through = life.lastRun;
    }
    // Clashing lives end the run here, while differences from the spreadsheet are only noted and
    // the days are still played.
    if (!faults.empty()) return faults;
    faults = SheetFaults(lives);
    // The day basis as the login reads it, for the steps that take none.
    Exec(fixture, QStringLiteral("UPDATE SYSTEMPARAMETERS SET INTERESTDAYS = :BASIS"), {basis});

    ControlAccounts books(fixture);
    std::vector<QString> entered;
    // The order within a day matters: loans, postings, daily run, month end, year end, and last
    // the expected figures.
    for (QDate day = from; day <= through; day = day.addDays(1)) {
        const QString when = QStringLiteral("after %1").arg(day.toString(QStringLiteral("MM/dd/yyyy")));
        for (const LoanLife& life : lives) {
            const QDate first = life.firstRun.isValid() ? life.firstRun : life.loan.noteDate;
            // Entered before the day's postings, so that a payment made on a loan's first day
            // finds its loan.
            if (first == day) {
                Enter(fixture, life, day);
                entered.push_back(life.loan.loan);
            }
        }
        // Postings go by the day they are entered, not by their transaction date: one dated the
        // 10th but entered on the 12th reaches the books on the 12th, as a backdated row.
        for (const LoanLife& life : lives)
            for (const LifePosting& posting : life.postings)
                if ((posting.entered.isValid() ? posting.entered : posting.date) == day)
                    Post(fixture, life.loan.loan, posting);
        RunDay(fixture, day, basis);
        // Still measured from the previous close, as this month has not been closed yet.
        for (const std::string& fault : books.Faults(entered, when)) faults.push_back(fault);
        if (day.day() == day.daysInMonth()) {
            RunMonthEnd(fixture, day);
            if (day.month() == 12) RunYearEnd(fixture, day.year());
            // Taken after both the month end and any year end, so the new starting point includes
            // what they changed. The check that follows then has no interest rows since the close,
            // and 1210 must equal the rounded accrued interest itself.
            books.MonthClosed(entered);
            for (const std::string& fault : books.Faults(entered, when + QStringLiteral("'s month end")))
                faults.push_back(fault);
        }
        // Read at the very end of the day, so a figure expected on a month's last day is the one
        // after the close.
        for (const LoanLife& life : lives)
            for (const LifeExpect& expect : life.expects) {
                if (expect.day != day) continue;
                const QVariant got = Figure(fixture, life.loan.loan, expect.figure);
                if (!Agrees(got, expect.value))
                    faults.push_back(life.name + " " + Text(when) + " " + Text(expect.figure) + ": " +
                                     Shown(expect.value) + " expected, got " + Shown(got));
            }
    }
    // A figure dated outside the run is never compared in the loop above; reporting it keeps a
    // mistyped date from passing unnoticed.
    for (const LoanLife& life : lives)
        for (const LifeExpect& expect : life.expects)
            if (expect.day < from || expect.day > through)
                faults.push_back(life.name + ": a figure expected on " + Shown(expect.day) + ", a day not run");
    return faults;
}

} // namespace testsupport
