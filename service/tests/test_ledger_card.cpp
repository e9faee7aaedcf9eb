// The ledger card as a user works with it: the card's flags for each way of
// closing it, the loan's header, journal and latest note, the posting and
// notes trips with the card shown again after them, the printed card, the
// pickers coming back, and the ledger-card report family's pages.
#include "LoanRecordTest.h"

#include "platform/db/Table.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/DBText.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/text/Dates.h"
#include "service/VIEW045.h"
#include "service/reports/COLLECTION08.h"
#include "testsupport/RowInsert.h"

namespace {

// Fixture of three loans with their journal rows. A test first queues what the user does on each
// form, in the order the forms will open, then runs the command, which works through the queue.
// The figures are chosen so that a value belonging to one loan cannot pass for another's.
class LedgerCard : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        // The clock is pinned so that a note entered during a test gets a known date, 03/10/2026,
        // whatever day the tests run.
        app.Clock.Set(today);
        // ANN and BOB share one social security number, so a search by it finds two loans and
        // needs the picker. AB100 has letters in its key, for the search typed in small letters.
        AddLoan("1001", "123-45-6789", "ANN", "SMITH", 6000);
        AddLoan("1002", "123-45-6789", "BOB", "SMITH", 8000);
        AddLoan("AB100", "987-65-4321", "CAROL", "JONES", 3000);
        // Applied rows of 1001 (BALANCE not null): the new loan, two payments.
        AddRow("1001", QDate(2026, 1, 15), "00", 1, 6000, 6000, 0);
        // Payments are negative, and the total is principal plus interest: -140 and -60 make -200.
        // Only the principal moves the running balance, so these rows take 6,000 to 5,860 and then
        // 5,710.
        AddRow("1001", QDate(2026, 2, 15), "01", 1, -200, -140, -60);
        AddRow("1001", QDate(2026, 3, 1), "01", 1, -200, -150, -50);
        // The amount differs from the payments of 1001, so a sum that mixed the two loans would
        // show up on the printed cards.
        AddRow("1002", QDate(2026, 2, 15), "01", 1, -300, -250, -50);
        AddRow("AB100", QDate(2026, 2, 1), "01", 1, -100, -80, -20);
        CapturePreviews();
    }
    // Writes the loan straight into the table, past the add form and its checks. Left at its
    // default, payoff is an empty variant, which means a loan without a payoff date.
    void AddLoan(const QString& loan, const QString& ssn, const QString& first, const QString& last, double note,
                 const QVariant& payoff = {}) {
        testsupport::InsertRow(Db(), "LOANS",
                               {{"LOAN", loan}, {"SOCIALSECURITY", ssn}, {"FIRSTNAME", first}, {"LASTNAME", last},
                                {"ADDRESSLINE1", "12 MAIN ST"}, {"CITY", "SPRINGFIELD"}, {"STATE", "IL"},
                                {"ZIPCODE", "62701"}, {"NOTEAMOUNT$", note}, {"NOTEDATE", QDate(2026, 1, 15)},
                                {"CURRENTPRINCIPALBALANCE$", note}, {"PAYMENTAMOUNT$", 200.0},
                                {"PAYOFFDATE", payoff}, {"LASTUPDATEDATE", today}});
    }
    // BALANCE is stored as 0.0 only so that it is not null. The balances the tests expect on the
    // card come from adding up the principal, not from this column. Nothing here checks that the
    // total equals principal plus interest, so a new row must keep that itself.
    void AddRow(const QString& loan, const QDate& day, const QString& code, int number, double total,
                double principal, double interest) {
        testsupport::InsertRow(Db(), "DAILY",
                               {{"LOAN", loan}, {"TRANSACTIONDATE", day}, {"TRANSACTIONCODE", code},
                                {"TRANSACTIONNUMBER", number}, {"EMPLOYEEID", "ADMIN"}, {"MONEYTYPECODE", "C"},
                                {"TOTALAMOUNT$", total}, {"PRINCIPAL$", principal}, {"INTEREST$", interest},
                                {"LATECHARGE$", 0.0}, {"ENTRYDATE", day}, {"BALANCE", 0.0}});
    }
    // The follow-up date is a variant rather than a date so that a test can pass a null one.
    void AddNote(const QString& loan, const QDate& day, const QVariant& followup) {
        testsupport::InsertRow(Db(), "COMMENTS",
                               {{"LOAN", loan}, {"COMMENTDATE", day}, {"EMPLOYEEID", "ADMIN"},
                                {"FOLLOWUPDATE", followup}, {"COMMENT01", "called"}});
    }
    // Queues the answers to the search dialog and must therefore be called before the command
    // runs. The lambda copies both texts because it runs after this method has returned. An empty
    // loan with a filled number searches by social security number.
    void Search(const QString& loan, const QString& ssn = {}) {
        Then("fmVIEW045DIALOG", [loan, ssn](forms::Form& f) {
            Type(f, "deLoan", loan);
            Type(f, "deSocialSecurity", ssn);
            Press(f, "OKBtn");
        });
    }
    static forms::DBGrid& Grid(forms::Form& f) { return *forms::Find<forms::DBGrid>(f, "DBGrid1"); }
    static QString Label(forms::Form& f, const char* name) { return forms::Find<forms::Label>(f, name)->Caption(); }
    // The header fields are named after their column with "dt" in front. The caption is trimmed so
    // that blanks padding a stored value do not matter to the comparison.
    static QString Header(forms::Form& f, const char* field) {
        return forms::Find<forms::DBText>(f, QStringLiteral("dt") + field)->Caption().trimmed();
    }
    // A grid column by its title, row by row.
    static QStringList Column(forms::Form& f, const QString& title) {
        // The title is looked up among all the model's columns, hidden ones included, so finding a
        // column here does not prove that the user sees it.
        forms::DBGrid& grid = Grid(f);
        int column = -1;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title) column = c;
        QStringList cells;
        // An unknown title leaves column at -1, so the loop does not run and the list stays empty.
        // The caller's comparison then fails instead of cells being read from a column that does
        // not exist.
        for (int r = 0; r < grid.RowCount() && column >= 0; ++r) cells << grid.CellText(r, column).trimmed();
        return cells;
    }
    // Runs the command against the steps queued so far. Whatever way the card was left, no
    // transaction may still be open when the command returns.
    void LedgerCardCommand() {
        EXPECT_TRUE(Run("ViewLedgerCard"));
        EXPECT_FALSE(Db().InTransaction());
    }
    int Rows(const QString& loan) { return Value("select count(*) from DAILY where LOAN = :LOAN", {loan}).toInt(); }

    // Initialised with the object, so it is ready when SetUp sets the clock and AddLoan stamps the
    // loans with it.
    const QDate today{2026, 3, 10};
};

