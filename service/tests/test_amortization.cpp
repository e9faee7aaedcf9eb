// The View menu's payment calculator and amortization schedule, driven as a
// user drives them: the command from the menu, the dialog's boxes filled and
// its buttons pressed, the message boxes answered; then the rows of
// CALCULATOR and AMORTIZATION, the arguments AMORTISE received and the text
// of the previewed pages.
#include "FormScript.h"
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/Application.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Preview.h"
#include "server/engine/Steps.h"
#include "service/MENU.h"
#include "service/transactions/VIEW07DIALOG.h"
#include "service/transactions/VIEW08DIALOG.h"

#include <gtest/gtest.h>

#include <QDate>
#include <vector>

namespace {

// Base of both test groups. A test queues what the user will do with Then before it calls
// RunCommand, because the command returns only when its dialogs are closed; the boxes, previews
// and database rows are read afterwards.
class ViewCommandTest : public ::testing::Test, protected FormScript {
protected:
    // The hook that was set before is kept so TearDown can put it back. Setting the security code
    // after the menu is built is enough: the menu reads vars when a command runs, which the tests
    // that lower the level later rely on.
    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
        vars.CurrentSecurityCode = "4";
        previousPreview = report::Preview::SetHook([this](const report::Document& d) { previews.push_back(d); });
    }
    // The preview hook captures this fixture, so it must be put back before the fixture is
    // destroyed. The two checks then hold for all tests here: a step left in the script means a
    // dialog never came up, and an open transaction means a command did not end what it started.
    void TearDown() override {
        report::Preview::SetHook(previousPreview);
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    }
    TdmLOANS& dm() { return *fresh.dm; }
    QVariant Value(const QString& sql) {
        db::Query q(dm().dbLOANS);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    // The texts of the boxes whose caption is exactly CAPTION, in the order shown. Boxes pile up
    // over a test until boxes.Clear(), so a second command's messages follow the first one's.
    QStringList Captioned(const QString& caption) const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.caption == caption) texts << box.text;
        return texts;
    }
    QStringList Refusals() const { return Captioned("Invalid"); }
    // Errors come up under the application's title, refused values under "Invalid"; keeping the
    // two apart lets a test check which way an entry was turned down.
    QStringList Errors() const { return Captioned(app.Title); }
    static QString Text(forms::Form& f, const char* box) { return forms::Find<forms::Edit>(f, box)->Text(); }
    // The texts of the printed bands of KIND on the first page.
    QStringList Band(report::BandKind kind, int occurrence = 0) const {
        // The count goes up only for bands of KIND, since && stops at the first false operand.
        // OCCURRENCE starts at 0, so Band(Detail, 11) is the twelfth detail line. Too few bands
        // give an empty list, while at(0) throws when nothing was previewed.
        int seen = 0;
        for (const report::BandText& band : previews.at(0).BandTexts(0))
            if (band.kind == kind && seen++ == occurrence) return band.texts;
        return {};
    }

    // Members are destroyed in reverse order, so the menu goes before the help viewer, variables,
    // application and database it was built with. Keep it declared after them.
    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    std::vector<report::Document> previews;
    std::function<void(const report::Document&)> previousPreview;
};

// ---- the payment calculator ------------------------------------------------

class PaymentCalculator : public ViewCommandTest {
protected:
    // Queues the dialog's entries and the OK press; nothing runs until the command shows the form.
    // The texts are captured by value because the step runs after this method has returned.
    void Calculate(const QString& amount, const QString& term, const QString& rate) {
        Then("vfVIEW07DIALOG", [=](forms::Form& f) {
            Type(f, "deLoanAmount", amount);
            Type(f, "deTerm", term);
            Type(f, "deAnnualRate", rate);
            Press(f, "OKBtn");
        });
    }
};

