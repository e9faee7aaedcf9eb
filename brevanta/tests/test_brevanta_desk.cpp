// The desk's own forms driven through the main window's commands, as a user
// drives them: the search, the grid printout, the multiple statements with
// the marking grid, the processing forms and the loan history replay, the
// amortization schedule, the coupons and the one-loan statement. What each
// leaves is read back: the current loan, the rows written, the calls made,
// the pages laid out and the request file.
#include "BrevantaFixture.h"

#include "brevanta/DeskForms.h"
#include "brevanta/SELECTGRID.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Edit.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "platform/text/Dates.h"
#include "server/RecordProcedures.h"
#include "service/reports/BILLING01.h"
#include "service/reports/EmailRequest.h"
#include "shared/AmortizationFigures.h"
#include "shared/tests/RecordingProcedures.h"
#include "testsupport/FormScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {


// Base of the desk tests below. Hooks answer each output dialog and keep each previewed document,
// FormScript answers the forms a command opens, and a test then reads back the pages in shown, the
// message boxes and the database.
class BrevantaDesk : public BrevantaFixture, protected FormScript {
protected:
    void SetUp() override {
        BrevantaFixture::SetUp();
        // A skip in the base SetUp ends only that function, so each derived SetUp tests for it
        // again before touching an installation that may not be there.
        if (::testing::Test::IsSkipped()) return;
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        // QFile::copy does not overwrite, so a project already lying there would make the copy
        // fail; it is removed first.
        QFile::remove(project);
        if (!QFile::copy(LOANS_SHIPPED_PROJECT, project)) ADD_FAILURE() << "no report project";
        // SetHook hands back the hook that was in place, which TearDown needs to restore it. The
        // new hook answers the dialog itself, choosing Preview and returning true, so that
        // printing leads to the preview hook and no one has to click.
        options_ = rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
            ++optionsAsked;
            dialog.SetChoice({rave::Destination::Preview, {}, 1});
            return true;
        });
        // Each document is copied into shown and stays there across commands. A test that prints
        // more than once clears shown before the command whose pages it wants to check.
        preview_ = report::Preview::SetHook([this](const report::Document& d) { shown.push_back(d); });
        // BrevantaProcessing replaces this with 360 in its own SetUp, which runs after this one.
        vars.InterestDayBasis = 365;
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they must be taken out before it is destroyed; left
        // in place they would be called on a dead object by the next test that prints.
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
        // A handler still queued here means that a form the test scripted did not open; without
        // this check such a test could pass with its handler's expectations never run.
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        BrevantaFixture::TearDown();
    }

    // The window with the forms the program gives it.
    void OpenDesk() { OpenWithProgramForms(); }

    void AddDeskLoan(const BrevantaLoan& loan, const Columns& columns = {}) { AddLoanWith(loan, columns); }
    // Takes the first field without testing for an empty result, so the SQL has to yield a row:
    // callers use count(*) or look up a loan they know is on file. It reads inside whatever
    // transaction is current; wrap it in Committed to see what a command really left behind.
    QVariant Scalar(const QString& sql, const QVariantList& params = {}) {
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        return q.Fields(0).Value();
    }
    // What the commands committed, read outside the browse transaction.
    template <class F>
    auto Committed(F read) {
        // The rollback is unconditional, so the window must be open and browsing when this is
        // called. The read transaction is begun again afterwards because the window expects to go
        // on browsing, and the result is held by value so that it outlives the query that read
        // made.
        fresh.dm->dbLOANS.Rollback();
        auto value = read();
        fresh.dm->dbLOANS.StartTransaction(db::TransactionMode::Read);
        return value;
    }

    // The texts of item NAME on every page shown, in order.
    QStringList Shown(const QString& name) const {
        // One entry for each primitive of that name, so an item repeated for each detail row gives
        // the rows in print order, running on from page to page and from document to document.
        QStringList texts;
        for (const auto& d : shown)
            for (int p = 0; p < d.PageCount(); ++p)
                for (const auto& prim : d.GetPage(p).primitives)
                    if (prim.itemName == name) texts << prim.text;
        return texts;
    }
    int PagesShown() const {
        int n = 0;
        for (const auto& d : shown) n += d.PageCount();
        return n;
    }
    static void Tick(forms::Form& f, const char* box, bool on) { forms::Find<forms::CheckBox>(f, box)->SetChecked(on); }
    // Sets the text of the combo box instead of picking an entry, which lets a test enter a day
    // that is no number, such as "x".
    static void Day(forms::Form& f, const char* box, const QString& day) { forms::Find<forms::ComboBox>(f, box)->SetText(day); }

    std::vector<report::Document> shown;
    int optionsAsked = 0;

private:
    // The hooks that were in place before SetUp, kept for TearDown.
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
};

// --- Search ------------------------------------------------------------------

class BrevantaSearch : public BrevantaDesk {
protected:
    // 2002 is added before 2001 under the same last name, so a search for JONES that lands on 2001
    // cannot owe it to the order of insertion. The mixed case of Smi100124 and Smith is there to
    // tell exact matching from matching that ignores case.
    void SetUp() override {
        BrevantaDesk::SetUp();
        if (::testing::Test::IsSkipped()) return;
        AddDeskLoan({.loan = "1001", .lastName = "BAKER", .ssn = "111-11-1111"});
        AddDeskLoan({.loan = "Smi100124", .lastName = "Smith", .ssn = "123-45-6789"});
        AddDeskLoan({.loan = "2002", .lastName = "JONES", .ssn = "222-22-2222"});
        AddDeskLoan({.loan = "2001", .lastName = "JONES", .ssn = "333-33-3333"});
    }
};

