// "Modify Existing Borrower Information", "Loan Balances" and the borrower
// record view as the user runs them: the loan picked in the selection
// dialog, its row edited in bound boxes, the dates the post derives, Cancel,
// a failed post, the print and preview steps and the security gate.
#include "LoanRecordTest.h"

#include "platform/db/Table.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "shared/SetupDerived.h"
#include "service/VIEW01LN.h"
#include "shared/JournalPosting.h"
#include "shared/LoanData.h"

namespace {

// Fixture for the tests that drive the loan commands through their dialogs. Commands are modal, so
// a test first queues one handler per expected form with Select and Then, and starts the command
// afterwards; the handlers run as the forms open, in that order. AfterCommand and Stored then
// check what is left in the database. Expected values throughout lean on the two loans stored in
// SetUp.
class LoanMaintenance : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        // Two loans, so that a test can edit one and use the other to show that neighbouring rows
        // stay untouched.
        StoreLoan("1001", "ANN", "SMITH");
        StoreLoan("1002", "BOB", "JONES");
    }
    // A loan as the new loan entry stores it: 10,000 at 12 % for 36 months
    // from 01/15/2024.
    void StoreLoan(const QString& number, const QString& first, const QString& last,
                   const QHash<QString, QString>& boxes = {}) {
        // The entry is stamped with the application's clock, not the system date, so a test that
        // sets the clock also controls this date.
        loanrecord::NewLoan loan(app.Clock.Today());
        loan.loan = number;
        loan.boxes = {{"deLoanTypeCode", "11"}, {"deCountryCode", "US"}, {"dePaymentFrequencyCode", "M"},
                      {"deAmortizationCode", "S"}, {"deRateTypeCode", "F"}, {"deRateIndexCode", "1"},
                      {"deBorrowerTypeCode", "N"}, {"dcStatementIndicator", "Y"}};
        // Inserting a hash replaces values under equal keys, so a caller's boxes override the
        // defaults above. The two names go in afterwards and win over both.
        loan.boxes.insert(boxes);
        loan.boxes.insert("deFirstName", first);
        loan.boxes.insert("deLastName", last);
        loan.noteAmount = 10000;
        loan.noteRate = 12;
        loan.noteDate = {2024, 1, 15};
        loan.maturityTerm = 36;
        loan.maturityDate = {2027, 1, 15};
        // The level payment for these terms: 10,000 x 0.01 / (1 - 1.01^-36) = 332.14. Date and
        // payment are given here ready-made, so they must be changed together with amount, rate,
        // term or note date.
        loan.payment = 332.14;
        loan.employeeID = "ADMIN";
        loanrecord::CallLoanSetup(dm().spLoanSetup, loan);
    }
    // The selection dialog: the loan number typed, SEARCH pressed.
    void Select(const QString& dialog, const QString& loan) {
        // This queues the handler and returns at once. The number is captured by value because the
        // handler runs later, when the command opens the dialog and this call's arguments are
        // gone.
        Then(dialog, [loan](forms::Form& f) {
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }
    void Modify() { Run("ModifyExistingBorrowerInformation1"); }
    void Balances() { Run("LoanInformation1"); }
    // State a command must leave behind however it ended: no open transaction on the shared
    // connection and no filter on the loans table. A leftover of either would leak into the next
    // command of the same test.
    void AfterCommand() {
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
        EXPECT_FALSE(dm().taLOANS.Filtered());
    }
};

TEST_F(LoanMaintenance, TheEditorShowsThePickedLoanAndOkStoresItWithTheDatesDerivedAgain) {
    // Loan 1002 is the second one stored, so an editor that simply opened on the first row would
    // fail the checks below.
    Select("fmSETUPDIALOG", "1002");
    Then("fmSETUP", [this](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Modify Existing  Borrower Information");
        EXPECT_TRUE(dm().dbLOANS.InTransaction());
        // The table is filtered to the picked loan while the editor is open, which is why a single
        // record is counted although two are stored.
        EXPECT_EQ(dm().taLOANS.RecordCount(), 1);
        // Trimmed so that padding of the loan number in its column does not matter.
        EXPECT_EQ(Text(f, "deLoan").trimmed(), "1002");
        EXPECT_EQ(Text(f, "deLastName"), "JONES");
        EXPECT_EQ(Text(f, "dcStatementIndicator"), "Y");
        // The description is looked up from the type code 11 that StoreLoan writes.
        EXPECT_EQ(forms::Find<QComboBox>(f, "dcLoanTypeDescription")->currentText(), "Consumer Vehicle Loan");
        Type(f, "deLastName", "JONES-SMITH");
        // Month-end dates chosen so that adding months must clamp to a shorter month: 01/31/2024
        // plus 1 month gives 02/29/2024, the same date plus 13 months gives 02/28/2025, and
        // 03/31/2024 plus 11 months gives 02/28/2025. A mere carry of the day number would run
        // into March.
        Type(f, "deNoteDate", "01/31/2024");
        Type(f, "deMaturityTerm", "1");
        Type(f, "dePrepayTerm", "13");
        Type(f, "dePolicyDate", "03/31/2024");
        Type(f, "dePolicyTerm", "11");
        Type(f, "dcPrepayIndicator", "Y");
        Type(f, "dcBillingDay", "8");
        // Picking by name must store the key: "Ohio" in the list becomes OH in STATE.
        forms::Find<forms::DBLookupComboBox>(f, "dcStateName")->Choose("Ohio");
        Press(f, "BitBtn1");
    });
    Modify();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(Stored("1002", "LASTNAME").toString(), "JONES-SMITH");
    EXPECT_EQ(Stored("1002", "MATURITYDATE").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(Stored("1002", "PREPAYDATE").toDate(), QDate(2025, 2, 28));
    EXPECT_EQ(Stored("1002", "POLICYENDDATE").toDate(), QDate(2025, 2, 28));
    EXPECT_EQ(Stored("1002", "PREPAYINDICATOR").toString(), "Y");
    EXPECT_EQ(Stored("1002", "BILLINGDAY").toInt(), 8);
    EXPECT_EQ(Stored("1002", "STATE").toString(), "OH");
    // The save must touch the picked loan alone.
    EXPECT_EQ(Stored("1001", "LASTNAME").toString(), "SMITH");
}

// Money, rates and counts shown in the display formats of their columns, and
// typed back in that shape: "10,000.00" and "$2,000" are amounts. A rate left
// alone keeps every decimal it had, though the box shows four.
TEST_F(LoanMaintenance, TheEditorsShowMoneyRatesAndCountsInTheirFormatsAndReadThemBack) {
    // Values with more decimals than the boxes show, written straight to the table.
    // 7.99920778864918 appears as 7.9992 and 1.23456789 as 1.2346, so a save that read the boxes
    // back blindly would lose digits.
    Db().ExecSQL("update LOANS set CURRENTPRINCIPALBALANCE$ = 10000, CURRENTLATEDUE$ = 1234.5, "
                 "CURRENTINTERESTRATE = 7.99920778864918, CURRENTANNUALCAP = 1.23456789, "
                 "CUMULATIVELATENUMBER = 3, APR1 = 7.99920778864918 where LOAN = ?", {"1001"});
    struct Shown { const char* box; const char* text; };
    Select("fmBALANCESDIALOG", "1001");
    Then("fmBALANCES", [](forms::Form& f) {
        for (const Shown& s : {Shown{"deCURRENTPRINCIPALBALANCE$", "$10,000.00"},  // "$###,###,##0.00"
                               Shown{"deCURRENTLATEDUE$", "$1,234.50"},            // money: currency
                               Shown{"deCURRENTINTERESTRATE", "7.9992"},           // "0.0000"
                               Shown{"deCURRENTANNUALCAP", "1.2346"},
                               Shown{"deCUMULATIVELATENUMBER", "3"}})
            EXPECT_EQ(Text(f, s.box), s.text) << s.box;
        // Three ways of typing a number are covered: separators without a currency sign, a
        // currency sign without decimals, and a plain decimal. The annual cap is left alone on
        // purpose, for the check on its full precision below.
        Type(f, "deCURRENTPRINCIPALBALANCE$", "10,500.25");
        Type(f, "deCURRENTLATEDUE$", "$2,000");
        Type(f, "deCURRENTINTERESTRATE", "8.125");
        Type(f, "deCUMULATIVELATENUMBER", "4");
        Press(f, "BitBtn1");
    });
    Balances();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTPRINCIPALBALANCE$").toDouble(), 10500.25);
    EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTLATEDUE$").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTINTERESTRATE").toDouble(), 8.125);
    // Still all eight decimals, not the 1.2346 on screen, because this box was not edited.
    EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTANNUALCAP").toDouble(), 1.23456789);
    EXPECT_EQ(Stored("1001", "CUMULATIVELATENUMBER").toInt(), 4);

    // The loan editor: the note amount as currency, the APR and the note rate
    // with four decimals; a new amount typed with its thousands separator.
    Select("fmSETUPDIALOG", "1001");
    Then("fmSETUP", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deNoteAmount"), "$10,000.00");
        EXPECT_EQ(Text(f, "deNoteRate"), "12.0000");
        EXPECT_EQ(Text(f, "deAPR1"), "7.9992");
        EXPECT_EQ(Text(f, "dePaymentAmount"), "$332.14");
        // Changing the amount makes the save write the row, which is what puts the untouched APR1
        // at risk of being rounded to its displayed 7.9992.
        Type(f, "deNoteAmount", "12,500.00");
        Press(f, "BitBtn1");
    });
    Modify();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_DOUBLE_EQ(Stored("1001", "NOTEAMOUNT$").toDouble(), 12500);
    EXPECT_DOUBLE_EQ(Stored("1001", "APR1").toDouble(), 7.99920778864918);

    // Separators out of place are no amount: refused, nothing stored.
    for (const char* typed : {"1,0000.00", "10,000.0,0", "$$10"}) {
        SCOPED_TRACE(typed);
        // Messages gathered in the previous round are dropped, so the list compared below holds
        // this round's error alone.
        boxes.Clear();
        Select("fmBALANCESDIALOG", "1001");
        Then("fmBALANCES", [typed](forms::Form& f) {
            Type(f, "deCURRENTLATEDUE$", typed);
            Press(f, "BitBtn1");
        });
        Balances();
        AfterCommand();
        EXPECT_EQ(Errors(), QStringList{QString("'%1' is not a valid floating point value.").arg(typed)});
        // 2000 is the amount saved in the first part of this test, so the refused text has
        // replaced nothing.
        EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTLATEDUE$").toDouble(), 2000);
    }
}