// Works on the card form directly, without the command around it, because the flags are what the
// card hands back to its caller.
TEST_F(LedgerCard, EachWayOfClosingLeavesItsFlags) {
    struct Case {
        const char* button;  // nullptr: the title bar's close box
        // Expected value after closing: 1 for Cancel and for the close box, 0 for the other
        // buttons.
        int entryCancelled;
        // Points to the one request flag this way of closing must raise, and is null where none
        // may be raised.
        int MainVariables::*flag;
    };
    const Case cases[] = {
        {"PrintLedgerCard", 0, &MainVariables::PrintAfterSave},
        {"PostNotes", 0, &MainVariables::PostNotesRequested},
        {"PostTransactions", 0, &MainVariables::PostTransactionRequested},
        {"ViewPropertyInfo", 0, &MainVariables::ViewPropertyRequested},
        {"BitBtn1", 0, nullptr},
        {"BitBtn2", 1, nullptr},
        {nullptr, 1, nullptr},
    };
    // The full set is checked in every case, so a button that raised a second flag besides its own
    // would fail too.
    int MainVariables::*const flags[] = {&MainVariables::PrintAfterSave, &MainVariables::PostNotesRequested,
                                         &MainVariables::PostTransactionRequested,
                                         &MainVariables::ViewPropertyRequested};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "close box");
        vars.SelectedLoan = "1001";
        // RetryEntry and the four flags start at 1, as if left over from an earlier card. Starting
        // from 0, the test could not tell a reset from a value nobody touched.
        vars.RetryEntry = 1;
        for (auto flag : flags) vars.*flag = 1;
        auto card = forms::CreateForm<TfmVIEW045>(app, dm(), vars);
        // The request flags must be cleared by creating the card, before it is shown.
        // EntryCancelled is already 1 at that point, so a card counts as cancelled until a button
        // says otherwise.
        for (auto flag : flags) EXPECT_EQ(vars.*flag, 0);
        EXPECT_EQ(vars.EntryCancelled, 1);
        Then("fmVIEW045", [&](forms::Form& f) {
            if (c.button) {
                Press(f, c.button);
                // Every button in the table must end the modal loop, including those that ask for
                // another form. The caller acts on the flag only after the card has closed.
                EXPECT_TRUE(f.ModalEnded());
            } else {
                f.close();
            }
        });
        card->ShowModal();
        EXPECT_EQ(vars.RetryEntry, 0);
        EXPECT_EQ(vars.EntryCancelled, c.entryCancelled);
        // For PostNotes this expects 0, 1, 0, 0 in the order of the list above. Where the case has
        // a null pointer no flag equals it, so all four must be 0.
        for (auto flag : flags) EXPECT_EQ(vars.*flag, flag == c.flag ? 1 : 0);
    }
}

