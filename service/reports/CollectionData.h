#pragma once
// What the collection report families share: the columns of a late loan,
// the customer name with the middle initial (39), the aging buckets, the
// amounts of a payment row as the payment reports print them, the "from ...
// to ..." header of the range reports and the branch names of the data
// module's BRANCHS table.
#include <QDate>
#include <QString>
#include <QStringList>

namespace db { class DataSet; class Query; class Table; }
class TfmReportForm;
class TrfFamilyReport;

namespace collection {

// LOANS columns of the aging and the current and delinquent accounts reports.
QStringList LateLoanColumns();

// CUSTOMERNAME (39): the name with the middle initial, the last name alone
// without a first name.
void AddCustomerName(db::DataSet& query);

// The principal in the bucket of its days late: 30 to 59, 60 to 89, 90 and more.
struct AgingBalances {
    double balance30 = 0;
    double balance60 = 0;
    double balance90 = 0;
};
AgingBalances AgingBucketsOf(int daysLate, double principal);
// BALANCE30, BALANCE60 and BALANCE90 from CURRENTDAYSLATE and CURRENTPRINCIPALBALANCE$,
// with CUSTOMERNAME.
void AddAgingFields(db::DataSet& query);

// A journal row as the payment reports print it: a payment stored negated
// prints positive; an NSF fee ("20") only as its NSF charge, sign kept.
struct PaymentAmounts {
    double total = 0;
    double principal = 0;
    double interest = 0;
    double lateCharge = 0;
    double nsfCharge = 0;
};
PaymentAmounts PaymentAmountsOf(const QString& code, double total, double principal, double interest,
                                double lateCharge);
// PTOTALAMOUNT, PPRINCIPAL, PINTEREST, PLATECHARGE (and PNSFCHARGE when
// NSF) of each row.
void AddPaymentFields(db::DataSet& query, bool nsf);

// The header line "from " begin "to" end below the title, dates as mm/dd/yyyy.
void AddFromToHeader(TfmReportForm& form, const QDate& begin, const QDate& end);

// A by-branch member whose BRANCHNAME is looked up in the data module's
// BRANCHS table (opened here) rather than in the form's own list.
void BranchNamesFrom(TrfFamilyReport& form, db::Table& branchs);

} // namespace collection