// Cancel, or the title-bar close box that counts as Cancel: the edits typed
// into the bound boxes go with the rolled-back transaction and are not
// posted afterwards when the loans table leaves its filter.
TEST_F(LoanMaintenance, CancelInEitherEditorLeavesTheLoanAsItWas) {
    struct Case {
        const char* command;
        const char* dialog;
        const char* editor;
        std::vector<std::pair<const char*, const char*>> edits;
    };
    // Both edit lists hold a plain column and one that takes part in the maturity calculation, so
    // neither the typed text nor a date derived from it may survive.
    const Case cases[] = {
        {"ModifyExistingBorrowerInformation1", "fmSETUPDIALOG", "fmSETUP",
         {{"deLastName", "CHANGED"}, {"deMaturityTerm", "60"}}},
        {"LoanInformation1", "fmBALANCESDIALOG", "fmBALANCES",
         {{"deCURRENTPRINCIPALBALANCE$", "1.00"}, {"deMATURITYDATE", "01/01/2000"}}},
    };
    for (const Case& c : cases)
        for (const char* button : {"BitBtn2", static_cast<const char*>(nullptr)}) {
            SCOPED_TRACE(c.command);
            SCOPED_TRACE(button ? button : "close box");
            Select(c.dialog, "1001");
            // Capturing by reference is fine here because Run executes the handler within this
            // same loop round, while c and button are alive.
            Then(c.editor, [&](forms::Form& f) {
                for (const auto& [box, text] : c.edits) Type(f, box, text);
                if (button) Press(f, button);
            });
            Run(c.command);
            AfterCommand();
            EXPECT_EQ(vars.EntryCancelled, 1);
            // All four columns are checked whichever editor ran. The rounds share loan 1001, so a
            // value kept by one round would also show up in the next.
            EXPECT_EQ(Stored("1001", "LASTNAME").toString(), "SMITH");
            EXPECT_EQ(Stored("1001", "MATURITYTERM").toInt(), 36);
            EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTPRINCIPALBALANCE$").toDouble(), 10000.0);
            EXPECT_EQ(Stored("1001", "MATURITYDATE").toDate(), QDate(2027, 1, 15));
        }
}

