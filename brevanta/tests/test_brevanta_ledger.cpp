// The notes, the ledger card and the payoff worksheet of the desk, driven
// through the main window's commands as a user drives them: the boxes filled,
// the buttons pressed, the message boxes read; then the rows committed, the
// pages laid out, the request file and the current loan are read back.
#include "BrevantaFixture.h"

#include "brevanta/DeskForms.h"
#include "platform/db/Query.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBText.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "service/reports/EmailRequest.h"
#include "testsupport/FormScript.h"

#include <QFile>
#include <functional>
#include <vector>

namespace {


// Tests queue with Then what to do at each form, in the order the forms should appear, and then
// run a command of the main window. The queued steps run while the command is working, and an
// empty script afterwards proves that each expected form was shown. Previewed documents are
// collected for later reading instead of appearing on screen.
class BrevantaLedger : public BrevantaFixture, protected FormScript {
protected:
    void SetUp() override {
        BrevantaFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so the derived one has to ask
        // for itself before it uses what the base would have prepared.
        if (::testing::Test::IsSkipped()) return;
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        // QFile::copy does not overwrite an existing file, so any project already in the folder
        // has to go first.
        QFile::remove(project);
        if (!QFile::copy(LOANS_SHIPPED_PROJECT, project)) ADD_FAILURE() << "no report project";
        // The hook answers the output dialog by choosing the preview, so a print command never
        // waits for a user. SetHook hands back the hook it replaces, which is kept for TearDown.
        options_ = rave::OutputOptions::SetHook([](rave::OutputOptions& dialog) {
            dialog.SetChoice({rave::Destination::Preview, {}, 1});
            return true;
        });
        // This hook holds a pointer to the fixture, so it must be taken out again in TearDown
        // before the fixture is gone.
        preview_ = report::Preview::SetHook([this](const report::Document& d) { shown.push_back(d); });
        // The day basis divides the yearly rate: 7.3 % over 365 days is 0.02 % a day, on which the
        // worksheet figures further down rest.
        vars.InterestDayBasis = 365;
        vars.CurrentEmployeeID = QString("E1");
        // Both employees exist so that a note can be stored under either: E1 is the one signed on,
        // and E2 is the author of the notes that AddNote writes.
        for (const char* employee : {"E1", "E2"})
            Exec("insert into EMPLOYEES (EMPLOYEEID, LASTNAME, FIRSTNAME, SECURITYCODE) values (?, ?, ?, ?)",
                 {employee, "CLERK", "PAT", "4"});
    }
    void TearDown() override {
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
        // A step left in the script means a form never came up. It would otherwise pass unnoticed,
        // because the expectations inside that step never ran.
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        BrevantaFixture::TearDown();
    }

    // The window with the forms the program gives it; TfmBVSF1301 as STUB when given.
    void OpenLedgerDesk(shared::FormFactory posting = {}) { OpenWithProgramForms(&launcher, std::move(posting)); }

