#pragma once
// What a loan owes on a document's date: the one definition every document
// states (statements, the collection and demand letters, the 10-day notice,
// the returned-check letter, the desk's one-loan statement and the e-mailed
// ones), so that they agree with each other and with the engine.
#include <QDate>
#include <QString>

namespace db { class DataSet; }

namespace owed {

// What the figures read of the loan (as DAYINTER left it).
struct LoanOwing {
    QDate dueDate;            // CURRENTDUEDATE, the oldest installment not fully paid
    double paymentDue = 0;    // CURRENTPAYMENTDUE$
    double lateDue = 0;       // CURRENTLATEDUE$
    double payment = 0;       // PAYMENTAMOUNT$
    QString frequency;        // PAYMENTFREQUENCYCODE
    int paymentDay = 0;       // PAYMENTDAY
    bool paidOff = false;     // PAYOFFDATE set
    QString lateChargeType;   // LATECHARGETYPECODE: "F" flat, else a percent
    double lateCharge = 0;    // LATECHARGE
};

// The columns LoanOwing reads, for a query's select list.
QString OwingColumns();
// The loan of the current row of a query holding those columns (a column
// it lacks reads as empty).
LoanOwing OwingOf(db::DataSet& row);

struct Owed {
    double pastDue = 0;       // PASTDUEAMOUNT, PRIORAMOUNTDUE
    double current = 0;       // the installment now billed: CURRENTPAYMENTDUE$ - past due
    double lateCharges = 0;   // CURRENTLATEDUE$
    double total = 0;         // "Total Amount Due", CURRENTTOTALDUE: payment due + late charges
    double lateAmount = 0;    // LATEAMOUNT: the charge the engine makes on the installment due
};

// On the document's date DATE, in cents: past due is what CURRENTPAYMENTDUE$
// holds for installments due before DATE (0 when CURRENTDUEDATE is not
// before it; never negative, never more than it holds): what is owed on the
// oldest installment and a whole payment for each later one due before
// DATE. The total is CURRENTPAYMENTDUE$ + CURRENTLATEDUE$, and past due +
// current + late charges make it. LATEAMOUNT is LATECHARGE dollars for type
// "F", else LATECHARGE % of what is unpaid of the installment of
// CURRENTDUEDATE (whose late date the documents print; a whole payment when
// nothing is owed), in cents half to even as the engine rounds: 2.04 left
// of an installment at 5 % is 0.10. A paid-off loan owes 0.00 throughout.
//
// By hand: due 02/15, payment 200.00, 300.00 due and 15.00 of late charges:
// on 04/01 past due 300.00, total 315.00; 200.00 due gives past due 200.00
// (0.00 on 02/15 itself), total 215.00; 100.00 left of one installment and
// 15.00 give a total of 115.00.
Owed AmountOwed(const LoanOwing& loan, const QDate& date);

} // namespace owed
