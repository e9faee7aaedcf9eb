// The investors' records as the user adds, edits and prints them (a share in
// a loan, account activity, monthly balances: the checks in order with their
// messages, what ILOANS, IACT and IBAL store, the editors of one investor,
// the investor sheet and the listings), and the two investor runs of the
// Processing menu with the calls they make, in order.
#include "LoanRecordTest.h"

#include "platform/db/Table.h"
#include "platform/text/Dates.h"
#include "server/RecordProcedures.h"
#include "service/transactions/InvestorRecords.h"
#include "shared/tests/RecordingProcedures.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Drives the investor commands through scripted forms, then reads the tables to see what was kept.
// A test queues form steps with Then in the order the forms will appear, and Run opens the command
// that consumes them, so queueing comes first. The fixture's helpers wrap that pattern for the add
// forms and the selection dialogs. Message boxes gather in the shared boxes recorder, which loops
// over cases clear so that each case is judged by its own messages. The second fixture adds a
// recorder for procedure calls, so its tests compare the call list as well as the rows.
const QString kTenBlanks = QStringLiteral("          ");

// Seeds two loans, one company and two unlike investors, so a test can set a fully described
// investor beside a sparse one. The helpers are built from queued steps: those that end in Run
// finish a whole command, while SelectInvestor leaves the rest to its caller.
class Investors : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        StoreLoan("1001", "ANN", "SMITH");
        // The letters in AB100 let tests type ab100 and look for the stored spelling. The borrower
        // has no first name, which the investor sheet must print as JONES alone.
        StoreLoan("AB100", "", "JONES");
        // The investor row below carries the code C1, and the sheet test expects the name First
        // Capital, so this row has to be there for the sheet to find it.
        Db().ExecSQL("INSERT INTO COMPANYS (COMPANYCODE, COMPANYNAME) VALUES ('C1', 'First Capital')");
        Db().ExecSQL("INSERT INTO INVESTORS (INVESTORID, FIRSTNAME, MIDDLEINITL, LASTNAME, COMPANY, CITY, STATE, "
                     "ZIPCODE, COMPANYCODE, TAXID) VALUES ('INV1', 'MARY', 'K', 'LOPEZ', 'LOPEZ TRUST', 'AUSTIN', "
                     "'TX', '78701', 'C1', '12-3456789')");
        // An investor with a last name and nothing else. The sheet test gives INV2 no shares and
        // still expects the details to print.
        Db().ExecSQL("INSERT INTO INVESTORS (INVESTORID, LASTNAME) VALUES ('INV2', 'PARK')");
        // Turns the data module's messages into ordinary message boxes with an OK button, with no
        // form as parent.
        dm().ShowMessage = [](const QString& text, const QString& caption) {
            forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
        };
    }

    // One add command: FILL, OK, then Cancel on the form when it comes back.
    void AddOnce(const QString& command, const QString& form, Step fill, bool comesBack = false) {
        // The step runs later, when Run opens the form, so fill is captured by value. A reference
        // to the parameter would tie the step to this call's lifetime.
        Then(form, [fill](forms::Form& f) {
            fill(f);
            Press(f, "BitBtn1");
        });
        // A refused entry brings the form up a second time, and that showing needs a step of its
        // own. It must be queued before Run, because Run does not return to the test between the
        // two showings.
        if (comesBack) Then(form, [](forms::Form& f) { Press(f, "BitBtn2"); });
        Run(command);
        // Holds for both outcomes: a stored record and a refused one that was cancelled must each
        // leave no transaction open.
        EXPECT_FALSE(Db().InTransaction());
    }
    // Stores one share through the add form. The servicing rate is not typed, so OK submits the
    // value the form opens with, 0.00375. The default of 50.00 percent is what the editor test
    // later relies on for INV2's untouched share.
    void AddShare(const QString& investor, const QString& loan, const QString& percent = "50.00",
                  const QString& amount = "25", bool comesBack = false) {
        AddOnce("AddNewInvestorInformation1", "fmINVESTORLOANSADD",
                [=](forms::Form& f) {
                    Type(f, "deLoan", loan);
                    Type(f, "deInvestor", investor);
                    Type(f, "deInvestmentAmount", amount);
                    Type(f, "dePercentOfLoan", percent);
                },
                comesBack);
    }
    // Fills the form with a set of entries that passes every check. Callers then type over one box
    // to make their case: typing -40 after this leaves -40 in the amount, not 500.00. A change to
    // these values also changes what the listing and storage tests expect.
    static void FillActivity(forms::Form& f, const QString& investor = "INV1") {
        Type(f, "deInvestor", investor);
        Type(f, "deTransactionDate", "02/15/2025");
        PickActivity(f, "Investment");
        Type(f, "deTransactionAmount", "500.00");
        Type(f, "deReference", "WIRE 7");
    }
    void AddActivity(const QString& investor, const QString& date, const QString& amount = "500.00") {
        AddOnce("AddNewInvestorAccountActivity1", "fmINVESTORACTIVITYADD", [=](forms::Form& f) {
            FillActivity(f, investor);
            Type(f, "deTransactionDate", date);
            Type(f, "deTransactionAmount", amount);
        });
    }
    // Sets the three boxes that identify a month's row, for INV1, and leaves the amounts as the
    // form shows them. Tests that care about amounts type them afterwards.
    static void FillBalances(forms::Form& f, const QString& year, const QString& month) {
        Type(f, "deInvestor", "INV1");
        Type(f, "deYearNumber", year);
        Type(f, "deMonthNumber", month);
    }
    // Queues the selection dialog that precedes an editor; it does not run the command. The caller
    // queues the editor's own step next and then calls Run. The dialog's box is called deLoan
    // although an investor's ID is typed into it.
    void SelectInvestor(const QString& dialog, const QString& investor) {
        Then(dialog, [investor](forms::Form& f) {
            Type(f, "deLoan", investor);
            Press(f, "OKBtn");
        });
    }
    // Chooses DESCRIPTION in the activity list, whose descriptions are stored
    // at their full width.
    static void PickActivity(forms::Form& f, const QString& description) {
        // The picker is a child object of the combo box, and choosing through it is what fills the
        // activity code. The assertion below ends this helper but not the step that called it, so
        // the step goes on to its next line.
        auto* picker = forms::Find<QComboBox>(f, "dcActivityDescription")->findChild<forms::CodePicker*>();
        ASSERT_NE(picker, nullptr);
        const QStringList descriptions = picker->Descriptions();
        for (int i = 0; i < descriptions.size(); ++i)
            if (descriptions[i].trimmed() == description) return picker->Choose(i);
        // Reached when no trimmed description matches, since a match returns from inside the loop.
        // The failure is recorded without stopping the step, so the form still gets its button
        // press and closes.
        ADD_FAILURE() << "no activity " << description.toStdString();
    }
    // Joins the pieces into one query. Callers pass a condition that picks out a single row, such
    // as an investor and a loan together, because one value comes back.
    QVariant Row(const QString& table, const QString& column, const QString& where) {
        return Value("select " + column + " from " + table + " where " + where);
    }
    // An editor narrows the shared table to the chosen investor. A filter left on after the
    // command would hide the other investors' rows from whatever uses the same table next, so each
    // editor test checks for it.
    void AfterCommand(db::Table& edited) {
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_FALSE(edited.Filtered());
    }
};