// Each case starts from loan 1001, runs Search with a scripted dialog and compares the current
// loan, the boxes, the grid row and the transaction afterwards.
TEST_F(BrevantaSearch, EachWayOfSearchingMakesItsLoanCurrentOrAsksAgain) {
    struct Case {
        const char* loan;
        const char* ssn;
        const char* name;
        bool exit;           // EXIT instead of SEARCH
        const char* current; // the current loan afterwards ("" blank)
        bool refused;        // "Invalid Loan Number", then EXIT on the empty dialog
    };
    // The three boxes match differently. The social security number is entered as bare digits
    // although it is stored with dashes; the last name must be whole and in its own case; the loan
    // number ignores case, so smi100124 finds Smi100124. The blank case has to stay last, because
    // the check after the loop relies on the blank current loan it leaves.
    const Case cases[] = {
        {"", "123456789", "", false, "Smi100124", false},
        {"", "123-45-6789", "", false, "1001", true},  // typed with its dashes
        {"", "", "smith", false, "1001", true},        // another case
        {"", "", "Smi", false, "1001", true},          // only the beginning
        {"", "", "JONES", false, "2001", false},       // two loans: the first
        {"smi100124", "", "", false, "Smi100124", false},
        {"NOSUCH", "", "", false, "1001", true},
        {"2002", "", "", true, "1001", false},         // EXIT keeps the loan
        {"", "", "", false, "", false},                // nothing entered: no loan
    };
    OpenDesk();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loan) + "|" + c.ssn + "|" + c.name);
        // Puts the current loan back to a known value, so that "1001" after a refusal or EXIT
        // shows the search left it alone and is not a remnant of the case before.
        ClickLoan("1001");
        ASSERT_EQ(vars.SelectedLoan.Value(), "1001");
        boxes.Clear();
        // Then only queues the handler; it runs when RunCommand opens the form. The loan box must
        // come up empty, with nothing carried over from the current loan or the last search.
        Then("fmBVFS0101", [c](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Search");
            EXPECT_TRUE(forms::Find<forms::Edit>(f, "deLoan")->Text().isEmpty());
            Type(f, "deLoan", c.loan);
            Type(f, "deSocialSecurity", c.ssn);
            Type(f, "deLastName", c.name);
            Press(f, c.exit ? "CancelBtn" : "OKBtn");
        });
        // After a refusal the same dialog opens a second time with its three boxes cleared, so a
        // second handler is needed to leave it by EXIT.
        if (c.refused)
            Then("fmBVFS0101", [](forms::Form& f) {
                for (const char* box : {"deLoan", "deSocialSecurity", "deLastName"})
                    EXPECT_TRUE(forms::Find<forms::Edit>(f, box)->Text().isEmpty()) << box;
                Press(f, "CancelBtn");
            });
        window->RunCommand("Search");
        EXPECT_TRUE(script.empty());
        // Empties the queue even when the check above has failed, so that one case's unused
        // handler does not answer the next case's dialog.
        script.clear();
        EXPECT_EQ(vars.SelectedLoan.Value(), c.current);
        if (c.refused) {
            // Asserted and not merely expected, since Last() below needs a box to exist.
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().text, "Invalid Loan Number");
            EXPECT_EQ(boxes.Last().caption, "Invalid");
        } else {
            EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
        }
        // A blank current loan has no row to stand on and no LOANS record to look up, so these
        // checks are left out for it.
        if (*c.current) {
            EXPECT_EQ(GridLoan(), c.current);  // the grid stands on it
            // The tax ID must follow the loan: a search that changed only the loan number would
            // leave the previous borrower's number in the shared variables.
            const QString ssn = Scalar("select SOCIALSECURITY from LOANS where LOAN = :P", {c.current}).toString();
            EXPECT_EQ(vars.SelectedTaxID.Value(), ssn.trimmed());
        }
        EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction());  // browsing again
    }

    // With the loan blank, the next loan command asks for one.
    ASSERT_TRUE(vars.SelectedLoan.IsEmpty());
    // Relies on the last case above, in which nothing was entered and the current loan became
    // blank.
    boxes.Clear();
    window->RunCommand("AmortizationSchedule");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Please Select a Loan");
}

// Commands are looked up by name and buttons by caption. The buttons are tested both ways: one
// that is enabled without being on the list fails just as one on the list that is disabled.
TEST_F(BrevantaSearch, TheDeskFormsEnableTheirCommandsAndButtons) {
    OpenDesk();
    for (const char* item : {"Search", "PrintDisplay1", "AmortizationSchedule", "PaymentCoupons", "CustomerStatement",
                             "PrintMultipleCustomerStatements", "DailyProcessing", "MonthEndProcessing",
                             "YearEndProcessing", "LoanHistoryProcessing", "DisplayUpdateNotesComments",
                             "LedgerCard", "PayoffWorksheet"})
        EXPECT_TRUE(window->CommandEnabled(item)) << item;
    for (forms::Button* button : window->Buttons) {
        const QString caption = button->text();
        const bool ours = caption == "Amortization Schedule" || caption == "Payment Coupons" ||
                          caption == "Customer Statement" || caption == "Display/Update Notes" ||
                          caption == "Ledger Card" || caption == "Payoff Worksheet" ||
                          QStringList{"Add New Loan", "Modify Existing Loan", "Post Payment", "View Borrower Info",
                                      "Post Payoff"}
                              .contains(caption);
        EXPECT_EQ(button->isEnabled(), ours) << caption.toStdString();
    }
}

// --- Grid printout -----------------------------------------------------------

