/*
 * Works out what a loan owes on a given date from one row of loan data. OwingColumns names the
 * columns to select, OwingOf turns the current row into a LoanOwing, and AmountOwed splits the
 * payment due into past due and current, then adds the late charges. The count of installments
 * comes from the same due-date walk as the payment schedules.
 */
#include "shared/AmountOwed.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Rounding.h"
#include "platform/text/Strings.h"
#include "shared/AmortizationFigures.h"

#include <algorithm>
#include <cmath>

namespace owed {

namespace {

// A missing column and a null one both read as 0, so a caller cannot tell them apart from a stored
// zero.
double Money(db::DataSet& row, const char* field)
{
    db::Field* f = row.FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

QDate DateOf(db::DataSet& row, const char* field)
{
    db::Field* f = row.FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsDateTime() : QDate();
}

QString TextOf(db::DataSet& row, const char* field)
{
    db::Field* f = row.FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// What is still owed on the oldest installment, as the engine reads it back
// from CURRENTPAYMENTDUE$: more than one payment there is later installments.
double OwedOnOldest(double paymentDue, double payment)
{
    // Without a payment amount the sum cannot be split into installments, so all of it counts as
    // the oldest.
    if (payment <= 0) return paymentDue;
    if (paymentDue <= 0) return 0;
    // The half cent keeps an exact multiple from counting one installment too many: 400.00 due at
    // 200.00 gives floor(1.99...) = 1 later and 200.00 on the oldest, not 0. 300.00 due leaves
    // 100.00.
    const double later = std::max(0.0, std::floor((paymentDue - 0.005) / payment));
    return paymentDue - payment * later;
}

} // namespace

QString OwingColumns()
{
    return QStringLiteral("CURRENTDUEDATE, CURRENTPAYMENTDUE$, CURRENTLATEDUE$, PAYMENTAMOUNT$, "
                          "PAYMENTFREQUENCYCODE, PAYMENTDAY, PAYOFFDATE, LATECHARGETYPECODE, LATECHARGE");
}

LoanOwing OwingOf(db::DataSet& row)
{
    LoanOwing l;
    l.dueDate = DateOf(row, "CURRENTDUEDATE");
    l.paymentDue = Money(row, "CURRENTPAYMENTDUE$");
    l.lateDue = Money(row, "CURRENTLATEDUE$");
    l.payment = Money(row, "PAYMENTAMOUNT$");
    l.frequency = text::Trim(TextOf(row, "PAYMENTFREQUENCYCODE"));
    // A missing day becomes 0, which NextDueDate treats as no payment day.
    l.paymentDay = int(std::lround(Money(row, "PAYMENTDAY")));
    l.paidOff = DateOf(row, "PAYOFFDATE").isValid();
    l.lateChargeType = text::Trim(TextOf(row, "LATECHARGETYPECODE"));
    l.lateCharge = Money(row, "LATECHARGE");
    return l;
}

Owed AmountOwed(const LoanOwing& loan, const QDate& date)
{
    Owed o;
    if (loan.paidOff) return o;
    const double due = std::max(0.0, loan.paymentDue);
    if (loan.dueDate.isValid() && date.isValid() && loan.dueDate < date && due > 0) {
        // Counting through the day before DATE leaves out an installment due on DATE itself. The
        // due date is before DATE here, so the count is at least 1.
        const int installments =
            amortization::DueDatesFrom(loan.frequency, loan.paymentDay, loan.dueDate, date.addDays(-1));
        // With 300.00 due, payment 200.00 and due date 02/15, 03/01 counts one installment: 100.00
        // is past due and 200.00 current.
        const double owed = OwedOnOldest(due, loan.payment) + std::max(0.0, loan.payment) * (installments - 1);
        // The cap matters when the dates count more installments than the payment due holds.
        o.pastDue = text::RoundTo2(std::clamp(owed, 0.0, due));
    }
    o.lateCharges = text::RoundTo2(std::max(0.0, loan.lateDue));
    // Current is the remainder, not a count of its own, so the parts add up to the total.
    o.current = text::RoundTo2(due - o.pastDue);
    o.total = text::RoundTo2(due + o.lateCharges);
    if (loan.lateChargeType == QLatin1String("F")) {
        o.lateAmount = text::RoundTo2(loan.lateCharge);
    } else {
        // The installment of CURRENTDUEDATE, whose late date the documents
        // print: what is unpaid of it, or a whole payment when nothing is owed.
        const double unpaid = due > 0 ? OwedOnOldest(due, loan.payment) : loan.payment;
        o.lateAmount = text::RoundTo2(std::max(0.0, unpaid) * loan.lateCharge / 100.0);
    }
    return o;
}

} // namespace owed