// Shows two loans one after the other from the same data module, the second without rows or notes,
// so anything left over from the first would be seen.
TEST_F(LedgerCard, ShowsTheLoanItsJournalWithTheRunningBalanceAndTheLatestNote) {
    AddNote("1001", QDate(2026, 2, 20), QDate(2026, 3, 20));
    // The later note is the one without a follow-up date. The card must show this note's missing
    // date and not fall back to 03/20/2026 from the older note.
    AddNote("1001", QDate(2026, 3, 5), QVariant(QMetaType(QMetaType::QDate)));  // no follow-up date
    Search("1001");
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Ledger Card");
        EXPECT_EQ(Header(f, "LOAN"), "1001");
        EXPECT_EQ(Header(f, "CUSTOMERNAME"), "ANN SMITH");
        EXPECT_EQ(Header(f, "SOCIALSECURITY"), "123-45-6789");
        EXPECT_EQ(Column(f, "Code"), QStringList({"00", "01", "01"}));
        EXPECT_EQ(Column(f, "Date"), QStringList({"01/15/26", "02/15/26", "03/01/26"}));
        EXPECT_EQ(Column(f, "Total"), QStringList({"$6,000.00", "-$200.00", "-$200.00"}));
        // 6,000 less 140 is 5,860, and less 150 is 5,710. The interest parts of 60 and 50 leave
        // the balance alone.
        EXPECT_EQ(Column(f, "Balance"), QStringList({"$6,000.00", "$5,860.00", "$5,710.00"}));
        // value(1) gives an empty text when the list is too short, so a missing row fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(Column(f, "Description").value(1), "Regular Payment");
        QStringList titles;
        // Hidden columns are skipped here, unlike in Column(), so this list fixes what the user
        // sees and in which order.
        for (int c = 0; c < Grid(f).model()->columnCount(); ++c)
            if (!Grid(f).isColumnHidden(c))
                titles << Grid(f).model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(titles, QStringList({"Code", "Date", "Tran", "Entry", "Employee", "Reference", "Total", "Principal",
                                       "Interest", "Balance", "Description"}));
        EXPECT_EQ(Label(f, "deCommentDate"), "03/05/2026");
        // A null follow-up date is shown as 12/30/1899. The same date stands in both labels when a
        // loan has no notes at all.
        EXPECT_EQ(Label(f, "deFollowupDate"), "12/30/1899");
        auto* navigator = forms::Find<forms::DBNavigator>(f, "DBNavigator1");
        // isVisibleTo asks whether the navigator would show with its form, so the answer does not
        // depend on the form being on the screen.
        EXPECT_FALSE(navigator->isVisibleTo(&f));
        EXPECT_FALSE(navigator->isEnabled());
        for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
                 {"PostTransactions", "Post New Transaction"}, {"PostNotes", "Post Notes/Comments"},
                 {"ViewPropertyInfo", "View Property Info"}, {"PrintLedgerCard", "Print Ledger Card"},
                 {"BitBtn1", "OK"}, {"BitBtn2", "Cancel"}})
            EXPECT_EQ(forms::Find<forms::Button>(f, name)->text(), caption);
        Ok(f);
    });
    LedgerCardCommand();

    // A loan without rows or notes.
    Db().ExecSQL("delete from DAILY where LOAN = :LOAN", {"1002"});
    Search("1002");
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(Header(f, "CUSTOMERNAME"), "BOB SMITH");
        EXPECT_EQ(Grid(f).RowCount(), 0);
        EXPECT_EQ(Label(f, "deCommentDate"), "12/30/1899");
        EXPECT_EQ(Label(f, "deFollowupDate"), "12/30/1899");
        Cancel(f);
    });
    LedgerCardCommand();
}