TEST_F(BrevantaDesk, ThePrintoutFollowsTheGridsOrderWithPaidOffLoansAndTotals) {
    // The figures are chosen so that each total differs: note amounts 5,000 + 7,000 = 12,000,
    // average rate (6 + 8) / 2 = 7, principal 1,000 + 2,000 = 3,000. Loan 1001 has a payoff date,
    // so leaving paid-off loans out would change all three.
    AddDeskLoan({.loan = "1001", .lastName = "ZED", .principal = 1000.0},
                {{"NOTERATE", 6.0}, {"NOTEAMOUNT$", 5000.0}, {"PAYOFFDATE", QDate(2024, 1, 5)}});
    AddDeskLoan({.loan = "1002", .lastName = "ABLE", .principal = 2000.0}, {{"NOTERATE", 8.0}, {"NOTEAMOUNT$", 7000.0}});
    OpenDesk();
    // Orders the grid as a click on the column's title does, then prints. shown is cleared first,
    // so the result and the checks after the last call concern that one printout.
    const auto printOrdered = [this](const char* field) {
        for (const forms::GridColumn& column : window->dbBrevantaGrid->Columns())
            if (column.fieldName == field) window->dbBrevantaGrid->OnTitleClick(column);
        shown.clear();
        window->RunCommand("PrintDisplay1");
        return Shown("qtLOAN");
    };
    // The two columns put the loans in opposite orders: rate 6 comes before 8, but ANN ABLE before
    // ANN ZED. A printout in one fixed order would fail one of the two lines.
    EXPECT_EQ(printOrdered("NOTERATE"), (QStringList{"1001", "1002"}));
    EXPECT_EQ(printOrdered("CUSTOMERNAME"), (QStringList{"1002", "1001"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Shown("qtCUSTOMERNAME"), (QStringList{"ANN ABLE", "ANN ZED"}));
    EXPECT_EQ(Shown("qlReportTitle"), QStringList{"Brevanta Display Loan Report"});
    EXPECT_EQ(Shown("qlTotals"), QStringList{"Totals"});
    EXPECT_EQ(Shown("qeTotals1"), QStringList{"$12,000.00"});  // the note amounts
    EXPECT_EQ(Shown("qeTotals2"), QStringList{"7.0000"});      // the average note rate
    EXPECT_EQ(Shown("qeTotals4"), QStringList{"$3,000.00"});   // the principal balances
    EXPECT_GT(shown.front().GetPage(0).width, shown.front().GetPage(0).height);  // landscape
}

// A book of more loans than two pages of the grid: scrolled to its end page by
// page, searched for its last loan and printed, each sees every loan once in
// the grid's order (worked out here from the loans added); a loan changed at
// another desk after the grid opened shows its new balance when scrolled to.
TEST_F(BrevantaDesk, ABookLargerThanTwoPagesIsScrolledSearchedAndPrintedWhole) {
    struct Loan {
        QString status, last;
        QVariant first;  // null: no first name
        QString loan;
    };
    // Names that differ only in case, a name with an apostrophe and a name listed twice, so that
    // the order depends on exact text comparison and ties reach the later sort keys.
    const char* lasts[] = {"ZED", "ABLE", "Able", "MOORE", "ABLE", "O'NEIL", "moore"};
    std::vector<Loan> book;
    // Since 37 and 1000 have no common factor, the 400 loan numbers are all different yet not in
    // insertion order: i = 27 gives L0999 and i = 28 gives L0036. Every ninth loan has status D
    // and every fifth no first name; the periods 9, 7, 5 and 3 mix the keys.
    for (int i = 0; i < 400; ++i)
        book.push_back({i % 9 == 0 ? "D" : "A", lasts[i % 7], i % 5 == 0 ? QVariant() : QVariant(i % 3 ? "ANN" : "BOB"),
                        QStringLiteral("L%1").arg(i * 37 % 1000, 4, 10, QLatin1Char('0'))});
    fresh.dm->dbLOANS.StartTransaction();
    for (const Loan& l : book)
        Exec("insert into LOANS (LOAN, LASTNAME, FIRSTNAME, LOANSTATUSCODE, CURRENTPRINCIPALBALANCE$, "
             "CURRENTDAYSLATE, GRACEDAYS) values (?, ?, ?, ?, 1000, 0, 10)",
             {l.loan, l.last, l.first, l.status});
    fresh.dm->dbLOANS.Commit();
    // The default order: status, last name, first name (none first), loan; text by code point.
    std::sort(book.begin(), book.end(), [](const Loan& a, const Loan& b) {
        if (a.status != b.status) return a.status < b.status;
        // QString::compare is case-sensitive here, so capitals come before small letters: ABLE,
        // Able, MOORE, O'NEIL, ZED, moore. A comparison by locale would interleave them and give
        // another expected order.
        if (a.last != b.last) return QString::compare(a.last, b.last) < 0;
        // Decides only when exactly one of the two names is null. Two null names are equal, pass
        // the next line as well and are settled by the loan number, which is unique, so the order
        // has no ties left.
        if (a.first.isNull() != b.first.isNull()) return a.first.isNull();
        if (a.first != b.first) return a.first.toString() < b.first.toString();
        return a.loan < b.loan;
    });
    QStringList expected;
    for (const Loan& l : book) expected << l.loan;
    const int n = int(expected.size());

    OpenDesk();
    // The grid needs a real size before rows per screen, scroll range and rowAt mean anything;
    // showing the window and handling the pending events gives it one.
    window->show();
    QCoreApplication::processEvents();
    auto* found = forms::Find<forms::DBGrid>(*window, "dbBrevantaGrid");
    ASSERT_NE(found, nullptr);
    forms::DBGrid& grid = *found;
    // The count must be the whole book although the grid has read only its beginning, otherwise
    // the scroll bar could not reach the rest.
    ASSERT_EQ(grid.RowCount(), n);  // the scroll bar spans every loan
    EXPECT_EQ(grid.verticalScrollBar()->maximum() + grid.verticalScrollBar()->pageStep(), n);
    // The grid read its rows shown and a page: the book is more than twice that.
    ASSERT_LT(2 * (data->quBrevanta.RowsShown() + db::PagedQuery::kPageRows), n);
    EXPECT_EQ(vars.SelectedLoan.Value(), expected.front());

    // Another desk changes a loan that the grid has not read yet.
    const QString changed = expected.at(350);
    // A connection of its own with the same settings and catalog, so the change reaches the window
    // through the database alone. Row 350 lies well beyond what the grid has read, as the
    // assertion above makes sure.
    db::Database other("OTHER");
    other.SetSettings(fresh.dm->dbLOANS.Settings());
    other.SetCatalog(fresh.dm->dbLOANS.GetCatalog());
    other.Open();
    other.ExecSQL("update LOANS set CURRENTPRINCIPALBALANCE$ = 4321.5 where LOAN = ?", {changed});
    other.Close();
    // Finds the balance column by its field name, so the test does not depend on where it stands
    // in the grid; -1 means it is not there.
    int balance = -1;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Columns()[size_t(c)].fieldName == "CURRENTPRINCIPALBALANCE$") balance = c;
    ASSERT_GE(balance, 0);

    // Page Down to the end, as a user presses it, noting the loans each screen shows.
    grid.setFocus();
    // Keyed by row number because successive screens may overlap: a row seen twice is kept once,
    // and the map hands the loans back in row order. A row that paging jumped over would be
    // missing from the list compared at the end.
    std::map<int, QString> seen;
    // The bound ends the loop even if Page Down does not move the grid; the comparison after the
    // loop then fails instead of the test hanging.
    for (int presses = 0; presses <= n; ++presses) {
        (void)grid.viewport()->grab();  // painted as the screen shows it
        const int top = grid.rowAt(0);
        int bottom = grid.rowAt(grid.viewport()->height() - 1);
        // rowAt gives a negative number where no row is drawn, which happens at the bottom edge
        // when the rows end above it; the last row then counts as the bottom one.
        if (bottom < 0) bottom = n - 1;
        ASSERT_GE(top, 0);
        for (int r = top; r <= bottom; ++r) {
            // Reading the text of a row on screen also shows that its page has been fetched. For
            // the changed loan the balance must be the 4321.5 written by the other connection,
            // displayed as $4,321.50.
            seen[r] = grid.CellText(r, 0).trimmed();
            if (seen[r] == changed) EXPECT_EQ(grid.CellText(r, balance).trimmed(), "$4,321.50");
        }
        // Tested after the screen has been recorded, so that the last screen is in the map before
        // the loop ends.
        if (grid.SelectedRow() == n - 1) break;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &press);
    }
    QStringList scrolled;
    for (const auto& [row, loan] : seen) scrolled << loan;
    EXPECT_EQ(scrolled, expected);
    // Page Down moves the selection and not just the view, so the current grid row must now be the
    // last loan.
    EXPECT_EQ(GridLoan(), expected.last());

    // Back at the top, the search finds the last loan and the grid stands on it.
    ClickRow(0);
    // Starts the search from the far end of the book, so that its success cannot come from the
    // grid already standing on the last loan.
    ASSERT_EQ(vars.SelectedLoan.Value(), expected.front());
    Then("fmBVFS0101", [&](forms::Form& f) {
        Type(f, "deLoan", expected.last());
        Press(f, "OKBtn");
    });
    window->RunCommand("Search");
    EXPECT_EQ(vars.SelectedLoan.Value(), expected.last());
    EXPECT_EQ(GridLoan(), expected.last());
    // RecNo counts from 1 and SelectedRow from 0, so the last of 400 loans is 400 in the one and
    // 399 in the other.
    EXPECT_EQ(data->quBrevanta.RecNo(), n);
    EXPECT_EQ(grid.SelectedRow(), n - 1);

    // The printout: every loan once, in the grid's order.
    shown.clear();
    // Printed while the grid stands on its last row: the printout must still begin with the first
    // loan.
    window->RunCommand("PrintDisplay1");
    EXPECT_EQ(Shown("qtLOAN"), expected);
}