    void AddLedgerLoan(const BrevantaLoan& loan, const Columns& columns = {}) { AddLoanWith(loan, columns); }
    void AddNote(const char* loan, const QDate& day, const QVariant& followup, const char* text) {
        Exec("insert into COMMENTS (LOAN, COMMENTDATE, EMPLOYEEID, FOLLOWUPDATE, COMMENT01) values (?, ?, ?, ?, ?)",
             {loan, day, "E2", followup, text});
    }
    // Only the total carries an amount; the principal, interest and late charge are zero. The
    // number tells apart rows of one loan, day and code.
    void AddJournalRow(const char* loan, const QDate& day, const char* code, int number, double total) {
        Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
             "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {loan, day, code, number, "E1", "C", total, 0.0, 0.0, 0.0, day, "REF"});
    }
    // What the commands committed, read outside the browse transaction.
    template <class F>
    auto Committed(F read) {
        // The rollback ends the transaction the window browses in, so the read starts from what is
        // committed, and anything a command wrote without committing is lost and shows up as a
        // failure. A read transaction is started again afterwards, because the window expects to
        // be browsing in one.
        if (fresh.dm->dbLOANS.InTransaction()) fresh.dm->dbLOANS.Rollback();
        auto value = read();
        fresh.dm->dbLOANS.StartTransaction(db::TransactionMode::Read);
        return value;
    }
    // The committed note columns of LOAN, "" when there is no note.
    std::map<QString, QString> StoredNote(const char* loan) {
        return Committed([&] {
            db::Query q(fresh.dm->dbLOANS);
            // The query gives no order and only its first row is used, so this suits loans that
            // have a single note.
            q.SetSQL("select * from COMMENTS where LOAN = :LOAN");
            q.Params(0).SetAsString(loan);
            q.Open();
            std::map<QString, QString> note;
            if (q.IsEmpty()) return note;
            // Column names become upper case keys, so a test can look them up in one spelling. A
            // key that is not there reads as an empty string, which is also how a loan without a
            // note appears.
            for (int i = 0; i < q.FieldCount(); ++i)
                note[q.Fields(i).FieldName().toUpper()] = q.Fields(i).AsString().trimmed();
            // The two dates replace the text stored by the loop, so that they can be compared in
            // one fixed format.
            note["FOLLOWUPDATE"] = q.FieldByName("FOLLOWUPDATE").AsDateTime().toString("MM/dd/yyyy");
            note["COMMENTDATE"] = q.FieldByName("COMMENTDATE").AsDateTime().toString("MM/dd/yyyy");
            return note;
        });
    }
    int NoteCount() {
        return Committed([&] { return Count("COMMENTS"); });
    }
    // The texts of item NAME on every page shown, in order.
    QStringList Shown(const QString& name) const {
        QStringList texts;
        // Documents pile up over several commands, so a test that wants only the latest output has
        // to clear the list before running the command.
        for (const auto& d : shown)
            for (int p = 0; p < d.PageCount(); ++p)
                for (const auto& prim : d.GetPage(p).primitives)
                    if (prim.itemName == name) texts << prim.text;
        return texts;
    }
    static QString Text(forms::Form& f, const char* box) { return forms::Find<forms::Edit>(f, box)->Text(); }
    static QString Caption(forms::Form& f, const char* label) { return forms::Find<forms::Label>(f, label)->Caption(); }
    static void Tick(forms::Form& f, const char* box, bool on) { forms::Find<forms::CheckBox>(f, box)->SetChecked(on); }