// --- Shares in loans ---------------------------------------------------------

TEST_F(Investors, AShareIsCheckedInOrderAndStoredAsTheInvestorAndLoanAreStored) {
    // The cases run in order and depend on it: the last one is refused because the one before it
    // has stored the same pair. A message ending in a period answers text that is no number, as
    // with abc; the same words without the period answer a number out of range, as with -5. Where
    // several boxes are wrong, the first check alone speaks.
    struct Case {
        const char* loan;
        const char* investor;
        const char* amount;
        const char* percent;
        const char* rate;
        const char* complaint;  // none: stored
    } const cases[] = {
        {"9999", "NOBODY", "x", "x", "x", "Invalid Loan Number"},  // the loan before the investor
        {"1001", "NOBODY", "x", "x", "x", "Invalid Investor ID"},
        {"1001", "INV1", "-5", "50", "0.5", "Invalid Investment Amount"},
        {"1001", "INV1", "abc", "50", "0.5", "Invalid Investment Amount."},
        {"1001", "INV1", "10", "100.01", "0.5", "Invalid Percent Of Loan"},
        {"1001", "INV1", "10", "-1", "0.5", "Invalid Percent Of Loan"},
        {"1001", "INV1", "10", "50", "1.01", "Invalid Servicing Rate"},
        {"1001", "INV1", "10", "50", "-0.1", "Invalid Servicing Rate"},
        {"1001", "INV1", "10", "50", "rate", "Invalid Servicing Rate."},
        {"ab100", "inv1", "0", "100", "1", nullptr},  // the bounds, typed in lower case
        {"AB100", "INV1", "10", "50", "0.5", "already"},  // a second share of the pair: refused by its key
    };
    // Follows how many shares should exist. It stays 0 through the nine refused cases, becomes 1
    // at the case that types the bounds in lower case, and is still 1 after the duplicate.
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loan) + " " + c.investor + " " + c.amount + " " + c.percent + " " + c.rate);
        boxes.Clear();
        Then("fmINVESTORLOANSADD", [c](forms::Form& f) {
            EXPECT_EQ(Text(f, "deServicingRate"), "0.00375");
            EXPECT_EQ(Text(f, "dePercentOfLoan"), "0.00");
            Type(f, "deLoan", c.loan);
            Type(f, "deInvestor", c.investor);
            Type(f, "deInvestmentAmount", c.amount);
            Type(f, "dePercentOfLoan", c.percent);
            Type(f, "deServicingRate", c.rate);
            Press(f, "BitBtn1");
        });
        // Queued for the duplicate as well as for the failed checks, since the key's refusal also
        // returns the user to the form.
        if (c.complaint)
            Then("fmINVESTORLOANSADD", [c](forms::Form& f) {
                EXPECT_EQ(Text(f, "deInvestmentAmount"), c.amount);  // the entries kept
                Press(f, "BitBtn2");
            });
        Run("AddNewInvestorInformation1");
        EXPECT_FALSE(Db().InTransaction());
        if (!c.complaint) {
            ++stored;
            EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join("; ").toStdString();
        } else if (QString(c.complaint) == "already") {
            // The word already in the table is a marker for this branch, not the expected text.
            // The key's refusal arrives in the error box rather than as a complaint, and its
            // wording is not compared.
            ASSERT_EQ(Errors().size(), 1);
        } else {
            EXPECT_EQ(Complaints(), QStringList{c.complaint});
        }
        EXPECT_EQ(Count("INVESTORLOANS"), stored) << "only the share that passed";
    }
    // The row is looked up by the stored spelling although the form was given ab100 and inv1. The
    // values expected are those of the accepted case, 100, 1 and 0; the refused duplicate would
    // have left 50, 0.5 and 10.
    const QString where = "INVESTORID = 'INV1' and LOAN = 'AB100'";
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "PERCENTOFLOAN", where).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "SERVICINGRATE", where).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "INVESTMENTAMOUNT", where).toDouble(), 0.0);
}