// --- Multiple statements -----------------------------------------------------

class BrevantaStatements : public BrevantaDesk {
protected:
    // The loans start out marked "Y", which gives the marking grid something to clear. Their
    // STATEMENTINDICATOR is "N", yet marked loans are expected to print, so here the mark decides
    // and not the indicator.
    void SetUp() override {
        BrevantaDesk::SetUp();
        if (::testing::Test::IsSkipped()) return;
        for (const char* loan : {"A100", "B200", "C300"})
            AddDeskLoan({.loan = loan, .lastName = "LEE"},
                        {{"BILLINGDAY", 1}, {"STATEMENTINDICATOR", "N"}, {"SELECTED", "Y"}, {"COMPANYCODE", "      "}});
    }
    // A null in SELECTED counts as a mark left over. It has to be named in the condition, because
    // in SQL null <> 'N' is not true and such a row would otherwise escape notice.
    QStringList Marked() {
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL("select LOAN from LOANS where SELECTED <> 'N' or SELECTED is null order by LOAN");
        q.Open();
        QStringList loans;
        for (q.First(); !q.Eof(); q.Next()) loans << q.FieldByName("LOAN").AsString().trimmed();
        return loans;
    }
    // The marking grid: LOANS marked "Y" in the grid, then OK or Cancel.
    void Mark(const QStringList& loans, const char* button) {
        // The list and the button are captured by value because the handler runs later, from
        // RunCommand, when Mark has already returned. On each row it first tries entries the grid
        // must reject, then marks the loans wanted.
        Then("fmSELECTGRID", [loans, button](forms::Form& f) {
            auto& grid = *forms::Find<forms::DBGrid>(f, "DBGrid1");
            EXPECT_EQ(f.Caption(), "Select Loans");
            EXPECT_EQ(grid.ColumnTitle(1), "Selected");
            for (int row = 0; row < grid.RowCount(); ++row) {
                EXPECT_EQ(grid.CellText(row, 1).trimmed(), "N");  // every mark cleared first
                EXPECT_FALSE(grid.SetCellText(row, 0, "X"));       // only SELECTED takes entries
                EXPECT_FALSE(grid.SetCellText(row, 1, "Q"));       // and only "Y" or "N"
                if (loans.contains(grid.CellText(row, 0).trimmed())) { EXPECT_TRUE(grid.SetCellText(row, 1, "Y")); }
            }
            Press(f, button);
        });
    }
};

// Each case marks loans, runs the command and checks the statements printed, the marks left in
// LOANS and the request file.
TEST_F(BrevantaStatements, TheMarkedLoansGetTheirStatementsAndNoMarkIsLeft) {
    struct Case {
        QStringList marked;
        const char* gridButton;
        bool email;
        QStringList printed;
    };
    // No case that mails marks C300, the window's current loan, so the request file shows which of
    // the two the mail goes by.
    const Case cases[] = {
        {{"A100", "C300"}, "BitBtn1", false, {"A100", "C300"}},
        {{}, "BitBtn1", false, {}},                 // nothing marked: an empty report
        {{"B200"}, "BitBtn2", false, {}},           // Cancel: nothing prints
        {{"A100", "B200"}, "BitBtn1", true, {"A100", "B200"}},
    };
    OpenDesk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked.join(",").toStdString() + " " + c.gridButton);
        // A request left by an earlier case would make a case that mails nothing look as if it
        // had; the file is removed before each run.
        QFile::remove(email::RequestFilePath(app.InstallationFolder));
        ClickLoan("C300");
        shown.clear();
        // The marking grid opens first and the date dialog after it. For Cancel no date dialog is
        // scripted, since the command must end at the grid.
        Mark(c.marked, c.gridButton);
        if (QString(c.gridButton) == "BitBtn1")
            Then("fmBVSF1401", [c](forms::Form& f) {
                EXPECT_EQ(f.Caption(), "Customer Statements");
                Type(f, "deBeginDate", "03/01/2024");
                Type(f, "deEndDate", "03/15/2024");
                Tick(f, "EmailCheckBox", c.email);
                Press(f, "OKBtn");
            });
        window->RunCommand("PrintMultipleCustomerStatements");
        EXPECT_EQ(Shown("qtLoan"), c.printed);
        // Holds after Cancel too: whichever way the command ends, the committed rows must all
        // carry "N".
        EXPECT_TRUE(Committed([this] { return Marked(); }).isEmpty()) << "marks left";
        // A file that does not exist reads as empty, so one value covers both outcomes. In the
        // line expected, the loan is padded with blanks to ten characters and the two dates follow
        // without a separator: "C300" and six blanks, "1", "03/01/2024", "03/15/2024".
        const QByteArray request = [&] {
            QFile f(email::RequestFilePath(app.InstallationFolder));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (c.email)  // one line, for the window's current loan, not the marked ones
            EXPECT_EQ(request, QByteArray("C300      103/01/202403/15/2024\r\n"));
        else
            EXPECT_TRUE(request.isEmpty());
        EXPECT_EQ(vars.SelectedLoan.Value(), "C300");
    }
}

