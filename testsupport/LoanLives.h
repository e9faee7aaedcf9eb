#pragma once
// Loans over their whole life, worked by hand: each a table of postings by
// date and the figures expected on named days, run day by day through the
// daily chain with its month and year ends, on either database, and checked
// to the cent. After every day's run the control accounts must agree with
// the loans (ControlAccountFaults).
//
//   testsupport::LoanLife life;
//   life.name = "PaysOnTime";
//   life.loan.loan = "PAYS";                          // one number per life
//   life.lastRun = QDate(2024, 3, 31);
//   life.postings = {{QDate(2024, 2, 15), "01", "C", -332.14}};
//   life.expects = {{QDate(2024, 2, 15), "CURRENTDUEDATE", QDate(2024, 3, 15)},
//                   {QDate(2024, 2, 29), "GL 1210", 104.17}};
//   for (const std::string& fault : testsupport::LiveLoanLives(fixture, {life})) ADD_FAILURE() << fault;
//
// Every expected figure is worked out by hand in a comment beside it (never
// copied from what the engine printed). The lives of the suite are listed in
// LoanLives(); each file of lives adds its own function there.
#include "testsupport/LoanFixture.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A day of a life, as the tables of postings and figures write it.
inline QDate D(int year, int month, int day) { return QDate(year, month, day); }

// A journal row, posted on its entry day (its date when left empty) before
// that day's run, as a desk posts it during the day.
struct LifePosting {
    QDate date;         // TRANSACTIONDATE
    QString code;       // TRANSACTIONCODE
    QString moneyType;  // MONEYTYPECODE
    double total = 0;   // TOTALAMOUNT$: money received is negative
    double principal = 0;
    double interest = 0;
    double late = 0;
    QDate entered;  // ENTRYDATE
    QString reference;
    QString employee = QStringLiteral("ADMIN");
    // When set, the total is worked out at posting time from the loan as it
    // stands (a payoff quoted the evening before): FIXTURE, the loan's number.
    std::function<double(LoanFixture&, const QString&)> totalFrom;
};

// A figure expected after the run of DAY (and the month end and year end that
// day closes). FIGURE names:
// - a LOANS column of the loan ("CURRENTDUEDATE", "YTDINTERESTPAID$");
// - "GL nnnn": the loan's ledger net (debits less credits) on account nnnn;
// - a SELECT whose :LOAN is the loan's number: the first column of its first row.
// VALUE: a number (compared to the cent), a date, a text (trimmed) or null.
// SHEET: the figure of the spreadsheet reference (LoanLivesSheet) that works
// VALUE out as well, when the spreadsheet can: the hand-worked value must
// equal it to the cent, or the life is at fault before the engine is.
struct LifeExpect {
    QDate day;
    QString figure;
    QVariant value;
    QString sheet;
};

// A hand-worked figure of a life that no day's run is asked for (its
// payment, a posting's amount) but the spreadsheet reference works out too:
// VALUE must equal the sheet's figure NAME to the cent.
struct LifeSheetFigure {
    QString name;
    double value = 0;
};

// A payment schedule phase (LSCHEDUL).
struct LifePhase {
    int phase = 1;
    double payment = 0;
    double rate = 0;
    QDate begin;
    QDate end;
};

struct LoanLife {
    std::string name;  // letters and digits: it names the life in the faults
    LoanArgs loan;     // its number must be its own among the lives run together
    std::vector<LifePhase> phases;
    int interestDays = 365;  // lives run together share one basis
    // The loan is entered the morning of its first run: the note date, or a
    // later day for a loan entered back-dated. Its new-loan row is entered then.
    QDate firstRun;
    QDate lastRun;
    std::vector<LifePosting> postings;
    std::vector<LifeExpect> expects;
    std::vector<LifeSheetFigure> sheet;
};

// A life of NAME: the loan LOAN (LoanArgs' usual loan until changed), run
// from its note date through LASTRUN.
inline LoanLife Life(const std::string& name, const QString& loan, const QDate& lastRun)
{
    LoanLife life;
    life.name = name;
    life.loan.loan = loan;
    life.lastRun = lastRun;
    return life;
}