// Two shares with unlike figures show the formatting: 25 prints as $025.00, 12.5 as 12.5000% and
// 1234567.5 as $1,234,567.50. Both form steps are queued before the two runs, and each run must
// add one preview, INV1's first and INV2's second.
TEST_F(Investors, TheInvestorSheetPrintsEachShareAndTheDetailsOfAnInvestorWithoutShares) {
    CapturePreviews();
    AddShare("INV1", "1001", "12.5", "25");
    AddShare("INV1", "AB100", "100", "1234567.5");
    // From the add form: the investor typed, with the shares already stored.
    for (const char* investor : {"INV1", "INV2"})
        Then("fmINVESTORLOANSADD", [investor](forms::Form& f) {
            // The investor is the one box typed before BitBtn3 prints, so the sheet needs no
            // finished share. BitBtn2 then leaves the form without storing anything.
            Type(f, "deInvestor", investor);
            Press(f, "BitBtn3");
            Press(f, "BitBtn2");
        });
    Run("AddNewInvestorInformation1");
    Run("AddNewInvestorInformation1");
    ASSERT_EQ(previews.size(), 2u);
    ASSERT_EQ(previews[0].PageCount(), 1);
    const QString sheet = previews[0].PageText(0);
    for (const char* text :
         {"Investor Information", "Investor ID:", "Investor Name:", "Investor Company:", "Mailing Address:",
          "Email Address:", "Phone Number:", "Fax Number:", "Distribution Check Payee:", "Tax ID:",
          "Internal Company:", "MARY K LOPEZ", "LOPEZ TRUST", "AUSTIN, TX 78701", "First Capital", "Loan",
          "Borrower Name", "Investment", "Percent of Loan", "$025.00", "12.5000%", "ANN  SMITH",
          "$1,234,567.50", "100.0000%"})
        EXPECT_TRUE(sheet.contains(text)) << text << "\n" << sheet.toStdString();
    // A borrower without a first name: the last name alone.
    EXPECT_TRUE(sheet.contains("| JONES |")) << sheet.toStdString();

    // The column headings still print for an investor with no shares. A share line would bring a
    // percent sign with it, so the absence of that character proves there is none.
    const QString alone = previews[1].PageText(0);
    EXPECT_TRUE(alone.contains("INV2")) << alone.toStdString();
    EXPECT_TRUE(alone.contains("PARK"));
    EXPECT_TRUE(alone.contains("Percent of Loan"));
    EXPECT_FALSE(alone.contains("%")) << "no share line";
}

// Three shares are stored, two of them INV1's, and INV1 and INV2 both hold loan 1001. That overlap
// shows whether an edit reaches the chosen investor's row or every share in the loan.
TEST_F(Investors, TheShareEditorShowsOneInvestorsSharesAndPostsOnOk) {
    AddShare("INV1", "1001");
    AddShare("INV1", "AB100");
    AddShare("INV2", "1001");
    SelectInvestor("fmINVESTORLOANSDIALOG", "INV1");
    Then("fmINVESTORLOANS", [this](forms::Form& f) {
        EXPECT_EQ(Text(f, "deLoan").trimmed(), "1001");
        EXPECT_TRUE(forms::Find<QLineEdit>(f, "deLoan")->isReadOnly());
        EXPECT_TRUE(forms::Find<QLineEdit>(f, "deInvestor")->isReadOnly());
        EXPECT_EQ(dm().taINVESTORLOANS.RecordCount(), 2) << "the investor's shares alone";
        Type(f, "dePercentOfLoan", "40");
        Press(f, "BitBtn1");
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingInvestorInformation1");
    AfterCommand(dm().taINVESTORLOANS);
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "PERCENTOFLOAN", "INVESTORID = 'INV1' and LOAN = '1001'").toDouble(), 40.0);
    // INV2's share in the same loan keeps the 50 that AddShare gave it.
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "PERCENTOFLOAN", "INVESTORID = 'INV2' and LOAN = '1001'").toDouble(), 50.0);

    // Cancel undoes the edit.
    SelectInvestor("fmINVESTORLOANSDIALOG", "inv1");
    Then("fmINVESTORLOANS", [](forms::Form& f) {
        Type(f, "dePercentOfLoan", "10");
        Press(f, "BitBtn2");
    });
    Run("ModifyExistingInvestorInformation1");
    AfterCommand(dm().taINVESTORLOANS);
    EXPECT_DOUBLE_EQ(Row("INVESTORLOANS", "PERCENTOFLOAN", "INVESTORID = 'INV1' and LOAN = '1001'").toDouble(), 40.0);
}