// --- Processing --------------------------------------------------------------

class BrevantaProcessing : public BrevantaDesk {
protected:
    // Puts the recorder between the database and the real procedures: calls are noted and can be
    // made to fail by name, while the real ones still do the work that the row counts depend on.
    void SetUp() override {
        BrevantaDesk::SetUp();
        if (::testing::Test::IsSkipped()) return;
        server::RegisterAllProcedures(real);
        fresh.dm->dbLOANS.SetProcedures(&rec.Registry());
        vars.InterestDayBasis = 360;
    }
    // Counts only what was committed, since the read begins after a rollback. A log row written by
    // a run that failed and was undone does not show up here.
    int LogRows(const char* type) {
        return Committed([&] {
            return Scalar("select count(*) from PROCESSINGLOG where PROCESSINGTYPECODE = :P", {type}).toInt();
        });
    }
    // Declared before rec, because members are built in order of declaration and rec is given the
    // address of this one.
    db::ProcedureRegistry real;
    RecordingProcedures rec{&real};
};

// Runs each form in turn and compares the log rows of its type and the message shown.
TEST_F(BrevantaProcessing, ThePeriodFormsRunThePeriodOrRefuseItAndAFailureLeavesNoLog) {
    AddThreeLoans();
    OpenDesk();
    struct Case {
        const char* command;
        const char* form;
        std::vector<std::pair<const char*, const char*>> entries;
        const char* type;
        int logged;
        const char* message;  // a refusal, or the error of a failing step
        const char* failing = nullptr;
    };
    // The counts in logged add up from case to case within a type, so the order matters: D goes 1,
    // 2 and then stays at 2 through two refusals and a failing DAYGL. Today is 03/15/2024 here,
    // which makes 03/16 too late for a day and 2024 too late for a year; 13/01/2024 has no month
    // 13.
    const Case cases[] = {
        {"DailyProcessing", "fmBVPO0101", {{"deProcessDay", "03/14/2024"}}, "D", 1, nullptr},
        {"DailyProcessing", "fmBVPO0101", {{"deProcessDay", "03/14/2024"}}, "D", 2, nullptr},  // again: not refused
        {"DailyProcessing", "fmBVPO0101", {{"deProcessDay", "03/16/2024"}}, "D", 2,
         "Process Date greater than current date"},
        {"DailyProcessing", "fmBVPO0101", {{"deProcessDay", "13/01/2024"}}, "D", 2, "Invalid Processing Day."},
        {"DailyProcessing", "fmBVPO0101", {{"deProcessDay", "03/13/2024"}}, "D", 2, "DAYGL failed.", "DAYGL"},
        {"MonthEndProcessing", "fmBVPO0201", {{"deMonth", "02"}, {"deYear", "2024"}}, "M", 1, nullptr},
        {"YearEndProcessing", "fmBVPO0301", {{"deYear", "2024"}}, "Y", 0, "Year must be less than current year"},
        {"YearEndProcessing", "fmBVPO0301", {{"deYear", "2023"}}, "Y", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.entries.front().second);
        boxes.Clear();
        if (c.failing) rec.FailAt(c.failing);
        Then(c.form, [&c](forms::Form& f) {
            for (const auto& [box, text] : c.entries) Type(f, box, text);
            Press(f, "OKBtn");
        });
        window->RunCommand(c.command);
        // Lifts the failure again, so that the later cases run all their steps.
        rec.FailAt({});
        EXPECT_EQ(LogRows(c.type), c.logged);
        if (c.message) {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().text, c.message);
        } else {
            EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
        }
    }
}

