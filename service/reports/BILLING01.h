#pragma once
// The customer statements: the two data sets every program that prints or
// mails a statement serves to the report "CustomerStatements" (a header row
// per statement loan, the journal rows of the period beneath it), and the
// print runner TfmBILLING01, which runs LEDGER, opens them and prints while
// it is created. Which loans get a statement is the selection's: service's
// are the statement loans of a billing-day range; another program passes its
// own selection to the same data sets.
//
//   dm.taLOANS.Open(); dm.taTRANSACTIONS.Open();
//   forms::CreateForm<TfmBILLING01>(app, dm, vars, this);   // prints; free it at once
#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"
#include "shared/ReportRunner.h"
#include "shared/ReportVariables.h"

#include <QDate>
#include <QString>
#include <functional>

class TdmLOANS;
namespace db { class DataSet; }
namespace forms { class Clock; }

namespace reports {

// The loans a statement run covers: the column whose "Y" marks them, what
// the header and the detail select beyond it, and how their parameters are
// set.
struct StatementSelection {
    QString headerCondition;  // "AND ..." lines after the header's own condition
    QString detailCondition;  // "AND ..." lines after the detail's own condition
    std::function<void(db::Query& header, db::Query& detail, const ReportVariables& vars)> setParameters;
    QString marker = QStringLiteral("STATEMENTINDICATOR");
    bool ordered = true;       // the header by LOAN
    bool oneLoan = false;      // the property list of SelectedLoan only (parameter LOAN, blanks after it dropped)
    bool owedAtRangeEnd = false;  // what is owed stated on RangeEndDate, not today
};

// service's statements: the open loans whose BILLINGDAY lies in
// BillingBeginDay..BillingEndDay, and their journal rows dated within
// RangeBeginDate..RangeEndDate (both ends included).
StatementSelection StatementLoans();
// The same over the loans marked SELECTED = "Y" (Brevanta's multiple statements).
StatementSelection MarkedLoans();
// SelectedLoan alone when it takes statements and its BILLINGDAY lies in the
// range, paid off or not, and its journal rows of the range (Brevanta).
StatementSelection OneStatementLoan();

// How the header rows' figures are worked out: the main program's, or the
// one-loan statement's, which dates the statement at RangeEndDate and takes
// its daily rate by loan type. What is owed (PASTDUEAMOUNT,
// CURRENTINSTALLMENT, TOTALAMOUNTDUE, LATEAMOUNT) is owed::AmountOwed's on
// the statement's date in both.
enum class StatementFigures { Billing, OneLoan };

// One loan's statement (the e-mail program's): SelectedLoan, whatever its
// billing day and whether it is paid off, and its journal rows dated within
// RangeBeginDate..RangeEndDate.
StatementSelection OneLoanStatement();

// The figures of a statement header row (every one a pure function of the
// row and today, so each program computes them the same way).
namespace statement {
// The daily rate in percent: a 360-day basis divides the yearly rate by 12
// times the days of today's month (February 29 in a year divisible by 4),
// any other basis by the basis.
double DailyRate(double yearlyRate, int interestDayBasis, const QDate& today);
// The interest of the next payment: the accrued interest, plus the days
// until the due date of daily interest when today is before it.
double InterestPayment(double balance, double accrued, double yearlyRate, int interestDayBasis,
                       const QDate& dueDate, const QDate& today);
// What a detail row shows in the three columns of its transaction code.
struct DetailColumns {
    double interestOnly = 0;
    double lateOnly = 0;
    double membership = 0;
};
DetailColumns Columns(const QString& transactionCode, double totalAmount, double interest);

// The one-loan statement's daily rate in percent: LOANTYPECODE "5D" divides
// the yearly rate by 365, "00" by 12 times the days of today's month, any
// other type by 360.
double OneLoanDailyRate(double yearlyRate, const QString& loanTypeCode, const QDate& today);
// Its interest payment: the accrued interest, plus the days from today to a
// later statement date of daily interest.
double OneLoanInterestPayment(double balance, double accrued, double dailyRate, const QDate& statementDate,
                              const QDate& today);
} // namespace statement

// The four data sets of a statement run, defined once over the data module's
// connection: the two lookup lists, the header and the detail.
struct StatementDataSets {
    StatementDataSets(TdmLOANS& dm, const forms::Clock& clock, const ReportVariables& vars,
                      StatementSelection selection = StatementLoans(),
                      StatementFigures figures = StatementFigures::Billing);

    // Looked up by loan, a loan at a time: read whole, a book's every
    // property row would be held for the run.
    db::PagedQuery quProperty;
    db::Query quCompanys;
    db::Query quCustomerStatements;
    db::Query quStatementDetail;

    // LEDGER first (the detail's BALANCE is what it leaves), then the lookup
    // lists, the header and the detail, each closed first when open.
    void Open();
    void Close();

private:
    TdmLOANS& dm_;
    const ReportVariables& vars_;
    StatementSelection selection_;
};

} // namespace reports

class TfmBILLING01 : public TfmReportRunner {
    Q_OBJECT
public:
    TfmBILLING01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent = nullptr,
                 reports::StatementSelection selection = reports::StatementLoans());
    // Another program's runner of the family: its component name and
    // caption, its selection and its figures.
    TfmBILLING01(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent,
                 const QString& name, const QString& caption, reports::StatementSelection selection,
                 reports::StatementFigures figures);

    reports::StatementDataSets data;
    db::Query& quProperty = data.quProperty;
    db::Query& quCompanys = data.quCompanys;
    db::Query& quCustomerStatements = data.quCustomerStatements;
    db::Query& quStatementDetail = data.quStatementDetail;
};