    std::vector<report::Document> shown;

private:
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
};

// --- Ledger card ---------------------------------------------------------------

TEST_F(BrevantaLedger, TheCardShowsTheLatestNoteAndTheJournalInOrderWithoutTheVehicleButton) {
    AddLedgerLoan({.loan = "1001", .lastName = "BAKER"}, {{"NOTEAMOUNT$", 5000.0}});
    AddLedgerLoan({.loan = "1002", .lastName = "CARTER", .ssn = "222-22-2222"});
    // The older note is added first and the later one second, and the card must show the dates of
    // the later: 03/01/2024 with its follow-up on 03/15/2024.
    AddNote("1001", QDate(2024, 2, 1), QDate(2024, 2, 20), "OLDER");
    AddNote("1001", QDate(2024, 3, 1), QDate(2024, 3, 15), "LATEST");
    // The rows go in out of order on purpose. The card must list them by date, then code, then
    // number, so the three rows of 02/05 come as 01/1, 01/2, 13/1 before the row of 03/05.
    AddJournalRow("1001", QDate(2024, 3, 5), "01", 1, -300.0);
    AddJournalRow("1001", QDate(2024, 2, 5), "13", 1, -25.0);
    AddJournalRow("1001", QDate(2024, 2, 5), "01", 2, -280.0);
    AddJournalRow("1001", QDate(2024, 2, 5), "01", 1, -290.0);
    OpenLedgerDesk();
    struct Case {
        const char* loan;
        const char* commentDate;
        const char* followupDate;
        QStringList journal;  // code/number by date
    };
    // For a loan without notes both labels read 12/30/1899, the zero day of the date type, and not
    // an empty text.
    const Case cases[] = {
        {"1001", "03/01/2024", "03/15/2024", {"01/1 02/05/24", "01/2 02/05/24", "13/1 02/05/24", "01/1 03/05/24"}},
        {"1002", "12/30/1899", "12/30/1899", {}},  // no note, no journal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        ClickLoan(c.loan);
        // The step runs inside RunCommand, within the same turn of the loop, so it may hold the
        // case by reference.
        Then("fmBVSF0900", [&c](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Ledger Card");
            EXPECT_EQ(Caption(f, "deCommentDate"), c.commentDate);
            EXPECT_EQ(Caption(f, "deFollowupDate"), c.followupDate);
            EXPECT_EQ(forms::Find<forms::DBText>(f, "dtLOAN")->Caption().trimmed(), c.loan);
            auto& grid = *forms::Find<forms::DBGrid>(f, "DBGrid1");
            QStringList journal;
            // The text is put together as code, number and date, from columns 0, 2 and 1, so one
            // comparison covers both the content and the order of the rows.
            for (int row = 0; row < grid.RowCount(); ++row)
                journal << grid.CellText(row, 0).trimmed() + "/" + grid.CellText(row, 2).trimmed() + " " +
                               grid.CellText(row, 1).trimmed();
            EXPECT_EQ(journal, c.journal);
            for (const char* button : {"BitBtn1", "BitBtn2", "PrintLedgerCard", "PostNotes", "PostTransactions"})
                EXPECT_NE(f.findChild<forms::Button*>(button), nullptr) << button;
            EXPECT_EQ(f.findChild<QWidget*>("ViewPropertyInfo"), nullptr);
            Press(f, "BitBtn1");
        });
        window->RunCommand("LedgerCard");
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(vars.SelectedLoan.Value(), c.loan);
        EXPECT_EQ(GridLoan(), c.loan);
    }
}

TEST_F(BrevantaLedger, EachSideTripOfTheCardComesBackToItUntilOkOrCancel) {
    AddLedgerLoan({.loan = "1001", .lastName = "BAKER"}, {{"GROSSFEES$", 150.0}, {"NETFEES$", 120.0}});
    // The account-transaction posting form, as a stub that posts two rows out of order.
    int postings = 0;
    // The stub has no controls. It only gives the script a form with the expected name, and the
    // step queued for it does the posting directly in the database.
    OpenLedgerDesk([this]() -> std::unique_ptr<forms::Form> {
        return std::make_unique<forms::Form>(app, nullptr, QStringLiteral("fmBVSF1301"));
    });
    ClickLoan("1001");
    // The card appears four times in this script. Printing, the notes and the posting each return
    // to it, and only the cancel button in its last step ends the command.
    Then("fmBVSF0900", [](forms::Form& f) { Press(f, "PrintLedgerCard"); });
    Then("fmBVSF0900", [](forms::Form& f) { Press(f, "PostNotes"); });
    Then("fmBVSF0501", [](forms::Form& f) {
        forms::Find<forms::Memo>(f, "deComments")->SetText("CALLED ABOUT THE PAYOFF");
        Press(f, "OKBtn");
    });
    Then("fmBVSF0900", [](forms::Form& f) {
        EXPECT_EQ(Caption(f, "deCommentDate"), "03/15/2024");  // the note just written
        Press(f, "PostTransactions");
    });
    // The posting form comes up twice. After an entry that was not cancelled it is offered again,
    // and the second showing sets EntryCancelled to end the round and return to the card.
    for (int i = 0; i < 2; ++i)
        Then("fmBVSF1301", [this, &postings](forms::Form&) {
            if (postings++ == 0) {
                // The later date is posted first, so the card passes only if it reads the journal
                // again after the posting and sorts it by date.
                AddJournalRow("1001", QDate(2024, 3, 10), "01", 1, -300.0);
                AddJournalRow("1001", QDate(2024, 3, 2), "05", 1, -20.0);
                vars.EntryCancelled = 0;
            } else {
                vars.EntryCancelled = 1;
            }
            vars.RetryEntry = 0;
        });
    Then("fmBVSF0900", [](forms::Form& f) {
        auto& grid = *forms::Find<forms::DBGrid>(f, "DBGrid1");
        ASSERT_EQ(grid.RowCount(), 2);
        EXPECT_EQ(grid.CellText(0, 1).trimmed(), "03/02/24");
        EXPECT_EQ(grid.CellText(1, 1).trimmed(), "03/10/24");
        Press(f, "BitBtn2");
    });
    window->RunCommand("LedgerCard");
    EXPECT_TRUE(script.empty());

    // The printout: one card of the loan, with Brevanta's fee labels.
    EXPECT_EQ(Shown("qtLOAN"), QStringList{"1001"});
    EXPECT_EQ(Shown("qlGROSSFEES$"), QStringList{"Gross Loan Fees:"});
    EXPECT_EQ(Shown("qlNETFEES$"), QStringList{"Net Loan Fees:"});
    EXPECT_EQ(Shown("qtGROSSFEES$"), QStringList{"$150.00"});
    // The stored note is read after the command has finished, because reading it ends and restarts
    // the transaction the window browses in.
    EXPECT_EQ(StoredNote("1001")["COMMENT01"], "CALLED ABOUT THE PAYOFF");
    EXPECT_EQ(postings, 2);
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
}

// --- Notes ---------------------------------------------------------------------

TEST_F(BrevantaLedger, TheNotesFormOpensWithTodayAndTheEmployeeAndStoresTheNoteInSlices) {
    AddLedgerLoan({.loan = "1001", .lastName = "BAKER", .firstName = "ANN"}, {{"MIDDLEINITL", "Q"}});
    OpenLedgerDesk();
    ClickLoan("1001");
    // Seventy characters fill one comment column exactly, so the five B's must go to the second. A
    // slice one character too long or too short would mix the letters.
    const QString note = QString(70, 'A') + "BBBBB";  // 75 characters
    Then("fmBVSF0501", [&note](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Display/Update Notes/Comments");
        EXPECT_EQ(Caption(f, "dlLoan"), "1001");
        EXPECT_EQ(Caption(f, "dlCommentDate"), "03/15/2024");
        EXPECT_EQ(Caption(f, "dlBorrower"), "ANN Q BAKER");
        EXPECT_EQ(Text(f, "deEmployeeID"), "E1");
        EXPECT_EQ(Text(f, "deFollowupDate"), "03/15/2024");
        // Typing starts in the entries; the buttons come after them.
        EXPECT_EQ(f.FirstEntry(), forms::Find<forms::Edit>(f, "deEmployeeID"));
        // The focus chain is a ring with helper widgets between the named ones, so the walk
        // records only known names, each once, and gives up after 40 steps if some are never met.
        QStringList order;
        QWidget* w = forms::Find<forms::Edit>(f, "deEmployeeID");
        for (int i = 0; i < 40 && order.size() < 6; ++i, w = w->nextInFocusChain())
            if (QStringList{"deEmployeeID", "deFollowupDate", "deComments", "OKBtn", "CancelBtn", "PrintButton"}
                    .contains(w->objectName()) &&
                !order.contains(w->objectName()))
                order << w->objectName();
        // Only the first four places are checked; the order of the cancel and print buttons is
        // left open.
        EXPECT_EQ(order.mid(0, 4), (QStringList{"deEmployeeID", "deFollowupDate", "deComments", "OKBtn"}));
        Type(f, "deFollowupDate", "04/01/2024");
        forms::Find<forms::Memo>(f, "deComments")->SetText(note);
        Press(f, "OKBtn");
    });
    window->RunCommand("DisplayUpdateNotesComments");
    EXPECT_TRUE(script.empty());
    auto stored = StoredNote("1001");
    EXPECT_EQ(stored["COMMENTDATE"], "03/15/2024");
    EXPECT_EQ(stored["EMPLOYEEID"], "E1");
    EXPECT_EQ(stored["FOLLOWUPDATE"], "04/01/2024");
    EXPECT_EQ(stored["COMMENT01"], QString(70, 'A'));
    EXPECT_EQ(stored["COMMENT02"], "BBBBB");
    // The unused comment columns must be empty as well, so that reading the note back joins no
    // stray text to it.
    for (int i = 3; i <= 12; ++i) EXPECT_EQ(stored[QStringLiteral("COMMENT%1").arg(i, 2, 10, QChar('0'))], "") << i;
    EXPECT_EQ(boxes.Count(), 0);

    // Shown again the same day: the stored note, and "View All Notes/Comments" previews it.
    shown.clear();
    Then("fmBVSF0501", [](forms::Form& f) {
        EXPECT_EQ(Text(f, "deFollowupDate"), "04/01/2024");
        EXPECT_EQ(forms::Find<forms::Memo>(f, "deComments")->Text(), QString(70, 'A') + "BBBBB");
        // Previewing leaves the notes form open, so the same step can go on to cancel it.
        Press(f, "PrintButton");
        Press(f, "CancelBtn");
    });
    window->RunCommand("DisplayUpdateNotesComments");
    EXPECT_EQ(Shown("qtLOAN"), QStringList{"1001"});
    EXPECT_EQ(Shown("qtCOMMENTDATE"), QStringList{"03/15/2024"});
    EXPECT_EQ(StoredNote("1001")["FOLLOWUPDATE"], "04/01/2024");  // Cancel changed nothing
}

TEST_F(BrevantaLedger, ARefusedNoteComesBackWithItsTextAndStoresNothing) {
    AddLedgerLoan({.loan = "1001", .lastName = "BAKER"});
    OpenLedgerDesk();
    ClickLoan("1001");
    struct Case {
        const char* what;
        const char* employee;
        const char* followup;
        const char* message;
    };
    // Each case has exactly one bad entry. The second uses the known employee E2, so that only the
    // date can be refused.
    const Case cases[] = {
        {"unknown employee", "NOBODY", "04/01/2024", "Invalid Employee ID"},
        {"unreadable follow-up date", "E2", "04/45/2024", "Invalid Followup Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Then("fmBVSF0501", [&c](forms::Form& f) {
            Type(f, "deEmployeeID", c.employee);
            Type(f, "deFollowupDate", c.followup);
            forms::Find<forms::Memo>(f, "deComments")->SetText("KEEP THIS");
            Press(f, "OKBtn");
        });
        // After the refusal the form comes back on its own. It must hold what was typed, the
        // unreadable date 04/45/2024 included, so that the user can correct it without starting
        // over.
        Then("fmBVSF0501", [&c](forms::Form& f) {
            EXPECT_EQ(Text(f, "deEmployeeID"), c.employee);
            EXPECT_EQ(Text(f, "deFollowupDate"), c.followup);
            EXPECT_EQ(forms::Find<forms::Memo>(f, "deComments")->Text(), "KEEP THIS");
            Press(f, "CancelBtn");
        });
        window->RunCommand("DisplayUpdateNotesComments");
        EXPECT_TRUE(script.empty());
        // Steps left over from a failed case are dropped here, otherwise they would answer the
        // forms of the next one.
        script.clear();
        // This is asserted because the next line reads the last box, which needs at least one to
        // exist.
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(NoteCount(), 0);
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    }
}