// The replay is judged by the calls recorded, not by the rows it writes: one REPRO, one REP11 for
// each day, REPMON and REPYR where a month or year turns, and REPGL at the end.
TEST_F(BrevantaProcessing, LoanHistoryReplaysTheCurrentLoanFromItsNoteDate) {
    const QDate today(2024, 3, 15);
    struct Case {
        QDate note;
        int passes;
        QStringList periodCalls;  // REPMON and REPYR, in order
    };
    // A pass is made for each day from the note date up to the day before today, but at least one.
    // From 02/28/2024 that is 2 days of February and 14 of March, 16 in all; from 12/30/2023 it is
    // 2 + 31 + 29 + 14 = 76. A note date of today or later still gives one pass. At the turn of
    // the year, the month is closed before the year.
    const Case cases[] = {
        {today, 1, {}},
        {today.addDays(3), 1, {}},
        {QDate(2024, 2, 28), 16, {"REPMON(\"1001\", 202402, 202403, 03/01/2024)"}},
        {QDate(2023, 12, 30), 76,
         {"REPMON(\"1001\", 202312, 202401, 01/01/2024)", "REPYR(\"1001\", 01/01/2024)",
          "REPMON(\"1001\", 202401, 202402, 02/01/2024)", "REPMON(\"1001\", 202402, 202403, 03/01/2024)"}},
    };
    AddDeskLoan({.loan = "1001", .lastName = "BAKER", .ssn = "111-11-1111"});
    OpenDesk();
    ClickLoan("1001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note.toString(Qt::ISODate).toStdString());
        // The same loan is given another note date for each case, so it stays current and only the
        // length of the replay changes.
        Exec("update LOANS set NOTEDATE = ? where LOAN = ?", {c.note, "1001"});
        rec.Clear();
        boxes.Clear();
        Then("fmBVPO0401", [](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Loan History Processing");
            const std::pair<const char*, const char*> shownBoxes[] = {
                {"deLoan", "1001"}, {"deSocialSecurity", "111-11-1111"}, {"deLastName", "BAKER"}};
            for (const auto& [box, text] : shownBoxes) {
                EXPECT_EQ(forms::Find<forms::Edit>(f, box)->Text(), text) << box;
                EXPECT_TRUE(forms::Find<forms::Edit>(f, box)->ReadOnly()) << box;
            }
            Press(f, "OKBtn");
        });
        window->RunCommand("LoanHistoryProcessing");
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
        EXPECT_EQ(rec.CallsOf("REPRO"), QStringList{"REPRO(\"1001\")"});
        EXPECT_EQ(rec.CallsOf("REP11").size(), c.passes);
        // The first pass carries the note date itself, even when that lies in the future.
        EXPECT_EQ(rec.CallsOf("REP11").front(), "REP11(\"1001\", " + text::DateToStr(c.note) + ")");
        // Gathered from the full list of calls because CallsOf takes one name at a time and would
        // lose how REPMON and REPYR follow each other.
        QStringList period;
        for (const QString& call : rec.Calls())
            if (call.startsWith("REPMON(") || call.startsWith("REPYR(")) period << call;
        EXPECT_EQ(period, c.periodCalls);
        EXPECT_EQ(rec.CallsOf("REPGL"), QStringList{"REPGL(\"1001\", 03/15/2024)"});
        EXPECT_EQ(rec.Calls().back(), "REPGL(\"1001\", 03/15/2024)");
    }
    // One row for each of the four cases above; the two runs that follow must not add to it.
    EXPECT_EQ(LogRows("H"), 4);

    // A failing step leaves nothing of the replay, its log row included.
    rec.Clear();
    // REP01 fails inside the replay, so the count staying at 4 shows that the log row goes with
    // the rest of the work.
    rec.FailAt("REP01");
    boxes.Clear();
    Then("fmBVPO0401", [](forms::Form& f) { Press(f, "OKBtn"); });
    window->RunCommand("LoanHistoryProcessing");
    rec.FailAt({});
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "REP01 failed.");
    EXPECT_EQ(LogRows("H"), 4);

    // A current loan that is not on file: "Invalid Loan ID", nothing called.
    Exec("delete from LOANS where LOAN = ?", {"1001"});
    // The loan is deleted behind the window's back, so 1001 is still current there. The form opens
    // all the same, and the refusal comes only after OK, before any procedure is called.
    rec.Clear();
    boxes.Clear();
    Then("fmBVPO0401", [](forms::Form& f) { Press(f, "OKBtn"); });
    window->RunCommand("LoanHistoryProcessing");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Invalid Loan ID");
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_TRUE(rec.Calls().isEmpty()) << rec.Calls().join(";").toStdString();
    EXPECT_EQ(LogRows("H"), 4);
}

// --- Amortization schedule ---------------------------------------------------

class BrevantaAmortization : public BrevantaProcessing {};

// Each case rewrites the loan's frequency, term and phases, runs the command and compares the one
// AMORTISE call recorded, then the shared date range and the listing.
TEST_F(BrevantaAmortization, TheViewCountsTheLoansPaymentsAndPhasesForAmortise) {
    struct Phase {
        QDate begin, end;
        double payment, rate;
    };
    struct Case {
        const char* frequency;
        int term;
        std::vector<Phase> phases;
        QString call;  // AMORTISE's arguments after the loan
    };
    // With n payments in the term, the first argument is 1 + 2 + ... + n: 60 monthly give 60 * 61
    // / 2 = 1830, 52 weekly give 1378, and 10 months by quarters give 3 whole payments and 6. Then
    // come four groups of count, payment and rate, filled with zeros where there is no phase, and
    // the day basis 360. Without phases the first group still takes the full count, as in the Q
    // case.
    const Case cases[] = {
        {"M", 60, {{QDate(2024, 1, 1), QDate(2028, 12, 1), 250.5, 7.25}},
         "1830, 60, 250.5, 7.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 360"},
        {"W", 12, {{QDate(2024, 1, 1), QDate(2024, 12, 31), 50, 6}}, "1378, 52, 50, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 360"},
        {"Q", 10, {}, "6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 360"},
        {"X", 12, {}, "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 360"},
        {"M", 24,
         {{QDate(2023, 1, 1), QDate(2023, 12, 31), 100, 5}, {QDate(2024, 1, 1), QDate(2024, 12, 31), 200, 6}},
         "300, 12, 100, 5, 12, 200, 6, 0, 0, 0, 0, 0, 0, 360"},
        // The due dates of each phase, both ends included: 01/01 and 02/01;
        // 03/01, 04/01 and 05/01; 06/01, 07/01 and 08/01.
        {"M", 24,
         {{QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(46), 100, 5},
          {QDate(2024, 3, 1), QDate(2024, 3, 1).addDays(76), 200, 6},
          {QDate(2024, 6, 1), QDate(2024, 6, 1).addDays(76), 300, 7}},
         "300, 2, 100, 5, 3, 200, 6, 3, 300, 7, 0, 0, 0, 360"},
    };
    AddDeskLoan({.loan = "1001", .lastName = "BAKER"}, {{"NOTEAMOUNT$", 10000.0}, {"NOTERATE", 7.25}});
    OpenDesk();
    ClickLoan("1001");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frequency) + " " + std::to_string(c.term));
        Exec("update LOANS set PAYMENTFREQUENCYCODE = ?, MATURITYTERM = ? where LOAN = ?", {c.frequency, c.term, "1001"});
        // Phases of the case before would otherwise be counted in this one.
        Exec("delete from SCHEDULE");
        // Incremented before use, so the phases are numbered from 1 in the order listed.
        int phase = 0;
        for (const Phase& p : c.phases)
            Exec("insert into SCHEDULE (LOAN, PHASE, PAYMENTAMOUNT$, INTERESTRATE, BEGINDATE, ENDDATE) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {"1001", ++phase, p.payment, p.rate, p.begin, p.end});
        rec.Clear();
        shown.clear();
        window->RunCommand("AmortizationSchedule");
        EXPECT_EQ(rec.CallsOf("AMORTISE"), QStringList{"AMORTISE(\"1001\", " + c.call + ")"});
        // A case without phases leaves the range as an earlier one set it, so there is nothing of
        // its own to compare.
        if (!c.phases.empty()) {  // the last phase's dates stay in the shared range
            EXPECT_EQ(vars.RangeBeginDate, c.phases.back().begin);
            EXPECT_EQ(vars.RangeEndDate, c.phases.back().end);
        }
        // An unknown frequency gives 0 payments. AMORTISE is still called, as checked above, but
        // no document reaches the preview, and the checks below would have no page to read.
        if (QString(c.frequency) == "X") {  // no payment at an unknown frequency: no row to list
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(Shown("qtLOAN").value(0).trimmed(), "1001");
    }
    // The schedule is committed with the view's own transaction.
    const int rows = Committed([this] { return Scalar("select count(*) from AMORTIZATION where LOAN = '1001'").toInt(); });
    // Guards the comparison at the end of the test: an unchanged count would prove little if it
    // had been zero all along.
    EXPECT_GT(rows, 0);
    EXPECT_EQ(Shown("qlLOAN"), QStringList{"loan number:"});
    EXPECT_EQ(Shown("qlMATURITYTERMUnit"), QStringList{"months "});

    // A term below 1: refused, AMORTISE not called, nothing listed, rolled back.
    Exec("update LOANS set MATURITYTERM = 0 where LOAN = ?", {"1001"});
    // Clears what the cases above recorded, printed and complained of, so that the checks below
    // concern the refused run alone.
    rec.Clear();
    shown.clear();
    boxes.Clear();
    window->RunCommand("AmortizationSchedule");
    // The listing of no rows says so.
    ASSERT_EQ(boxes.Texts(), (QStringList{"Invalid Maturity Term", "Nothing to print"}));
    EXPECT_EQ(boxes.Messages().front().caption, "Invalid");
    EXPECT_TRUE(rec.CallsOf("AMORTISE").isEmpty());
    EXPECT_TRUE(Shown("qtPAYMENTNUMBER").isEmpty());
    EXPECT_EQ(vars.RetryEntry, 1);
    // The schedule of the last good case must survive the refused run with as many rows as before.
    EXPECT_EQ(Committed([this] { return Scalar("select count(*) from AMORTIZATION where LOAN = '1001'").toInt(); }),
              rows);
}

