// The Loan Payoffs and Call Loans menus as the clerk runs them: the payoff
// worksheet from its selector through the fee dialog to the printed sheet
// (or the e-mail request), the maturity and paid-off reports from their
// dialogs, and the balloon summaries and letters over their windows.
#include "service/MENU.h"
#include "service/reports/PAYOFF01DIALOG.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "platform/text/Dates.h"
#include "service/reports/tests/ReportsFixture.h"
#include "service/tests/FormScript.h"

namespace {

// Shorthand that keeps the tables of loans and cases below to one line per row.
QDate PayoffDate(int y, int m, int d) { return QDate(y, m, d); }
// A null that still carries the date type, so the database binding gets an empty date and not an
// untyped value.
QVariant NoDate() { return QVariant(QMetaType(QMetaType::QDate)); }
// A default-constructed QDate is invalid and becomes NULL here. A test therefore leaves a date out
// of its PayoffLoan to get an empty column.
QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : NoDate(); }

// What a test loan of these reports differs in.
struct PayoffLoan {
    // The one field without a value of its own, so each test has to name its loan. The tests fill
    // this struct with designated initializers, which C++ accepts only in declaration order;
    // moving a field can stop them compiling.
    QString loan;
    QString lastName = QStringLiteral("Baker");
    QString socialSecurity = QStringLiteral("123-45-6789");
    QString branch = QStringLiteral("B1");
    QString loanType = QStringLiteral("Q1");
    double principal = 10000.00;
    double accrued = 40.00;
    double lateDue = 25.00;
    double cumulativeLate = 0.0;
    // Over the 365-day basis set in the fixture, 7.3 % a year is exactly 0.02 % a day, so the
    // expected interest can be worked out by hand.
    double rate = 7.3;
    QDate noteDate = PayoffDate(2024, 1, 15);
    QDate lastRun = PayoffDate(2024, 2, 29);  // LASTUPDATEDATE: the day before the worksheets' today
    double noteAmount = 12000.00;
    // Months from the note date: 01/15/2024 plus 6 gives the 07/15/2024 that the worksheet prints
    // as its prepayment date.
    int prepayTerm = 6;
    // With "Y" the fee dialog proposes a penalty for the days left in the prepayment term; with
    // "N" it proposes 0.
    QString prepayIndicator = QStringLiteral("Y");
    QDate maturity = PayoffDate(2029, 1, 15);
    int maturityTerm = 60;
    // Left unset, this is stored as NULL and the loan counts as still open. The maturity report
    // and the balloon letters skip a loan that has it; the mature loans summary and the balloon
    // summaries still list it.
    QDate payoff;
    QDate balloon;
    QString addressLine2;
};