// The number is found whatever the case it is typed in. The header must then show the key as
// stored, and the rows and the note must be looked up by that key too.
TEST_F(LedgerCard, ALoanTypedInSmallLettersShowsItsHeaderJournalAndNote) {
    AddNote("AB100", QDate(2026, 3, 2), QDate(2026, 4, 2));
    Search("ab100");
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(Header(f, "LOAN"), "AB100");
        EXPECT_EQ(Grid(f).RowCount(), 1);
        EXPECT_EQ(Label(f, "deCommentDate"), "03/02/2026");
        EXPECT_EQ(Label(f, "deFollowupDate"), "04/02/2026");
        Ok(f);
    });
    LedgerCardCommand();
    // A number no loan carries: the search refuses it and comes back.
    Search("NOSUCH");
    // The second step for the same dialog answers its return after the refusal. Cancelling there
    // ends the command without a card and without another message.
    Then("fmVIEW045DIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    LedgerCardCommand();
    EXPECT_EQ(Refusals(), QStringList{"Invalid Loan Number"});
}

TEST_F(LedgerCard, APostingShowsTheCardAgainWithTheNewRowAndARefusalKeepsTheFirst) {
    vars.CurrentSecurityCode = "1";  // every level uses the whole cycle
    // Three rows at the start. The count also serves below as the index of the new row, the
    // fourth, because indexes begin at 0.
    const int before = Rows("1001");
    Search("1001");
    Then("fmVIEW045", [](forms::Form& f) { Press(f, "PostTransactions"); });
    Then("fmHISTORY", [&](forms::Form& f) {
        EXPECT_FALSE(Db().InTransaction()) << "no transaction held around the posting form";
        EXPECT_EQ(Text(f, "deLoan").trimmed(), "1001");
        Type(f, "deTotalAmount", "-100.00");
        Type(f, "deTransactionDate", "03/09/2026");
        Press(f, "OKBtn");
        // Counted while the posting form is still open: OK stores the row at once and leaves the
        // form ready for the next entry.
        EXPECT_EQ(Rows("1001"), before + 1);
        // A second one, refused: a date that is none.
        Type(f, "deLoan", "1001");
        Type(f, "deTotalAmount", "-50.00");
        Type(f, "deTransactionDate", "13/40/2026");
        Press(f, "OKBtn");
        // Cancel only leaves the posting form. The refused entry is dropped, while the row posted
        // before it stays.
        Press(f, "CancelBtn");
    });
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(Header(f, "LOAN"), "1001");
        EXPECT_EQ(Grid(f).RowCount(), before + 1);
        // 03/09/2026 is later than the three dates already there, so the new row comes last in the
        // journal.
        EXPECT_EQ(Column(f, "Date").value(before), "03/09/26");
        // The applied rows' running balance is filled; the new row's comes
        // with the daily run that applies it.
        EXPECT_EQ(Column(f, "Balance").mid(0, 3), QStringList({"$6,000.00", "$5,860.00", "$5,710.00"}));
        Ok(f);
    });
    LedgerCardCommand();
    EXPECT_EQ(Rows("1001"), before + 1) << "the first posting stays committed";
    EXPECT_EQ(Errors(), QStringList{"Invalid Transaction Date."});
}

// The number typed on the posting form replaces the one searched for. As no loan has it, the
// returning card must be blank instead of still showing ANN SMITH and the rows of 1001.
TEST_F(LedgerCard, APostingToANumberNoLoanCarriesShowsNoLoansFigures) {
    Search("1001");
    Then("fmVIEW045", [](forms::Form& f) { Press(f, "PostTransactions"); });
    Then("fmHISTORY", [](forms::Form& f) {
        Type(f, "deLoan", "9999");
        Type(f, "deTotalAmount", "-10.00");
        Press(f, "OKBtn");
        Press(f, "CancelBtn");
    });
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(Header(f, "LOAN"), "");
        EXPECT_EQ(Header(f, "CUSTOMERNAME"), "");
        EXPECT_EQ(Grid(f).RowCount(), 0);
        EXPECT_EQ(Label(f, "deCommentDate"), "12/30/1899");
        Ok(f);
    });
    LedgerCardCommand();
}