// --- Account activity --------------------------------------------------------

TEST_F(Investors, ActivityIsCheckedInOrderAndStoredWithTodayAsItsEntryDay) {
    // The form's entry day and the stored DATAENTRYDATE both follow this clock, so it is set
    // before any form opens.
    app.Clock.Set(QDate(2025, 3, 3));
    // Each case spoils one box of an otherwise acceptable form, so the single complaint expected
    // can come from that box alone. The third case works by omission and is built separately in
    // the step.
    struct Case {
        const char* box;
        const char* text;
        const char* complaint;
    } const cases[] = {
        {"deInvestor", "NOBODY", "Invalid Investor ID"},
        {"deTransactionDate", "02/30/2025", "Invalid Transaction Date."},
        {"dcActivityDescription", "", "Invalid Activity Code"},  // none chosen
        {"deLoan", "X", "Invalid Loan Number"},
        {"deTransactionAmount", "lots", "Invalid Transaction Amount."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        boxes.Clear();
        Then("fmINVESTORACTIVITYADD", [c](forms::Form& f) {
            EXPECT_TRUE(Text(f, "deActivityCode").isEmpty()) << "no activity chosen when the form opens";
            EXPECT_TRUE(forms::Find<QLineEdit>(f, "deActivityCode")->isReadOnly());
            EXPECT_EQ(Text(f, "deDataEntryDate"), "03/03/2025");
            // FillActivity would choose an activity, which is the very thing that must be missing
            // here. The investor and the date are typed by hand so that the checks ahead of the
            // activity code pass.
            if (QString(c.box) == "dcActivityDescription") {
                Type(f, "deInvestor", "INV1");
                Type(f, "deTransactionDate", "02/15/2025");
            } else {
                FillActivity(f);
                Type(f, c.box, c.text);
            }
            Press(f, "BitBtn1");
        });
        Then("fmINVESTORACTIVITYADD", [](forms::Form& f) { Press(f, "BitBtn2"); });
        Run("AddNewInvestorAccountActivity1");
        EXPECT_EQ(Complaints(), QStringList{c.complaint});
        EXPECT_EQ(Count("INVESTORACTIVITY"), 0);
        EXPECT_FALSE(Db().InTransaction());
    }

    // No loan: ten blanks; any sign; the investor and the loan as stored.
    boxes.Clear();
    // Two rows follow: one with no loan and -40, one with loan AB100 and the usual 500.00. The
    // sign is what tells them apart in the queries below.
    AddOnce("AddNewInvestorAccountActivity1", "fmINVESTORACTIVITYADD", [](forms::Form& f) {
        FillActivity(f, "inv1");
        Type(f, "deTransactionAmount", "-40");
    });
    AddOnce("AddNewInvestorAccountActivity1", "fmINVESTORACTIVITYADD", [](forms::Form& f) {
        FillActivity(f, "INV1");
        Type(f, "deLoan", "ab100");
    });
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join("; ").toStdString();
    ASSERT_EQ(Count("INVESTORACTIVITY"), 2);
    const QString blank = "INVESTORID = 'INV1' and TRANSACTIONAMOUNT < 0";
    EXPECT_TRUE(Row("INVESTORACTIVITY", "LOAN", blank).toString().trimmed().isEmpty());
    // Read back through the data module: ten blanks.
    db::Table& activity = dm().taINVESTORACTIVITY;
    // Closing and opening makes the table read the rows again, so the loan value examined is the
    // stored one and not something left in memory from the add.
    activity.Close();
    activity.Open();
    bool found = false;
    for (activity.First(); !activity.Eof(); activity.Next())
        if (activity.FieldByName("TRANSACTIONAMOUNT").AsFloat() < 0) {
            // Without this flag the loop would pass silently if no row had a negative amount.
            found = true;
            EXPECT_EQ(activity.FieldByName("LOAN").AsString(), kTenBlanks);
        }
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(Row("INVESTORACTIVITY", "TRANSACTIONAMOUNT", blank).toDouble(), -40.0);
    // IN is the code behind the description Investment that FillActivity chooses.
    EXPECT_EQ(Row("INVESTORACTIVITY", "ACTIVITYCODE", blank).toString(), "IN");
    EXPECT_EQ(Row("INVESTORACTIVITY", "REFERENCE", blank).toString().trimmed(), "WIRE 7");
    EXPECT_EQ(Row("INVESTORACTIVITY", "TRANSACTIONDATE", blank).toDate(), QDate(2025, 2, 15));
    EXPECT_EQ(Row("INVESTORACTIVITY", "DATAENTRYDATE", blank).toDate(), QDate(2025, 3, 3));
    EXPECT_EQ(Value("select count(*) from INVESTORACTIVITY where LOAN = 'AB100'").toInt(), 1);
}

// INV1's 500.00 and INV2's 75.25 act as tracers in the printed listings. Both must appear when
// printing from the add form, and 75.25 alone when printing from the editor opened for INV2.
TEST_F(Investors, TheActivityEditorRefusesAnUnknownCodeAndTheListingsCoverTheirRows) {
    CapturePreviews();
    AddActivity("INV1", "02/15/2025", "500.00");
    AddActivity("INV2", "02/16/2025", "75.25");

    // From the add form: every investor's rows.
    Then("fmINVESTORACTIVITYADD", [](forms::Form& f) {
        Press(f, "PrintBtn");
        Press(f, "BitBtn2");
    });
    Run("AddNewInvestorAccountActivity1");
    ASSERT_EQ(previews.size(), 1u);
    const QString all = previews[0].PageText(0);
    for (const char* text : {"Investor Activity Table Listing", "Investor ID:", "INV1", "transaction", "activity",
                             "data entry", "borrower", "02/15/25", "$500.00", "$75.25", "WIRE 7"})
        EXPECT_TRUE(all.contains(text)) << text << "\n" << all.toStdString();

    // From the editor: the selected investor's rows alone; an unknown code is refused.
    SelectInvestor("fmINVESTORACTIVITYDIALOG", "INV2");
    Then("fmINVESTORACTIVITY", [this](forms::Form& f) {
        EXPECT_EQ(Text(f, "deInvestor").trimmed(), "INV2");
        Press(f, "PrintBtn");
        // Written straight into the table's field, past the activity picker, so that an unknown
        // code is there when OK is pressed.
        dm().taINVESTORACTIVITY.FieldByName("ACTIVITYCODE").SetAsString("ZZ");
        Press(f, "BitBtn1");
        // Read while the editor is still open, which shows that OK was refused. The cancel that
        // follows discards the pending code, so the count of ZZ rows afterwards is 0.
        EXPECT_EQ(Complaints(), QStringList{"Invalid Activity Code"});
        Press(f, "BitBtn2");
    });
    Run("ModifyExistingInvestorAccountActivity1");
    AfterCommand(dm().taINVESTORACTIVITY);
    ASSERT_EQ(previews.size(), 2u);
    const QString one = previews[1].PageText(0);
    EXPECT_TRUE(one.contains("$75.25")) << one.toStdString();
    EXPECT_FALSE(one.contains("$500.00")) << one.toStdString();
    EXPECT_EQ(Value("select count(*) from INVESTORACTIVITY where ACTIVITYCODE = 'ZZ'").toInt(), 0);
    EXPECT_EQ(Count("INVESTORACTIVITY"), 2);
}

// --- Monthly balances -------------------------------------------------------

TEST_F(Investors, BalancesTakeTheYearsThroughTheCurrentOneAndTheMonthsOfAYear) {
    // The limit moves with the calendar, so the year is taken from the system date and the cases
    // are built around it. No fixed clock is set in this test.
    const int y = QDate::currentDate().year();
    const QString year = QString::number(y);
    // The accepted years run from 2000 through the current one and the months from 1 to 12; 1999,
    // next year, 0 and 13 each sit one step outside. Text that is no number gets the longer
    // message ending in Number.
    struct Case {
        QString year, month;
        const char* complaint;
    } const cases[] = {
        {QString::number(y + 1), "1", "Invalid Year"}, {"1999", "1", "Invalid Year"},
        {"yyyy", "1", "Invalid Year Number."},        {year, "13", "Invalid Month"},
        {year, "0", "Invalid Month"},                 {year, "x", "Invalid Month Number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.year + "/" + c.month).toStdString());
        boxes.Clear();
        AddOnce("AddNewInvestorAccountBalances1", "fmINVESTORBALANCESADD",
                [c](forms::Form& f) { FillBalances(f, c.year, c.month); }, true);
        EXPECT_EQ(Complaints(), QStringList{c.complaint});
        EXPECT_EQ(Count("INVESTORBALANCES"), 0);
    }
    boxes.Clear();
    Then("fmINVESTORBALANCESADD", [year](forms::Form& f) {
        EXPECT_EQ(Text(f, "deYearNumber"), year);
        const auto* years = forms::Find<QComboBox>(f, "deYearNumber");
        EXPECT_EQ(years->itemText(0), "2000");
        EXPECT_EQ(years->itemText(years->count() - 1), year) << "the list ends at the current year";
        // The year shows whole beside the list's arrow.
        QStyleOptionComboBox option;
        option.initFrom(years);
        option.rect = QRect(0, 0, years->width(), years->height());
        // Measures just the part of the combo box that shows text. Comparing against the full
        // width would count the arrow's space too, and a year cut off by the arrow would still
        // pass.
        const QRect field =
            years->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, years);
        EXPECT_GE(field.width(), years->fontMetrics().horizontalAdvance(year)) << years->width();
        EXPECT_EQ(Text(f, "deBeginningCapital"), "0.00");
        FillBalances(f, year, "1");
        // Nine distinct amounts, to see where each goes.
        const char* amounts[][2] = {{"deBeginningCapital", "1"}, {"deInvestments", "2"}, {"deWithdrawals", "3"},
                                    {"deDistributionPayments", "4"}, {"deServiceFees", "5"},
                                    {"deEndingCapital", "6"}, {"dePrincipalReceived", "7"},
                                    {"deInterestReceived", "8"}, {"deOtherReceived", "9"}};
        for (const auto& a : amounts) Type(f, a[0], a[1]);
        Press(f, "BitBtn1");
    });
    Run("AddNewInvestorAccountBalances1");
    // Together with the entry above, this covers the opposite corners of the accepted range: the
    // current year with month 1, and the year 2000 with month 12. Its row also serves as the
    // existing month in the duplicate check further down.
    AddOnce("AddNewInvestorAccountBalances1", "fmINVESTORBALANCESADD",
            [](forms::Form& f) { FillBalances(f, "2000", "12"); });
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join("; ").toStdString();
    ASSERT_EQ(Count("INVESTORBALANCES"), 2);
    const QString where = "INVESTORID = 'INV1' and YEARNUMBER = " + year + " and MONTHNUMBER = 1";
    const char* columns[] = {"BEGINNINGCAPITAL", "INVESTMENTS",  "WITHDRAWALS", "DISTRIBUTIONPAYMENTS",
                             "SERVICEFEES",      "ENDINGCAPITAL", "PRINCIPALRECEIVED", "INTERESTRECEIVED",
                             "OTHERRECEIVED"};
    // The columns are listed in the same order as the boxes filled above, so column i must hold i
    // + 1: ENDINGCAPITAL is at index 5 and must read 6. Reordering one list means reordering the
    // other.
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(Row("INVESTORBALANCES", columns[i], where).toDouble(), i + 1.0) << columns[i];

    // A month that exists is refused by its key; the form comes back with its entries.
    boxes.Clear();
    Then("fmINVESTORBALANCESADD", [](forms::Form& f) {
        FillBalances(f, "2000", "12");
        Press(f, "BitBtn1");
    });
    Then("fmINVESTORBALANCESADD", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deMonthNumber"), "12");
        Press(f, "BitBtn2");
    });
    Run("AddNewInvestorAccountBalances1");
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(Count("INVESTORBALANCES"), 2);

    // Through the field: the current year is accepted, 1989 and next year refused.
    db::Table& balances = dm().taINVESTORBALANCES;
    balances.Open();
    balances.First();
    balances.Edit();
    // The limits apply when the value is assigned, before any post, which is why the table is put
    // in edit mode first. The cancel at the end drops the accepted year as well, so the row is
    // left unchanged.
    EXPECT_NO_THROW(balances.FieldByName("YEARNUMBER").SetAsInteger(y));
    EXPECT_ANY_THROW(balances.FieldByName("YEARNUMBER").SetAsInteger(1989));
    EXPECT_ANY_THROW(balances.FieldByName("YEARNUMBER").SetAsInteger(y + 1));
    balances.Cancel();
}

