#pragma once
// What Ornavel's three documents (the loan documents, the check to the
// borrower, the check to the broker/dealer) compute, written once: the
// Truth-in-Lending amounts in their order, the borrower check's amount, and
// the queries and fields the print forms share. Amounts are currency values
// of four decimals; a lookup that finds no row counts as 0.
#include <QString>

namespace db { class DataSet; class Query; }

namespace ornavel {

// An amount as a currency value: four decimals, half to even.
double Currency(double value);

struct TruthInLending {
    int numberOfPayments = 0;
    double totalOfPayments = 0;
    double financeCharge = 0;
    double totalLoanAmount = 0;
    double amountPaidToBorrower = 0;
};

// The amounts of the loan documents, each from the ones before it: the
// number and the sum of the schedule's payments (AMORTISE's, the last one
// included), the finance charge = that total - note + management fees.
TruthInLending LoanDocumentAmounts(int numberOfPayments, double totalOfPayments, double noteAmount,
                                   double managementFees, double registrationFee, double lienFee, double brokerFees);
// The check to the borrower: the note less the management fees, the DMV
// fees and the broker's, subtracted in that order.
double BorrowerCheckAmount(double noteAmount, double managementFees, double registrationFee, double lienFee,
                           double brokerFees);

// Every PROPERTY row by loan (quProperty): the first row of a loan is its
// collateral for the documents; within a loan the lowest number comes first.
QString PropertySql();
// The loan's row for a check (quBorrowers): the note, the borrower's name
// and address, and the fee columns FEES names ("brokerfees$, managementfees$").
QString BorrowersSql(const QString& fees);
// A lookup of QUERY on the first row of LOOKUP with the same KEY.
void AddFirstRowLookup(db::DataSet& query, const QString& field, bool amount, int size, const QString& key,
                       db::DataSet& lookup, const QString& column);
// The check's BORROWERNAME (45): the last name alone when the first name is
// blank, else first, middle initial and last name.
QString CheckBorrowerName(db::DataSet& row);

} // namespace ornavel