TEST_F(LedgerCard, NotesAreDatedTodayAndTheCardComesBackWithTheirDates) {
    vars.CurrentSecurityCode = "1";
    Search("1002");
    Then("fmVIEW045", [](forms::Form& f) { Press(f, "PostNotes"); });
    Then("fmCOMMENTS02", [&](forms::Form& f) {
        // The date is already set when the notes form opens. The step types only a follow-up date,
        // so the 03/10/2026 on the returning card comes from the clock.
        EXPECT_EQ(vars.AuxiliaryDate, today);
        Type(f, "deFollowupDate", "03/31/2026");
        forms::Find<forms::Memo>(f, "deComments")->setPlainText("promised to pay");
        Press(f, "OKBtn");
    });
    Then("fmVIEW045", [&](forms::Form& f) {
        EXPECT_EQ(Label(f, "deCommentDate"), "03/10/2026");
        EXPECT_EQ(Label(f, "deFollowupDate"), "03/31/2026");
        // Cancel on the card does not take back the note stored on the earlier trip, as the count
        // after the command confirms.
        Cancel(f);
    });
    LedgerCardCommand();
    EXPECT_EQ(Value("select count(*) from COMMENTS where LOAN = :LOAN", {"1002"}).toInt(), 1);
}

TEST_F(LedgerCard, PrintAndVehicleTripsPreviewThatLoanAndTheCardComesBack) {
    // An appraised value of 12,000 against the note of 6,000 gives the ratio of 50.00 on the card,
    // and the description identifies the vehicle sheet.
    testsupport::InsertRow(Db(), "PROPERTY",
                           {{"LOAN", "1001"}, {"PROPERTY", 1}, {"PROPERTYDESCRIPTION", "RED TRUCK"},
                            {"APPRAISEDVALUE$", 12000.0}});
    Search("1001");
    // Three steps for the same form: the card must return after the print trip and again after the
    // vehicle trip, until OK ends the command. The previews follow in that order, card first.
    Then("fmVIEW045", [](forms::Form& f) { Press(f, "PrintLedgerCard"); });
    Then("fmVIEW045", [](forms::Form& f) { Press(f, "ViewPropertyInfo"); });
    Then("fmVIEW045", [](forms::Form& f) { Ok(f); });
    LedgerCardCommand();
    ASSERT_EQ(previews.size(), 2u);
    ASSERT_EQ(previews[0].PageCount(), 1);
    const QString card = previews[0].PageText(0);
    EXPECT_TRUE(card.contains("Ledger Card"));
    EXPECT_TRUE(card.contains("ANN  SMITH")) << card.toStdString();  // the form with the middle initial
    EXPECT_TRUE(card.contains("Loan To Value Ratio:"));
    EXPECT_TRUE(card.contains("50.00")) << "6,000 of 12,000";
    EXPECT_TRUE(card.contains("Insurance Payment Amount:"));
    EXPECT_FALSE(card.contains("BOB"));
    ASSERT_EQ(previews[1].PageCount(), 1);
    EXPECT_TRUE(previews[1].PageText(0).contains("RED TRUCK"));
}

TEST_F(LedgerCard, SeveralLoansForOneNumberBringThePickerBackUntilCancelled) {
    // Typed without dashes, while the loans store the number with them.
    Search("", "123456789");
    // The second row is picked before the first, so the card must follow the row selected each
    // time; merely stepping through the loans would fail.
    for (int row : {1, 0}) {
        Then("fmBORROWERGRID", [row](forms::Form& f) {
            forms::Find<forms::DBGrid>(f, "DBGrid")->SelectRow(row);
            Press(f, "BitBtn1");
        });
        Then("fmVIEW045", [row](forms::Form& f) {
            EXPECT_EQ(Header(f, "LOAN"), row == 1 ? "1002" : "1001");
            Cancel(f);
        });
    }
    // Closing a card leads back to the picker, so only cancelling the picker ends the command. The
    // loans table must then be free of its filter.
    Then("fmBORROWERGRID", [](forms::Form& f) { Press(f, "BitBtn2"); });
    LedgerCardCommand();
    EXPECT_FALSE(dm().taLOANS.Filtered());
}