// Printing while the edit is pending must not lose it: the ending capital is typed, the listing is
// printed, and OK then still has 1500.5 to post.
TEST_F(Investors, TheBalancesEditorPostsTheInvestorsMonthAndPrintsItsListing) {
    CapturePreviews();
    AddOnce("AddNewInvestorAccountBalances1", "fmINVESTORBALANCESADD",
            [](forms::Form& f) { FillBalances(f, "2024", "5"); });
    SelectInvestor("fmINVESTORBALANCESDIALOG", "INV1");
    Then("fmINVESTORBALANCES", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deYearNumber"), "2024");
        EXPECT_TRUE(forms::Find<QLineEdit>(f, "deMonthNumber")->isReadOnly());
        Type(f, "deEndingCapital", "1500.5");
        Press(f, "BitBtn3");  // the rows as the table holds them, the edit pending
        Press(f, "BitBtn1");
    });
    Run("ModifyExistingInvestorAccountBalances1");
    AfterCommand(dm().taINVESTORBALANCES);
    EXPECT_DOUBLE_EQ(Row("INVESTORBALANCES", "ENDINGCAPITAL", "INVESTORID = 'INV1'").toDouble(), 1500.5);
    ASSERT_EQ(previews.size(), 1u) << boxes.Texts().join("; ").toStdString();
    const QString listing = previews[0].PageText(0);
    for (const char* text : {"Investor Balances Table Listing", "Investor ID:", "INV1", "distribuiton", "payments",
                             "2024", "$0.00"})
        EXPECT_TRUE(listing.contains(text)) << text << "\n" << listing.toStdString();
}