// Rates are yearly percentages applied by the month: 12 gives 0.01 a month, and 10000 x 0.01 / (1
// - 1.01^-12) = 888.4879. The table keeps that precision while the page shows $888.49.
TEST_F(PaymentCalculator, ThePaymentIsStoredAtFullPrecisionAndPrintedToTheCent) {
    struct Case {
        const char *amount, *term, *rate;
        double stored;     // the payment CALCULATOR holds
        double tolerance;
        const char* printed;
    };
    // The edges of the accepted ranges are here: amount 0, terms 1 and 999, rates 0 and 300. At
    // 300 % one month costs 25 %, so 10000 over one month is 12500. The two tiny rates must come
    // out like rate 0, 10000 / 12; the smaller one vanishes when added to 1 in a double.
    const Case cases[] = {
        {"10000.00", "12", "12", 888.4878867834167, 1e-9, "$888.49"},
        {"10000", "12", "0", 10000.0 / 12, 1e-12, "$833.33"},
        // An integer power prints $833.35 here and divides by zero below.
        {"10000", "12", "0.000000000001", 10000.0 / 12, 1e-9, "$833.33"},
        {"10000", "12", "0.000000000000000001", 10000.0 / 12, 1e-9, "$833.33"},
        {"0", "12", "12", 0.0, 0.0, "$0.00"},
        {"10000", "1", "300", 12500.0, 1e-9, "$12,500.00"},
        {"1200", "999", "0", 1200.0 / 999, 1e-12, "$1.20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.term + " " + c.rate);
        // Without these two calls the second case would see the first one's report: Band reads the
        // first preview, and the size check expects exactly one.
        previews.clear();
        boxes.Clear();
        Calculate(c.amount, c.term, c.rate);
        EXPECT_TRUE(menu->RunCommand("PaymentCalculator1"));
        // Checked inside the loop so that a dialog that did not come up is reported for its own
        // case, before its unused step can be taken by the next one.
        EXPECT_TRUE(script.empty());
        EXPECT_TRUE(boxes.Messages().empty()) << boxes.Texts().join("; ").toStdString();
        EXPECT_NEAR(Value("select PAYMENTAMOUNT from CALCULATOR").toDouble(), c.stored, c.tolerance);
        EXPECT_DOUBLE_EQ(Value("select LOANAMOUNT from CALCULATOR").toDouble(), QString(c.amount).toDouble());
        EXPECT_EQ(Value("select TERM from CALCULATOR").toInt(), QString(c.term).toInt());
        ASSERT_EQ(previews.size(), 1u);
        const QStringList detail = Band(report::BandKind::Detail);
        EXPECT_TRUE(detail.contains(c.printed)) << detail.join(" | ").toStdString();
    }
    EXPECT_EQ(fresh.Count("CALCULATOR"), 1);  // the latest only
}

TEST_F(PaymentCalculator, TheReportPrintsTheFourLinesUnderItsTitle) {
    // At 7.5 % the month's rate is 0.00625, and 10000 x 0.00625 / (1 - 1.00625^-12) = 867.57.
    Calculate("10000.00", "12", "7.5");
    EXPECT_TRUE(menu->RunCommand("PaymentCalculator1"));
    ASSERT_EQ(previews.size(), 1u);
    const report::Document& doc = previews.front();
    ASSERT_EQ(doc.PageCount(), 1);
    const auto bands = doc.BandTexts(0);
    // An ASSERT, as the lines below index bands 0 and 1 and would read past the end if there were
    // fewer.
    ASSERT_EQ(bands.size(), 2u) << doc.Text().toStdString();  // no column header, no summary
    EXPECT_TRUE(bands[0].texts.contains("Loan Payment Calculation"));
    EXPECT_EQ(bands[1].kind, report::BandKind::Detail);
    for (const char* text : {"Payment Amount:", "$867.57", "Loan Amount:", "$10,000.00", "Payment Term:", "12",
                             "months", "Annual Interest Rate:", "7.5000%"})
        EXPECT_TRUE(bands[1].texts.contains(text)) << text << " in " << bands[1].texts.join(" | ").toStdString();
}

// A refused entry: its message under "Invalid" or, for text that is no
// number, in the default error box; the dialog comes back with the entries
// as typed; nothing is stored and no report follows the cancel.
TEST_F(PaymentCalculator, RefusedEntriesComeBackAsTypedAndStoreNothing) {
    struct Case {
        const char *amount, *term, *rate;
        const char* message;
        bool errorBox;  // else the "Invalid" box
    };
    // The refused side of the ranges: an amount below 0, a term below 1, a rate below 0 or above
    // 300. Text that does not convert, such as a currency sign, a thousands comma, a decimal comma
    // or a fraction in the whole-number term, goes to the error box instead.
    const Case cases[] = {
        {"-0.01", "12", "12", "Invalid Loan Amount", false},
        {"$10", "12", "12", "Invalid Loan Amount", true},
        {"1,000", "12", "12", "Invalid Loan Amount", true},
        {"1000", "0", "12", "Invalid Payment Term", false},
        {"1000", "-1", "12", "Invalid Payment Term", false},
        {"1000", "1.5", "12", "Invalid Payment Term", true},
        {"1000", "12", "300.01", "Invalid Annual Interest Rate", false},
        {"1000", "12", "-0.5", "Invalid Annual Interest Rate", false},
        {"1000", "12", "7,5", "Invalid Annual Interest Rate", true},
    };
    // A stored calculation with values no case would produce. One row still holding 1.5 at the end
    // of a case shows that the refused entry neither added a row nor overwrote this one.
    dm().dbLOANS.ExecSQL("insert into CALCULATOR (CALCULATORID, PAYMENTAMOUNT, LOANAMOUNT, TERM, ANNUALRATE) "
                         "values ('1', 1.5, 2.5, 3, 4.5)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.term + " " + c.rate);
        boxes.Clear();
        Calculate(c.amount, c.term, c.rate);
        // The command shows the dialog again after a refusal, so a second step is needed; it
        // checks the three boxes and leaves with cancel. Capturing by reference is enough because
        // the step runs within this pass of the loop.
        Then("vfVIEW07DIALOG", [&](forms::Form& f) {
            EXPECT_EQ(Text(f, "deLoanAmount"), c.amount);
            EXPECT_EQ(Text(f, "deTerm"), c.term);
            EXPECT_EQ(Text(f, "deAnnualRate"), c.rate);
            Press(f, "CancelBtn");
        });
        // True although the user cancelled: the result tells that the command was allowed to run,
        // not that something was stored. The refused security level gives false.
        EXPECT_TRUE(menu->RunCommand("PaymentCalculator1"));
        EXPECT_TRUE(script.empty());
        if (c.errorBox) {
            // The error box adds a full stop to the message; the "Invalid" box shows it without
            // one.
            EXPECT_EQ(Errors(), QStringList{QString(c.message) + "."});
            EXPECT_TRUE(Refusals().isEmpty());
        } else {
            EXPECT_EQ(Refusals(), QStringList{c.message});
            EXPECT_TRUE(Errors().isEmpty());
        }
        EXPECT_EQ(fresh.Count("CALCULATOR"), 1);
        EXPECT_DOUBLE_EQ(Value("select PAYMENTAMOUNT from CALCULATOR").toDouble(), 1.5);
    }
    EXPECT_TRUE(previews.empty());
}

TEST_F(PaymentCalculator, AFailedStoreIsReportedAndShowsNoReport) {
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "NOCALC", "insert", "CALCULATOR", "", "calculator is locked");
    // One step only: after a failed store the command ends with the error box, whereas a refused
    // entry brings the dialog back.
    Calculate("10000", "12", "12");
    EXPECT_TRUE(menu->RunCommand("PaymentCalculator1"));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().contains("calculator is locked"));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(fresh.Count("CALCULATOR"), 0);
}