// Drives the real menu form without a user. A test first queues what is to be done in each form,
// then clicks the menu item, and afterwards checks that the queue is used up, which messages
// appeared and what was previewed. The queue has to be filled before the click, because the forms
// open and close inside it.
class PayoffCommands : public ::testing::Test, public ReportsFixture, public FormScript {
protected:
    PayoffCommands() {
        // Every expected day count and date window hangs on this fixed today. The balloon tests
        // move it again before they click anything.
        app.Clock.Set(PayoffDate(2024, 3, 1));
        // A level that passes the menu's security check; the first test switches to "1" to see the
        // refusal.
        vars.CurrentSecurityCode = "4";
        vars.InterestDayBasis = 365;
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
        menu->SetLauncher(launcher);
        // The recording launcher and the scripted wait take the place of the real ones, so the
        // e-mail path can run to its end inside a test.
        menu->SetRequestWait(wait);
        PreviewLetters();
    }
    void Add(const PayoffLoan& l) {
        // Values are bound by position: the 27 columns, the 27 question marks and the list below
        // must stay in step. The first name, middle initial, street, city and company are the same
        // for every loan, and the name and address checks in later tests rely on them.
        Exec("insert into LOANS (LOAN, FIRSTNAME, MIDDLEINITL, LASTNAME, SOCIALSECURITY, BRANCHCODE, LOANTYPECODE, "
             "CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTLATEDUE$, CUMULATIVELATEASSESSED$, "
             "CURRENTINTERESTRATE, NOTEDATE, NOTEAMOUNT$, PREPAYTERM, PREPAYINDICATOR, MATURITYDATE, MATURITYTERM, "
             "PAYOFFDATE, BALLOONPAYMENTDATE, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE, COMPANYCODE, "
             "LASTUPDATEDATE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {l.loan, "Ann", "Q", l.lastName, l.socialSecurity, l.branch, l.loanType, l.principal, l.accrued,
              l.lateDue, l.cumulativeLate, l.rate, l.noteDate, l.noteAmount, l.prepayTerm, l.prepayIndicator,
              DateOrNull(l.maturity), l.maturityTerm, DateOrNull(l.payoff), DateOrNull(l.balloon), "12 Main St",
              l.addressLine2, "Springfield", "IL", "62701", "C1", DateOrNull(l.lastRun)});
    }
    void Payoff(const char* loan, const QDate& date, double amount, int number, const char* employee = "E1") {
        // Code "99" is what the paid-off report picks up as a payoff. Only the DAILY row is
        // written; the loan's own PAYOFFDATE has to be given to Add separately, and the two may
        // differ.
        Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
             "TOTALAMOUNT$, ENTRYDATE) values (?, ?, ?, ?, ?, ?, ?)",
             {loan, date, "99", number, employee, amount, date});
    }
    // Runs the whole command, including the forms it opens, before it returns.
    void Choose(const char* item) { menu->MenuItem(item)->Click(); }
    static void Tick(forms::Form& f, const char* box, bool on) { forms::Find<forms::CheckBox>(f, box)->SetChecked(on); }

    // The selector: the three search boxes, the payoff date, the e-mail box, SEARCH.
    void Select(const QString& loan, const QString& ssn, const QString& name, const QString& date,
                bool email = false) {
        // The arguments are captured by value because this step runs later, inside Choose, when
        // Select has long returned.
        Then("fmPAYOFF01DIALOG1", [=](forms::Form& f) {
            Type(f, "deLoan", loan);
            Type(f, "deSocialSecurity", ssn);
            Type(f, "deLastName", name);
            Type(f, "dePayoffDate", date);
            Tick(f, "EmailCheckBox", email);
            Press(f, "OKBtn");
        });
    }
    void Exit(const char* form = "fmPAYOFF01DIALOG1") {
        // Queues a Cancel for the named form, by default the selector.
        Then(form, [](forms::Form& f) { Press(f, "CancelBtn"); });
    }
    // The fee dialog: the boxes given typed over, then OK.
    void Fees(std::map<QString, QString> boxes, QString* penaltyShown = nullptr) {
        // The parameter hides the fixture's own `boxes`, which records message boxes. The map and
        // the pointer are copied into the step, so the string behind penaltyShown must live until
        // the command has run.
        Then("fmPAYOFF01DIALOG", [=](forms::Form& f) {
            // Read before anything is typed, so the caller gets the penalty the dialog proposed
            // and not one the test entered.
            if (penaltyShown) *penaltyShown = forms::Find<forms::Edit>(f, "dePrepayPenalty")->Text();
            for (const auto& [box, text] : boxes) forms::Find<forms::Edit>(f, box)->setText(text);
            Press(f, "OKBtn");
        });
    }
    // The texts of the page's items, by name (the first of each).
    QString Item(int page, const QString& name) const {
        // Pages count from 0. A missing page and a missing item each return their own marker, so a
        // failed check tells them apart from an item that printed an empty text.
        const auto pages = Pages();
        if (page >= int(pages.size())) return "<no page>";
        auto it = pages[size_t(page)].find(name);
        return it == pages[size_t(page)].end() ? "<none>" : it->second;
    }
    // The detail lines of every page shown, each "field|field|...", of the named items.
    QStringList Column(const QString& name) const {
        // Gives one entry per printed item of that name, in page order, so comparing the list also
        // checks the sort order of a report. Names are matched exactly: "qtLOAN" belongs to the
        // list reports and "qtLoan" to the letters.
        QStringList values;
        for (const auto& d : shown)
            for (int p = 0; p < d.PageCount(); ++p)
                for (const auto& prim : d.GetPage(p).primitives)
                    if (prim.itemName == name) values << prim.text;
        return values;
    }

    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    ScriptedWait wait{app.InstallationFolder};
    // Declared last and so destroyed first, while the help viewer, launcher and wait it was given
    // still exist.
    std::unique_ptr<TfmMENU> menu;
};

// --- The gate and the tables ---------------------------------------------

