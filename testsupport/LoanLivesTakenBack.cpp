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
    LoanLife life;
    life.name = "PayoffTakenBack";
    life.loan.loan = "PAYOFFBACK";
    life.lastRun = On(2024, 3, 31);
    life.postings = {kPaidFebruary,
                     {On(2024, 3, 1), "99", "C", -9814.65},
                     {On(2024, 3, 4), "99", "J", 9814.65, 9814.65}};
    life.expects = {
        // 02/29: 48.163649 accrued, 1210 = 52.60 - 98.63 + 94.19 = 48.16.
        {On(2024, 2, 29), "GL 1210", 48.16},
        {On(2024, 3, 1), "PAYOFFDATE", On(2024, 3, 1)},
        {On(2024, 3, 1), "CURRENTPRINCIPALBALANCE$", 0.0},
        {On(2024, 3, 1), "GL 1210", 0.0},
        // Open again: the payoff's split back, 1210 debited its 48.16, and
        // interest income untouched: 52.60 + 94.19 = 146.79 as on 02/29.
        {On(2024, 3, 4), "PAYOFFDATE", QVariant()},
        {On(2024, 3, 4), "GL 1210", 48.16},
        {On(2024, 3, 4), "GL 4010", -146.79},
        // 03/10: 48.16 + 10 days (03/01 to 03/10) x 3.2109008 = 80.269.
        {On(2024, 3, 10), "CURRENTINTERESTACCRUED$", 80.27},
        {On(2024, 3, 10), "CURRENTPRINCIPALBALANCE$", 9766.49},
        {On(2024, 3, 10), "YTDINTERESTPAID$", 98.63},  // 98.63 + 48.16 - 48.16
        {On(2024, 3, 10), "CURRENTDUEDATE", On(2024, 3, 15)},
        {On(2024, 3, 10), "CURRENTPAYMENTDUE$", 332.14},
        {On(2024, 3, 10), "GL 1200", 9766.49},
        // 03/15 unpaid: 5 % of 332.14 = 16.607 charged on 03/26, 11 days late.
        {On(2024, 3, 26), "CURRENTLATEDUE$", 16.61},
        {On(2024, 3, 26), "CURRENTDAYSLATE", 11},
        // 03/31: 48.16 + 31 days x 3.2109008 = 147.697925.
        {On(2024, 3, 31), "GL 1210", 147.70},
    };
    return life;
}

// The 02/15 payment's check returned, posted on 02/25 by the returned-check
// form (dated 02/15, the split negated). The 10 days 02/15 to 02/24 accrue
// on the 233.51 given back too, so the loan holds 41 days on 10,000.00.
LoanLife ReturnedCheck()
{
    LoanLife life;
    life.name = "ReturnedCheck";
    life.loan.loan = "RETURNED";
    life.lastRun = On(2024, 3, 31);
    life.postings = {kPaidFebruary, {On(2024, 2, 15), "21", "R", 332.14, 233.51, 98.63, 0, On(2024, 2, 25)}};
    life.expects = {
        // 10,000.00 x 0.12 x 41 / 365 = 134.794521.
        {On(2024, 2, 25), "CURRENTINTERESTACCRUED$", 134.79},
        {On(2024, 2, 25), "CURRENTPRINCIPALBALANCE$", 10000.00},
        {On(2024, 2, 25), "CURRENTDUEDATE", On(2024, 2, 15)},
        {On(2024, 2, 25), "YTDINTERESTPAID$", 0.0},
        {On(2024, 2, 25), "CUMULATIVEPAYMENT", 0},
        {On(2024, 2, 25), "CUMULATIVERETURNCHECKS", 1},
        // Past its late date: 16.61 on 02/26, carried in the balance.
        {On(2024, 2, 26), "CURRENTLATEDUE$", 16.61},
        {On(2024, 2, 26), "CURRENTPRINCIPALBALANCE$", 10016.61},
        // 45 days (01/16 to 02/29) on 10,000.00 = 147.945205.
        {On(2024, 2, 29), "GL 1210", 147.95},
        // Two installments owed on 03/15, the second charged on 03/26.
        {On(2024, 3, 15), "CURRENTPAYMENTDUE$", 664.28},
        {On(2024, 3, 26), "CURRENTLATEDUE$", 33.22},
        // + 31 days x 3.2876712 = 249.863014.
        {On(2024, 3, 31), "GL 1210", 249.86},
    };
    return life;
}