// --- Payoff worksheet ----------------------------------------------------------

class BrevantaWorksheet : public BrevantaLedger {
protected:
    // Both loans share the same terms, so differences between their worksheets come from the
    // loan's own columns. Last names are in mixed case to let the search by name be tested for
    // case.
    void SetUp() override {
        BrevantaLedger::SetUp();
        if (::testing::Test::IsSkipped()) return;
        // Prepayment until 07/15/2024; 7.3 % a year on 365 days: 0.02 % a day.
        const Columns terms = {{"CURRENTLATEDUE$", 25.0}, {"CURRENTINTERESTRATE", 7.3},
                                     {"NOTEDATE", QDate(2024, 1, 15)}, {"PREPAYTERM", 6},
                                     {"PREPAYINDICATOR", "Y"}, {"NOTEAMOUNT$", 12000.0},
                                     // Run through the day before the worksheets' today (03/15).
                                     {"LASTUPDATEDATE", QDate(2024, 3, 14)}};
        AddLedgerLoan({.loan = "1001", .lastName = "Baker", .principal = 10000.0, .interest = 40.0,
                       .ssn = "123-45-6789"},
                      terms);
        Columns carter = terms;
        carter.push_back({"MIDDLEINITL", "Q"});
        AddLedgerLoan({.loan = "1002", .lastName = "Carter", .principal = 10000.0, .ssn = "222-22-2222"}, carter);
        // The window is opened only after the loans are stored, so its grid lists them. The click
        // then makes 1001 the loan the selector is preset with.
        OpenLedgerDesk();
        ClickLoan("1001");
    }
    // The selector: the boxes as given (null: left as preset), then SEARCH or EXIT.
    void Select(const char* loan, const char* ssn, const char* name, const char* date, bool email = false,
                bool exit = false) {
        // The step runs after this method has returned, so the arguments are captured by value.
        // The texts themselves are not copied, so the pointers must stay valid until the command
        // has run; literals do.
        Then("fmBVSF1000", [=](forms::Form& f) {
            // Null and an empty string differ here: null leaves the preset text in the box, while
            // "" clears it and takes it out of the search.
            if (loan) Type(f, "deLoan", loan);
            if (ssn) Type(f, "deSocialSecurity", ssn);
            if (name) Type(f, "deLastName", name);
            if (date) Type(f, "dePayoffDate", date);
            Tick(f, "EmailCheckBox", email);
            Press(f, exit ? "CancelBtn" : "OKBtn");
        });
    }
    // The fee dialog: what it shows, the boxes typed over, then OK.
    void Fees(std::map<QString, QString> typed, std::map<QString, QString>* seen = nullptr) {
        // The map of typed values is copied into the step, but the one for the seen values is only
        // pointed to and must outlive the command.
        Then("fmBVSF1001", [=](forms::Form& f) {
            // The boxes are read before anything is typed over, so the penalty recorded is the
            // proposed one even when the test replaces it.
            if (seen)
                for (const char* box : {"deLoan", "deSocialSecurity", "deLastName", "dePayoffDate", "dePrepayPenalty"})
                    (*seen)[box] = Text(f, box);
            for (const auto& [box, text] : typed) forms::Find<forms::Edit>(f, box)->setText(text);
            Press(f, "OKBtn");
        });
    }
};

