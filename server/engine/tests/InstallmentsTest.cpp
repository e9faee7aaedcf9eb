// Hand-worked loans for what is now due: the installments due through the
// day (the current one from the first on), and their principal and interest
// parts. Every expected figure is worked out beside its case.
#include "EngineTest.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace enginetest {
namespace {

class InstallmentsTest : public EngineTest {
protected:
    void Pay(const QString& loan, const QDate& date, double amount)
    {
        testsupport::DailyArgs row;
        row.loan = loan;
        row.transactionDate = date;
        row.totalAmount = -amount;
        Loans().AddDailyRow(row);
    }
    void RunDays(const QDate& from, const QDate& through)
    {
        for (QDate d = from; d <= through; d = d.addDays(1)) RunDay(d);
    }
};

struct Payment {
    QDate date;
    double amount;
};

// The loan of the fixture: 10000.00 of 01/15/2024 at 12 % (3.287671 a day
// on 10000.00), 332.14 due on the 15th from 02/15/2024, 10 grace days, late
// charge 5 % (16.61). Each case runs its days from the note date.
TEST_P(InstallmentsTest, AmountDueIsEveryInstallmentDueThroughTheDay)
{
    struct Case {
        const char* name;
        std::vector<Payment> payments;
        QDate through;
        QDate dueDate;
        double paymentDue, interestDue, principalDue;  // principal = payment - interest
        double lateDue;
    } const cases[] = {
        // Before its first due date a new loan owes its first payment:
        // 30 days accrued, 98.630137, 98.63 of it interest.
        {"new, before its first due date", {}, QDate(2024, 2, 14), QDate(2024, 2, 15), 332.14, 98.63, 233.51, 0},
        // On the due date: still the one installment; 31 days, 101.917808.
        {"new, on its first due date", {}, QDate(2024, 2, 15), QDate(2024, 2, 15), 332.14, 101.92, 230.22, 0},
        // Paid on its day: the split takes the 98.63 accrued through 02/14
        // and 233.51 principal (balance 9766.49); the next installment is
        // due. 02/15 accrues 9766.49 x 0.12 / 365 = 3.210901, with the
        // 0.000137 left 3.211038: interest share 3.21.
        {"paid on time", {{QDate(2024, 2, 15), 332.14}}, QDate(2024, 2, 15), QDate(2024, 3, 15), 332.14, 3.21, 328.93, 0},
        // One behind on 03/14: one payment due, charged 16.61 on 02/26 but
        // the late charge is not in the amount due; 59 days on 10000.00
        // (the balance's late charge bears none): 193.972603.
        {"one behind", {}, QDate(2024, 3, 14), QDate(2024, 2, 15), 332.14, 193.97, 138.17, 16.61},
        // Two behind on 03/15: 2 x 332.14 = 664.28; 60 days, 197.260274.
        {"two behind", {}, QDate(2024, 3, 15), QDate(2024, 2, 15), 664.28, 197.26, 467.02, 16.61},
        // 100.00 on 02/20 is all interest (115.068493 accrued through 02/19):
        // 232.14 left of the first installment, plus 332.14 on 03/15 =
        // 564.28; accrued 115.068493 - 100 + 25 days x 3.287671 = 97.260274.
        // The first installment was not fully paid by its late date: 16.61.
        {"part paid, two due", {{QDate(2024, 2, 20), 100.00}}, QDate(2024, 3, 15), QDate(2024, 2, 15), 564.28, 97.26,
         467.02, 16.61},
        // Two behind, one paid on 03/16: the split takes 197.26 interest,
        // 16.61 late charge, 118.27 principal (balance 10016.61 - 134.88 =
        // 9881.73), and the whole 332.14 settles the installment of 02/15:
        // the one of 03/15 is due. 03/16 accrues 9881.73 x 0.12 / 365 =
        // 3.248788, with the 0.000274 left 3.249062: 3.25.
        {"two behind, one paid", {{QDate(2024, 3, 16), 332.14}}, QDate(2024, 3, 16), QDate(2024, 3, 15), 332.14, 3.25,
         328.89, 0},
    };
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        testsupport::LoanArgs args;
        args.loan = QStringLiteral("D%1").arg(i);
        Loans().AddLoan(args);
        for (const Payment& p : cases[i].payments) Pay(args.loan, p.date, p.amount);
    }
    QDate last = QDate(2024, 1, 15);
    for (const auto& c : cases)
        if (c.through > last) last = c.through;
    for (QDate d(2024, 1, 15); d <= last; d = d.addDays(1)) {
        RunDay(d);
        for (int i = 0; i < n; ++i) {
            const Case& c = cases[i];
            if (c.through != d) continue;
            const QString loan = QStringLiteral("D%1").arg(i);
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Loan("CURRENTDUEDATE", loan).toDate(), c.dueDate);
            EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), c.paymentDue, 1e-6);
            EXPECT_NEAR(LoanFloat("CURRENTINTERESTDUE$", loan), c.interestDue, 1e-9);
            EXPECT_NEAR(LoanFloat("CURRENTPRINCIPALDUE$", loan), c.principalDue, 1e-6);
            EXPECT_NEAR(LoanFloat("CURRENTLATEDUE$", loan), c.lateDue, 1e-9);
            // The day given again changes nothing.
            RunDay(d);
            EXPECT_NEAR(LoanFloat("CURRENTPAYMENTDUE$", loan), c.paymentDue, 1e-6);
            EXPECT_NEAR(LoanFloat("CURRENTINTERESTDUE$", loan), c.interestDue, 1e-9);
        }
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(InstallmentsTest);

} // namespace
} // namespace enginetest