TEST_F(PaymentCalculator, LevelOneIsRefusedAndCancelShowsNothing) {
    vars.CurrentSecurityCode = "1";
    // No step is queued, since the level is checked before the dialog is shown.
    EXPECT_FALSE(menu->RunCommand("PaymentCalculator1"));
    EXPECT_EQ(Captioned("Invalid Security Level"), QStringList{"Access Denied"});
    vars.CurrentSecurityCode = "4";
    Then("vfVIEW07DIALOG", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Payment Calculator");
        // Three characters hold the largest term, 999.
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deTerm")->MaxLength(), 3);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLoanAmount")->MaxLength(), 0);
        EXPECT_EQ(forms::Find<forms::Button>(f, "OKBtn")->text(), "OK");
        Type(f, "deLoanAmount", "500");
        Press(f, "CancelBtn");
    });
    EXPECT_TRUE(menu->RunCommand("PaymentCalculator1"));
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(fresh.Count("CALCULATOR"), 0);
}

// A transaction another form left open is not the dialogs' to end: neither
// a refusal nor a stored calculation or schedule ends it.
TEST_F(PaymentCalculator, BothDialogsEndOnlyTheTransactionTheyStarted) {
    // A maturity term of 0 makes the schedule dialog refuse this loan further down, after it has
    // been found.
    dm().dbLOANS.ExecSQL("insert into LOANS (LOAN, LASTNAME, NOTEAMOUNT$, MATURITYTERM, PAYMENTFREQUENCYCODE, "
                         "PAYMENTAMOUNT$, NOTERATE) values ('1001', 'LEE', 1000, 0, 'M', 100, 12)");
    dm().taLOANS.Open();
    dm().dbLOANS.StartTransaction(db::TransactionMode::Read);
    // The dialogs are created here directly, without the menu, so that they run inside a
    // transaction the test itself holds. One step is queued for each ShowModal, also for the
    // refused one; coming back after a refusal takes the menu command.
    auto calculator = forms::CreateForm<TvfVIEW07DIALOG>(app, dm(), vars);
    Calculate("100", "0", "12");
    calculator->ShowModal();
    EXPECT_EQ(Refusals(), QStringList{"Invalid Payment Term"});
    EXPECT_TRUE(dm().dbLOANS.InTransaction());
    // An accepted calculation: 100 over 10 months at rate 0. Its row is written inside the
    // holder's transaction and must not be committed by the dialog, which the rollback at the end
    // proves.
    Calculate("100", "10", "0");
    calculator->ShowModal();
    EXPECT_TRUE(dm().dbLOANS.InTransaction());

    auto schedule = forms::CreateForm<TvfVIEW08DIALOG>(app, dm(), vars, shared::Step{});
    Then("vfVIEW08DIALOG", [](forms::Form& f) {
        Type(f, "deLoan", "1001");  // its maturity term is 0
        Press(f, "OKBtn");
    });
    schedule->ShowModal();
    // The boxes were not cleared in between, so the calculator's refusal still stands first.
    EXPECT_EQ(Refusals(), QStringList({"Invalid Payment Term", "Invalid Maturity Term"}));
    EXPECT_TRUE(dm().dbLOANS.InTransaction());
    dm().dbLOANS.Rollback();  // the holder's choice: the calculation goes with it
    EXPECT_EQ(fresh.Count("CALCULATOR"), 0);
}