TEST_F(BrevantaWorksheet, SearchAtOnceGivesTheCurrentLoansWorksheetDatedToday) {
    Then("fmBVSF1000", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Loan Payoff Worksheet");
        EXPECT_EQ(Text(f, "deLoan"), "1001");
        EXPECT_EQ(Text(f, "deSocialSecurity"), "123-45-6789");
        EXPECT_EQ(Text(f, "deLastName"), "Baker");
        EXPECT_EQ(Text(f, "dePayoffDate"), "03/15/2024");
        EXPECT_EQ(Caption(f, "laHeading"), "Loan Search Options:");
        EXPECT_EQ(f.findChild<QWidget*>("laLastNameHint"), nullptr);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deSocialSecurity")->MaxLength(), 12);
        Press(f, "OKBtn");
    });
    std::map<QString, QString> seen;
    Fees({}, &seen);
    window->RunCommand("PayoffWorksheet");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
    EXPECT_EQ(seen["deLoan"], "1001");
    EXPECT_EQ(seen["dePayoffDate"], "03/15/2024");
    // 122 days to 07/15/2024 at 9,975.00 x 0.02 % = 1.995 a day.
    EXPECT_EQ(seen["dePrepayPenalty"], "243.39");
    // The fee dialog was confirmed unchanged, so the printed penalty must be the proposed one: 122
    // days x 1.995 = 243.39.
    EXPECT_EQ(Shown("qtLoan"), QStringList{"1001"});
    EXPECT_EQ(Shown("qtPayoffDate"), QStringList{"03/15/2024"});
    // The days count from today to the payoff date, so a payoff today adds none, and the interest
    // stays at the 40.00 already accrued.
    EXPECT_EQ(Shown("qtPayoffDays"), QStringList{"0"});
    EXPECT_EQ(Shown("qtPerDiem"), QStringList{"$2.00"});  // 1.995 on 9,975.00, the principal less the late charge
    EXPECT_EQ(Shown("qtPayoffInterest"), QStringList{"$40.00"});
    EXPECT_EQ(Shown("qtPrepaymentPenalty"), QStringList{"$243.39"});
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction());  // browsing again
}

