// The Reports menu's interest-rate, insurance and investor commands as a
// clerk runs them: the menu item, the dialog filled in, the pages shown or
// printed and, for the distribution checks, the check numbers written. The
// investor tables are filled as the period runs leave them.
#include "testsupport/RowInsert.h"
#include "service/MENU.h"
#include "service/reports/INTERESTRATE.h"
#include "service/reports/INTERESTRATE03.h"
#include "service/reports/INTERESTRATE05.h"
#include "service/reports/INVESTORS.h"
#include "service/reports/INVESTORSDIALOG.h"

#include "platform/db/Param.h"
#include "platform/db/StoredProc.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/MenuItem.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "service/reports/tests/ReportsFixture.h"
#include "service/tests/FormScript.h"
#include "shared/CheckText.h"

#include <cmath>

namespace {

using Values = testsupport::ColumnValues;

QDate RateDate(int y, int m, int d) { return QDate(y, m, d); }

// A test inserts its rows, queues the answers to the dialogs with Then or Range, and clicks the
// menu item with Choose, which uses the queued answers in order. The pages pile up in shown and
// are read back as lines by Shown or as single items by Field, so a test that runs a second report
// clears shown first.
class RateInvestorReports : public ::testing::Test, public ReportsFixture, public FormScript {
protected:
    // The clock is fixed before anything runs, because dialogs propose its date, letters print it
    // and tax forms derive their year from it. Level 4 lets the commands through; level 1 is
    // refused.
    RateInvestorReports() {
        app.Clock.Set(RateDate(2026, 3, 15));
        vars.CurrentSecurityCode = "4";
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
        menu->SetLauncher(launcher);
        menu->SetRequestWait(wait);
        PreviewLetters();
    }

    void Insert(const QString& table, const Values& values) { testsupport::InsertRow(dm().dbLOANS, table, values); }
    // Gives an invalid variant when the query finds no row, and otherwise the first field of the
    // first row.
    QVariant Scalar(const QString& sql) {
        db::Query q(dm().dbLOANS);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    // Columns in more replace the default of the same name or are added at the end, so a column is
    // not named twice in the insert. Loan("L2", {{"BRANCHCODE", "B2"}}) moves the loan to branch
    // B2 and keeps Ann Q Smith, her address and company C1.
    void Loan(const char* loan, Values more = {}) {
        Values v = {{"LOAN", loan}, {"FIRSTNAME", "Ann"}, {"MIDDLEINITL", "Q"}, {"LASTNAME", "Smith"},
                    {"ADDRESSLINE1", "12 Main St"}, {"ADDRESSLINE2", ""}, {"CITY", "Springfield"},
                    {"STATE", "IL"}, {"ZIPCODE", "62701"}, {"COMPANYCODE", "C1"}, {"BRANCHCODE", "B1"}};
        for (auto& m : more) {
            auto at = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.first == m.first; });
            if (at != v.end()) at->second = m.second; else v.push_back(m);
        }
        Insert("LOANS", v);
    }
    // Merges its extra columns as Loan does. The payee is built from the id, so "B" gives "Payee
    // B" and a check can be traced to its investor; the first name, middle initial and tax id are
    // the same for all unless overridden.
    void Investor(const char* id, const char* last, Values more = {}) {
        Values v = {{"INVESTORID", id}, {"FIRSTNAME", "Ivy"}, {"MIDDLEINITL", "R"}, {"LASTNAME", last},
                    {"COMPANY", "Ivy Capital"}, {"ADDRESSLINE1", "5 Bank St"}, {"ADDRESSLINE2", ""},
                    {"CITY", "Duluth"}, {"STATE", "MN"}, {"ZIPCODE", "55802"}, {"CHECKPAYEE", QString("Payee ") + id},
                    {"COMPANYCODE", "C1"}, {"TAXID", "41-1234567"}};
        for (auto& m : more) {
            auto at = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.first == m.first; });
            if (at != v.end()) at->second = m.second; else v.push_back(m);
        }
        Insert("INVESTORS", v);
    }
    // The figures are appended without the merge that Loan does, so they must not repeat the three
    // key columns.
    void Balance(const char* id, int year, int month, Values figures) {
        Values v = {{"INVESTORID", id}, {"YEARNUMBER", year}, {"MONTHNUMBER", month}};
        v.insert(v.end(), figures.begin(), figures.end());
        Insert("INVESTORBALANCES", v);
    }
    // Without a reference the column gets a null of string type, as for an activity that has no
    // check number yet; the tests pass a text when they want to see whether it survives.
    void Activity(const char* id, const QDate& date, const char* code, const char* loan, double amount,
                  const QVariant& reference = QVariant(QMetaType(QMetaType::QString))) {
        Insert("INVESTORACTIVITY", {{"INVESTORID", id}, {"TRANSACTIONDATE", date}, {"ACTIVITYCODE", code},
                                    {"LOAN", loan}, {"TRANSACTIONAMOUNT", amount}, {"REFERENCE", reference}});
    }
    QString Reference(const char* id, const QDate& date, const char* code, const char* loan) {
        db::Query q(dm().dbLOANS);
        q.SetSQL("SELECT REFERENCE FROM INVESTORACTIVITY WHERE INVESTORID = :I AND TRANSACTIONDATE = :D "
                 "AND ACTIVITYCODE = :C AND LOAN = :L");
        // The parameters are set by position, in the order in which :I, :D, :C and :L stand in the
        // statement.
        q.Params(0).SetValue(QString(id));
        q.Params(1).SetAsDateTime(date);
        q.Params(2).SetValue(QString(code));
        q.Params(3).SetValue(QString(loan));
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0).AsString().trimmed();
    }

    void Choose(const char* item) { menu->MenuItem(item)->Click(); }
    // Every page shown so far as text.
    // Fields of a line are trimmed: stored codes keep their fixed width.
    QString Shown() const {
        QStringList lines;
        for (const auto& d : shown)
            for (const QString& line : d.Text().split('\n')) {
                // Splitting at the separator and trimming each part lets the tests write "L1 | Ann
                // Q Smith" without knowing the width a code is padded to.
                QStringList fields = line.split(" | ");
                for (QString& f : fields) f = f.trimmed();
                lines << fields.join(" | ");
            }
        return lines.join("\n");
    }
    // A field's text on every page shown, in order.
    QStringList Field(const QString& item) const {
        QStringList values;
        // Pages without the item are passed over, so the length of the list is the number of pages
        // that carry it, and an index counts those pages only.
        for (const auto& page : Pages())
            if (page.count(item)) values << page.at(item).trimmed();
        return values;
    }
    // The date-range dialog filled and confirmed.
    void Range(const char* dialog, const QString& begin, const QString& end) {
        // Only queues the answer, so it has to come before Choose. The lambda copies its texts
        // because it runs after this function has returned.
        Then(dialog, [=](forms::Form& f) {
            Type(f, "deBeginDate", begin);
            Type(f, "deEndDate", end);
            Press(f, "OKBtn");
        });
    }

    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    ScriptedWait wait{app.InstallationFolder};
    // Declared last and so destroyed first, before the launcher and the wait that the constructor
    // handed to it.
    std::unique_ptr<TfmMENU> menu;
};