TEST_F(LoanMaintenance, APostThatFailsBringsTheEditorBackWithTheEdits) {
    Select("fmSETUPDIALOG", "1001");
    Then("fmSETUP", [](forms::Form& f) {
        Type(f, "deLastName", "CHANGED");
        // Text that cannot become a number makes the post fail, while the last name typed beside
        // it is valid. That shows whether good edits survive a failure caused by another box.
        Type(f, "deNoteAmount", "ten thousand");
        Press(f, "BitBtn1");
    });
    // A second handler for the same form name serves the reopened editor. It expects the
    // transaction still open, the typed name in its box and the old name in the table, then
    // corrects the amount and saves.
    Then("fmSETUP", [this](forms::Form& f) {
        EXPECT_TRUE(dm().dbLOANS.InTransaction());
        EXPECT_EQ(Text(f, "deLastName"), "CHANGED");
        EXPECT_EQ(Stored("1001", "LASTNAME").toString(), "SMITH");
        Type(f, "deNoteAmount", "12000");
        Press(f, "BitBtn1");
    });
    Modify();
    AfterCommand();
    // Asserted rather than expected, since front() on an empty list is undefined.
    ASSERT_EQ(Complaints().size(), 1);
    EXPECT_TRUE(Complaints().front().contains("ten thousand"));
    EXPECT_EQ(Stored("1001", "LASTNAME").toString(), "CHANGED");
    EXPECT_DOUBLE_EQ(Stored("1001", "NOTEAMOUNT$").toDouble(), 12000.0);
}