TEST_F(BrevantaWorksheet, ARefusedSearchShowsOneMessageAndTheSelectorAsTheSearchLeftIt) {
    struct Case {
        const char* what;
        const char* loan;
        const char* ssn;
        const char* name;
        const char* date;
        const char* message;
        // The boxes shown again: loan, SSN, last name, payoff date.
        QStringList again;
    };
    // The cases show the order of the checks: a loan not found is reported even when its date is
    // bad too, and the date is judged only once a loan is found. In the last case the name was
    // found before the date failed, so the loan box comes back filled with 1002.
    const Case cases[] = {
        {"a last name in another case", "", "", "baker", "03/20/2024", "Invalid Loan Number",
         {"", "", "baker", "03/20/2024"}},
        {"a missing loan dated yesterday", "NOSUCH", "", "", "03/14/2024", "Invalid Loan Number",
         {"NOSUCH", "", "", "03/14/2024"}},
        {"an SSN typed with its dashes", "", "123-45-6789", "", "03/20/2024", "Invalid Loan Number",
         {"", "123--4-5-67", "", "03/20/2024"}},
        {"a loan dated yesterday", "1002", "", "", "03/14/2024", "Payoff Date Prior To Today",
         {"1002", "", "", "03/14/2024"}},
        {"a date that is no date", "1002", "", "", "03/45/2024", "Invalid Payoff Date.",
         {"1002", "", "", "03/45/2024"}},
        {"a last name found, then a date that is no date", "", "", "Carter", "x", "Invalid Payoff Date.",
         {"1002", "", "Carter", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        shown.clear();
        // Two showings of the selector are scripted: the refused search, and the one that follows,
        // where the boxes are compared and the command is left. The dashed number comes back as
        // 123--4-5-67 because its first nine characters are cut into 123, -4 and 5-67 and joined
        // with dashes.
        Select(c.loan, c.ssn, c.name, c.date);
        Then("fmBVSF1000", [&c](forms::Form& f) {
            EXPECT_EQ((QStringList{Text(f, "deLoan"), Text(f, "deSocialSecurity"), Text(f, "deLastName"),
                                   Text(f, "dePayoffDate")}),
                      c.again);
            Press(f, "CancelBtn");
        });
        window->RunCommand("PayoffWorksheet");
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
        EXPECT_TRUE(shown.empty());
        // A refused search may already have found 1002, as in the last three cases, yet leaving
        // the selector must bring back the loan the grid stands on.
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");  // the grid's loan again
        EXPECT_EQ(GridLoan(), "1001");
    }
}

TEST_F(BrevantaWorksheet, AnotherLoanTypedGetsItsOwnWorksheetAndTheGridsLoanIsCurrentAfterwards) {
    std::map<QString, QString> seen;
    // The loan and SSN boxes are emptied because they are preset with those of 1001; the search
    // should go by the last name alone.
    Select("", "", "Carter", "03/25/2024");
    Fees({{"deDemand", "30.00"}}, &seen);
    window->RunCommand("PayoffWorksheet");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(seen["deLoan"], "1002");
    EXPECT_EQ(seen["deLastName"], "Carter");
    EXPECT_EQ(Shown("qtLoan"), QStringList{"1002"});
    EXPECT_EQ(Shown("qtCustomerName"), QStringList{"ANN Q Carter"});
    EXPECT_EQ(Shown("qtDemand"), QStringList{"$30.00"});
    // From today, 03/15, to 03/25 is ten days.
    EXPECT_EQ(Shown("qtPayoffDays"), QStringList{"10"});
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    EXPECT_EQ(vars.SelectedLastName.Value(), "Baker");
    EXPECT_EQ(GridLoan(), "1001");
}

TEST_F(BrevantaWorksheet, AllBoxesEmptyReachTheFeeDialogWithNoLoanAndTheDateBefore) {
    // These values are set beforehand as markers. The date shows that the fee dialog takes over an
    // earlier payoff date when nothing is searched, and the two flags show that this path leaves
    // them alone.
    vars.SelectedPayoffDate = QDate(2024, 4, 1);
    vars.SeveralByTaxID = 1;
    vars.SeveralByLastName = 1;
    std::map<QString, QString> seen;
    Select("", "", "", "x", true);  // neither the date nor the e-mail box is read
    // The step is written out here because Fees would press OK, while this one has to cancel.
    Then("fmBVSF1001", [&seen](forms::Form& f) {
        seen["deLoan"] = Text(f, "deLoan");
        seen["dePayoffDate"] = Text(f, "dePayoffDate");
        Press(f, "CancelBtn");
    });
    window->RunCommand("PayoffWorksheet");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
    EXPECT_EQ(seen["deLoan"], "");
    EXPECT_EQ(seen["dePayoffDate"], "04/01/2024");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(QFile::exists(email::RequestFilePath(app.InstallationFolder)));
    EXPECT_EQ(vars.SeveralByTaxID, 1);  // never cleared
    EXPECT_EQ(vars.SeveralByLastName, 1);
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
}

TEST_F(BrevantaWorksheet, TwoLoansOfOneSsnTakeTheFirstWithoutAPicker) {
    // Loan 1002 is given the SSN of 1001, so one search matches two loans.
    Exec("update LOANS set SOCIALSECURITY = '123-45-6789' where LOAN = '1002'");
    vars.SeveralByTaxID = 0;
    std::map<QString, QString> seen;
    // Nine plain digits are typed and come back with dashes as 123-45-6789, the form in which the
    // loans store them. The null date keeps the preset of today.
    Select("", "123456789", "", nullptr);
    Fees({}, &seen);
    window->RunCommand("PayoffWorksheet");
    EXPECT_TRUE(script.empty());
    // Either loan is accepted, because which of the two comes first is not laid down. The
    // worksheet must then be for the same loan the fee dialog showed.
    EXPECT_TRUE(QStringList({"1001", "1002"}).contains(seen["deLoan"])) << seen["deLoan"].toStdString();
    EXPECT_EQ(seen["deSocialSecurity"], "123-45-6789");
    EXPECT_EQ(Shown("qtLoan"), QStringList{seen["deLoan"]});
    EXPECT_EQ(vars.SeveralByTaxID, 0);
}

TEST_F(BrevantaWorksheet, EmailWorksheetWritesOneTypeTwoLineAndShowsNoFeeDialog) {
    // A request file from before would make the exact comparison of the content below meaningless.
    QFile::remove(email::RequestFilePath(app.InstallationFolder));
    Select(nullptr, nullptr, nullptr, "03/20/2024", true);
    window->RunCommand("PayoffWorksheet");
    EXPECT_TRUE(script.empty());
    QFile request(email::RequestFilePath(app.InstallationFolder));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    // The line has fixed columns: the loan number padded to ten characters, the type 2, then the
    // payoff date twice in ten characters each, ended by carriage return and line feed.
    EXPECT_EQ(request.readAll(), QByteArray("1001      203/20/202403/20/2024\r\n"));
    EXPECT_EQ(launcher.Calls().size(), 1);
    // The request flag is back at zero once the line is written, so the next worksheet is not
    // taken for an e-mail one.
    EXPECT_EQ(vars.EmailRequested, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
}

TEST_F(BrevantaWorksheet, TheProposedPenaltyRoundsHalfToEvenAndABadFeeEndsWithoutAWorksheet) {
    // 10,125.00 at 7.3 %: 2.025 a day, five days before 07/20/2024: 10.125.
    Exec("update LOANS set CURRENTPRINCIPALBALANCE$ = 10125.0, CURRENTLATEDUE$ = 0, NOTEDATE = ? "
         "where LOAN = '1002'",
         {QDate(2024, 1, 20)});
    struct Case {
        const char* what;
        std::map<QString, QString> typed;
        const char* penalty;
        QStringList messages;
        QStringList printedPenalty;
    };
    // The exact penalty of 10.125 lies halfway between two cents. Rounding to the even cent gives
    // 10.12, where rounding halves up would give 10.13. The third case still sees 10.12 in the
    // dialog but prints the 5.50 typed over it.
    const Case cases[] = {
        {"proposed and printed", {}, "10.12", {}, {"$10.12"}},
        {"a letter in the demand fee", {{"deDemand", "12a"}}, "10.12", {"Invalid Demand Fee Amount."}, {}},
        {"the penalty typed over", {{"dePrepayPenalty", "5.5"}}, "10.12", {}, {"$5.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        shown.clear();
        std::map<QString, QString> seen;
        Select("1002", "", "", "07/15/2024");
        Fees(c.typed, &seen);
        window->RunCommand("PayoffWorksheet");
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(seen["dePrepayPenalty"], c.penalty);
        // The bad demand fee gives one message and ends the command: no second fee dialog is
        // scripted, and no penalty is printed.
        EXPECT_EQ(boxes.Texts(), c.messages);
        EXPECT_EQ(Shown("qtPrepaymentPenalty"), c.printedPenalty);
        EXPECT_EQ(vars.PrepayDays, 5);
    }
}

} // namespace