// Paid by ACH on 02/15 and 03/15; 03/15's payment pays 29 days on 9,766.49
// (93.116261 with the 0.000137): 93.12 interest, 239.02 principal, leaving
// 9,527.47. The ACH import of 03/18 returns 332.14 ("23", dated 03/18, all
// principal) and charges an NSF fee of 25.00 ("20"): the latest ACH payment
// is taken back, the loan again at 9,766.49 since 02/15.
LoanLife AchReturn()
{
    LoanLife life;
    life.name = "AchReturn";
    life.loan.loan = "ACHBACK";
    life.lastRun = On(2024, 3, 31);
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
    life.postings = {february, march, returned, fee};
    life.expects = {
        {On(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9527.47},
        {On(2024, 3, 15), "CURRENTDUEDATE", On(2024, 4, 15)},
        {On(2024, 3, 18), "CURRENTPRINCIPALBALANCE$", 9791.49},  // 9,766.49 + the 25.00 fee
        {On(2024, 3, 18), "CURRENTDUEDATE", On(2024, 3, 15)},
        {On(2024, 3, 18), "CURRENTPAYMENTDUE$", 332.14},
        {On(2024, 3, 18), "CUMULATIVEPAYMENT", 1},
        {On(2024, 3, 18), "YTDINTERESTPAID$", 98.63},
        // 0.000137 + 33 days (02/15 to 03/18) x 3.2109008 = 105.959864; the fee bears none.
        {On(2024, 3, 18), "CURRENTINTERESTACCRUED$", 105.96},
        {On(2024, 3, 18), "GL 1230", 25.00},
        {On(2024, 3, 26), "CURRENTLATEDUE$", 16.61},
        // 0.000137 + 46 days (02/15 to 03/31) x 3.2109008 = 147.701575.
        {On(2024, 3, 31), "GL 1210", 147.70},
    };
    return life;
}

// +500.00 added on 02/20 under the payment code "02" ("J", positive: the
// add-on form), and -200.00 taken off the principal on 03/01 by a principal
// adjustment ("93"): the principal moves, the installments do not.
LoanLife AddOnAndReduction()
{
    LoanLife life;
    life.name = "AddOnAndReduction";
    life.loan.loan = "ADDON";
    life.lastRun = On(2024, 3, 31);
    life.postings = {kPaidFebruary,
                     {On(2024, 2, 20), "02", "J", 500.00, 500.00},
                     {On(2024, 3, 1), "93", "J", -200.00, -200.00},
                     {On(2024, 3, 15), "01", "C", -332.14}};
    life.expects = {
        {On(2024, 2, 20), "CURRENTPRINCIPALBALANCE$", 10266.49},
        {On(2024, 2, 20), "CURRENTDUEDATE", On(2024, 3, 15)},
        {On(2024, 2, 20), "CURRENTPAYMENTDUE$", 332.14},
        {On(2024, 2, 20), "CUMULATIVEPAYMENT", 1},
        // 0.000137 + 5 days on 9,766.49 (16.054504) + 10 days (02/20 to
        // 02/29) on 10,266.49 (3.375284 a day: 33.752844) = 49.807485.
        {On(2024, 2, 29), "GL 1210", 49.81},
        {On(2024, 3, 1), "CURRENTPRINCIPALBALANCE$", 10066.49},
        {On(2024, 3, 1), "CURRENTDUEDATE", On(2024, 3, 15)},
        {On(2024, 3, 1), "CURRENTPAYMENTDUE$", 332.14},
        // 03/15 finds + 14 days on 10,066.49 (3.309531 a day: 46.333431) =
        // 96.140916: 96.14 interest, 236.00 principal.
        {On(2024, 3, 15), "CURRENTPRINCIPALBALANCE$", 9830.49},
        {On(2024, 3, 15), "YTDINTERESTPAID$", 194.77},  // 98.63 + 96.14
        {On(2024, 3, 15), "CURRENTDUEDATE", On(2024, 4, 15)},
        {On(2024, 3, 15), "CUMULATIVEPAYMENT", 2},
        // 0.000916 + 17 days (03/15 to 03/31) on 9,830.49 (3.231942 a day) = 54.943930.
        {On(2024, 3, 31), "GL 1210", 54.94},
        {On(2024, 3, 31), "GL 1200", 9830.49},
    };
    return life;
}

} // namespace

std::vector<LoanLife> TakenBackLoanLives()
{
    return {PayoffTakenBack(), ReturnedCheck(), AchReturn(), AddOnAndReduction()};
}

} // namespace testsupport