TEST_F(PayoffCommands, LevelOneIsRefusedBeforeAnyTableOpensAndEachCommandOpensItsTables) {
    // Collects table names in the order they open, which the comparison below also checks.
    QStringList opened;
    // DAILY is watched although no case expects it: if a command opened it before its dialog was
    // answered, it would show up as an extra name.
    const std::pair<const char*, db::Table*> tables[] = {
        {"LOANS", &dm().taLOANS}, {"DAILY", &dm().taDAILY}, {"BRANCHS", &dm().taBRANCHS}};
    for (const auto& [name, table] : tables) {
        // The handler already on the table is kept and called after the recording, so the table
        // still does its usual work on opening.
        auto previous = table->AfterOpen;
        table->AfterOpen = [&opened, name = QString(name), previous](db::DataSet& ds) {
            opened << name;
            if (previous) previous(ds);
        };
    }
    struct Case {
        const char* item;
        QStringList opens;
        const char* dialog;  // "" for a direct run
    };
    const Case cases[] = {
        {"LoanPayoffWorksheet1", {"LOANS"}, "fmPAYOFF01DIALOG1"},
        {"MatureLoansSummaryReportByBranch", {"LOANS", "BRANCHS"}, "fmPAYOFF02DIALOGBB"},
        {"MatureLoansSummaryReportAllBranches", {"LOANS"}, "fmPAYOFF02DIALOG"},
        {"PaidOffLoanSummaryReportByBranch", {"LOANS", "BRANCHS"}, "fmPAYOFF03DIALOGBB"},
        {"PaidOffLoanSummaryReportAllBranches", {"LOANS"}, "fmPAYOFF03DIALOG"},
        {"MaturityReportForAllLoansByBranch", {"LOANS", "BRANCHS"}, ""},
        {"MaturityReportForAllLoansAllBranches", {"LOANS"}, ""},
        {"MaturityReportForNewLoansByBranch", {"LOANS", "BRANCHS"}, "fmPAYOFF05DIALOGBB"},
        {"MaturityReportForNewLoansAllBranches", {"LOANS"}, "fmPAYOFF05DIALOG"},
        {"N30DayBalloonPaymentSummary1", {"LOANS"}, ""},
        {"N90DayBalloonPaymentSummary1", {"LOANS"}, ""},
        {"N90DayBalloonPaymentNotification1", {"LOANS"}, ""},
        {"N90DaySolicitationLetter1", {"LOANS"}, ""},
        {"N120DayBalloonPaymentSummary1", {"LOANS"}, ""},
        {"N120DayBalloonPaymentNotification1", {"LOANS"}, ""},
        {"N120DaySolicitationLetter1", {"LOANS"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (const char* level : {"1", "4"}) {
            SCOPED_TRACE(level);
            // AfterOpen fires only when a closed table opens, so tables left open by the previous
            // command would go unrecorded.
            for (const auto& [name, table] : tables) table->Close();
            opened.clear();
            boxes.Clear();
            vars.CurrentSecurityCode = level;
            const bool runs = QString(level) == "4";
            // A refused command shows no form. Queuing a Cancel for it would leave the step unused
            // and fail the check on the empty script.
            if (runs && *c.dialog) Exit(c.dialog);
            Choose(c.item);
            EXPECT_TRUE(script.empty());
            // Drops steps that a failed case left behind, so they cannot answer the forms of the
            // next one.
            script.clear();
            if (runs) {
                EXPECT_EQ(opened, c.opens);
                // What prints nothing over these few rows says so, and nothing else.
                for (const QString& text : boxes.Texts()) EXPECT_EQ(text, "Nothing to print");
            } else {
                // The refusal comes first: not even LOANS is opened for level "1".
                EXPECT_EQ(opened, QStringList{});
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_EQ(boxes.Last().text, "Access Denied");
                EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
            }
        }
    }
    EXPECT_TRUE(shown.empty());  // no loans: nothing previewed
}

// --- The worksheet's selector ---------------------------------------------

TEST_F(PayoffCommands, TheSelectorChecksTheDateAndTheLoanAndComesBackWithTheDateKept) {
    Add({.loan = "AB12"});
    struct Case {
        const char* what;
        QString loan, ssn, date;
        QStringList messages;
        bool accepted;
    };
    // Today is the earliest date accepted and the day before it is refused. The stored number has
    // dashes, yet the search finds it from nine bare digits and not from the dashed form. Loan
    // numbers match in either case.
    const Case cases[] = {
        {"an unreadable date", "AB12", "", "3/32/2024", {"Invalid Payoff Date."}, false},
        {"a date before today", "AB12", "", "02/29/2024", {"Payoff Date Prior To Today"}, false},
        {"today", "AB12", "", "03/01/2024", {}, true},
        {"a number in another case: the key as stored", "ab12", "", "03/11/2024", {}, true},
        {"the social security number", "", "123456789", "03/11/2024", {}, true},
        {"a number with its dashes", "", "123-45-6789", "03/11/2024", {"Invalid Loan Number"}, false},
        {"an unknown loan", "9999", "", "03/11/2024", {"Invalid Loan Number"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        shown.clear();
        QStringList again;
        Select(c.loan, c.ssn, "", c.date);
        if (c.accepted) {
            // An accepted selection goes on to the fee dialog; cancelling there ends the command
            // without a worksheet.
            Exit("fmPAYOFF01DIALOG");
        } else {
            // A refusal brings the selector up a second time, so a second step is queued for the
            // same form. It notes what the boxes hold and then leaves.
            Then("fmPAYOFF01DIALOG1", [&](forms::Form& f) {
                for (const char* box : {"deLoan", "deSocialSecurity", "deLastName", "dePayoffDate"})
                    again << forms::Find<forms::Edit>(f, box)->Text();
                Press(f, "CancelBtn");
            });
        }
        Choose("LoanPayoffWorksheet1");
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(boxes.Texts(), c.messages);
        if (!c.accepted) {
            // The three search boxes come back blank while the date stays as typed, even the
            // unreadable "3/32/2024".
            EXPECT_EQ(again, (QStringList{"", "", "", c.date}));
        } else {
            // The stored spelling, also when "ab12" was typed, so later lookups use the real key.
            EXPECT_EQ(vars.SelectedLoan.Value(), "AB12");
            EXPECT_EQ(vars.SelectedPayoffDate, text::StrToDate(c.date));
        }
        // Cancelling or being refused must not leave a transaction open on the loans database.
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
        EXPECT_TRUE(shown.empty());
    }
}

// More than one match opens a grid, and which grid depends on the search: empty boxes match all
// three loans and give the general one, a social security number shared by 1002 and 1003 gives the
// borrower one. Cancel in either ends the command.
TEST_F(PayoffCommands, SeveralMatchesOpenTheirPicker) {
    Add({.loan = "1001", .lastName = "Baker", .socialSecurity = "111-11-1111"});
    Add({.loan = "1002", .lastName = "Carter", .socialSecurity = "222-22-2222"});
    Add({.loan = "1003", .lastName = "Dunn", .socialSecurity = "222-22-2222"});
    struct Case {
        const char* what;
        QString ssn;
        const char* picker;
    };
    const Case cases[] = {{"nothing typed", "", "fmSEARCHGRID"}, {"one number, two loans", "222222222", "fmBORROWERGRID"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select("", c.ssn, "", "03/11/2024");
        Then(c.picker, [](forms::Form& f) { Press(f, "BitBtn2"); });  // the picker's Cancel
        Choose("LoanPayoffWorksheet1");
        EXPECT_TRUE(script.empty());
        script.clear();
        // The flag the cancelled picker leaves behind; the selector is not shown again.
        EXPECT_EQ(vars.EntryCancelled, 1);
        EXPECT_TRUE(shown.empty());
    }
}

// With the e-mail box ticked, the command writes a request file and calls the launcher once
// instead of asking for fees and printing. No step is queued for the fee dialog.
TEST_F(PayoffCommands, EmailWorksheetHandsOverOneRequestAndOpensNoFeeDialog) {
    Add({.loan = "1001"});
    Select("1001", "", "", "03/11/2024", true);
    Choose("LoanPayoffWorksheet1");
    EXPECT_TRUE(script.empty());
    // The layout is fixed: the loan number filled with blanks to ten characters, a "2", the payoff
    // date twice with nothing between, and a line end.
    EXPECT_EQ(Read(RequestFile()), QByteArray("1001      203/11/202403/11/2024\r\n"));
    EXPECT_EQ(launcher.Calls().size(), 1);
    // Back to 0 once the request has gone out, so the next worksheet does not start as an e-mail
    // one.
    EXPECT_EQ(vars.EmailRequested, 0);
    EXPECT_TRUE(shown.empty());
    // DAILY opens only after the selector has been passed; the first test, which cancels there,
    // sees LOANS alone.
    EXPECT_TRUE(dm().taDAILY.Active());
}

// --- The fee dialog and the worksheet -----------------------------------------

TEST_F(PayoffCommands, TheWorksheetStatesTheFiguresOfTheFeesAndAdjustments) {
    Add({.loan = "1001"});
    QString penalty;
    Select("1001", "", "", "03/11/2024");
    // Fees are typed as positive amounts and adjustments as negative ones: -25.00 waives the late
    // charge and -100.00 lowers the principal.
    Fees({{"deDemand", "30.00"}, {"deRecording", "12.50"}, {"deLate", "-25.00"}, {"dePrincipal", "-100.00"}},
         &penalty);
    // The toolbar button leads through the same two forms as the LoanPayoffWorksheet1 menu item.
    menu->SpeedButton(7)->Click();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Count(), 0);
    // 126 days of prepayment term left at 1.995 a day is 251.37.
    EXPECT_EQ(penalty, "251.37");
    // From today, 03/01, to 03/11. Counting from the last update on 02/29 would give 11.
    EXPECT_EQ(vars.PayoffDays, 10);
    // From the payoff date to the end of the prepayment term, 03/11 to 07/15: 20 days in March,
    // 30, 31 and 30 for the months between, and 15 in July.
    EXPECT_EQ(vars.PrepayDays, 126);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Item(0, "qtCustomerName"), "Ann Q Baker");
    EXPECT_EQ(Item(0, "qtCompanyName"), "Lakeside Auto Credit");
    EXPECT_EQ(Item(0, "qtCompanyCityStateZip"), "Duluth, MN 55802");
    EXPECT_EQ(Item(0, "qtPayoffDate"), "03/11/2024");
    EXPECT_EQ(Item(0, "qtPayoffDays"), "10");
    // 10 days of 1.995 (0.02 % a day on 9,975.00, the principal less the
    // late charge due) on the 40.00 accrued through 02/29: 59.95.
    EXPECT_EQ(Item(0, "qtPayoffInterest"), "$59.95");
    // Rounded for print only. Working with 2.00 instead of 1.995 would make the interest $60.00
    // and the penalty $252.00.
    EXPECT_EQ(Item(0, "qtPerDiem"), "$2.00");
    EXPECT_EQ(Item(0, "qtPrepaymentPenalty"), "$251.37");
    EXPECT_EQ(Item(0, "qtPrepayDate"), "07/15/2024");
    EXPECT_EQ(Item(0, "qtPrepayDays"), "126");
    EXPECT_EQ(Item(0, "qtDemand"), "$30.00");
    EXPECT_EQ(Item(0, "qtRecording"), "$12.50");
    // 10,000.00 principal + 59.95 interest + 251.37 penalty + 30.00 demand + 12.50 recording. The
    // 25.00 late charge due is printed on its own line below and is not part of this sum.
    EXPECT_EQ(Item(0, "qtTotalAmountDue"), "$10,353.82");
    EXPECT_EQ(Item(0, "qtLateChargeWaiver"), "-$25.00");
    // The total less both adjustments: 10,353.82 - 25.00 - 100.00.
    EXPECT_EQ(Item(0, "qtBalanceDue"), "$10,228.82");
    EXPECT_EQ(Item(0, "qtLateDue"), "$25.00");
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

// Paying off on the clock's today adds no interest to the 40.00 already accrued, and the "N"
// indicator removes the penalty although the prepayment term runs until July. What remains is
// 10,000.00 + 40.00.
TEST_F(PayoffCommands, TheProposedPenaltyFollowsTheIndicatorAndPayoffTodayCountsNoDays) {
    Add({.loan = "1001", .prepayIndicator = "N"});
    QString penalty;
    Select("1001", "", "", "03/01/2024");
    Fees({}, &penalty);
    Choose("LoanPayoffWorksheet1");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(penalty, "0");
    EXPECT_EQ(Item(0, "qtPayoffInterest"), "$40.00");
    EXPECT_EQ(Item(0, "qtPayoffDays"), "0");
    EXPECT_EQ(Item(0, "qtTotalAmountDue"), "$10,040.00");
}

// Unlike a bad entry in the selector, a bad fee ends the command: one message, no second dialog,
// no worksheet.
TEST_F(PayoffCommands, AnAmountThatIsNoNumberEndsTheCommandWithItsMessage) {
    Add({.loan = "1001"});
    struct Case {
        const char* what;
        std::map<QString, QString> boxes;
        QStringList messages;
        QString total;  // empty: no worksheet
    };
    // Only the first bad box is reported, and the impound fee comes before the interest whatever
    // the order in the map. A blank box is valid and counts 0, so blanking the proposed 251.37
    // leaves 10,000.00 + 59.95.
    const Case cases[] = {
        {"a letter in the demand fee", {{"deDemand", "12a"}}, {"Invalid Demand Fee Amount."}, {}},
        {"two bad boxes: the first in tab order", {{"deInterest", "x"}, {"deImpound", "y"}},
         {"Invalid Impound Fee Amount."}, {}},
        {"two blanks count 0", {{"deDemand", "  "}, {"dePrepayPenalty", "  "}}, {}, "$10,059.95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        shown.clear();
        Select("1001", "", "", "03/11/2024");
        Fees(c.boxes);
        Choose("LoanPayoffWorksheet1");
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(boxes.Texts(), c.messages);
        if (c.total.isEmpty())
            EXPECT_TRUE(shown.empty());
        else
            EXPECT_EQ(Item(0, "qtTotalAmountDue"), c.total);
    }
}

// --- Maturity and paid-off reports -----------------------------------------

TEST_F(PayoffCommands, TheMatureLoansSummaryListsPaidOffLoansTooAndTakesASingleDay) {
    // Added out of order, so the expected lists can only come from the report's own sort: by
    // maturity date, then by loan number. 1004 matures one day past the range and shows that the
    // end date is the last day included.
    Add({.loan = "1003", .maturity = PayoffDate(2024, 3, 10)});
    Add({.loan = "1001", .maturity = PayoffDate(2024, 3, 10), .payoff = PayoffDate(2024, 2, 1)});
    Add({.loan = "1002", .maturity = PayoffDate(2024, 3, 5)});
    Add({.loan = "1004", .maturity = PayoffDate(2024, 3, 11)});
    struct Case {
        const char* begin;
        const char* end;
        QStringList loans;
    };
    // The second range begins and ends on the same day and still finds both loans maturing on it.
    const Case cases[] = {{"03/01/2024", "03/10/2024", {"1002", "1001", "1003"}},
                          {"03/10/2024", "03/10/2024", {"1001", "1003"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        shown.clear();
        Then("fmPAYOFF02DIALOG", [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Mature Loans Summary Report");
            Type(f, "deBeginDate", c.begin);
            Type(f, "deEndDate", c.end);
            Press(f, "OKBtn");
        });
        Choose("MatureLoansSummaryReportAllBranches");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Column("qtLOAN"), c.loans);
        EXPECT_EQ(Column("qlReportCriteria").value(0),
                  QString("From    %1    To    %2").arg(c.begin, c.end));
    }
    EXPECT_EQ(Column("qlReportTitle").value(0), "Mature Loans Summary Report");
}

// Each bad range gives a single message and closes the dialog, so one queued step per case is
// enough. Equal dates are allowed, as the previous test shows; only an end before the begin is
// refused.
TEST_F(PayoffCommands, TheDateDialogsCloseWithoutAReportOnABadRange) {
    Add({.loan = "1001", .maturity = PayoffDate(2024, 3, 10)});
    struct Case {
        const char* begin;
        const char* end;
        QString message;
    };
    const Case cases[] = {{"13/45/2024", "03/31/2024", "Invalid Begin Date."},
                          {"03/01/2024", "xx", "Invalid End Date."},
                          {"03/31/2024", "03/01/2024", "End Date Prior To Begin Date"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.Clear();
        Then("fmPAYOFF05DIALOG", [&](forms::Form& f) {
            Type(f, "deBeginDate", c.begin);
            Type(f, "deEndDate", c.end);
            Press(f, "OKBtn");
        });
        Choose("MaturityReportForNewLoansAllBranches");
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
    }
    EXPECT_TRUE(shown.empty());
}

// The report is built from DAILY rows, not from loans: 1001 has two payoffs in February and is
// printed twice. The dates that count are those of the transactions; 1002 is marked paid off on
// 02/20 but sorts under its row of 02/10.
TEST_F(PayoffCommands, PaidOffSummaryPrintsEachPayoffRowInTheChosenOrder) {
    Add({.loan = "1002", .lastName = "Adams", .payoff = PayoffDate(2024, 2, 20)});
    Add({.loan = "1001", .lastName = "Young", .payoff = PayoffDate(2024, 2, 10)});
    Add({.loan = "1003", .lastName = "Moss", .branch = "B2", .payoff = PayoffDate(2024, 2, 5)});
    Payoff("1001", PayoffDate(2024, 2, 10), 500.00, 1);
    Payoff("1001", PayoffDate(2024, 2, 12), 250.00, 2);  // a second payoff of the same loan
    Payoff("1002", PayoffDate(2024, 2, 10), 700.00, 3);
    Payoff("1003", PayoffDate(2024, 2, 5), 100.00, 4);
    Payoff("1003", PayoffDate(2024, 1, 31), 999.00, 5);  // before the range
    Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, TOTALAMOUNT$) "
         "values (?, ?, ?, ?, ?)",
         {"1002", PayoffDate(2024, 2, 11), "01", 6, 50.0});  // a payment, not a payoff
    Exec("insert into BRANCHS (BRANCHCODE, BRANCHNAME) values (?, ?)", {"B1", "North"});
    Exec("insert into BRANCHS (BRANCHCODE, BRANCHNAME) values (?, ?)", {"B2", "South"});
    struct Case {
        const char* item;
        const char* dialog;
        int option;
        QStringList loans;
    };
    // Option 0 sorts by date and then loan, 1 by date and then last name, 2 by loan, 3 by last
    // name. The two rows of 02/10 separate the first two: 1001 before 1002 by number, but Adams
    // before Young by name. The branch report applies the order within each branch, which keeps
    // 1003 of B2 last.
    const Case cases[] = {
        {"PaidOffLoanSummaryReportAllBranches", "fmPAYOFF03DIALOG", 0, {"1003", "1001", "1002", "1001"}},
        {"PaidOffLoanSummaryReportAllBranches", "fmPAYOFF03DIALOG", 1, {"1003", "1002", "1001", "1001"}},
        {"PaidOffLoanSummaryReportAllBranches", "fmPAYOFF03DIALOG", 2, {"1001", "1001", "1002", "1003"}},
        {"PaidOffLoanSummaryReportAllBranches", "fmPAYOFF03DIALOG", 3, {"1002", "1003", "1001", "1001"}},
        {"PaidOffLoanSummaryReportByBranch", "fmPAYOFF03DIALOGBB", 2, {"1001", "1001", "1002", "1003"}},
        {"PaidOffLoanSummaryReportByBranch", "fmPAYOFF03DIALOGBB", 3, {"1002", "1001", "1001", "1003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.option));
        shown.clear();
        Then(c.dialog, [&](forms::Form& f) {
            forms::Find<forms::RadioGroup>(f, "rgReportOptions")->SetItemIndex(c.option);
            Type(f, "deBeginDate", "02/01/2024");
            Type(f, "deEndDate", "02/29/2024");
            Press(f, "OKBtn");
        });
        Choose(c.item);
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(Column("qtLOAN"), c.loans);
    }
    // By branch: a page per branch with its heading and its totals.
    EXPECT_EQ(Column("qlReportTitle").value(0), "Paid Off Loan Summary Report By Branch");
    EXPECT_EQ(Column("qlForBranch"), (QStringList{"For Branch ", "For Branch "}));
    EXPECT_EQ(Column("qtBranchName"), (QStringList{"North", "South"}));
    // North adds 500.00 + 250.00 + 700.00. South has only 100.00, since the 999.00 of 01/31 lies
    // before the range.
    EXPECT_EQ(Column("qeBranchTotal1"), (QStringList{"$1,450.00", "$100.00"}));
}

// Groups the principal of open loans by loan type and by the time left to maturity, counted from
// the clock's today.
TEST_F(PayoffCommands, TheMaturityReportPrintsALinePerLoanTypeInItsBuckets) {
    Exec("insert into LOANTYPE (LOANTYPECODE, LOANTYPEDESCRIPTION) values (?, ?)", {"Q1", "Auto"});
    Exec("insert into LOANTYPE (LOANTYPECODE, LOANTYPEDESCRIPTION) values (?, ?)", {"Q2", "Boat"});
    const QDate today = PayoffDate(2024, 3, 1);
    // Already 40 days past maturity, and still counted, in the nearest bucket.
    Add({.loan = "1001", .loanType = "Q1", .principal = 100, .maturity = today.addDays(-40)});
    // This loan and the next stand on either side of a bucket's edge: 1825 days still falls under
    // 13-60, 1826 under over 60.
    Add({.loan = "1002", .loanType = "Q1", .principal = 200, .maturity = today.addDays(1825)});
    Add({.loan = "1003", .loanType = "Q2", .principal = 400, .maturity = today.addDays(1826)});
    Add({.loan = "1004", .loanType = "Q2", .principal = 800, .maturity = today.addDays(200),
         .payoff = PayoffDate(2024, 2, 1)});  // paid off: not counted
    Choose("MaturityReportForAllLoansAllBranches");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(Column("qtLoanTypeCode"), (QStringList{"Q1", "Q2"}));
    EXPECT_EQ(Column("qtLoanTypeDescription"), (QStringList{"Auto", "Boat"}));
    EXPECT_EQ(Column("qeLoanType1"), (QStringList{"$300.00", "$400.00"}));  // principal
    EXPECT_EQ(Column("qeLoanType2"), (QStringList{"$100.00", "$0.00"}));    // 1-3
    EXPECT_EQ(Column("qeLoanType5"), (QStringList{"$200.00", "$0.00"}));    // 13-60
    EXPECT_EQ(Column("qeLoanType6"), (QStringList{"$0.00", "$400.00"}));    // over 60
    // 300.00 + 400.00; the paid-off loan's 800.00 would make it 1,500.00.
    EXPECT_EQ(Column("qeTotals1"), QStringList{"$700.00"});
    EXPECT_TRUE(Column("qtLOAN").isEmpty());  // the loan lines are not printed
}

// --- Balloon payments ------------------------------------------------------

TEST_F(PayoffCommands, EachBalloonCommandCoversItsWindowAndTheLettersLeaveSettledLoansOut) {
    // A month's end is the hard case for windows counted in months: the 31st has to become the
    // 28th or the 30th where the month is shorter.
    app.Clock.Set(PayoffDate(2007, 1, 31));
    // The loans lie on the edges of the windows below. J01 is one day past the latest end and must
    // never appear; M31P is paid off and separates the lists from the letters.
    Add({.loan = "T0", .principal = 5000.00, .accrued = 45.00, .cumulativeLate = 30.00, .balloon = PayoffDate(2007, 1, 31)});
    Add({.loan = "F28", .balloon = PayoffDate(2007, 2, 28)});
    Add({.loan = "M31", .balloon = PayoffDate(2007, 3, 31)});
    Add({.loan = "M31P", .payoff = PayoffDate(2007, 1, 2), .balloon = PayoffDate(2007, 3, 31)});
    Add({.loan = "A30", .balloon = PayoffDate(2007, 4, 30)});
    Add({.loan = "M31B", .balloon = PayoffDate(2007, 5, 31)});
    Add({.loan = "J30", .balloon = PayoffDate(2007, 6, 30)});
    Add({.loan = "J01", .balloon = PayoffDate(2007, 7, 1)});
    struct Case {
        const char* item;
        QDate begin, end;
        QStringList loans;
        bool letter;
    };
    // Edges are whole months from 01/31, both included: the letters run from 2 to 4 months ahead
    // for the 90-day items and from 3 to 5 for the 120-day ones, while the lists start today and
    // end 1, 3 or 4 months ahead. Go by the last column, not the item name: the 90- and 120-day
    // Summary items print letters and the SolicitationLetter items print lists.
    const Case cases[] = {
        {"N30DayBalloonPaymentSummary1", PayoffDate(2007, 1, 31), PayoffDate(2007, 2, 28), {"T0", "F28"}, false},
        {"N90DayBalloonPaymentSummary1", PayoffDate(2007, 3, 31), PayoffDate(2007, 5, 31), {"M31", "A30", "M31B"}, true},
        {"N90DayBalloonPaymentNotification1", PayoffDate(2007, 3, 31), PayoffDate(2007, 5, 31), {"M31", "A30", "M31B"}, true},
        {"N90DaySolicitationLetter1", PayoffDate(2007, 1, 31), PayoffDate(2007, 4, 30), {"T0", "F28", "M31", "M31P", "A30"}, false},
        {"N120DayBalloonPaymentSummary1", PayoffDate(2007, 4, 30), PayoffDate(2007, 6, 30), {"A30", "M31B", "J30"}, true},
        {"N120DayBalloonPaymentNotification1", PayoffDate(2007, 4, 30), PayoffDate(2007, 6, 30), {"A30", "M31B", "J30"}, true},
        {"N120DaySolicitationLetter1", PayoffDate(2007, 1, 31), PayoffDate(2007, 5, 31),
         {"T0", "F28", "M31", "M31P", "A30", "M31B"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        shown.clear();
        Choose(c.item);
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(vars.RangeBeginDate, c.begin);
        EXPECT_EQ(vars.RangeEndDate, c.end);
        // M31P shows up only in the lists; a letter to its borrower would ask for money already
        // paid.
        EXPECT_EQ(Column(c.letter ? "qtLoan" : "qtLOAN"), c.loans);
        if (c.letter) {
            EXPECT_EQ(int(Pages().size()), c.loans.size());  // a page per letter
            EXPECT_EQ(Item(0, "qlLetterDate"), "January 31, 2007");
        }
    }
    // Read from the last list printed, whose first row is T0: 5,000.00 principal + 45.00 accrued +
    // 30.00 cumulative late charges. The 25.00 late charge due is not added.
    EXPECT_EQ(Column("qtBALLOONPAYMENTAMOUNT").value(0), "$5,075.00");
}

// Checks the wording of both 90-day letters for one borrower. `shown` is not cleared between the
// two commands, so the notification is page 0 and the solicitation page 1.
TEST_F(PayoffCommands, TheLettersAddressTheBorrowerAndSayWhatIsDue) {
    app.Clock.Set(PayoffDate(2007, 1, 31));
    Add({.loan = "M31", .principal = 5000.00, .accrued = 45.00, .cumulativeLate = 30.00, .balloon = PayoffDate(2007, 3, 31)});
    Choose("N90DayBalloonPaymentSummary1");  // the notification
    Choose("N90DayBalloonPaymentNotification1");  // the solicitation
    ASSERT_EQ(Pages().size(), 2u);
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Item(page, "qtCUSTOMERNAME"), "Ann Q Baker");
        EXPECT_EQ(Item(page, "qtLINE2"), "12 Main St");
        // With the second address line empty, the city moves up to the third line instead of
        // leaving a gap.
        EXPECT_EQ(Item(page, "qtLINE3"), "Springfield, IL 62701");  // no second address line
        EXPECT_EQ(Item(page, "qlRe"), "RE:  Loan Account ");
        EXPECT_EQ(Item(page, "qtBalloonDate"), "03/31/2007");
        EXPECT_EQ(Item(page, "qtBalloonAmount"), "$5,075.00");
        EXPECT_EQ(Item(page, "qlSincerely"), "Sincerely,");
        EXPECT_EQ(Item(page, "qlDepartment"), "Loan Servicing Department");
    }
    // The two letters differ in the blank after the greeting and in one paragraph each, which
    // proves that each menu item printed its own letter.
    EXPECT_EQ(Item(0, "qlDear"), "Dear");
    EXPECT_EQ(Item(1, "qlDear"), "Dear ");
    EXPECT_NE(Item(0, "qlArrange1"), "<none>");
    EXPECT_NE(Item(1, "qlRefinance1"), "<none>");
}

} // namespace