// ---- the amortization schedule ----------------------------------------------

class AmortizationSchedule : public ViewCommandTest {
protected:
    void SetUp() override {
        ViewCommandTest::SetUp();
        // AMORTISE as the database has it, its arguments recorded on the way.
        dm().dbLOANS.Procedures()->Register("AMORTISE", [this](db::Database& d, const db::ProcArgs& a) {
            // Recorded before the engine runs, so a call that then fails in the database is
            // recorded too.
            calls.push_back(a);
            engine::Amortise(d, a);
        });
    }
    // The defaults are a monthly loan over 12 months, so a test names only what it varies.
    // Designated initializers must follow the order of these fields.
    struct Loan {
        QString loan, ssn, last, first;
        int term = 12;
        QString frequency = "M";
        QString code = "S";
    };
    // The amount, rate and payment are the same for every loan, 10000 at 12 % paying 888.49,
    // whatever its term. The middle initial Q shows up in the printed borrower name.
    void AddLoan(const Loan& l) {
        dm().dbLOANS.ExecSQL("insert into LOANS (LOAN, SOCIALSECURITY, LASTNAME, FIRSTNAME, MIDDLEINITL, NOTEAMOUNT$, "
                             "NOTERATE, MATURITYTERM, PAYMENTFREQUENCYCODE, PAYMENTAMOUNT$, AMORTIZATIONCODE) "
                             "values (?, ?, ?, ?, 'Q', 10000, 12, ?, ?, 888.49, ?)",
                             {l.loan, l.ssn, l.last, l.first, l.term, l.frequency, l.code});
    }
    // The phase's dates are its first and last due date; the number of payments between them is
    // left for the dialog to count.
    void AddPhase(const QString& loan, int phase, double payment, double rate, QDate begin, QDate end) {
        dm().dbLOANS.ExecSQL("insert into SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) "
                             "values (?, ?, ?, ?, ?, ?)",
                             {loan, phase, payment, rate, begin, end});
    }
    void Search(const char* box, const QString& text) {
        Then("vfVIEW08DIALOG", [=](forms::Form& f) {
            Type(f, box, text);
            Press(f, "OKBtn");
        });
    }
    void Exit() {
        Then("vfVIEW08DIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    }
    // The phase counts N1 to N4 of a recorded call.
    static std::vector<int> Counts(const db::ProcArgs& a) {
        return {a.AsInteger("N1"), a.AsInteger("N2"), a.AsInteger("N3"), a.AsInteger("N4")};
    }

    std::vector<db::ProcArgs> calls;
};

// The sum of digits from the loan's term and frequency, the phases counted
// by their due dates (both ends included), N1 = the payments over the term
// (p) when phases 2 to 4 have no payments.
TEST_F(AmortizationSchedule, ThePhasesAndTheSumOfDigitsReachAmortise) {
    struct Case {
        const char* loan;
        int term;
        const char* frequency;
        std::vector<std::pair<QDate, QDate>> phases;
        int sumOfDigits;
        std::vector<int> counts;
    };
    const QDate jan15(2020, 1, 15), dec15(2020, 12, 15);
    // The sum of digits is p(p + 1) / 2: 12 monthly payments give 78, 52 weekly ones 1378. In M12
    // the second phase runs from January 1 to the next January 1 and counts 13, both ends
    // included. ONE has 12 due dates in its single phase, yet N1 is 24, the whole term. Six months
    // paid yearly, or the frequency X, give p = 0.
    const Case cases[] = {
        {"M12", 12, "M", {{jan15, dec15}, {QDate(2020, 1, 1), QDate(2021, 1, 1)}}, 78, {12, 13, 0, 0}},
        {"TWO", 60, "M", {{jan15, dec15}, {QDate(2021, 1, 15), QDate(2024, 12, 15)}}, 1830, {12, 48, 0, 0}},
        {"ONE", 24, "M", {{jan15, dec15}}, 300, {24, 0, 0, 0}},
        {"NONE", 36, "M", {}, 666, {36, 0, 0, 0}},
        {"Q12", 12, "Q", {}, 10, {4, 0, 0, 0}},
        {"Y6", 6, "Y", {}, 0, {0, 0, 0, 0}},
        {"W12", 12, "W", {}, 1378, {52, 0, 0, 0}},
        {"B12", 12, "B", {}, 351, {26, 0, 0, 0}},
        {"S12", 12, "S", {}, 300, {24, 0, 0, 0}},
        {"X12", 12, "X", {}, 0, {0, 0, 0, 0}},
    };
    vars.InterestDayBasis = 360;
    // All loans and phases are stored before the first command, so a run that mixed in another
    // loan's phases would show wrong counts.
    for (const Case& c : cases) {
        AddLoan({.loan = c.loan, .ssn = "000-00-0000", .last = "LEE", .first = "ANN", .term = c.term,
                 .frequency = c.frequency});
        // Phases are numbered from 1 while the vector starts at 0. Phase 1 gets payment 501 and
        // rate 7.5, which cannot be mistaken for the loan's own 888.49 and 12.
        for (int k = 1; k <= int(c.phases.size()); ++k)
            AddPhase(c.loan, k, 500.0 + k, 6.5 + k, c.phases[k - 1].first, c.phases[k - 1].second);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        calls.clear();
        previews.clear();
        Search("deLoan", c.loan);
        EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
        ASSERT_EQ(calls.size(), 1u);
        const db::ProcArgs& a = calls.front();
        EXPECT_EQ(a.AsString("LOAN").trimmed(), c.loan);
        EXPECT_EQ(a.AsInteger("SUMOFDIGITS"), c.sumOfDigits);
        EXPECT_EQ(Counts(a), c.counts);
        EXPECT_EQ(a.AsInteger("INTERESTDAYS"), 360);
        // Without phases the payment and rate arguments are 0; the loan's own values are not put
        // in their place.
        if (c.phases.empty()) {
            EXPECT_EQ(a.AsFloat("PAY1"), 0.0);
            EXPECT_EQ(a.AsFloat("IR1"), 0.0);
        } else {
            EXPECT_DOUBLE_EQ(a.AsFloat("PAY1"), 501.0);
            EXPECT_DOUBLE_EQ(a.AsFloat("IR1"), 7.5);
        }
        // A term with no payment at its frequency (p = 0) leaves no row to print.
        EXPECT_EQ(previews.size(), c.counts[0] > 0 ? 1u : 0u);
    }
}

TEST_F(AmortizationSchedule, TheReportPrintsTheLoanThePaymentsAndTheirSums) {
    AddLoan({.loan = "AB100", .ssn = "111-22-3333", .last = "LEE", .first = "ANN"});
    AddPhase("AB100", 1, 888.49, 12.0, QDate(2024, 1, 15), QDate(2024, 12, 15));
    Search("deLoan", "ab100");  // typed in lower case: the phases are still the loan's
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().AsString("LOAN"), "AB100");
    EXPECT_DOUBLE_EQ(calls.front().AsFloat("PAY1"), 888.49);
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews.front().PageCount(), 1);