// The printed cards: which loans each member prints, a page each.
TEST_F(LedgerCard, TheCardsOfEachMemberPrintTheirOwnLoansFigures) {
    AddLoan("0900", "111-11-1111", "PAID", "OFF", 1000, QDate(2025, 12, 31));
    struct Case {
        const char* what;
        // Each case sets its selection in vars just before it creates the report. All are held by
        // the base type, so one loop can prepare every member alike.
        std::function<std::unique_ptr<TrfCOLLECTION08>()> make;
        QStringList loans;
    };
    const Case cases[] = {
        {"all, paid-off ones too", [&] { return forms::CreateForm<TrfCOLLECTION08>(app, dm(), vars); },
         {"0900", "1001", "1002", "AB100"}},
        {"one number", [&] {
             vars.SelectedTaxID = "123-45-6789";
             return std::unique_ptr<TrfCOLLECTION08>(forms::CreateForm<TrfCOLLECTION08SSN>(app, dm(), vars));
         }, {"1001", "1002"}},
        {"a last name exactly", [&] {
             vars.SelectedLastName = "JONES";
             return std::unique_ptr<TrfCOLLECTION08>(forms::CreateForm<TrfCOLLECTION08BN>(app, dm(), vars));
         }, {"AB100"}},
        {"a name in other letters", [&] {
             // The last name is matched exactly, case included, so "jones" finds no loan. The
             // document then has no pages and the page loop below does not run.
             vars.SelectedLastName = "jones";
             return std::unique_ptr<TrfCOLLECTION08>(forms::CreateForm<TrfCOLLECTION08BN>(app, dm(), vars));
         }, {}},
        {"one loan", [&] {
             vars.SelectedLoan = "1002";
             return std::unique_ptr<TrfCOLLECTION08>(forms::CreateForm<TrfCOLLECTION08LN>(app, dm(), vars));
         }, {"1002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cards = c.make();
        const report::Document doc = cards->Prepare();
        // Asserted, not just expected, because the loop uses the page number as an index into the
        // loans. It also ties page order to loan order.
        ASSERT_EQ(doc.PageCount(), c.loans.size());
        for (int i = 0; i < doc.PageCount(); ++i) {
            const QString page = doc.PageText(i);
            EXPECT_TRUE(page.contains(c.loans[i])) << page.toStdString();
            EXPECT_TRUE(page.contains("Banckruptcy:"));
            // The report of all loans is the one without this caption. It is recognised by its
            // description, so rewording that text in the table means changing it here as well.
            EXPECT_EQ(page.contains("Insurance Payment Amount:"), QString(c.what) != "all, paid-off ones too");
        }
    }
    // Each card's cumulative payments are its own loan's; no vehicle: LTV 0.
    vars.SelectedTaxID = "123-45-6789";
    const report::Document doc = forms::CreateForm<TrfCOLLECTION08SSN>(app, dm(), vars)->Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    // The two payments add up to -200 - 200 = -400, and their principal to -140 - 150 = -290. The
    // new-loan row of 6,000 is not part of either sum.
    EXPECT_TRUE(doc.PageText(0).contains("-$400.00")) << doc.PageText(0).toStdString();   // 1001: two payments
    EXPECT_TRUE(doc.PageText(0).contains("-$290.00"));                                    // their principal
    EXPECT_TRUE(doc.PageText(1).contains("-$300.00"));                                    // 1002's one
    EXPECT_FALSE(doc.PageText(1).contains("-$400.00"));
    EXPECT_TRUE(doc.PageText(1).contains("0.00"));
    // The journal rows by date, code and number, with the running balance.
    const QString first = doc.PageText(0);
    EXPECT_LT(first.indexOf("01/15/2026"), first.indexOf("02/15/2026"));
    EXPECT_LT(first.indexOf("$5,860.00"), first.indexOf("$5,710.00"));
}

} // namespace