// --- Coupons -----------------------------------------------------------------

TEST_F(BrevantaProcessing, CouponsAreFilledAndCommittedEvenWhenThePreviewPrintsNothing) {
    // Due monthly from 04/01/2024. The command must call COUPON once, ask for the output once and
    // leave the coupons committed without changing the current loan.
    AddDeskLoan({.loan = "1001", .lastName = "BAKER"},
                {{"CURRENTDUEDATE", QDate(2024, 4, 1)}, {"PAYMENTAMOUNT$", 250.0}, {"PAYMENTFREQUENCYCODE", "M"}});
    OpenDesk();
    ClickLoan("1001");
    window->RunCommand("PaymentCoupons");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
    EXPECT_EQ(rec.CallsOf("COUPON"), QStringList{"COUPON(\"1001\")"});
    EXPECT_EQ(optionsAsked, 1);
    EXPECT_EQ(Shown("qtLoan").value(0).trimmed(), "1001");
    // Read after the browse transaction is rolled back, so the twelve rows count only if the
    // command committed them itself.
    EXPECT_EQ(Committed([this] { return Scalar("select count(*) from COUPONS where LOAN = '1001'").toInt(); }), 12);
    EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
}

// --- The one-loan statement --------------------------------------------------

TEST(BrevantaStatementFigures, TheDailyRateGoesByLoanType) {
    using reports::statement::OneLoanDailyRate;
    struct Case {
        const char* type;
        double rate;
        QDate today;
    };
    // The rates are picked so that each divides to 0.01 percent a day. Type 5D divides by 365
    // (3.65 / 365) and type 11 by 360 (3.6 / 360). Type 00 divides by twelve times the days of the
    // current month: 3.6 / 360 in April, 3.72 / 372 in March and 3.48 / 348 in February of a leap
    // year.
    for (const Case& c : {Case{"5D", 3.65, QDate(2024, 3, 15)}, Case{"00", 3.6, QDate(2024, 4, 10)},
                          Case{"11", 3.6, QDate(2024, 3, 15)}, Case{"00", 3.72, QDate(2024, 3, 15)},
                          Case{"00", 3.48, QDate(2024, 2, 15)}}) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(OneLoanDailyRate(c.rate, c.type, c.today), 0.01, 1e-12);
    }
}

class BrevantaOneStatement : public BrevantaDesk {
protected:
    // Figures that can be checked by hand: 10,000.00 at 3.6 percent on type 11 earns 1.00 a day,
    // on top of 100.00 already due, against an installment of 300.00. Loan 1002 has the same
    // billing day and indicator, so a statement that did not keep to the current loan would give a
    // second row.
    void SetUp() override {
        BrevantaDesk::SetUp();
        if (::testing::Test::IsSkipped()) return;
        AddDeskLoan({.loan = "1001", .lastName = "BAKER", .principal = 10000.0, .interest = 100.0},
                    {{"BILLINGDAY", 5}, {"STATEMENTINDICATOR", "Y"}, {"CURRENTINTERESTRATE", 3.6},
                     {"LOANTYPECODE", "11"}, {"LATECHARGE", 5.0}, {"LATECHARGETYPECODE", "P"},
                     {"CURRENTPAYMENTDUE$", 300.0}, {"PAYMENTAMOUNT$", 300.0}, {"GRACEDAYS", 10},
                     {"CURRENTDUEDATE", QDate(2024, 3, 1)}});
        AddDeskLoan({.loan = "1002", .lastName = "CARTER"}, {{"BILLINGDAY", 5}, {"STATEMENTINDICATOR", "Y"}});
    }
    // The header row of the one-loan statement of 1001 ending at END.
    std::map<QString, QVariant> Header(const QDate& end) {
        // Works without the window: the selection, billing days and date range that the dialog
        // would supply are put into the shared variables first, because the data sets are built
        // from them.
        vars.SelectedLoan = QString("1001");
        vars.BillingBeginDay = 1;
        vars.BillingEndDay = 31;
        vars.RangeBeginDate = end.addDays(-30);
        vars.RangeEndDate = end;
        fresh.dm->taTRANSACTIONS.Open();
        reports::StatementDataSets sets(*fresh.dm, app.Clock, vars, reports::OneStatementLoan(),
                                        reports::StatementFigures::OneLoan);
        sets.Open();
        // The values are copied out before the data sets are closed, so the caller can read them
        // afterwards.
        std::map<QString, QVariant> row;
        EXPECT_EQ(sets.quCustomerStatements.RecordCount(), 1);
        for (const char* f : {"LOAN", "INTERESTPAYMENT", "PRINCIPALPAYMENT", "LATEAMOUNT", "STATEMENTDATE", "LATEDATE"})
            row[f] = sets.quCustomerStatements.FieldByName(f).Value();
        sets.Close();
        return row;
    }
};

