// Lives of loans whose payments are taken back (a payoff, a returned check,
// a returned ACH payment) or whose principal moves without a payment (an
// add-on under a payment code, a principal reduction). Interest as in
// LoanLivesRegular.cpp: the run of day P accrues the day to P on the
// principal owed after P's postings, and a payment is split against what has
// accrued by the run before it. Every loan is 10,000.00 at 12 % on 365 days,
// noted 01/15/2024, 332.14 monthly from 02/15/2024, grace 10, 5 % late. A
// day on 10,000.00 accrues 3.2876712; the 02/15 payment pays 30 days
// (98.630137): 98.63 interest, 233.51 principal, leaving 9,766.49 (a day
// 3.2109008) and 0.000137 of interest. A month end books the accrued interest
// in cents less what 1210 holds; 01/31 books 16 days = 52.60.
#include "testsupport/LoanLives.h"

namespace testsupport {

namespace {

QDate On(int year, int month, int day) { return QDate(year, month, day); }

const LifePosting kPaidFebruary{On(2024, 2, 15), "01", "C", -332.14};

// Paid off on 03/01 with 9,814.65 (15 days on 9,766.49 = 48.163512: 48.16
// interest, 9,766.49 principal, nothing written off), and the payoff taken
// back on 03/04 through the general posting form ("99", "J", positive).
LoanLife PayoffTakenBack()
{
    LoanLife life = Life("PayoffTakenBack", "PAYOFFBACK", On(2024, 3, 31));
    LifeTables(life)
        .Post(kPaidFebruary)
        .Post({On(2024, 3, 1), "99", "C", -9814.65})
        .Post({On(2024, 3, 4), "99", "J", 9814.65, 9814.65})
        .Sheet(QStringLiteral("payoffback.total"), 9814.65)
        // 02/29: 48.163649 accrued, 1210 = 52.60 - 98.63 + 94.19 = 48.16.
        .On(On(2024, 2, 29)).Ledger(1210, 48.16, "payoffback.interest")
        .On(On(2024, 3, 1)).Is("PAYOFFDATE", On(2024, 3, 1)).Balance(0.0).Ledger(1210, 0.0)
        // Open again: the payoff's split back, 1210 debited its 48.16, and
        // interest income untouched: 52.60 + 94.19 = 146.79 as on 02/29.
        .On(On(2024, 3, 4)).Is("PAYOFFDATE", QVariant()).Ledger(1210, 48.16, "payoffback.interest")
        .Ledger(4010, -146.79).Sheet(QStringLiteral("payoffback.income"), 146.79)
        // 03/10: 48.16 + 10 days (03/01 to 03/10) x 3.2109008 = 80.269; 98.63 + 48.16 - 48.16 this year.
        .On(On(2024, 3, 10)).Accrued(80.27, "payoffback.mar10.accrued").Balance(9766.49, "monthly.1.balance")
        .YearInterest(98.63, "monthly.1.interest").Due(On(2024, 3, 15), 332.14).Ledger(1200, 9766.49)
        // 03/15 unpaid: 5 % of 332.14 = 16.607 charged on 03/26, 11 days late.
        .On(On(2024, 3, 26)).LateDue(16.61, "usual.late").Is("CURRENTDAYSLATE", 11)
        // 03/31: 48.16 + 31 days x 3.2109008 = 147.697925.
        .On(On(2024, 3, 31)).Ledger(1210, 147.70, "payoffback.mar31.accrued");
    return life;
}

// The same payoff of 03/01 taken back the same day, both posted before the
// run of 03/01: the run applies the payoff and closes the loan; the
// take-back waits for the next run (the payoff it takes back was not yet
// applied when the take-backs were), which reopens the loan from 03/01 as
// above: on 03/02 48.16 + 2 days (03/01, 03/02) x 3.2109008 = 54.581802.
LoanLife PayoffTakenBackTheSameDay()
{
    LoanLife life = Life("PayoffTakenBackTheSameDay", "PAYOFFSAME", On(2024, 3, 31));
    LifeTables(life)
        .Post(kPaidFebruary)
        .Post({On(2024, 3, 1), "99", "C", -9814.65})
        .Post({On(2024, 3, 1), "99", "J", 9814.65, 9814.65})
        .On(On(2024, 3, 1)).Is("PAYOFFDATE", On(2024, 3, 1))
        .Is("SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND TRANSACTIONCODE = '99' AND BALANCE IS NULL", 1)
        .On(On(2024, 3, 2)).Is("PAYOFFDATE", QVariant()).Balance(9766.49, "monthly.1.balance")
        .Accrued(54.58, "payoffback.mar02.accrued").Ledger(1210, 48.16, "payoffback.interest")
        .Is("SELECT COUNT(*) FROM DAILY WHERE LOAN = :LOAN AND BALANCE IS NULL", 0)
        .On(On(2024, 3, 10)).Accrued(80.27, "payoffback.mar10.accrued").YearInterest(98.63, "monthly.1.interest")
        .Due(On(2024, 3, 15), 332.14).Ledger(1200, 9766.49, "monthly.1.balance")
        .On(On(2024, 3, 31)).Ledger(1210, 147.70, "payoffback.mar31.accrued");
    return life;
}

// The 02/15 payment's check returned, posted on 02/25 by the returned-check
// form (dated 02/15, the split negated). The 10 days 02/15 to 02/24 accrue
// on the 233.51 given back too, so the loan holds 41 days on 10,000.00.
LoanLife ReturnedCheck()
{
    LoanLife life = Life("ReturnedCheck", "RETURNED", On(2024, 3, 31));
    LifeTables(life)
        .Post(kPaidFebruary)
        .Post({On(2024, 2, 15), "21", "R", 332.14, 233.51, 98.63, 0, On(2024, 2, 25)})
        // 10,000.00 x 0.12 x 41 / 365 = 134.794521.
        .On(On(2024, 2, 25)).Accrued(134.79, "returned.feb25.accrued").Balance(10000.00).DueDate(On(2024, 2, 15))
        .YearInterest(0.0).Is("CUMULATIVEPAYMENT", 0).Is("CUMULATIVERETURNCHECKS", 1)
        // Past its late date: 16.61 on 02/26, carried in the balance.
        .On(On(2024, 2, 26)).LateDue(16.61, "usual.late").Balance(10016.61)
        // 45 days (01/16 to 02/29) on 10,000.00 = 147.945205.
        .On(On(2024, 2, 29)).Ledger(1210, 147.95, "returned.feb29.accrued")
        // Two installments owed on 03/15, the second charged on 03/26.
        .On(On(2024, 3, 15)).Owed(664.28, "returned.twodue")
        .On(On(2024, 3, 26)).LateDue(33.22, "returned.twolate")
        // + 31 days x 3.2876712 = 249.863014.
        .On(On(2024, 3, 31)).Ledger(1210, 249.86, "returned.mar31.accrued");
    return life;
}

// The same returned check on a 360-day year, posted only on 04/05, past two
// month ends: the 02/15 payment (99.89 interest, 232.25 principal, as
// LoanLivesRegular.cpp's OnThreeSixtyDays) is taken back with the interest
// of 02/15 to 04/04 on the 232.25 it gives back, so the loan holds what
// 10,000.00 accrues from 01/15: 1 % a month of 16/31 + 29/29 + 31/31 + 5/30
// = 268.2796 after the run of 04/05; and 351.6129 through 04/30. 03/15 was
// charged 16.61 on 03/26, carried in the balance.
LoanLife ReturnedCheckOn360Days()
{
    LoanLife life = Life("ReturnedCheckOn360Days", "RETURN360", On(2024, 4, 30));
    life.interestDays = 360;
    LifeTables(life)
        .Post(kPaidFebruary)
        .Post({On(2024, 2, 15), "21", "R", 332.14, 232.25, 99.89, 0, On(2024, 4, 5)})
        .On(On(2024, 2, 15)).Balance(9767.75, "days360.1.balance").YearInterest(99.89, "days360.1.interest")
        .On(On(2024, 4, 5)).Accrued(268.28, "returned360.apr05.accrued").Balance(10016.61).DueDate(On(2024, 2, 15))
        .YearInterest(0.0)
        .On(On(2024, 4, 30)).Ledger(1210, 351.61, "returned360.apr30.accrued");
    return life;
}

// Paid by ACH on 02/15 and 03/15; 03/15's payment pays 29 days on 9,766.49
// (93.116261 with the 0.000137): 93.12 interest, 239.02 principal, leaving
// 9,527.47. The ACH import of 03/18 returns 332.14 ("23", dated 03/18, all
// principal) and charges an NSF fee of 25.00 ("20"): the latest ACH payment
// is taken back, the loan again at 9,766.49 since 02/15.
LoanLife AchReturn()
{
    LoanLife life = Life("AchReturn", "ACHBACK", On(2024, 3, 31));
    LifePosting february = kPaidFebruary;
    february.reference = QStringLiteral("ACH");
    LifePosting march{On(2024, 3, 15), "01", "C", -332.14};
    march.reference = QStringLiteral("ACH");
    LifePosting returned{On(2024, 3, 18), "23", "J", 332.14, 332.14};
    returned.reference = QStringLiteral("ACH Code R01");
    returned.employee = QStringLiteral("SYSDBA");
    LifePosting fee{On(2024, 3, 18), "20", "J", 25.00, 25.00};
    fee.reference = returned.reference;
    fee.employee = returned.employee;
    LifeTables(life)
        .Post(february).Post(march).Post(returned).Post(fee)
        .On(On(2024, 3, 15)).Balance(9527.47, "monthly.2.balance").DueDate(On(2024, 4, 15))
        // 9,766.49 + the 25.00 fee.
        .On(On(2024, 3, 18)).Balance(9791.49).Due(On(2024, 3, 15), 332.14).Is("CUMULATIVEPAYMENT", 1)
        .YearInterest(98.63, "monthly.1.interest")
        // 0.000137 + 33 days (02/15 to 03/18) x 3.2109008 = 105.959864; the fee bears none.
        .Accrued(105.96, "achback.mar18.accrued").Ledger(1230, 25.00)
        .On(On(2024, 3, 26)).LateDue(16.61, "usual.late")
        // 0.000137 + 46 days (02/15 to 03/31) x 3.2109008 = 147.701575.
        .On(On(2024, 3, 31)).Ledger(1210, 147.70, "achback.mar31.accrued");
    return life;
}

// +500.00 added on 02/20 under the payment code "02" ("J", positive: the
// add-on form), and -200.00 taken off the principal on 03/01 by a principal
// adjustment ("93"): the principal moves, the installments do not.
LoanLife AddOnAndReduction()
{
    LoanLife life = Life("AddOnAndReduction", "ADDON", On(2024, 3, 31));
    LifeTables(life)
        .Post(kPaidFebruary)
        .Post({On(2024, 2, 20), "02", "J", 500.00, 500.00})
        .Post({On(2024, 3, 1), "93", "J", -200.00, -200.00})
        .Post({On(2024, 3, 15), "01", "C", -332.14})
        .On(On(2024, 2, 20)).Balance(10266.49).Due(On(2024, 3, 15), 332.14).Is("CUMULATIVEPAYMENT", 1)
        // 0.000137 + 5 days on 9,766.49 (16.054504) + 10 days (02/20 to
        // 02/29) on 10,266.49 (3.375284 a day: 33.752844) = 49.807485.
        .On(On(2024, 2, 29)).Ledger(1210, 49.81, "addon.feb29.accrued")
        .On(On(2024, 3, 1)).Balance(10066.49).Due(On(2024, 3, 15), 332.14)
        // 03/15 finds + 14 days on 10,066.49 (3.309531 a day: 46.333431) =
        // 96.140916: 96.14 interest, 236.00 principal; 98.63 + 96.14 this year.
        .On(On(2024, 3, 15)).Balance(9830.49, "addon.2.balance").YearInterest(194.77, "addon.ytd")
        .DueDate(On(2024, 4, 15)).Is("CUMULATIVEPAYMENT", 2)
        // 0.000916 + 17 days (03/15 to 03/31) on 9,830.49 (3.231942 a day) = 54.943930.
        .On(On(2024, 3, 31)).Ledger(1210, 54.94, "addon.mar31.accrued").Ledger(1200, 9830.49, "addon.2.balance");
    return life;
}

} // namespace

std::vector<LoanLife> TakenBackLoanLives()
{
    return {PayoffTakenBack(), PayoffTakenBackTheSameDay(), ReturnedCheck(), ReturnedCheckOn360Days(), AchReturn(), AddOnAndReduction()};
}

} // namespace testsupport