// -- what is written once -----------------------------------------------------

TEST(PayLine, WholeDollarsAndCentsByHalfToEven) {
    struct Case {
        double amount;
        const char* line;
    };
    // 12.5 cents go down to 12 and 37.5 cents go up to 38, both to the even neighbour; the two
    // amounts are exact in binary, so they are true ties. Cents below ten have no leading zero.
    // The last amount is 2147483647 cents, the largest signed 32-bit number, and its line of 38
    // characters stays within the limit of 40.
    const Case cases[] = {
        {1234.05, "1234**DOLLARS***AND****5**CENTS**"},
        {0.125, "0**DOLLARS***AND****12**CENTS**"},
        {0.375, "0**DOLLARS***AND****38**CENTS**"},
        {100.00, "100**DOLLARS***AND****0**CENTS**"},
        {21474836.47, "21474836**DOLLARS***AND****47**CENTS**"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(checks::PayLine(c.amount), c.line);
        EXPECT_LE(checks::PayLine(c.amount).size(), 40);
    }
}

TEST(PayLine, AnAmountBeyondTheLargestIsAnOverflowError) {
    // In cents the first amount is 2147483648, one more than a signed 32-bit number holds, and the
    // third is -2147483649, one less than the lowest. A value that is not a number has to be
    // refused in the same way.
    for (double amount : {21474836.48, 1e12, -21474836.49, std::nan("")}) {
        SCOPED_TRACE(amount);
        EXPECT_THROW(checks::PayLine(amount), EIntOverflow);
    }
}

TEST(InvestorNames, RuleAFallsBackToTheCompanyRuleBNever) {
    using names::InvestorNameRule;
    // Under rule A the last name decides. If it is there, the trimmed parts are joined; if it is
    // empty or only blanks, the company is used alone and the first name and initial are dropped.
    EXPECT_EQ(names::InvestorName(" Ivy ", "R", "Stone ", "Acme", InvestorNameRule::PersonOrCompany), "Ivy R Stone");
    EXPECT_EQ(names::InvestorName("Ivy", "R", QString(20, ' '), " Acme Trust ", InvestorNameRule::PersonOrCompany),
              "Acme Trust");
    EXPECT_EQ(names::InvestorName("Ivy", "R", "", "Acme", InvestorNameRule::PersonOrCompany), "Acme");
    // Rule B keeps the person's name even without a last name, and the separator after the initial
    // stays at the end of the result.
    EXPECT_EQ(names::InvestorName("Ivy", "R", QString(20, ' '), "Acme", InvestorNameRule::Person), "Ivy R ");
}

TEST(TaxYear, TheCalendarYearBeforeTodays) {
    EXPECT_EQ(taxforms::TaxYear(RateDate(2008, 1, 15)), 2007);
    // 365 days before the last day of a leap year is still that year; the forms report the one before.
    EXPECT_EQ(taxforms::TaxYear(RateDate(2024, 12, 31)), 2023);
    // On the first day of a year the tax year moves on at once, from 2024 the day before to 2025.
    EXPECT_EQ(taxforms::TaxYear(RateDate(2026, 1, 1)), 2025);
}

TEST(RateFigures, NewRateHeldToTheAnnualCapThenTheLifetimeCap) {
    struct Case {
        double index, margin, annual, lifetime, rate;
    };
    // Index plus margin is 8.50 in every case. An annual cap of 8.00 holds it to 8.00; with an
    // annual cap of 9.00 it passes, and the lifetime cap then cuts it to 8.25. An annual cap of
    // zero is taken as a real cap and gives a rate of zero, not as the absence of one. In the last
    // case neither cap is reached.
    const Case cases[] = {
        {6.00, 2.50, 8.00, 12.00, 8.00},
        {6.00, 2.50, 9.00, 8.25, 8.25},
        {6.00, 2.50, 0.00, 12.00, 0.00},
        {6.00, 2.50, 10.00, 12.00, 8.50},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(reports::NewRate(c.index, c.margin, c.annual, c.lifetime), c.rate);
}

TEST(RateFigures, ReserveInterestToFourDecimals) {
    struct Case {
        double payments, note, margin, rate;
        int term;
        double interest, reserve, perMonth;
    };
    // Payments of 12000 less the note of 10000 leave 2000 interest. The reserve is the margin's
    // part of the rate, 2000 * 2.5 / 10 = 500, and 500 / 48 months gives 10.4167. A zero rate or a
    // zero term would be a divisor, so each gives a zero figure instead, while the figures that do
    // not depend on it stay.
    const Case cases[] = {
        {48 * 250.0, 10000, 2.5, 10, 48, 2000, 500, 10.4167},
        {48 * 250.0, 10000, 2.5, 0, 48, 2000, 0, 0},
        {48 * 250.0, 10000, 2.5, 10, 0, 2000, 500, 0},
    };
    for (const Case& c : cases) {
        const reports::ReserveFigures r = reports::ReserveInterest(c.payments, c.note, c.margin, c.rate, c.term);
        EXPECT_DOUBLE_EQ(r.totalInterest, c.interest);
        EXPECT_DOUBLE_EQ(r.reserveInterest, c.reserve);
        EXPECT_DOUBLE_EQ(r.reservePerMonth, c.perMonth);
    }
}

TEST(InvestorFigures, SharesAndMonths) {
    EXPECT_DOUBLE_EQ(reports::InvestorShare(1234.56, 25), 308.64);
    EXPECT_DOUBLE_EQ(reports::InvestorShare(10.00, 25), 2.5);
    EXPECT_DOUBLE_EQ(reports::InvestorShare(0.0005, 25), 0.0001);  // 0.000125: half to even
    // Counts calendar months with both ends included and takes no notice of the days: November,
    // December, January and February make four, across the change of year.
    const reports::MonthSpan span = reports::MonthsOf(RateDate(2025, 11, 20), RateDate(2026, 2, 3));
    EXPECT_EQ(span.last - span.first + 1, 4);
}

// -- the commands --------------------------------------------------------------

TEST_F(RateInvestorReports, LevelOneIsRefusedBeforeAnyTableOpens) {
    vars.CurrentSecurityCode = "1";
    // Each item has to make the security check itself, so a command added to this group belongs in
    // the list as well.
    const char* items[] = {
        "InterestRateEditReportByBranch", "InterestRateEditReportAllBranches",
        "InterestRateChangeSummaryReportByBranch", "InterestRateChangeSummaryReportAllBranches",
        "InterestRateChangeNotificationLetter", "PrimeRateAnalysisReportByBranch",
        "PrimeRateAnalysisReportAllBranches", "Form1098onIRSPreprintedForms", "Form1098InterestExpense1",
        "Form1098SummaryReport1", "ReserveInterestReportByBranch", "ReserveInterestReportAllBranches",
        "PropertyInsuranceLetter1", "PropertyInsuranceFollowupReport1", "CreditLifeInsuranceLetter1",
        "CreditLifeInsuranceFollowupReport1", "InvestorSummaryReport1", "InvestorFundingPercentagesReport1",
        "DistributionSummaryReport1", "DistributionStatements1", "DistributionChecks1", "DistributionCheckRegister1",
        "MailingLabels2", "Form1099onIRSPreprintedForms", "Form1099InterestPayments1", "Form1099SummaryReport1"};
    for (const char* item : items) {
        SCOPED_TRACE(item);
        boxes.Clear();
        Choose(item);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, "Access Denied");
        EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
    }
    // The refusal must come before the command opens its tables, so these are all still closed
    // after the whole round.
    for (db::Table* t : {&dm().taLOANS, &dm().taRATES, &dm().taINVESTORS, &dm().taPROPERTY, &dm().taCOMPANYS})
        EXPECT_FALSE(t->Active());
    EXPECT_TRUE(shown.empty());
}

TEST_F(RateInvestorReports, RateListingsAllBranchesAndByBranch) {
    Insert("BRANCHS", {{"BRANCHCODE", "B1"}, {"BRANCHNAME", "North"}});
    Insert("BRANCHS", {{"BRANCHCODE", "B2"}, {"BRANCHNAME", "South"}});
    // No branch is given, so L1 stays in the default branch B1, while L2 is moved to B2. The two
    // differ in note rate, prime rate and balance, which lets each average, total and order below
    // be told apart.
    Loan("L1", {{"NOTERATE", 8.0}, {"PRIMERATE", 6.0}, {"RATEMARGIN", 2.0}, {"CURRENTINTERESTRATE", 8.0},
                {"CURRENTPRINCIPALBALANCE$", 1000.0}});
    Loan("L2", {{"BRANCHCODE", "B2"}, {"NOTERATE", 10.0}, {"PRIMERATE", 5.0}, {"RATEMARGIN", 3.0},
                {"CURRENTINTERESTRATE", 9.0}, {"CURRENTPRINCIPALBALANCE$", 2500.5}});
    Loan("L3", {{"NOTERATE", 99.0}, {"PAYOFFDATE", RateDate(2026, 1, 2)}});  // paid off: not listed
    Choose("InterestRateEditReportAllBranches");
    ASSERT_EQ(shown.size(), 1u);
    QString text = Shown();
    EXPECT_TRUE(text.contains("Interest Rate Edit Report")) << text.toStdString();
    // The average of the note rates 8 and 10. Had the paid-off L3 with its 99 been counted, it
    // would be 39.
    EXPECT_TRUE(text.contains("Average | 9.0000")) << text.toStdString();
    EXPECT_FALSE(text.contains("L3"));

    shown.clear();
    Choose("InterestRateEditReportByBranch");
    text = Shown();
    EXPECT_TRUE(text.contains("Interest Rate Edit Report By Branch")) << text.toStdString();
    EXPECT_TRUE(text.contains("For Branch | B2 | South")) << text.toStdString();
    EXPECT_TRUE(text.contains("Averages For Branch | B1")) << text.toStdString();

    shown.clear();
    Choose("PrimeRateAnalysisReportByBranch");
    text = Shown();
    // Only L2 is in B2, so the branch total is its balance alone; the listing of all branches
    // further down adds the 1,000.00 of L1.
    EXPECT_TRUE(text.contains("Total For Branch | B2 | $2,500.50")) << text.toStdString();

    shown.clear();
    Choose("PrimeRateAnalysisReportAllBranches");
    text = Shown();
    // Ordered by prime rate: L2 (5.0000) before L1 (6.0000).
    EXPECT_LT(text.indexOf("L2"), text.indexOf("L1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total For All Rates | $3,500.50")) << text.toStdString();

    shown.clear();
    Choose("InterestRateChangeSummaryReportAllBranches");
    EXPECT_TRUE(Shown().contains("Ann Q Smith")) << Shown().toStdString();
}

TEST_F(RateInvestorReports, ReserveInterestReport) {
    // The worked case of the reserve figures as a report line: 48 payments of 250.00 make
    // 12,000.00, so the interest is 2,000.00 and the reserve 500.00. The monthly part of 10.4167
    // is printed as $10.42.
    Loan("L1", {{"NOTEAMOUNT$", 10000.0}, {"RATEMARGIN", 2.5}, {"NOTERATE", 10.0}, {"MATURITYTERM", 48}});
    for (int phase = 1; phase <= 48; ++phase)
        Insert("SCHEDULE", {{"LOAN", "L1"}, {"PHASE", phase}, {"PAYMENTAMOUNT$", 250.0}});
    // A zero note rate and no schedule rows at all: the report has to get past this loan and still
    // reach its totals.
    Loan("L2", {{"NOTEAMOUNT$", 5000.0}, {"RATEMARGIN", 2.5}, {"NOTERATE", 0.0}, {"MATURITYTERM", 12}});
    Choose("ReserveInterestReportAllBranches");
    const QString text = Shown();
    EXPECT_TRUE(text.contains("L1 | Ann Q Smith | $10,000.00 | $2,000.00 | 10.0000% | 2.5000% | 48 | $500.00 | $10.42"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Totals For All Loans")) << text.toStdString();
}

TEST_F(RateInvestorReports, TheRateLetterDialogRefusesThenPrintsAndMails) {
    Insert("RATEINDEX", {{"RATEINDEXCODE", "PR"}, {"RATEINDEXDESCRIPTION", "Test Prime Index"}});
    Insert("RATEINDEX", {{"RATEINDEXCODE", "TB"}, {"RATEINDEXDESCRIPTION", "Test Treasury Index"}});
    // The index value of 6 plus the margin of 2.5 gives 8.5 for each variable loan, before the
    // caps. The other index has its rate from 1 February, so a letter run for 1 March must leave
    // out L5.
    Insert("RATES", {{"RATEINDEXCODE", "PR"}, {"BEGINDATE", RateDate(2026, 3, 1)}, {"ANNUALRATE", 6.0}});
    Insert("RATES", {{"RATEINDEXCODE", "TB"}, {"BEGINDATE", RateDate(2026, 2, 1)}, {"ANNUALRATE", 4.0}});
    const Values variable = {{"RATEINDEXCODE", "PR"}, {"RATETYPECODE", "V"}, {"RATEMARGIN", 2.5},
                             {"EMAIL", "ann@example.com"}};
    Values l1 = variable, l2 = variable, l3 = variable;
    // The three pairs of caps lead to three different results: 8 by the annual cap, 8.25 by the
    // lifetime cap and 0 by the annual cap of zero.
    l1.insert(l1.end(), {{"CURRENTANNUALCAP", 8.0}, {"CURRENTLIFETIMECAP", 12.0}});
    l2.insert(l2.end(), {{"CURRENTANNUALCAP", 9.0}, {"CURRENTLIFETIMECAP", 8.25}});
    l3.insert(l3.end(), {{"CURRENTANNUALCAP", 0.0}, {"CURRENTLIFETIMECAP", 12.0}});
    Loan("L1", l1);
    Loan("L2", l2);
    Loan("L3", l3);
    Loan("L4", {{"RATEINDEXCODE", "PR"}, {"RATETYPECODE", "F"}});  // fixed rate: no letter
    Loan("L5", {{"RATEINDEXCODE", "TB"}, {"RATETYPECODE", "V"}});  // its index changed another day

    QStringList descriptions;
    // A refused OK brings the dialog back, so three answers are queued: one with the proposed
    // values, one with a bad date and one that is accepted. The first also checks what the dialog
    // proposes, and its empty index code is what gets refused.
    Then("fmINTERESTRATE03DIALOG", [&](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deRateIndexCode")->Text(), "");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deBeginDate")->Text(), "03/15/2026");
        EXPECT_FALSE(forms::Find<forms::CheckBox>(f, "EmailCheckBox")->Checked());
        EXPECT_TRUE(forms::Find<forms::CheckBox>(f, "PrintCheckBox")->Checked());
        Press(f, "OKBtn");
    });
    Then("fmINTERESTRATE03DIALOG", [&](forms::Form& f) {
        auto* list = forms::Find<forms::ComboBox>(f, "dcRateIndexDescription");
        descriptions = list->Items();
        // Choosing a description shows its code.
        list->findChild<forms::CodePicker*>()->Choose(QString("Test Prime Index"));
        // The code is valid by now, so the date is the only thing left to refuse.
        Type(f, "deBeginDate", "03/45/2026");
        Press(f, "OKBtn");
    });
    Then("fmINTERESTRATE03DIALOG", [&](forms::Form& f) {
        // The code picked in the round before is still there, so only the date has to be typed
        // again.
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deRateIndexCode")->Text(), "PR");
        Type(f, "deBeginDate", "03/01/2026");
        forms::Find<forms::CheckBox>(f, "EmailCheckBox")->SetChecked(true);
        Press(f, "OKBtn");
    });
    Choose("InterestRateChangeNotificationLetter");
    // An empty script means that all three answers were used and the dialog was shown no fewer
    // times than expected.
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Texts(), (QStringList{"Invalid Rate Index Code", "Invalid Begin Date."}));
    EXPECT_TRUE(descriptions.contains("Test Prime Index") && descriptions.contains("Test Treasury Index"));
    EXPECT_EQ(Field("qtLoan"), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(Field("qtNewRate"), (QStringList{"8.0000%", "8.2500%", "0.0000%"}));
    QStringList requests;
    // A request line starts with the loan padded to ten characters and one more character after
    // it; the index code follows from the twelfth. Cutting at eleven compares the loans without
    // the rest of the line.
    for (const QString& line : wait.taken) requests << line.left(11).trimmed();
    EXPECT_EQ(requests, (QStringList{"L1        7", "L2        7", "L3        7"}));
    EXPECT_TRUE(wait.taken.value(0).mid(11).startsWith("PR")) << wait.taken.value(0).toStdString();
    EXPECT_TRUE(wait.taken.value(0).contains("03/01/2026")) << wait.taken.value(0).toStdString();
}

TEST_F(RateInvestorReports, TheRateLetterCodeIsFoundWhateverItsCaseAndCancelPrintsNothing) {
    Insert("RATEINDEX", {{"RATEINDEXCODE", "PR"}, {"RATEINDEXDESCRIPTION", "Prime Rate"}});
    Insert("RATES", {{"RATEINDEXCODE", "PR"}, {"BEGINDATE", RateDate(2026, 3, 1)}, {"ANNUALRATE", 6.0}});
    Loan("L1", {{"RATEINDEXCODE", "PR"}, {"RATETYPECODE", "V"}, {"CURRENTANNUALCAP", 20.0},
                {"CURRENTLIFETIMECAP", 20.0}, {"RATEMARGIN", 1.0}});
    Then("fmINTERESTRATE03DIALOG", [&](forms::Form& f) {
        // Typed in lower case on purpose: the code is looked up regardless of case, and what is
        // kept in vars is the stored spelling "PR".
        Type(f, "deRateIndexCode", "pr");
        Type(f, "deBeginDate", "03/01/2026");
        Press(f, "OKBtn");
    });
    Choose("InterestRateChangeNotificationLetter");
    EXPECT_EQ(Field("qtLoan"), QStringList{"L1"});
    EXPECT_EQ(vars.SelectedRateIndex, "PR");

    shown.clear();
    Then("fmINTERESTRATE03DIALOG", [&](forms::Form& f) {
        // Email is switched on before cancelling, so the check on the launcher shows that Cancel
        // stops the mail as well as the pages.
        forms::Find<forms::CheckBox>(f, "EmailCheckBox")->SetChecked(true);
        Press(f, "CancelBtn");
    });
    Choose("InterestRateChangeNotificationLetter");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(launcher.Calls().isEmpty());
}

TEST_F(RateInvestorReports, Form1098CoversTheYearBeforeTodays) {
    // With this clock the tax year is 2007, and the note and payoff dates below are set around it.
    app.Clock.Set(RateDate(2008, 1, 15));
    Insert("COMPANYS", {{"COMPANYCODE", "C2"}, {"COMPANYNAME", "Prairie Lending"}, {"STREET", "9 Elm"},
                        {"CITY", "Fargo"}, {"STATE", "ND"}, {"ZIPCODE", "58102"}, {"TAXID", "45-0000001"}});
    // Points are reported only for a note made in the tax year: L1 from June 2007 shows its
    // 150.00, while the 90.00 of L2 from 2006 appears as $0.00. L3 was paid off during 2007 but
    // paid interest, so it still gets a form. L4 paid none and gets neither a form nor a line in
    // the summary.
    Loan("L1", {{"PRIORYTDINTERESTPAID$", 812.34}, {"POINTS", 150.0}, {"NOTEDATE", RateDate(2007, 6, 1)}, {"COMPANYCODE", "C2"}});
    Loan("L2", {{"PRIORYTDINTERESTPAID$", 20.0}, {"POINTS", 90.0}, {"NOTEDATE", RateDate(2006, 6, 1)},
                {"ADDRESSLINE2", "Apt 4"}});
    Loan("L3", {{"PRIORYTDINTERESTPAID$", 55.0}, {"PAYOFFDATE", RateDate(2007, 9, 1)}, {"NOTEDATE", RateDate(2005, 1, 1)}});
    Loan("L4", {{"PRIORYTDINTERESTPAID$", 0.0}});
    Choose("Form1098InterestExpense1");
    EXPECT_EQ(Field("qtLoan"), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(Field("qtPoints"), (QStringList{"$150.00", "$0.00", "$0.00"}));
    EXPECT_EQ(Field("qtTaxYear"), (QStringList{"2007", "2007", "2007"}));
    EXPECT_EQ(Field("qtLine1").value(0), "Fargo, ND 58102");
    // The last borrower line is the city line even after a second address line.
    EXPECT_EQ(Field("qtLine3").value(1), "Apt 4");
    EXPECT_EQ(Field("qtLine4"), (QStringList{"Springfield, IL 62701", "Springfield, IL 62701", "Springfield, IL 62701"}));
    EXPECT_EQ(Field("qtCustomerName").value(0), "Ann Q Smith");

    shown.clear();
    Choose("Form1098onIRSPreprintedForms");
    // The preprinted form gets bare figures, without the dollar sign the plain form prints.
    EXPECT_EQ(Field("qtInterest"), (QStringList{"812.34", "20.00", "55.00"}));

    shown.clear();
    Choose("Form1098SummaryReport1");
    const QString text = Shown();
    EXPECT_TRUE(text.contains("Form 1098 - Interest Expense Summary Report"));
    EXPECT_TRUE(text.contains("L3")) << text.toStdString();
    EXPECT_FALSE(text.contains("L4")) << text.toStdString();

    // The last day of a leap year, run through the whole command this time: the form has to say
    // 2023, not 2024.
    app.Clock.Set(RateDate(2024, 12, 31));
    shown.clear();
    Choose("Form1098InterestExpense1");
    EXPECT_EQ(Field("qtTaxYear").value(0), "2023");
}

TEST_F(RateInvestorReports, InsuranceLettersAndFollowups) {
    app.Clock.Set(RateDate(2004, 3, 5));
    Loan("L1");
    Loan("L2", {{"PAYOFFDATE", RateDate(2004, 1, 1)}});
    // Letters go out per property, not per loan. L1 has two that expire in April and gets two
    // letters; its third expires in June, outside the range, and the property of L2 is left out
    // because that loan is paid off.
    Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 1}, {"STREET", "Car one"}, {"CITY", "Ames"}, {"STATE", "IA"}, {"ZIPCODE", "50010"},
                        {"INSURANCEEXPIRE", RateDate(2004, 4, 10)}});
    Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 2}, {"STREET", "Car two"}, {"CITY", "Ames"}, {"STATE", "IA"}, {"ZIPCODE", "50010"},
                        {"INSURANCEEXPIRE", RateDate(2004, 4, 20)}});
    Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 3}, {"STREET", "Car three"}, {"INSURANCEEXPIRE", RateDate(2004, 6, 1)}});
    Insert("PROPERTY", {{"LOAN", "L2"}, {"PROPERTY", 1}, {"STREET", "Paid off car"}, {"INSURANCEEXPIRE", RateDate(2004, 4, 15)}});

    Range("fmINSURANCE01DIALOG", "04/01/2004", "04/30/2004");
    Choose("PropertyInsuranceLetter1");
    EXPECT_EQ(Field("qtLoan"), (QStringList{"L1", "L1"}));
    EXPECT_EQ(Field("qlLetterDate"), (QStringList{"March 5, 2004", "March 5, 2004"}));
    EXPECT_EQ(Field("qtExpireDate"), (QStringList{"04/10/2004", "04/20/2004"}));
    EXPECT_EQ(Field("qtDear"), (QStringList{"Ann Q Smith", "Ann Q Smith"}));
    EXPECT_EQ(Field("qlLoan").value(0), "Re Loan Account");

    shown.clear();
    Range("fmINSURANCE02DIALOG", "04/01/2004", "04/30/2004");
    Choose("PropertyInsuranceFollowupReport1");
    QString text = Shown();
    // Each detail band is written as a line that starts with its name, so counting the name counts
    // the properties listed.
    EXPECT_EQ(text.count("Detail qbDetail"), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("From    04/01/2004    To    04/30/2004")) << text.toStdString();
    // The follow-up list names the borrower without the middle initial, unlike the letter.
    EXPECT_TRUE(text.contains("Ann Smith")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ames, IA 50010")) << text.toStdString();
    EXPECT_FALSE(text.contains("Paid off car"));

    Loan("L3", {{"POLICYENDDATE", RateDate(2004, 3, 5)}, {"PREMIUMAMOUNT$", 100.0}, {"COVERAGEAMOUNT$", 5000.0}});
    Loan("L4", {{"POLICYENDDATE", RateDate(2004, 3, 5)}, {"PAYOFFDATE", RateDate(2004, 2, 1)}});
    shown.clear();
    // Begin and end are the same day, the one on which the policy of L3 expires, so both ends of
    // the range must count as inside it. L4 expires then too but is paid off.
    Range("fmINSURANCE03DIALOG", "03/05/2004", "03/05/2004");
    Choose("CreditLifeInsuranceLetter1");
    EXPECT_EQ(Field("qtLoan"), QStringList{"L3"});
    EXPECT_EQ(Field("qlLoan"), QStringList{"RE:  Loan Account"});
    EXPECT_EQ(Field("qtExpireDate"), QStringList{"03/05/2004"});

    shown.clear();
    Range("fmINSURANCE04DIALOG", "03/05/2004", "03/05/2004");
    Choose("CreditLifeInsuranceFollowupReport1");
    text = Shown();
    EXPECT_TRUE(text.contains("Total | $100.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("L4"));

    // A bad range ends the command without a report.
    shown.clear();
    // The boxes are not cleared in this test, so the message is looked up as the last one.
    Range("fmINSURANCE04DIALOG", "03/06/2004", "03/05/2004");
    Choose("CreditLifeInsuranceFollowupReport1");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(boxes.Texts().value(boxes.Count() - 1), "End Date Prior To Begin Date");
}

TEST_F(RateInvestorReports, InvestorSummariesAcrossTheYearEnd) {
    Investor("I1", "Stone");
    Investor("I2", "                    ", {{"COMPANY", "Acme Trust"}});
    // Capital is 1000 times the month number, with one more at the end of the month, so each
    // figure tells which month it came from. For November to February the report takes the
    // beginning capital of the first month, 11,000.00, the ending capital of the last, 2,001.00,
    // and the sum of the investments, 4 * 10.00.
    for (auto [year, month] : {std::pair{2025, 10}, {2025, 11}, {2025, 12}, {2026, 1}, {2026, 2}, {2026, 3}})
        Balance("I1", year, month,
                {{"BEGINNINGCAPITAL", 1000.0 * month}, {"ENDINGCAPITAL", 1000.0 * month + 1}, {"INVESTMENTS", 10.0},
                 {"PRINCIPALRECEIVED", 1.0}});
    Balance("I2", 2026, 1, {{"BEGINNINGCAPITAL", 700.0}, {"ENDINGCAPITAL", 750.0}, {"INVESTMENTS", 5.0}});

    Range("fmINVESTORS01DIALOG", "11/20/2025", "02/03/2026");
    Choose("InvestorSummaryReport1");
    QString text = Shown();
    // Four months: November through February.
    EXPECT_TRUE(text.contains("I1 | Ivy R Stone | $11,000.00 | $40.00 |")) << text.toStdString();
    EXPECT_TRUE(text.contains("| $2,001.00 |")) << text.toStdString();
    EXPECT_TRUE(text.contains("I2 | Acme Trust |")) << text.toStdString();
    EXPECT_TRUE(text.contains("From    11/20/2025    To    02/03/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Totals")) << text.toStdString();

    shown.clear();
    // Two days in January still give the figures of the whole month, because balances are kept by
    // year and month.
    Range("fmINVESTORS01DIALOG", "01/05/2026", "01/06/2026");
    Choose("InvestorSummaryReport1");
    text = Shown();
    EXPECT_TRUE(text.contains("I2 | Acme Trust | $700.00 | $5.00 |  | $750.00")) << text.toStdString();

    shown.clear();
    // Six months from October to March, each with 1.00 of principal received, make the $6.00.
    Range("fmINVESTORS02DIALOG", "10/01/2025", "03/31/2026");
    Choose("DistributionSummaryReport1");
    text = Shown();
    EXPECT_TRUE(text.contains("Distribution Summary Report"));
    EXPECT_TRUE(text.contains("I1 | Ivy R Stone | $6.00")) << text.toStdString();
}

TEST_F(RateInvestorReports, DistributionStatementsShareEachLoansReceipts) {
    Investor("I1", "Stone", {{"ADDRESSLINE2", "Suite 2"}});
    Loan("L1");
    // The investor owns a quarter of the loan, so each receipt is cut to 25 percent: 1234.56 gives
    // 308.64, 100.00 gives 25.00, and the "SF" amount of 10.00 gives 2.50, which is taken off. The
    // activity of February lies before the range and must leave no share.
    Insert("INVESTORLOANS", {{"INVESTORID", "I1"}, {"LOAN", "L1"}, {"PERCENTOFLOAN", 25.0}});
    Activity("I1", RateDate(2026, 3, 10), "PR", "L1", 1234.56);
    Activity("I1", RateDate(2026, 3, 10), "SF", "L1", 10.00);
    Activity("I1", RateDate(2026, 3, 10), "IR", "L1", 100.00);
    Activity("I1", RateDate(2026, 2, 10), "OR", "L1", 999.00);  // before the range
    Range("fmINVESTORS03DIALOG", "03/01/2026", "03/15/2026");
    Choose("DistributionStatements1");
    const QString text = Shown();
    // The confirmed range is kept in vars.
    EXPECT_EQ(vars.RangeBeginDate, RateDate(2026, 3, 1));
    EXPECT_EQ(vars.RangeEndDate, RateDate(2026, 3, 15));
    // 308.64 + 25.00 + 0 - 2.50
    EXPECT_TRUE(text.contains("L1 | Ann Q Smith | $308.64 | $25.00 | $0.00 | $2.50 | $331.14")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ivy R Stone")) << text.toStdString();
    EXPECT_TRUE(text.contains("Duluth, MN 55802")) << text.toStdString();
    EXPECT_TRUE(text.contains("from 03/01/2026 to 03/15/2026")) << text.toStdString();
}

TEST_F(RateInvestorReports, ChecksDialogRefusesEachBadEntryWithoutNumbering) {
    Investor("A", "Able");
    Loan("L1");
    // The activity already has a reference, so a numbering that ran in spite of the refusal would
    // be seen as a changed text.
    Activity("A", RateDate(2026, 3, 15), "Q1", "L1", 100.00, "old");
    struct Case {
        const char* date;
        const char* number;
        const char* message;
    };
    // The first date is one day after the clock's. Text that is no number and a number below one
    // are refused by different checks, whose messages differ only in the full stop at the end.
    const Case cases[] = {
        {"03/16/2026", "1001", "End Date Greater Than Todays Date"},
        {"03/15/2026", "abc", "Invalid Check Number."},
        {"03/15/2026", "0", "Invalid Check Number"},
        {"03/45/2026", "1001", "Invalid End Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes.Clear();
        Then("fmINVESTORS04DIALOG", [&](forms::Form& f) {
            Type(f, "deEndDate", c.date);
            Type(f, "deCheckNumber", c.number);
            Press(f, "OKBtn");
        });
        // The refused entry brings the dialog back; this second answer cancels it, so the command
        // ends without numbering or printing.
        Then("fmINVESTORS04DIALOG", [&](forms::Form& f) { Press(f, "CancelBtn"); });
        Choose("DistributionChecks1");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
        EXPECT_EQ(Reference("A", RateDate(2026, 3, 15), "Q1", "L1"), "old");
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(RateInvestorReports, ChecksAreNumberedInTheirOrderThenPrinted) {
    Investor("A", "Able");
    Investor("B", "Baker", {{"ADDRESSLINE2", "Floor 3"}});
    Loan("L1");
    Loan("L2", {{"FIRSTNAME", "Bob"}, {"MIDDLEINITL", ""}, {"LASTNAME", "Ray"}});
    // The description is read from the table instead of being written out here, so the stub is
    // compared with what the database really holds. The check at the end that it is not empty
    // keeps two blanks from passing as equal.
    const QString quarter = Scalar("SELECT ACTIVITYDESCRIPTION FROM ACTIVITY WHERE ACTIVITYCODE = 'Q1'").toString().trimmed();
    const QDate end = RateDate(2026, 3, 15);
    // The first three rows are the ones that get checks. Of the others, one has a zero amount, one
    // has a code that takes no check, and one belongs to an earlier period end; each starts with a
    // text of its own, so any change to it would show.
    Activity("A", end, "Q1", "L1", 100.00);
    Activity("A", end, "Q1", "L2", 50.00);
    Activity("B", end, "AD", "L1", 75.00);
    Activity("B", end, "Q1", "L1", 0.00, "keep");
    Activity("A", end, "IR", "L1", 20.00, "ir");
    Activity("A", RateDate(2026, 1, 15), "Q1", "L1", 40.00, "earlier");

    // Built by hand only to look at the procedure's parameters. Their order, the date and then the
    // number, is fixed here along with their names.
    TfmINVESTORS04DIALOG dialog(app, dm(), vars);
    ASSERT_EQ(dialog.spICHECKS.ParamCount(), 2);
    EXPECT_EQ(dialog.spICHECKS.Params(0).Name(), "PERIODENDDATE");
    EXPECT_EQ(dialog.spICHECKS.Params(1).Name(), "CHECKNUMBER");

    // The second run starts at the same number and must give the same result: activities that are
    // already numbered are numbered again from 1001, not passed over or continued at 1004.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        shown.clear();
        Then("fmINVESTORS04DIALOG", [&](forms::Form& f) {
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deEndDate")->Text(), "03/15/2026");
            // Empty on the second run as well, so the number used before is not proposed again.
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deCheckNumber")->Text(), "");
            Type(f, "deCheckNumber", "1001");
            Press(f, "OKBtn");
        });
        Choose("DistributionChecks1");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(vars.RangeEndDate, end);
        // Numbers follow the investor first and then the loan: both checks of A come before the
        // one of B.
        EXPECT_EQ(Reference("A", end, "Q1", "L1"), "1001");
        EXPECT_EQ(Reference("A", end, "Q1", "L2"), "1002");
        EXPECT_EQ(Reference("B", end, "AD", "L1"), "1003");
        EXPECT_EQ(Reference("B", end, "Q1", "L1"), "keep");
        EXPECT_EQ(Reference("A", end, "IR", "L1"), "ir");
        EXPECT_EQ(Reference("A", RateDate(2026, 1, 15), "Q1", "L1"), "earlier");
        // The runner ran after the numbering: the checks carry the numbers.
        EXPECT_EQ(Field("qtReference"), (QStringList{"1001", "1002", "1003"}));
        EXPECT_EQ(Field("qtPayLine").value(0), "100**DOLLARS***AND****0**CENTS**");
        EXPECT_EQ(Field("qtCheckPayee").value(2), "Payee B");
        EXPECT_EQ(Field("qtLine3").value(2), "Floor 3");
        EXPECT_EQ(Field("qtLine4").value(2), "Duluth, MN 55802");
        // The two blanks are right: the empty middle initial leaves the separators on both its
        // sides.
        EXPECT_EQ(Field("qtStubBorrower").value(1), "Bob  Ray");
        EXPECT_EQ(Field("qtStubActivity").value(0).trimmed(), quarter);
        EXPECT_FALSE(quarter.isEmpty());
    }
}

TEST_F(RateInvestorReports, AnAmountBeyondThePayLineStopsTheChecksWithNothingPrinted) {
    Investor("A", "Able");
    Loan("L1");
    // One cent more than the pay line can express. The error has to reach the clerk as a message,
    // with no check shown.
    Activity("A", RateDate(2026, 3, 15), "Q1", "L1", 21474836.48);
    Then("fmINVESTORS04DIALOG", [&](forms::Form& f) {
        Type(f, "deCheckNumber", "7");
        Press(f, "OKBtn");
    });
    Choose("DistributionChecks1");
    EXPECT_TRUE(shown.empty());
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("overflow")) << boxes.Last().text.toStdString();
}

TEST_F(RateInvestorReports, TheCheckRegisterComparesCheckNumbersAsNumbers) {
    Investor("A", "Able");
    int day = 1;
    // The references are stored out of order and include a text that is no number and one with
    // blanks around it. Day and amount rise with each entry, so no two activities are alike.
    for (const char* reference : {"99", "150", "200", "1000", "9", "10", "ABC", " 12 "}) {
        Activity("A", RateDate(2026, 3, day), "Q1", "L1", 10.0 * day, QString(reference));
        ++day;
    }
    struct Case {
        const char* begin;
        const char* end;
        QStringList checks;
    };
    // Compared as text, "1000" would fall between "100" and "200", and nothing would fall between
    // "9" and "10". As numbers, the first range gives 150 and 200 and the second gives 9 and 10.
    // The widest range shows the numeric order, with " 12 " read as 12 and "ABC" left out.
    const Case cases[] = {
        {"100", "200", {"150", "200"}},
        {"9", "10", {"9", "10"}},
        {"1", "99999", {"9", "10", "12", "99", "150", "200", "1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        shown.clear();
        Then("fmINVESTORS05DIALOG", [&](forms::Form& f) {
            Type(f, "deBeginCheckNumber", c.begin);
            Type(f, "deEndCheckNumber", c.end);
            Press(f, "OKBtn");
        });
        Choose("DistributionCheckRegister1");
        QStringList checks;
        for (const auto& page : Pages())
            for (const auto& [item, text] : page)
                if (item == "qtREFERENCE") checks << text.trimmed();
        const QString text = Shown();
        QStringList lines;
        // The check number is the first field of a detail line, after the band's name and a colon.
        for (const QString& line : text.split('\n'))
            if (line.startsWith("Detail")) lines << line.section(": ", 1).section(" | ", 0, 0).trimmed();
        EXPECT_EQ(lines, c.checks) << text.toStdString();
        EXPECT_TRUE(text.contains(QString("beginning check number %1    ending check number %2").arg(c.begin, c.end)));
    }

    // In turn: both numbers valid but in the wrong order, a beginning that is no number, and an
    // ending below zero. Each must give its own message, and only that one.
    const std::pair<const char*, const char*> refused[][1] = {{{"200", "100"}}, {{"x", "5"}}, {{"5", "-1"}}};
    const char* messages[] = {"Invalid Range of Check Numbers", "Invalid Beginning Check Number.",
                              "Invalid Ending Check Number"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(messages[i]);
        shown.clear();
        boxes.Clear();
        Then("fmINVESTORS05DIALOG", [&](forms::Form& f) {
            Type(f, "deBeginCheckNumber", refused[i][0].first);
            Type(f, "deEndCheckNumber", refused[i][0].second);
            Press(f, "OKBtn");
        });
        Choose("DistributionCheckRegister1");
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(boxes.Texts(), QStringList{messages[i]});
    }
}

TEST_F(RateInvestorReports, Form1099CoversTheYearBeforeTodays) {
    // In January 2026 the forms are for 2025, so the balances of January 2026 and December 2024
    // are there to be left out.
    app.Clock.Set(RateDate(2026, 1, 20));
    Insert("COMPANYS", {{"COMPANYCODE", "C2"}, {"COMPANYNAME", "Prairie Lending"}, {"STREET", "9 Elm"},
                        {"CITY", "Fargo"}, {"STATE", "ND"}, {"ZIPCODE", "58102"}, {"TAXID", "45-0000001"}});
    Investor("I1", "Stone", {{"COMPANYCODE", "C2"}, {"ADDRESSLINE2", "Suite 9"}});
    Investor("I2", "Zero");
    Investor("I3", "None");
    // Twelve months of 10.00 make the 120.00 of interest. Ending capital rises by 100 each month,
    // so the 1,200.00 in the summary can only be the figure of December.
    for (int month = 1; month <= 12; ++month)
        Balance("I1", 2025, month, {{"INTERESTRECEIVED", 10.0}, {"ENDINGCAPITAL", 100.0 * month}});
    Balance("I1", 2026, 1, {{"INTERESTRECEIVED", 999.0}});
    Balance("I1", 2024, 12, {{"INTERESTRECEIVED", 777.0}});
    Balance("I2", 2025, 12, {{"INTERESTRECEIVED", 0.0}, {"ENDINGCAPITAL", 50.0}});

    Choose("Form1099InterestPayments1");
    // I2 received zero interest and I3 has no balances at all, so neither gets a form.
    EXPECT_EQ(Field("qtInvestorName"), QStringList{"Ivy R Stone"});
    EXPECT_EQ(Field("qtInterest"), QStringList{"$120.00"});
    EXPECT_EQ(Field("qtTaxYear"), QStringList{"2025"});
    EXPECT_EQ(Field("qtLine1"), QStringList{"Fargo, ND 58102"});
    EXPECT_EQ(Field("qtInternalTaxId"), QStringList{"45-0000001"});
    EXPECT_EQ(Field("qtLine3"), QStringList{"Suite 9"});
    EXPECT_EQ(Field("qtLine4"), QStringList{"Duluth, MN 55802"});

    shown.clear();
    Choose("Form1099onIRSPreprintedForms");
    EXPECT_EQ(Field("qtInterest"), QStringList{"120.00"});

    shown.clear();
    // The summary is wider than the forms: it also lists the investors without interest, and a
    // zero amount is printed there as $.00.
    Choose("Form1099SummaryReport1");
    const QString text = Shown();
    EXPECT_TRUE(text.contains("Ivy R Stone | I1 | 41-1234567 | $1,200.00 | $120.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ivy R Zero | I2 | 41-1234567 | $50.00 | $.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ivy R None | I3 | 41-1234567")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total")) << text.toStdString();
}

TEST_F(RateInvestorReports, FundingPercentagesAndMailingLabels) {
    Investor("I1", "Stone");
    Investor("I2", "", {{"COMPANY", "Acme Trust"}, {"ADDRESSLINE2", "Suite 1"}});
    Loan("L1", {{"FIRSTNAME", ""}, {"MIDDLEINITL", ""}, {"LASTNAME", "Solo"}});
    // The rows go in with I2 first, while the report is expected to show Ivy R Stone before Acme
    // Trust, so its order does not come from the order of entry.
    Insert("INVESTORLOANS", {{"INVESTORID", "I2"}, {"LOAN", "L1"}, {"PERCENTOFLOAN", 60.0}, {"INVESTMENTAMOUNT", 600.0},
                             {"SERVICINGRATE", 0.25}});
    Insert("INVESTORLOANS", {{"INVESTORID", "I1"}, {"LOAN", "L1"}, {"PERCENTOFLOAN", 40.0}, {"INVESTMENTAMOUNT", 400.0},
                             {"SERVICINGRATE", 0.5}});
    Choose("InvestorFundingPercentagesReport1");
    const QString text = Shown();
    EXPECT_LT(text.indexOf("Ivy R Stone"), text.indexOf("Acme Trust")) << text.toStdString();
    EXPECT_TRUE(text.contains("for loan | L1 | Solo")) << text.toStdString();
    // The line for the whole loan adds up both investors: 0.25 + 0.5 for the servicing rate, 600 +
    // 400 for the amount and 60 + 40 percent.
    EXPECT_TRUE(text.contains("0.750000 | $1,000.00 | 100.0000 %")) << text.toStdString();

    shown.clear();
    Choose("MailingLabels2");
    const QString labels = Shown();
    // One label for each investor. I2 has no last name, so the company stands in its place, and
    // its second address line comes before the city.
    EXPECT_EQ(labels.count("Detail qbLabel"), 2) << labels.toStdString();
    EXPECT_TRUE(labels.contains("Acme Trust | 5 Bank St | Suite 1 | Duluth, MN 55802")) << labels.toStdString();
}

} // namespace