TEST_F(LoanMaintenance, DeletingWithTheNavigatorIsUndoneByCancelAndKeptByOk) {
    // The order matters: Cancel goes first and must bring the record back, or the second round
    // would have no loan 1001 to delete. After OK it is gone for good.
    for (const char* button : {"BitBtn2", "BitBtn1"}) {
        SCOPED_TRACE(button);
        Select("fmSETUPDIALOG", "1001");
        Then("fmSETUP", [button](forms::Form& f) {
            forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(forms::NavigateBtn::Delete);
            Press(f, button);
        });
        Modify();
        AfterCommand();
    }
    // The boxes are not cleared between rounds, so the two confirmations add up here.
    EXPECT_EQ(boxes.Texts(), QStringList({"Delete record?", "Delete record?"}));
    EXPECT_FALSE(Stored("1001", "LOAN").isValid());
    EXPECT_TRUE(Stored("1002", "LOAN").isValid());
}

TEST_F(LoanMaintenance, PrintLoanDocumentsPrintsTheLoanAsCommitted) {
    // Output is redirected before the command starts, so that the text can be read back
    // afterwards.
    PrintToPdf();
    Select("fmSETUPDIALOG", "1001");
    Then("fmSETUP", [](forms::Form& f) {
        Type(f, "deMaturityTerm", "48");
        // No OK follows: in this editor the print button itself saves and ends the command, as
        // AfterCommand and the new maturity date on the page confirm. The balances editor differs
        // and stays open after printing.
        Press(f, "PrintButton");
    });
    Modify();
    AfterCommand();
    const QString printed = PrintedText();
    EXPECT_TRUE(printed.contains("Borrower Information"));
    EXPECT_TRUE(printed.contains("01/15/2028"));  // 48 months after the note date
    if (HasFailure()) ADD_FAILURE() << printed.toStdString();
}

TEST_F(LoanMaintenance, LeavingTheSelectionDialogStartsNothing) {
    for (const char* dialog : {"fmSETUPDIALOG", "fmBALANCESDIALOG"}) {
        Then(dialog, [](forms::Form& f) { Press(f, "CancelBtn"); });
        // Compared as a QString because == on two char pointers would compare addresses, not text.
        Run(QString(dialog) == "fmSETUPDIALOG" ? "ModifyExistingBorrowerInformation1" : "LoanInformation1");
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    }
}