// --- The investor runs -------------------------------------------------------

class InvestorRuns : public Investors {
protected:
    // The real procedures are registered first and the database is then pointed at the recorder in
    // front of them. Calls are noted and still carried out, so the tests can check the list of
    // calls and the resulting rows together.
    void SetUp() override {
        Investors::SetUp();
        server::RegisterAllProcedures(real);
        dm().dbLOANS.SetProcedures(&rec.Registry());
    }
    // Fills a run form and presses OK. The map hands over its entries sorted by box name, so
    // deBeginDate is typed before deEndDate whatever order the caller wrote them in. An empty code
    // leaves the form's own activity code in place.
    void RunForm(const QString& command, const QString& form, const std::map<QString, QString>& entries,
                 const QString& code = {}) {
        Then(form, [entries, code](forms::Form& f) {
            for (const auto& [name, value] : entries) Type(f, name, value);
            // Sets the box's text directly instead of choosing from the list, which lets a case
            // supply a code such as ZZ.
            if (!code.isEmpty()) forms::Find<QLineEdit>(f, "deActivityCode")->setText(code);
            Press(f, "OKBtn");
        });
        Run(command);
        EXPECT_FALSE(Db().InTransaction());
    }
    QString D(const QDate& d) { return text::DateToStr(d); }