    const QStringList header = Band(report::BandKind::PageHeader);
    for (const char* text : {"Amortization Schedule", "loan number:", "AB100", "borrower name:", "ANN Q LEE",
                             "loan amount:", "$10,000.00", "interest rate:", "12.0000%", "loan term:", "12", "months "})
        EXPECT_TRUE(header.contains(text)) << text << " in " << header.join(" | ").toStdString();
    EXPECT_EQ(Band(report::BandKind::ColumnHeader),
              QStringList({"payment", "number", "principal", "amount", "interest", "amount", "total", "payment",
                           "cumulative", "interest", "principal", "balance"}));
    // One month's interest on 10000 at 12 % is 100.00, which leaves 788.49 of the 888.49 for
    // principal and a balance of 9211.51. The next line starts from that balance: interest 92.12,
    // cumulative 192.12.
    EXPECT_EQ(Band(report::BandKind::Detail, 0),
              QStringList({"1", "$788.49", "$100.00", "$888.49", "$100.00", "$9,211.51"}));
    EXPECT_EQ(Band(report::BandKind::Detail, 1), QStringList({"2", "$796.37", "$92.12", "$888.49", "$192.12",
                                                              "$8,415.14"}));
    // The last payment takes what is left, 879.67 principal and 8.80 interest, so it is 888.47,
    // two cents below the others, and the balance ends at exactly zero.
    EXPECT_EQ(Band(report::BandKind::Detail, 11),
              QStringList({"12", "$879.67", "$8.80", "$888.47", "$661.86", "$0.00"}));
    // Principal, interest and their total, which matches the payments: 11 x 888.49 + 888.47 =
    // 10661.86.
    EXPECT_EQ(Band(report::BandKind::Summary), QStringList({"$10,000.00", "$661.86", "$10,661.86"}));
}