TEST_F(BrevantaOneStatement, TheFiguresRunToTheStatementDate) {
    const QDate today = app.Clock.Today();
    struct Case {
        QDate end;
        const char* lateType;
        double interest, principal, late;
    };
    // Interest runs on only when the statement date lies after today: 100 + 5 * 1.00 = 105 five
    // days ahead, and a plain 100 for today or an earlier date. Principal is what the installment
    // leaves, 300 - 105 = 195. Type P takes LATECHARGE as a percentage, 5 % of 300 = 15, and type
    // F as the amount itself, 5.00.
    const Case cases[] = {
        // The late amount is the loan's own charge, 5 % of the 300.00 unpaid
        // of its installment (not 5 % of the interest payment).
        {today.addDays(5), "P", 105.0, 195.0, 15.0},  // five days of 1.00 a day
        {today, "P", 100.0, 200.0, 15.0},
        {today.addDays(-3), "P", 100.0, 200.0, 15.0},
        {today.addDays(5), "F", 105.0, 195.0, 5.0},   // a flat late charge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::DateToStr(c.end).toStdString() + " " + c.lateType);
        Exec("update LOANS set LATECHARGETYPECODE = ? where LOAN = '1001'", {c.lateType});
        const auto row = Header(c.end);
        EXPECT_EQ(row.at("LOAN").toString().trimmed(), "1001");
        EXPECT_NEAR(row.at("INTERESTPAYMENT").toDouble(), c.interest, 1e-9);
        EXPECT_NEAR(row.at("PRINCIPALPAYMENT").toDouble(), c.principal, 1e-9);
        EXPECT_NEAR(row.at("LATEAMOUNT").toDouble(), c.late, 1e-9);
        EXPECT_EQ(row.at("STATEMENTDATE").toDate(), c.end);
        // The late date is the statement date plus the loan's ten grace days, and not counted from
        // its due date.
        EXPECT_EQ(row.at("LATEDATE").toDate(), c.end.addDays(10));
    }
}

TEST_F(BrevantaOneStatement, TheDialogPrintsMailsOrRefusesForTheCurrentLoan) {
    struct Case {
        const char* name;
        const char* indicator;
        const char* beginDay;
        const char* endDay;
        bool print, email;
        QStringList printed;
        const char* message;
    };
    // The loan is billed on day 5, so days 1 to 31 take it in and 6 to 31 leave it out. The two
    // refused cases tick both printing and mailing, to show that a bad entry stops the one as well
    // as the other.
    const Case cases[] = {
        {"printed", "Y", "1", "31", true, false, {"1001"}, nullptr},
        {"no statements", "N", "1", "31", true, false, {}, nullptr},
        {"billed outside", "Y", "6", "31", true, false, {}, nullptr},
        {"days reversed", "Y", "20", "10", true, true, {}, "End Billing Day Prior To Begin Billing Day"},
        {"bad day", "Y", "x", "10", true, true, {}, "Invalid Beginning Billing Day."},
        {"mailed only", "Y", "1", "31", false, true, {}, nullptr},
    };
    OpenDesk();
    ClickLoan("1001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("update LOANS set STATEMENTINDICATOR = ? where LOAN = '1001'", {c.indicator});
        QFile::remove(email::RequestFilePath(app.InstallationFolder));
        shown.clear();
        boxes.Clear();
        // The launcher's calls pile up over the cases, so the count before the command is kept and
        // one more is expected after a mailing.
        const auto launches = launcher.Calls().size();
        Then("fmBVSF0800", [&c](forms::Form& f) {
            EXPECT_EQ(f.Caption(), "Customer Statement");
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deBeginDate")->Text(), "02/14/2024");  // today - 30
            EXPECT_EQ(forms::Find<forms::CheckBox>(f, "PrintCheckBox")->text(), "Print Statement");
            EXPECT_EQ(forms::Find<forms::CheckBox>(f, "EmailCheckBox")->text(), "Email Statement");
            // The days go in as text, which is how the case with "x" reaches the dialog's own
            // check.
            Day(f, "dcBeginDay", c.beginDay);
            Day(f, "dcEndDay", c.endDay);
            Tick(f, "PrintCheckBox", c.print);
            Tick(f, "EmailCheckBox", c.email);
            Press(f, "OKBtn");
        });
        window->RunCommand("CustomerStatement");
        EXPECT_EQ(Shown("qtLoan"), c.printed);
        QFile request(email::RequestFilePath(app.InstallationFolder));
        // Mail depends on the check box and on the entries being accepted, not on printing: the
        // last case prints nothing and still writes its request.
        const bool mailed = c.email && !c.message;
        EXPECT_EQ(request.exists(), mailed);
        if (mailed) {
            // Asserted, because reading from a file that did not open would only report a
            // confusing difference in content.
            ASSERT_TRUE(request.open(QIODevice::ReadOnly));
            EXPECT_EQ(request.readAll(), QByteArray("1001      102/14/202403/15/2024\r\n"));
            EXPECT_EQ(launcher.Calls().size(), launches + 1);
        }
        if (c.message) {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().text, c.message);
        } else if (c.print && c.printed.isEmpty()) {
            EXPECT_EQ(boxes.Texts(), QStringList{"Nothing to print"});  // no statement of the selection
        } else {
            EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(";").toStdString();
        }
        // Printed, mailed or refused, the command must leave the window on the loan it was started
        // for.
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    }
}

} // namespace
