/*
 * Computes the money figures and builds the query pieces that the loan documents and checks share.
 * Inputs arrive as plain doubles, and results are rounded to four decimals at each step, so later
 * figures build on rounded ones.
 */
#include "ornavel/LoanDocuments.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Rounding.h"
#include "shared/NameAddress.h"

namespace ornavel {

double Currency(double value) { return text::RoundHalfEven(value, 4); }

TruthInLending LoanDocumentAmounts(int numberOfPayments, double totalOfPayments, double noteAmount,
                                   double managementFees, double registrationFee, double lienFee, double brokerFees) {
    TruthInLending t;
    t.numberOfPayments = numberOfPayments;
    t.totalOfPayments = Currency(totalOfPayments);
    // With payments totalling 12000, a note of 10000 and management fees of 500, this gives 2500,
    // and the total loan amount below is 10500.
    t.financeCharge = Currency(t.totalOfPayments - noteAmount + managementFees);
    t.totalLoanAmount = Currency(noteAmount + managementFees);
    t.amountPaidToBorrower =
        Currency(t.totalLoanAmount - managementFees - registrationFee - lienFee - brokerFees);
    return t;
}

double BorrowerCheckAmount(double noteAmount, double managementFees, double registrationFee, double lienFee,
                           double brokerFees) {
    return Currency(noteAmount - managementFees - registrationFee - lienFee - brokerFees);
}

QString PropertySql() { return QStringLiteral("select * from property\norder by loan, property"); }

// FEES is pasted in after a trailing comma, so it must name at least one column; the loan is a
// bound parameter.
QString BorrowersSql(const QString& fees) {
    return QStringLiteral(
               "select loan, notedate, noteamount$, firstname, middleinitl, lastname, addressline1, addressline2, "
               "city, state, zipcode, ") +
           fees + QStringLiteral("\nfrom loans\nwhere loan = :loan");
}

void AddFirstRowLookup(db::DataSet& query, const QString& field, bool amount, int size, const QString& key,
                       db::DataSet& lookup, const QString& column) {
    // KEY names the field on both sides. Money fields take size 0, as only strings need a width.
    query.AddLookupField(field, amount ? db::FieldType::Money : db::FieldType::String, amount ? 0 : size, key,
                         &lookup, key, column);
}

QString CheckBorrowerName(db::DataSet& row) {
    // Cut to the 45 characters of the check's name field.
    return names::CustomerName(row.FieldByName(QStringLiteral("FIRSTNAME")).AsString(),
                               row.FieldByName(QStringLiteral("MIDDLEINITL")).AsString(),
                               row.FieldByName(QStringLiteral("LASTNAME")).AsString(),
                               names::NameForm::WithMiddleInitial)
        .left(45);
}

} // namespace ornavel