// Several loans for one social security number: the borrower picker, from
// the dialog, over those loans; the schedule is the picked loan's, with its
// own term and frequency. A later call for another loan replaces every row.
TEST_F(AmortizationSchedule, TheBorrowerPickerChoosesTheLoan) {
    AddLoan({.loan = "1001", .ssn = "123-45-6789", .last = "SMITH", .first = "ANN"});
    AddLoan({.loan = "1002", .ssn = "123-45-6789", .last = "SMITH", .first = "BOB", .term = 24, .frequency = "S"});
    // Typed without the dashes that the stored number has; both loans must still be found.
    Search("deSocialSecurity", "123456789");
    Then("fmBORROWERGRID", [this](forms::Form& f) {
        EXPECT_TRUE(dm().dbLOANS.InTransaction());  // the dialog's own, around the picker
        auto* grid = forms::Find<forms::DBGrid>(f, "DBGrid");
        // In a lambda ASSERT leaves only the lambda: the form is then left without a button
        // pressed, and the test itself goes on.
        ASSERT_EQ(grid->RowCount(), 2);
        // Rows count from 0, so this is the second loan, 1002.
        grid->SelectRow(1);
        Press(f, "BitBtn1");
    });
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().AsString("LOAN").trimmed(), "1002");
    // 48 x 49 / 2 = 1176. With the first loan's 12 monthly payments it would be 78, so the number
    // shows whose term and frequency were used.
    EXPECT_EQ(calls.front().AsInteger("SUMOFDIGITS"), 1176);  // p = 24 x 2 = 48
    EXPECT_EQ(calls.front().AsInteger("N1"), 48);  // one phase, or none: p
    EXPECT_GT(Value("select count(*) from AMORTIZATION where LOAN = '1002'").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from AMORTIZATION where LOAN <> '1002'").toInt(), 0);

    Search("deLoan", "1001");
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    EXPECT_EQ(Value("select count(*) from AMORTIZATION where LOAN = '1002'").toInt(), 0);
    EXPECT_EQ(Value("select count(*) from AMORTIZATION where LOAN = '1001'").toInt(), 12);
}