TEST_F(LoanMaintenance, SecurityLevelOneIsRefusedEveryLoanRecordCommand) {
    // The code is set before any command runs. No form handler is queued, since the refusal has to
    // come before a dialog opens.
    vars.CurrentSecurityCode = "1";
    for (const char* command : {"AddNewBorrowerInformation1", "ModifyExistingBorrowerInformation1", "LoanInformation1"}) {
        // Cleared per command, so exactly one message box must come from each.
        boxes.Clear();
        EXPECT_FALSE(Run(command)) << command;
        ASSERT_EQ(boxes.Count(), 1) << command;
        EXPECT_EQ(boxes.Last().text, "Access Denied");
        EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
    }
}

TEST_F(LoanMaintenance, BalancesOkReplacesTypedDatesByTheDerivedOnes) {
    Select("fmBALANCESDIALOG", "1001");
    Then("fmBALANCES", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Modify Loan Balances");
        EXPECT_EQ(Text(f, "deLOAN").trimmed(), "1001");
        // The loan number is the key of the row being edited, so this editor shows it but does not
        // let it be typed over.
        EXPECT_TRUE(forms::Find<forms::Edit>(f, "deLOAN")->ReadOnly());
        // Typed dates lose against the derived ones: note date 01/15/2024 plus 36 months gives
        // 01/15/2027. No prepayment term is stored, so the prepayment date falls on the note date
        // itself. The amount and the late count have no derivation and are kept as typed.
        Type(f, "deMATURITYDATE", "01/01/2000");
        Type(f, "dePREPAYDATE", "01/01/2000");
        Type(f, "deCURRENTPRINCIPALBALANCE$", "9500.25");
        Type(f, "deCUMULATIVELATENUMBER", "2");
        Press(f, "BitBtn1");
    });
    Balances();
    AfterCommand();
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_EQ(Stored("1001", "MATURITYDATE").toDate(), QDate(2027, 1, 15));
    EXPECT_EQ(Stored("1001", "PREPAYDATE").toDate(), QDate(2024, 1, 15));
    EXPECT_DOUBLE_EQ(Stored("1001", "CURRENTPRINCIPALBALANCE$").toDouble(), 9500.25);
    EXPECT_EQ(Stored("1001", "CUMULATIVELATENUMBER").toInt(), 2);
}

TEST_F(LoanMaintenance, BalancesPrintPreviewsTheRecordAsPostedSoFar) {
    CapturePreviews();
    Select("fmBALANCESDIALOG", "1002");
    Then("fmBALANCES", [](forms::Form& f) {
        Type(f, "deCURRENTPRINCIPALBALANCE$", "7777.00");
        // Post writes the edit to the table without ending the transaction. The preview then reads
        // the new amount, and Cancel can still undo it.
        forms::Find<forms::DBNavigator>(f, "DBNavigator1")->Click(forms::NavigateBtn::Post);
        Press(f, "PrintButton");
        Press(f, "BitBtn2");
    });
    Balances();
    AfterCommand();
    ASSERT_EQ(previews.size(), 1u);
    const QString page = previews[0].PageText(0);
    // Two spaces, because the name is built as first, initial, last and this borrower has no
    // initial.
    EXPECT_TRUE(page.contains("BOB  JONES"));
    EXPECT_TRUE(page.contains("$7,777.00"));
    // The posted change was inside the command's transaction, which Cancel rolled back.
    EXPECT_DOUBLE_EQ(Stored("1002", "CURRENTPRINCIPALBALANCE$").toDouble(), 10000.0);
}