// The builder of a life's tables, the day written once for its figures:
//
//   LifeTables(life)
//       .Pays(D(2024, 2, 15), 3, -332.14)                  // "01" "C", monthly
//       .On(D(2024, 2, 15)).Balance(9766.49, "monthly.1.balance").Due(D(2024, 3, 15), 332.14)
//       .On(D(2024, 2, 29)).Ledger(1210, 48.16);
//
// SHEET, where given, names the spreadsheet reference's figure that works
// the value out too (LifeExpect::sheet).
class LifeTables {
public:
    explicit LifeTables(LoanLife& life) : life_(life) {}
    // COUNT payments of TOTAL ("01", money type "C"), the first on FIRST,
    // then every month on its day (every DAYS days when given).
    LifeTables& Pays(const QDate& first, int count, double total, int days = 0)
    {
        for (int k = 0; k < count; ++k)
            Post({days > 0 ? first.addDays(qint64(days) * k) : first.addMonths(k), QStringLiteral("01"), QStringLiteral("C"), total});
        return *this;
    }
    LifeTables& Post(const LifePosting& posting)
    {
        life_.postings.push_back(posting);
        return *this;
    }
    // The figures that follow are expected after DAY's run.
    LifeTables& On(const QDate& day)
    {
        day_ = day;
        return *this;
    }
    LifeTables& Is(const QString& figure, const QVariant& value, const QString& sheet = {})
    {
        life_.expects.push_back({day_, figure, value, sheet});
        return *this;
    }
    LifeTables& Balance(double value, const QString& sheet = {}) { return Is(QStringLiteral("CURRENTPRINCIPALBALANCE$"), value, sheet); }
    LifeTables& YearInterest(double value, const QString& sheet = {}) { return Is(QStringLiteral("YTDINTERESTPAID$"), value, sheet); }
    LifeTables& Accrued(double value, const QString& sheet = {}) { return Is(QStringLiteral("CURRENTINTERESTACCRUED$"), value, sheet); }
    LifeTables& LateDue(double value, const QString& sheet = {}) { return Is(QStringLiteral("CURRENTLATEDUE$"), value, sheet); }
    LifeTables& Owed(double value, const QString& sheet = {}) { return Is(QStringLiteral("CURRENTPAYMENTDUE$"), value, sheet); }
    // The current installment: its due date and what is owed on it.
    LifeTables& Due(const QDate& date, double owed, const QString& sheet = {})
    {
        Is(QStringLiteral("CURRENTDUEDATE"), date);
        return Owed(owed, sheet);
    }
    LifeTables& DueDate(const QDate& date) { return Is(QStringLiteral("CURRENTDUEDATE"), date); }
    // The loan's ledger net on ACCOUNT.
    LifeTables& Ledger(int account, double value, const QString& sheet = {})
    {
        return Is(QStringLiteral("GL %1").arg(account), value, sheet);
    }
    // The loan's journal rows of CODE.
    LifeTables& Rows(const char* code, int count)
    {
        return Is(QStringLiteral("SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '%1'").arg(QLatin1String(code)),
                  count);
    }
    // A hand-worked figure no run is asked for that the sheet works out too.
    LifeTables& Sheet(const QString& name, double value)
    {
        life_.sheet.push_back({name, value});
        return *this;
    }

private:
    LoanLife& life_;
    QDate day_;
};

// The files of lives: each its name ("Regular" for LoanLivesRegular.cpp)
// and its function.
struct LoanLivesFile {
    const char* name;
    std::vector<LoanLife> (*lives)();
};
const std::vector<LoanLivesFile>& LoanLivesFiles();
// Every life of the suite, in the order of their files.
std::vector<LoanLife> LoanLives();
// The lives of LoanLives() on an INTERESTDAYS basis (of the file FILE only,
// when named: each file's lives run in a test of their own).
std::vector<LoanLife> LoanLivesOn(int interestDays, const std::string& file = {});

// Runs LIVES together in FIXTURE's database: from the earliest first run to
// the latest last run, each day the loans entered that morning, then the
// postings entered that day, then the daily run (with its log row), and on a
// month's last day the month end (and on 31 December the year end after it);
// after each day the control accounts (ControlAccountFaults) and the figures
// expected that day. Before the first day, every figure a life says the
// spreadsheet reference works out too is compared with the sheet's (the CSV
// at $LOANS_LOAN_LIVES_CSV: run through ctest, whose loan_lives_sheet
// fixture converts it). Gives one line per fault (none: all held).
std::vector<std::string> LiveLoanLives(LoanFixture& fixture, const std::vector<LoanLife>& lives);

// The control accounts against the loans, per loan and in total, where A and
// S are a loan's accrued interest and the sum of the interest of its applied
// journal rows, and A0 and S0 the same at the last month end (0 before the
// first): 1220 = late charge due; 1200 + 1230 = principal balance less late
// charge due; 1210 = A0 in cents + S − S0, which is the accrued interest in
// cents less what has accrued since the last month end; right after a month
// end 1210 = A in cents. And every journal row's entries balance.
class ControlAccounts {
public:
    explicit ControlAccounts(LoanFixture& fixture) : fixture_(fixture) {}
    // Faults of the books as they stand, each line naming WHEN and the loan.
    std::vector<std::string> Faults(const std::vector<QString>& loans, const QString& when);
    // A month end has run: A0 and S0 are taken afresh.
    void MonthClosed(const std::vector<QString>& loans);

private:
    struct Closed {
        double accrued = 0;
        double interestRows = 0;
    };
    LoanFixture& fixture_;
    std::vector<std::pair<QString, Closed>> closed_;
};

} // namespace testsupport