TEST_F(AmortizationSchedule, ANamePrefixFindsTheLoanOrIsRefusedWithTheEntriesKept) {
    AddLoan({.loan = "2001", .ssn = "987-65-4321", .last = "JONES", .first = "CAROL"});
    // No last name begins with "zz", so this search is refused and the dialog comes back for the
    // next step.
    Then("vfVIEW08DIALOG", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Amortization Schedule");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laLoan")->Caption(), "Loan Number:");
        EXPECT_EQ(forms::Find<forms::Label>(f, "laHeading")->Caption(), "Loan Search Options:      (enter only one)");
        EXPECT_EQ(forms::Find<forms::Button>(f, "OKBtn")->text(), "SEARCH");
        Type(f, "deLastName", "zz");
        Press(f, "OKBtn");
    });
    Then("vfVIEW08DIALOG", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deLastName"), "zz");
        // Lower case finds JONES. A single match is taken at once: no picker step is queued
        // between this search and the report.
        Type(f, "deLastName", "jo");
        Press(f, "OKBtn");
    });
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    EXPECT_EQ(Refusals(), QStringList{"Invalid Loan Number"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().AsString("LOAN").trimmed(), "2001");
    EXPECT_EQ(previews.size(), 1u);
}

TEST_F(AmortizationSchedule, AMaturityTermBelowOneIsRefusedAndRolledBack) {
    AddLoan({.loan = "3001", .ssn = "555-55-5555", .last = "BROWN", .first = "DAN", .term = 0});
    // A row from an earlier schedule. It must survive the refusal, as the count of 1 at the end
    // checks.
    dm().dbLOANS.ExecSQL("insert into AMORTIZATION (LOAN, PAYMENTNUMBER) values ('OLD', 1)");
    Search("deLoan", "3001");
    Then("vfVIEW08DIALOG", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deLoan"), "3001");
        Press(f, "CancelBtn");
    });
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    EXPECT_EQ(Refusals(), QStringList{"Invalid Maturity Term"});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(fresh.Count("AMORTIZATION"), 1);
}

TEST_F(AmortizationSchedule, ACancelledPickerOrAFailedCallShowsNoReport) {
    AddLoan({.loan = "1001", .ssn = "123-45-6789", .last = "SMITH", .first = "ANN"});
    // The mixed-case name is deliberate for the search below: "smi" must match SMITH and Smithers
    // alike, or there would be one match and no picker.
    AddLoan({.loan = "1002", .ssn = "999-99-9999", .last = "Smithers", .first = "BOB"});
    Search("deLastName", "smi");
    // Cancelling the picker ends the command; the search dialog does not come back, so no further
    // step is queued.
    Then("fmSEARCHGRID", [](forms::Form& f) { Press(f, "BitBtn2"); });
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(previews.empty());

    // A database error from AMORTISE: the error box, nothing kept, no report.
    dm().dbLOANS.ExecSQL("insert into AMORTIZATION (LOAN, PAYMENTNUMBER) values ('OLD', 1)");
    // Set after the OLD row is stored, because from here on inserts into AMORTIZATION fail.
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "NOSCHEDULE", "insert", "AMORTIZATION", "", "schedule is locked");
    Search("deLoan", "1001");
    EXPECT_TRUE(menu->RunCommand("AmortizationSchedule1"));
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().front().contains("schedule is locked"));
    EXPECT_TRUE(previews.empty());
    // A new schedule replaces the rows of the one before it, so finding OLD as the remaining row
    // shows that the failed call was undone as a whole, its removal of old rows included.
    EXPECT_EQ(Value("select LOAN from AMORTIZATION").toString().trimmed(), "OLD");

    vars.CurrentSecurityCode = "1";
    EXPECT_FALSE(menu->RunCommand("AmortizationSchedule1"));
    EXPECT_EQ(Captioned("Invalid Security Level"), QStringList{"Access Denied"});
}

} // namespace