TEST_F(LoanMaintenance, TheViewNamesTheBorrowerAndTheAddressAsTheLoanHoldsThem) {
    struct Case {
        QHash<QString, QString> boxes;
        QString customer, line3, line4, spouse, employerLine;
    };
    const Case cases[] = {
        {{{"deMiddleInitl", "Q"}, {"deAddressLine1", "1 MAIN ST"}, {"deAddressLine2", "APT 2"}, {"deCity", "DALLAS"},
          {"deState", "TX"}, {"deZipCode", "75001"}, {"deZipExtension", "1234"}, {"deSpouseFirstName", "AL"},
          {"deSpouseLastName", "SMITH"}, {"deEmployerCity", "AUSTIN"}, {"deEmployerState", "TX"},
          {"deEmployerZipCode", "73301"}},
         "ANN Q SMITH", "APT 2", "DALLAS, TX 75001 1234", "AL  SMITH", "AUSTIN, TX 73301"},
        {{{"deAddressLine1", "1 MAIN ST"}, {"deCity", "DALLAS"}, {"deState", "TX"}, {"deZipCode", "75001"}},
         "ANN  SMITH", "DALLAS, TX 75001", " ", "  ", ",  "},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Numbers 5000 and 5001 give the cases a loan of their own, apart from the two stored in
        // SetUp.
        const QString loan = QString::number(5000 + n++);
        SCOPED_TRACE(loan.toStdString());
        StoreLoan(loan, "ANN", "SMITH", c.boxes);
        // The view is created directly here, with no selection dialog before it, so the loan has
        // to be in vars before the form is built.
        vars.SelectedLoan = loan;
        auto view = forms::CreateForm<TvfVIEW01LN>(app, dm(), vars);
        EXPECT_EQ(view->Caption(), "Borrower Information");
        db::Query& q = view->dbBORROWERDBQUERY;
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("CUSTOMERNAME").AsString(), c.customer);
        EXPECT_EQ(q.FieldByName("LINE2").AsString(), "1 MAIN ST");
        EXPECT_EQ(q.FieldByName("LINE3").AsString(), c.line3);
        EXPECT_EQ(q.FieldByName("LINE4").AsString(), c.line4);
        EXPECT_EQ(q.FieldByName("SPOUSENAME").AsString(), c.spouse);
        EXPECT_EQ(q.FieldByName("EMPLOYERADDRESSLINE3").AsString(), c.employerLine);
        const report::Document doc = view->Prepare();
        ASSERT_EQ(doc.PageCount(), 1);
        const QString page = doc.PageText(0);
        for (const QString& text : {QString("Borrower Information"), QString("Loan Account:"), loan, c.customer,
                                    QString("United States"), QString("$10,000.00"), QString("12.000%"),
                                    QString("Consumer Vehicle Loan")})
            EXPECT_TRUE(page.contains(text)) << text.toStdString();
    }
}

// Another desk on the same database (its own data module and connection, in
// this thread): it posts a payment to a loan, and sets the loan's last
// payment as the day's run would.
class OtherDesk {
public:
    // Loads the same alias from the test's folder, so both desks meet in one database through
    // separate connections. The empty callback leaves this data module without any reaction of its
    // own.
    explicit OtherDesk(const QString& folder) : dm_(db::LoadAlias("LOANS", folder), [] {}) {}
    TdmLOANS& dm() { return dm_; }
    // The payment posted through the posting of the payment form, committed.
    QString Pay(const QString& loan) {
        // The result is the posting's message; callers take an empty string as success.
        JournalPosting posting(dm_);
        JournalRow row{.loan = loan, .transactionDate = QDate::currentDate(), .transactionCode = "01",
                       .employeeID = "ADMIN", .moneyTypeCode = "C",
                       .amounts = AmountSigns{-1, -1, 0, 0}.Apply(250.0),
                       .entryDate = QDate::currentDate(), .reference = "OTHER DESK"};
        return posting.Post(row);
    }
    void RecordLastPayment(const QString& loan) {
        // It starts no transaction itself. Called alone, the update takes effect at once; called
        // after StartTransaction on this desk, it stays pending until that desk commits.
        dm_.dbLOANS.ExecSQL("update LOANS set LASTPAYMENTAMOUNT$ = :AMOUNT where LOAN = :LOAN", {250.0, loan});
    }

private:
    TdmLOANS dm_;
};

// The two loan editors: the box the test types into and its column.
struct OpenEditor {
    const char* command;
    const char* dialog;
    const char* editor;
    const char* box;
    const char* column;
};
// The editors are tested on different columns, so the second round starts from a value the first
// round has not already changed.
const OpenEditor kOpenEditors[] = {
    {"ModifyExistingBorrowerInformation1", "fmSETUPDIALOG", "fmSETUP", "deLastName", "LASTNAME"},
    {"LoanInformation1", "fmBALANCESDIALOG", "fmBALANCES", "deFIRSTNAME", "FIRSTNAME"},
};