    // Must be declared before the recorder, which takes its address on construction. Members are
    // destroyed in reverse order, so the recorder also goes first.
    db::ProcedureRegistry real;
    RecordingProcedures rec{&real};
};

TEST_F(InvestorRuns, DistributionsCheckEveryEntryThenRunThePeriodAndLogIt) {
    const QDate today(2025, 4, 10);
    app.Clock.Set(today);
    const QString t = D(today);
    // With today at 04/10/2025, the last case shows that complaints are collected rather than
    // stopped at the first: both dates are in the future and the code is unknown, giving three
    // messages. Its begin date, 04/12, also lies after its end date, 04/11, yet the order of the
    // dates is not reported beside the future-date messages. The first case shows the same with
    // 04/11 and 04/10.
    struct Case {
        QString begin, end, code;
        QStringList complaints;
    } const cases[] = {
        {D(today.addDays(1)), t, "Q1", {"Invalid Begin Date Greater Than Today"}},
        {t, D(today.addDays(1)), "Q1", {"Invalid End Date Greater Than Today"}},
        {"03/31/2025", "01/01/2025", "Q1", {"End Date Before Begin Date"}},
        {"01/01/2025", "03/31/2025", "ZZ", {"Invalid Distribution Payment Activity Code"}},
        {D(today.addDays(2)), D(today.addDays(1)), "ZZ",
         {"Invalid Begin Date Greater Than Today", "Invalid End Date Greater Than Today",
          "Invalid Distribution Payment Activity Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.begin + " " + c.end + " " + c.code).toStdString());
        boxes.Clear();
        RunForm("InvestorDistributions1", "fmDISTRIBUTIONS", {{"deBeginDate", c.begin}, {"deEndDate", c.end}},
                c.code);
        EXPECT_EQ(Refusals(), c.complaints);
        EXPECT_TRUE(rec.Calls().isEmpty()) << rec.Calls().join("; ").toStdString();
    }
    // Text that is no date: the error box, nothing called.
    boxes.Clear();
    RunForm("InvestorDistributions1", "fmDISTRIBUTIONS", {{"deBeginDate", "soon"}}, "Q1");
    EXPECT_EQ(Errors(), QStringList{"Invalid Distribution Period Begin Date."});
    EXPECT_TRUE(rec.Calls().isEmpty());

    boxes.Clear();
    Then("fmDISTRIBUTIONS", [t](forms::Form& f) {
        // The period's two dates in their group.
        auto* period = forms::Find<QGroupBox>(f, "gbDistributionPeriod");
        EXPECT_EQ(period->title(), "Distribution Period");
        EXPECT_TRUE(period->isAncestorOf(forms::Find<QWidget>(f, "deBeginDate")));
        EXPECT_TRUE(period->isAncestorOf(forms::Find<QWidget>(f, "deEndDate")));
        EXPECT_FALSE(period->isAncestorOf(forms::Find<QWidget>(f, "deActivityCode")));
        EXPECT_EQ(Text(f, "deBeginDate"), t);
        EXPECT_EQ(Text(f, "deActivityCode"), "04") << "the current month";
        Type(f, "deBeginDate", "01/01/2025");
        Type(f, "deEndDate", "03/31/2025");
        PickActivity(f, "First Quarter Distribution");
        EXPECT_EQ(Text(f, "deActivityCode"), "Q1");
        Press(f, "OKBtn");
    });
    Run("InvestorDistributions1");
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("; ").toStdString();
    // The distribution comes before its log record. The log is dated with the period's end,
    // 03/31/2025, not with today, and holds ten blanks where a run for a single loan would name
    // the loan.
    EXPECT_EQ(rec.Calls(), (QStringList{"IDISTRIB(01/01/2025, 03/31/2025, \"Q1\")",
                                        "LOG(\"P\", 03/31/2025, \"" + kTenBlanks + "\", 01/01/2025, 03/31/2025)"}));
    EXPECT_EQ(vars.RangeBeginDate, QDate(2025, 1, 1));
    EXPECT_EQ(vars.RangeEndDate, QDate(2025, 3, 31));
    EXPECT_EQ(Value("select count(*) from PROCESSINGLOG where PROCESSINGTYPECODE = 'P'").toInt(), 1);
}

TEST_F(InvestorRuns, HistoryReplaysTheInvestorStepsFromTheMonthBeforeTheBeginDate) {
    app.Clock.Set(QDate(2025, 3, 3));
    RunForm("InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "02/20/2025"}});
    // The begin date falls in February, so January is brought up to date first. The log record
    // comes next, ahead of the daily passes, and covers 01/01 through yesterday, 03/02.
    QStringList expected = {"IUPDATE(01/01/2025, 01/31/2025)",
                            "LOG(\"I\", 03/03/2025, \"" + kTenBlanks + "\", 01/01/2025, 03/02/2025)"};
    // The passes start on the first of the month, not on the 20th that was typed. Each call takes
    // the month's first day and the day reached, and the last argument is 1 on the 28th alone, the
    // month's last day.
    for (int day = 1; day <= 28; ++day)
        expected << QString("IDAILY(02/01/2025, 02/%1/2025, \"%2\")").arg(day, 2, 10, QChar('0')).arg(day == 28 ? 1 : 0);
    // The month is closed after its last daily pass, first the update and then the monthly step.
    // March gets no such pair because the replay ends on 03/02, before that month is over.
    expected << "IUPDATE(02/01/2025, 02/28/2025)" << "IMONTHLY(2, 2025)";
    expected << "IDAILY(03/01/2025, 03/01/2025, \"0\")" << "IDAILY(03/01/2025, 03/02/2025, \"0\")";
    EXPECT_EQ(rec.Calls(), expected);
    // Keeps the day the user typed, although the replay itself reached back to 01/01.
    EXPECT_EQ(vars.RangeBeginDate, QDate(2025, 2, 20));

    // Begun in January: the month before is December of the year before.
    rec.Clear();
    app.Clock.Set(QDate(2025, 1, 2));
    RunForm("InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "01/01/2025"}});
    // value(0) gives an empty string if nothing was called, so the comparison fails cleanly where
    // indexing an empty list would not.
    EXPECT_EQ(rec.Calls().value(0), "IUPDATE(12/01/2024, 12/31/2024)");
    EXPECT_EQ(rec.CallsOf("IDAILY"), QStringList{"IDAILY(01/01/2025, 01/01/2025, \"0\")"});

    // Begun today, the first of the month: one pass, for today.
    rec.Clear();
    // Yesterday is 12/31/2024, before the month's first day, so a replay through yesterday would
    // have no day to process. One pass for today is expected instead.
    app.Clock.Set(QDate(2025, 1, 1));
    RunForm("InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "01/01/2025"}});
    EXPECT_EQ(rec.CallsOf("IDAILY"), QStringList{"IDAILY(01/01/2025, 01/01/2025, \"0\")"});

    // Tomorrow: refused, nothing called; no date: the error box.
    rec.Clear();
    // The two runs below share this cleared recorder. The future date must show up among the
    // refusals and the unreadable one among the errors, one message each.
    boxes.Clear();
    RunForm("InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "01/02/2025"}});
    RunForm("InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "x"}});
    EXPECT_EQ(Refusals(), QStringList{"Invalid Begin Date Greater Than Today"});
    EXPECT_EQ(Errors(), QStringList{"Invalid History Processing Begin Date."});
    EXPECT_TRUE(rec.Calls().isEmpty());
}

// Each case breaks the run after earlier calls have done work, so the empty tables afterwards show
// a rollback and not a run that did nothing. The tenth IDAILY is the pass for 02/10, IMONTHLY
// follows all of February's passes, and LOG follows the distribution.
TEST_F(InvestorRuns, ARunThatFailsMidwayLeavesNoLogRowAndNoInvestorFigure) {
    app.Clock.Set(QDate(2025, 3, 3));
    AddShare("INV1", "1001");
    // The share exists before any run, so its table is compared with this count and not with zero.
    const int shares = Count("INVESTORLOANS");
    struct Case {
        const char* command;
        const char* form;
        std::map<QString, QString> entries;
        const char* code;
        const char* failing;
        int occurrence;
    } const cases[] = {
        {"InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "02/20/2025"}}, "", "IDAILY", 10},
        {"InvestorHistory", "fmINVESTORHISTORY", {{"deBeginDate", "02/20/2025"}}, "", "IMONTHLY", 1},
        {"InvestorDistributions1", "fmDISTRIBUTIONS", {{"deBeginDate", "01/01/2025"}, {"deEndDate", "03/02/2025"}},
         "Q1", "LOG", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " failing at " + c.failing);
        boxes.Clear();
        rec.Clear();
        rec.FailAt(c.failing, c.occurrence);
        RunForm(c.command, c.form, c.entries, c.code);
        EXPECT_EQ(Errors(), QStringList{QString(c.failing) + " failed."});
        // Requires that at least one of the two opening calls was made, IUPDATE for the history or
        // IDISTRIB for the distribution.
        EXPECT_FALSE(rec.CallsOf("IUPDATE").isEmpty() && rec.CallsOf("IDISTRIB").isEmpty());
        // In the history cases the log call comes before the failing step, so a zero here means
        // its row was undone along with the rest.
        EXPECT_EQ(Count("PROCESSINGLOG"), 0);
        EXPECT_EQ(Count("INVESTORACTIVITY"), 0);  // the fees and distributions went with the rollback
        EXPECT_EQ(Count("INVESTORBALANCES"), 0);
        EXPECT_EQ(Count("INVESTORLOANS"), shares);
    }
}

} // namespace