// An editor left open while the user types holds no lock: another desk posts
// a payment and changes the loan meanwhile, and the save afterwards writes
// what was typed beside the other desk's change, with no error.
TEST_F(LoanMaintenance, AnOpenEditorKeepsNoOtherDeskFromPostingAndSavesWhatWasTyped) {
    OtherDesk desk(fresh.folder.path());
    for (const OpenEditor& e : kOpenEditors) {
        SCOPED_TRACE(e.editor);
        // Taken afresh per round, because each payment adds a row to the journal that stays there.
        const int journal = Count("DAILY");
        Select(e.dialog, "1001");
        Then(e.editor, [&](forms::Form& f) {
            // Typing happens before and after the other desk's work: the first edit puts the
            // record into edit state, so a lock taken by editing would already stand in the way of
            // the payment.
            Type(f, e.box, "TYPED");
            EXPECT_TRUE(dm().dbLOANS.InTransaction());
            EXPECT_EQ(desk.Pay("1001"), QString());
            desk.RecordLastPayment("1001");
            Type(f, e.box, "TYPEDMORE");
            Press(f, "BitBtn1");
        });
        Run(e.command);
        AfterCommand();
        EXPECT_EQ(Complaints(), QStringList{});
        EXPECT_EQ(Count("DAILY"), journal + 1);
        EXPECT_EQ(Stored("1001", e.column).toString(), "TYPEDMORE");
        // The editor loaded the row before the other desk wrote this amount. A save that wrote
        // back all the columns it had loaded would put the old value here.
        EXPECT_DOUBLE_EQ(Stored("1001", "LASTPAYMENTAMOUNT$").toDouble(), 250.0);
        // Reset so that the 250 checked in the next round must come from that round's own update.
        dm().dbLOANS.ExecSQL("update LOANS set LASTPAYMENTAMOUNT$ = 0 where LOAN = :LOAN", {"1001"});
    }
}

// The save finds another desk in the middle of a write and its wait runs
// out: the busy message is shown and the editor comes back with what was
// typed; saving again once the other desk is done writes it.
TEST_F(LoanMaintenance, ASaveWhoseWaitRunsOutSaysBusyAndKeepsWhatWasTyped) {
    // Both desks run in one thread, so the other desk cannot finish while the save is waiting and
    // the wait is bound to run out. The limit set below, 300 milliseconds on either database,
    // keeps that short.
    OtherDesk desk(fresh.folder.path());
    // The editor's desk waits a moment only.
    dm().dbLOANS.ExecSQL(FreshLoanDatabase::IsPostgres() ? "set lock_timeout = 300" : "pragma busy_timeout = 300");
    for (const OpenEditor& e : kOpenEditors) {
        SCOPED_TRACE(e.editor);
        boxes.Clear();
        // Read before the editor opens, to prove later that the failed save left the column alone.
        const QVariant before = Stored("1001", e.column);
        Select(e.dialog, "1001");
        Then(e.editor, [&](forms::Form& f) {
            Type(f, e.box, "WAITED");
            // The other desk is in the middle of a write to the same loan.
            desk.dm().dbLOANS.StartTransaction(db::TransactionMode::Write);
            // Runs inside the write transaction just opened and is left uncommitted, so the other
            // desk still holds its lock when OK is pressed.
            desk.RecordLastPayment("1001");
            Press(f, "BitBtn1");
        });
        // Serves the editor as it comes back after the busy message. The typed text must still be
        // in its box while the table holds the earlier value.
        Then(e.editor, [&](forms::Form& f) {
            ASSERT_EQ(Complaints().size(), 1);
            // Compared by its beginning, so further detail after the sentence does not matter.
            EXPECT_TRUE(Complaints().front().startsWith(db::UserSentence(db::DatabaseErrorKind::Busy)))
                << Complaints().front().toStdString();
            EXPECT_EQ(Text(f, e.box), "WAITED");
            EXPECT_EQ(Stored("1001", e.column), before);
            // The commit has to come before the second press; otherwise that save would run into
            // the same lock and time out again.
            desk.dm().dbLOANS.Commit();
            Press(f, "BitBtn1");
        });
        Run(e.command);
        AfterCommand();
        // Still the one message from the first attempt, so the second save went through without a
        // complaint.
        EXPECT_EQ(Complaints().size(), 1);
        EXPECT_EQ(Stored("1001", e.column).toString(), "WAITED");
        // The other desk's amount stands next to the typed text: the retried save has not
        // overwritten it.
        EXPECT_DOUBLE_EQ(Stored("1001", "LASTPAYMENTAMOUNT$").toDouble(), 250.0);
    }
}

} // namespace
