// The General Ledger and Directories reports as a user meets them: the menu
// item, the gate, the dialog filled in and confirmed, and the text of the
// laid-out pages handed to the preview, over rows put into GLJE, DAILY,
// MONTHLY and the reference tables.
#include "service/MENU.h"
#include "service/reports/GL03DIALOG.h"
#include "service/reports/MonthEndDialog.h"

#include "testsupport/RowInsert.h"
#include "testsupport/FreshLoanDatabase.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Document.h"
#include "platform/report/Preview.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Values = testsupport::ColumnValues;

QDate LedgerDate(int y, int m, int d) { return QDate(y, m, d); }
// Lines as one text, so a failure prints them.
std::string J(const QStringList& lines) { return lines.join('\n').toStdString(); }

// Fixture that plays a user at the menu. A test puts rows in with Loan, Branch, Month, Journal or
// Insert, then Run issues a menu command and works through the dialogs it shows. The preview hook
// stores the laid-out documents in previews, and Lines, Item, ColumnHeader and BranchLine read
// text back from them by document and page index, both counted from 0.
class LedgerReports : public ::testing::Test {
protected:
    // The clock stands at 01/15/2024, so date boxes and the current month are the same on any
    // machine: the month dialog opens at 01/2024 and 202401 is the month a report must lie before.
    // Level "4" passes the gate; tests that need a refusal lower it in vars afterwards. The menu
    // is built last, once the folder, clock and level are in place.
    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        app.Clock.Set(LedgerDate(2024, 1, 15));
        vars.CurrentSecurityCode = "4";
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }

    void Insert(const QString& table, const Values& values) { testsupport::InsertRow(fresh.dm->dbLOANS, table, values); }
    void Loan(const char* loan, const char* branch, const char* first, const char* last, const char* middle = "") {
        Insert("LOANS", {{"LOAN", loan}, {"BRANCHCODE", branch}, {"FIRSTNAME", first},
                         {"MIDDLEINITL", middle}, {"LASTNAME", last}});
    }
    void Branch(const char* code, const char* name) {
        Insert("BRANCHS", {{"BRANCHCODE", code}, {"BRANCHNAME", name}});
    }
    // Amounts are stored with the sign given. The tests enter a payment as negative and a new loan
    // or assessed charge as positive, and the reports print and sum them with those signs.
    void Journal(const char* loan, const QDate& date, const char* code, double total, double principal,
                 double interest, double late = 0, int number = 1) {
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", date}, {"TRANSACTIONCODE", code},
                         {"TRANSACTIONNUMBER", number}, {"TOTALAMOUNT$", total}, {"PRINCIPAL$", principal},
                         {"INTEREST$", interest}, {"LATECHARGE$", late}});
    }
    // MONTH is year times 100 plus month, so December 2023 is 202312. DUEDATE and DAYSLATE are the
    // same for each row, which is why the trial balance lines expected below end in "01/01/2024 |
    // 3".
    void Month(const char* loan, int month, double beginPrincipal, double endPrincipal, double beginInterest,
               double endInterest, double rate = 0, double due = 0) {
        Insert("MONTHLY", {{"LOAN", loan}, {"MONTHNUMBER", month}, {"BEGINPRINCIPALBAL$", beginPrincipal},
                           {"ENDPRINCIPALBAL$", endPrincipal}, {"BEGININTERESTACCR$", beginInterest},
                           {"ENDINTERESTACCR$", endInterest}, {"MONTHRATE", rate}, {"PAYMENTDUE$", due},
                           {"DUEDATE", LedgerDate(2024, 1, 1)}, {"DAYSLATE", 3}});
    }

    // Runs menu item COMMAND; every form it shows gets the next step of
    // FORMS (its boxes filled, its OK pressed), in order.
    using Step = std::function<void(forms::Form&)>;
    // FORMS must list the forms in the order they appear. Both directions are checked: a form too
    // many fails inside the hook, and a form that never came fails at the count after the command.
    // An empty list therefore states that the command shows no form at all.
    void Run(const QString& command, std::vector<std::pair<QString, Step>> forms = {}) {
        size_t next = 0;
        forms::ModalHookScope script([&](forms::Form& form) {
            // An unplanned form is cancelled as well as reported, so the command can return and
            // the index never runs past the end of FORMS.
            if (next >= forms.size()) {
                ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
                return int(forms::mrCancel);
            }
            // The index moves on before the step runs, so a form opened from within a step takes
            // the next entry and not the same one again.
            auto& [name, step] = forms[next++];
            EXPECT_EQ(form.objectName(), name);
            // A step looks up boxes by name and may cast the form to its dialog type, so it runs
            // only on the form it was written for. The step presses OK or Cancel itself, which is
            // why the hook then returns mrNone.
            if (form.objectName() == name) step(form);
            return int(forms::mrNone);
        });
        menu->RunCommand(command);
        EXPECT_EQ(next, forms.size()) << "forms not shown for " << command.toStdString();
    }
    // The dialog's boxes filled and OK pressed.
    static Step Fill(std::map<QString, QString> boxes) {
        // The map is captured by copy because the step runs after Fill has returned. A map is
        // walked in key order, so deBeginDate is filled before deEndDate and deMonth before
        // deYear, both ahead of the click on OKBtn.
        return [boxes](forms::Form& f) {
            for (const auto& [name, text] : boxes) forms::Find<forms::Edit>(f, name)->setText(text);
            forms::Find<forms::Button>(f, "OKBtn")->Click();
        };
    }
    static Step Range(const char* begin, const char* end) { return Fill({{"deBeginDate", begin}, {"deEndDate", end}}); }
    static Step MonthYear(const char* month, const char* year) { return Fill({{"deMonth", month}, {"deYear", year}}); }

    // The bands of a page below the title lines, "Kind name: text | text".
    QStringList Lines(int document, int page, const QString& kind = {}) {
        QStringList lines;
        // A document index that is too high throws from at() and fails the test instead of reading
        // past the vector. KIND is matched as a prefix: "Detail" keeps the detail bands, and an
        // empty KIND keeps all but the two header kinds, so comparing the whole list also proves
        // that no further band was printed.
        for (const QString& line : previews.at(size_t(document)).PageText(page).split('\n'))
            if (!line.startsWith("PageHeader") && !line.startsWith("ColumnHeader") &&
                (kind.isEmpty() || line.startsWith(kind)))
                lines << line;
        return lines;
    }
    // Joins the texts of the first page header band with " | ", and gives an empty string when the
    // page has none.
    QString Header(int document, int page) {
        for (const auto& band : previews.at(size_t(document)).BandTexts(page))
            if (band.kind == report::BandKind::PageHeader) return band.texts.join(" | ");
        return {};
    }
    QString ColumnHeader(int document, int page = 0) {
        for (const auto& band : previews.at(size_t(document)).BandTexts(page))
            if (band.kind == report::BandKind::ColumnHeader) return band.texts.join(" | ");
        return {};
    }
    // The branch line of a by-branch page: heading|code|name.
    QString BranchLine(int document, int page) {
        return Item(document, page, "qlForBranch") + "|" + Item(document, page, "qtBranchCode") + "|" +
               Item(document, page, "qtBranchName");
    }
    // The text of the item NAME on a page (its first occurrence).
    QString Item(int document, int page, const QString& name) {
        // For an item that repeats in each detail row this gives the cell of the first row only;
        // use Lines to check the later ones.
        for (const auto& p : previews.at(size_t(document)).GetPage(page).primitives)
            if (p.itemName == name) return p.text;
        // A marker instead of an empty string, so that a missing item can be told from one that
        // printed blank.
        return "<none>";
    }

    // The order of these members matters, since they are destroyed from the last to the first. The
    // menu goes before the database, application, variables and help viewer it was built from, and
    // previewHook, standing last, is taken down before the vector and callback its hook writes to.
    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    std::vector<report::Document> previews;
    // Optional, and empty by default. It runs while the report is still handing over its document,
    // so a test can look at state that is gone once the command returns, such as which report
    // forms exist at that moment.
    std::function<void(const report::Document&)> onPreview;
    // Installs the capturing hook for the life of the fixture. SetHook returns the hook it
    // replaces, and the destructor puts that one back, so no later test calls into a fixture that
    // has been destroyed.
    struct PreviewHook {
        explicit PreviewHook(LedgerReports& t)
            : previous(report::Preview::SetHook([&t](const report::Document& doc) {
                  // The callback comes first, so previews does not yet hold the current document
                  // while it runs. push_back then stores a copy, which stays readable after the
                  // report has gone.
                  if (t.onPreview) t.onPreview(doc);
                  t.previews.push_back(doc);
              })) {}
        ~PreviewHook() { report::Preview::SetHook(previous); }
        std::function<void(const report::Document&)> previous;
    } previewHook{*this};
};

// --- The gate and the tables ---------------------------------------------

TEST_F(LedgerReports, EachCommandOpensItsTablesInOrderAndLevelOneIsRefusedBeforeAny) {
    auto& dm = *fresh.dm;
    // Pairs each table the reports use with the name the cases below list. The pointers serve
    // twice: to hang a recorder on each table, and to close them all between runs.
    const std::pair<const char*, db::Table*> tables[] = {
        {"LOANS", &dm.taLOANS}, {"DAILY", &dm.taDAILY}, {"TRANSACTIONS", &dm.taTRANSACTIONS},
        {"BRANCHS", &dm.taBRANCHS}, {"MONTHLY", &dm.taMONTHLY}, {"APPRAISERS", &dm.taAPPRAISERS},
        {"BROKERS", &dm.taBROKERS}, {"COMPANYS", &dm.taCOMPANYS}, {"EMPLOYEES", &dm.taEMPLOYEES},
        {"INVESTORS", &dm.taINVESTORS}, {"LOANREPS", &dm.taLOANREPS}};
    QStringList opened;
    for (const auto& [name, table] : tables) {
        // The handler already on the table is kept and called after recording, so the table
        // behaves as it does outside the test.
        auto previous = table->AfterOpen;
        table->AfterOpen = [&opened, name = QString(name), previous](db::DataSet& ds) {
            opened << name;
            if (previous) previous(ds);
        };
    }
    // One menu item with what opening it should do. The table names are compared as an ordered
    // list, so a change in the order of opening fails as surely as a missing table.
    struct Case {
        const char* item;
        bool level1;     // level "1" runs it
        QStringList opens;
        const char* dialog;  // "" for a direct run
    };
    // The two transaction summaries are the items that level "1" may run. The all-branches
    // variants do without BRANCHS, which their by-branch counterparts open.
    const Case cases[] = {
        {"GLJournalEntries1", false, {"LOANS", "DAILY", "TRANSACTIONS"}, "fmGL01DIALOG"},
        {"GLTransactionCodeListing1", false, {"TRANSACTIONS"}, ""},
        {"GLTransactionSummaryByBranch", true, {"LOANS", "DAILY", "BRANCHS", "TRANSACTIONS"}, "fmGL025DIALOGBB"},
        {"GLTransactionSummaryAllBranches", true, {"LOANS", "DAILY", "TRANSACTIONS"}, "fmGL025DIALOG"},
        {"ByBranch", false, {"LOANS", "MONTHLY", "BRANCHS"}, "fmGL03DIALOGBB"},
        {"AllBranches", false, {"LOANS", "MONTHLY"}, "fmGL03DIALOG"},
        {"MonthEndSummaryByBranch", false, {"LOANS", "DAILY", "MONTHLY", "BRANCHS"}, "fmGL04DIALOGBB"},
        {"MonthEndSummaryAllBranches", false, {"LOANS", "DAILY", "MONTHLY"}, "fmGL04DIALOG"},
        {"AppraisersDirectory1", false, {"APPRAISERS"}, ""},
        {"BorrowersDirectory1", false, {"LOANS"}, ""},
        {"BranchesDirectory1", false, {"BRANCHS"}, ""},
        {"BrokersDirectory1", false, {"BROKERS"}, ""},
        {"CompaniesDirectory1", false, {"COMPANYS"}, ""},
        {"EmployeesDirectory1", false, {"EMPLOYEES"}, ""},
        {"InvestorsDirectory1", false, {"INVESTORS"}, ""},
        {"LoanRepsDirectory1", false, {"LOANREPS"}, ""},
    };
    // Cancelling keeps the report from running, so for items with a dialog the case is about the
    // gate and the tables alone. The tables must have been opened although OK was never pressed.
    const Step cancel = [](forms::Form& f) { forms::Find<forms::Button>(f, "CancelBtn")->Click(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (const char* level : {"1", "4"}) {
            SCOPED_TRACE(level);
            // A table left open by the run before might not open again, and would then be missing
            // from the recorded list, so each run starts with them closed.
            for (const auto& [name, table] : tables) table->Close();
            opened.clear();
            boxes.Clear();
            vars.CurrentSecurityCode = level;
            // Level "4" runs each item, level "1" only the flagged ones. For "ByBranch" this gives
            // false at "1", so FORMS stays empty and Run itself fails if the dialog appears in
            // spite of the refusal.
            const bool runs = QString(level) == "4" || c.level1;
            std::vector<std::pair<QString, Step>> forms;
            if (runs && *c.dialog) forms.push_back({c.dialog, cancel});
            Run(c.item, forms);
            if (runs) {
                // Holds for direct runs and cancelled dialogs alike: exactly these tables, in this
                // order.
                EXPECT_EQ(opened, c.opens);
                // What prints nothing over these few rows says so, and nothing else.
                for (const QString& text : boxes.Texts()) EXPECT_EQ(text, "Nothing to print");
            } else {
                // A refused command must leave the tables untouched, so the level has to be tested
                // before the first one is opened. The count is asserted next because Last() needs
                // a box to look at.
                EXPECT_EQ(opened, QStringList{});
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_EQ(boxes.Last().text, "Access Denied");
                EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
            }
        }
    }
}

// --- The month dialog ------------------------------------------------------

TEST_F(LedgerReports, MonthDialogChecksEveryCaseAndRunsOnlyAMonthBeforeTodays) {
    // One loan with four months, each with its own ending principal, so the amount printed tells
    // which month was read: $100.00 can only be December 2023.
    Loan("L1", "B1", "ANN", "YOUNG");
    Month("L1", 202312, 0, 100, 0, 1);
    Month("L1", 202311, 0, 555, 0, 1);
    Month("L1", 202401, 0, 777, 0, 1);
    Month("L1", 202302, 0, 888, 0, 1);
    // The entry typed in, the texts of the message boxes in the order they come, and whether a
    // report follows. One entry can raise more than one box.
    struct Case {
        const char* month;
        const char* year;
        QStringList boxes;
        bool report;
    };
    // The current month is 202401. An entry of 01/2024 gives 202401, which is not less, and is
    // refused; 12/2023 gives 202312 and is the one case that prints. Text that is not a number has
    // a box of its own for the month and for the year.
    const Case cases[] = {
        {"01", "2024", {"Report Month must be less than Current Month"}, false},
        {"12", "2023", {}, true},
        {"0", "2023", {"Month not between 1 and 12"}, false},
        {"02", "1899", {"Year greater than current year", "Report Month must be less than Current Month"}, false},
        {"ab", "2023", {"Invalid Processing Month."}, false},
        {"03", "20x4", {"Invalid Processing Year."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + "/" + c.year);
        boxes.Clear();
        previews.clear();
        // Cleared so that the range checked after the report was set by this run and not left over
        // from an earlier case.
        vars.RangeBeginDate = vars.RangeEndDate = QDate();
        int monthNumber = 0;
        Run("AllBranches", {{"fmGL03DIALOG", [&](forms::Form& f) {
                                 // The cast relies on Run, which calls a step only after the
                                 // form's name has matched.
                                 auto& dialog = static_cast<TfmMonthEndDialog&>(f);
                                 EXPECT_EQ(dialog.Caption(), "General Ledger Month End Trial Balance");
                                 // These are read before anything is typed. The boxes start with
                                 // the clock's month and year, and EntryCancelled is already 1
                                 // while the dialog waits.
                                 EXPECT_EQ(dialog.deMonth->Text(), "01");
                                 EXPECT_EQ(dialog.deYear->Text(), "2024");
                                 EXPECT_EQ(dialog.CurrentMonthNumber(), 202401);
                                 EXPECT_EQ(vars.RetryEntry, 0);
                                 EXPECT_EQ(vars.EntryCancelled, 1);
                                 // Wraps the dialog's own handler to read the month number at the
                                 // moment the entry is accepted. The handler is copied into the
                                 // new one because the local variable ends with this step. It must
                                 // still be called, or no report would run.
                                 auto run = dialog.OnAccepted;
                                 dialog.OnAccepted = [&, run] {
                                     monthNumber = dialog.MonthNumber();
                                     run();
                                 };
                                 MonthYear(c.month, c.year)(f);
                             }}});
        EXPECT_EQ(boxes.Texts(), c.boxes);
        // Boxes about unreadable entries end in a full stop and are left out here; the range
        // complaints do not, and carry the caption "Invalid".
        for (const auto& box : boxes.Messages())
            if (!box.text.endsWith('.')) {
                EXPECT_EQ(box.caption, "Invalid");
            }
        ASSERT_EQ(previews.size(), c.report ? 1u : 0u);
        if (!c.report) continue;
        // The trial balance sets its range in an unusual way: the end is the last day of the
        // report month and the beginning is the first day of the month after it. For 12/2023 that
        // is 12/31/2023 and 01/01/2024, so the beginning lies after the end.
        EXPECT_EQ(vars.RangeEndDate, LedgerDate(2023, 12, 31));
        EXPECT_EQ(vars.RangeBeginDate, LedgerDate(2024, 1, 1));
        EXPECT_EQ(monthNumber, 202312);
        EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "For Month Ending   12/31/2023");
        // Shows the formats for zero as well: a rate of 0 prints as .0000 and an amount due of 0
        // as $.00, without a leading zero.
        EXPECT_EQ(J(Lines(0, 0, "Detail")), J(QStringList{"Detail qbDetail: L1 | ANN YOUNG | $100.00 | $1.00 | .0000 | $.00 | "
                                                     "01/01/2024 | 3"}));
    }
}

// Sets the two month dialogs side by side. The trial balance dialog takes the first day of the
// following month as RangeBeginDate, the summary dialog the first day of the report month itself;
// both take the month's last day as RangeEndDate.
TEST_F(LedgerReports, MonthDialogOfTheSummaryTakesTheMonthsFirstDayAndDecemberRollsTheYear) {
    app.Clock.Set(LedgerDate(2024, 3, 10));
    TfmGL03DIALOG trial(app, *fresh.dm, vars);
    trial.DoCreate();
    // With no handler for acceptance, pressing OK checks the entry and sets the range but starts
    // no report. The dialog is driven directly here, without the menu, so DoCreate has to be
    // called by hand first.
    trial.OnAccepted = {};
    trial.deMonth->setText("12");
    trial.deYear->setText("2023");
    trial.OKBtnClick();
    EXPECT_EQ(vars.RangeBeginDate, LedgerDate(2024, 1, 1));
    EXPECT_EQ(vars.RangeEndDate, LedgerDate(2023, 12, 31));

    boxes.Clear();
    Run("MonthEndSummaryAllBranches", {{"fmGL04DIALOG", MonthYear("02", "2024")}});
    // Each of the two reports run in turn says it has nothing to print.
    EXPECT_EQ(boxes.Texts(), (QStringList{"Nothing to print", "Nothing to print"}));
    // February 2024 passes because the clock stands in March. The end falls on the 29th, so the
    // length of the month follows the leap year.
    EXPECT_EQ(vars.RangeBeginDate, LedgerDate(2024, 2, 1));
    EXPECT_EQ(vars.RangeEndDate, LedgerDate(2024, 2, 29));
    EXPECT_TRUE(previews.empty());  // no month-end rows: no pages
}

// --- Month-end trial balance -----------------------------------------------

TEST_F(LedgerReports, TrialBalanceSumsEachBranchOnItsPageWithoutGrandTotal) {
    Branch("B1", "North");
    Branch("B2", "South");
    Loan("L1", "B1", "ANN", "YOUNG");
    Loan("L2", "B2", "", "CARTER");
    Loan("L3", "B1", "BOB", "ADAMS");
    Month("L1", 202312, 0, 1000, 0, 10, 6, 100);
    Month("L2", 202312, 0, 500, 0, 5, 5, 50);
    Month("L3", 202312, 0, 2000, 0, 20, 8, 200);
    // A second month for L3 with figures far from the others. It has to appear in the November
    // report alone; in December it would upset both the lines and the totals.
    Month("L3", 202311, 0, 9999, 0, 99, 9, 999);

    // The order of these runs fixes the indexes used below: previews[0] is November for all
    // branches, previews[1] December, previews[2] December by branch. The October run after them
    // finds no rows and adds no preview, so the count stays at three.
    Run("AllBranches", {{"fmGL03DIALOG", MonthYear("11", "2023")}});
    Run("AllBranches", {{"fmGL03DIALOG", MonthYear("12", "2023")}});
    Run("ByBranch", {{"fmGL03DIALOGBB", MonthYear("12", "2023")}});
    boxes.Clear();
    Run("ByBranch", {{"fmGL03DIALOGBB", MonthYear("10", "2023")}});  // no rows: no pages
    EXPECT_EQ(boxes.Texts(), QStringList{"Nothing to print"});
    ASSERT_EQ(previews.size(), 3u);

    EXPECT_EQ(previews[1].PageCount(), 1);
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "G/L Month End Trial Balance");
    EXPECT_EQ(Item(1, 0, "qlReportCriteria"), "For Month Ending   12/31/2023");
    EXPECT_EQ(ColumnHeader(1), "Loan | Account | Customer Name | Principal | Balance | Interest | Accrued | "
                               "Interest | Rate | Amount | Due | Due | Date | Days | Late");
    // Amounts are summed but the rate is averaged over the rows: (6 + 5 + 8) / 3 = 6.3333. The
    // principal is 1,000 + 500 + 2,000 = 3,500. Rows follow the loan number, whatever their
    // branch.
    EXPECT_EQ(J(Lines(1, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $1,000.00 | $10.00 | 6.0000 | $100.00 | 01/01/2024 | 3",
        "Detail qbDetail: L2 | CARTER | $500.00 | $5.00 | 5.0000 | $50.00 | 01/01/2024 | 3",
        "Detail qbDetail: L3 | BOB ADAMS | $2,000.00 | $20.00 | 8.0000 | $200.00 | 01/01/2024 | 3",
        "Summary qbSummary: Total | $3,500.00 | $35.00 | 6.3333 | $350.00"})));
    EXPECT_EQ(J(Lines(0, 0, "Detail")), J(QStringList{"Detail qbDetail: L3 | BOB ADAMS | $9,999.00 | $99.00 | 9.0000 | "
                                                 "$999.00 | 01/01/2024 | 3"}));

    // By branch: the name without the empty-first-name test, a page per branch.
    ASSERT_EQ(previews[2].PageCount(), 2);
    EXPECT_EQ(Item(2, 0, "qlReportTitle"), "G/L Month End Trial Balance");
    EXPECT_EQ(BranchLine(2, 0), "For Branch|B1|North");
    // The branch rate is the average of that branch's rows alone, (6 + 8) / 2 = 7.0000. Because
    // all bands are compared, the list also shows that no grand total follows the footer.
    EXPECT_EQ(J(Lines(2, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $1,000.00 | $10.00 | 6.0000 | $100.00 | 01/01/2024 | 3",
        "Detail qbDetail: L3 | BOB ADAMS | $2,000.00 | $20.00 | 8.0000 | $200.00 | 01/01/2024 | 3",
        "GroupFooter qbGroupFooter: Totals For Branch | $3,000.00 | $30.00 | 7.0000 | $300.00"})));
    EXPECT_EQ(BranchLine(2, 1), "For Branch|B2|South");
    // CARTER has no first name. This report still puts the joining blank before the last name,
    // hence the two spaces, while the all-branches report above prints the name without it.
    EXPECT_EQ(J(Lines(2, 1)), J((QStringList{
        "Detail qbDetail: L2 |  CARTER | $500.00 | $5.00 | 5.0000 | $50.00 | 01/01/2024 | 3",
        "GroupFooter qbGroupFooter: Totals For Branch | $500.00 | $5.00 | 5.0000 | $50.00"})));
}

// A month row whose loan is no longer in the loans table still prints, in its
// place, with no name.
TEST_F(LedgerReports, TrialBalanceOfAllBranchesPrintsAMonthRowWithoutItsLoanNameless) {
    Loan("L1", "B1", "ANN", "YOUNG");
    Loan("L3", "B1", "BOB", "ADAMS");
    Month("L1", 202312, 0, 1000, 0, 10, 6, 100);
    Month("L2", 202312, 0, 500, 0, 5, 5, 50);
    Month("L3", 202312, 0, 2000, 0, 20, 8, 200);

    Run("AllBranches", {{"fmGL03DIALOG", MonthYear("12", "2023")}});
    ASSERT_EQ(previews.size(), 1u);
    // The row without a loan still counts: its 500 is in the principal total of 3,500 and its rate
    // of 5 in the average of 6.3333.
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $1,000.00 | $10.00 | 6.0000 | $100.00 | 01/01/2024 | 3",
        "Detail qbDetail: L2 |  | $500.00 | $5.00 | 5.0000 | $50.00 | 01/01/2024 | 3",
        "Detail qbDetail: L3 | BOB ADAMS | $2,000.00 | $20.00 | 8.0000 | $200.00 | 01/01/2024 | 3",
        "Summary qbSummary: Total | $3,500.00 | $35.00 | 6.3333 | $350.00"})));
}

// --- Month-end summary ------------------------------------------------------

class MonthEndSummary : public LedgerReports {
protected:
    // Data for February 2024, which the April clock allows. L1 has journal rows inside the month,
    // the last on the 29th, and one on the day before and the day after it. Those two, and the
    // January month row, must leave the report unchanged. L2 has balances but no journal rows at
    // all.
    void SetUp() override {
        LedgerReports::SetUp();
        app.Clock.Set(LedgerDate(2024, 4, 10));
        Branch("B1", "North");
        Branch("B2", "South");
        Loan("L1", "B1", "ANN", "YOUNG");
        Loan("L2", "B2", "", "CARTER");
        Month("L1", 202402, 10000, 9875, 100, 120);
        Month("L2", 202402, 500, 600, 0, 7);
        Month("L1", 202401, 1, 2, 3, 4);
        Journal("L1", LedgerDate(2024, 2, 10), "01", -230, -150, -80);
        Journal("L1", LedgerDate(2024, 2, 20), "93", 25, 25, 0);
        Journal("L1", LedgerDate(2024, 2, 29), "94", 5, 0, 5);
        Journal("L1", LedgerDate(2024, 1, 31), "01", -7, -3, -4);
        Journal("L1", LedgerDate(2024, 3, 1), "01", -999, -500, -499);
    }
};

// One menu command prints two documents, principal first and interest second. Each is checked line
// by line, so an amount taken from outside February would show up in a column or a total.
TEST_F(MonthEndSummary, PrincipalThenInterestForTheMonthsJournalOnly) {
    QStringList shownWhile;
    // Notes at each preview which of the two report forms exists under the menu, as 1 or 0. The
    // list is compared below to prove that the first form is gone before the second is made.
    onPreview = [&](const report::Document&) {
        shownWhile << QString("GL04:%1 GL045:%2")
                          .arg(menu->findChild<QWidget*>("rfGL04") != nullptr)
                          .arg(menu->findChild<QWidget*>("rfGL045") != nullptr);
    };
    Run("MonthEndSummaryAllBranches", {{"fmGL04DIALOG", [&](forms::Form& f) {
                                            EXPECT_EQ(f.Caption(), "General Ledger Month End Summary Report All Branches ");
                                            MonthYear("02", "2024")(f);
                                        }}});
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_EQ(previews.size(), 2u);
    // The interest report is made only once the principal preview has closed.
    EXPECT_EQ(shownWhile, (QStringList{"GL04:1 GL045:0", "GL04:0 GL045:1"}));

    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "General Ledger Month End Summary Report");
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "General Ledger Month End Summary Report");
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "For Month Ending   02/29/2024");
    EXPECT_EQ(ColumnHeader(0), "Loan | Account | Customer Name | Beginning | Principal | Balance | New | Loans | "
                               "Funded | Principal | Payments | Received | Add Ons | Fees And | Adjustments | "
                               "Loans | Paid Off | Ending | Principal | Balance");
    // Each line runs from the beginning balance to the ending one. L1: 10,000 - 150 + 25 = 9,875.
    // L2 has no journal rows, so its 100 comes from the balances, 600 - 500. The totals agree too:
    // 10,500 - 150 + 125 = 10,475. Zero movements are blank in a detail line but print as $.00 in
    // the summary.
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $10,000.00 |  | -$150.00 | $25.00 |  | $9,875.00",
        "Detail qbDetail: L2 |  CARTER | $500.00 |  |  | $100.00 |  | $600.00",
        "Summary qbSummary: $10,500.00 | $.00 | -$150.00 | $125.00 | $.00 | $10,475.00"})));
    // Ties the amounts to their named items, which the joined lines cannot do. The first
    // occurrence is the row of L1.
    EXPECT_EQ(Item(0, 0, "qtPAYMENTS"), "-$150.00");
    EXPECT_EQ(Item(0, 0, "qtADDONS"), "$25.00");

    EXPECT_EQ(ColumnHeader(1), "Loan | Account | Customer Name | Beginning | Interest | Balance | Interest | "
                               "Accrued | Interest | Payments | Received | Adjustments | And | Writeoffs | "
                               "Ending | Interest | Balance");
    // The accrued interest is what closes the line: L1 has 100 + 95 - 80 + 5 = 120, the 5 being
    // the code 94 row of the 29th, so the month's last day is included. L2 goes from 0 to 7 with
    // no journal rows, which makes 7 accrued. The totals give 100 + 102 - 80 + 5 = 127.
    EXPECT_EQ(J(Lines(1, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $100.00 | $95.00 | -$80.00 | $5.00 | $120.00",
        "Detail qbDetail: L2 |  CARTER | $.00 | $7.00 |  |  | $7.00",
        "Summary qbSummary: $100.00 | $102.00 | -$80.00 | $5.00 | $127.00"})));
}

// Runs the same February data by branch. Both documents must have one page per branch, with the
// branch's totals in a group footer and no summary band on either page.
TEST_F(MonthEndSummary, ByBranchPutsTheCriteriaUnderTheBranchAndTotalsEachBranch) {
    Run("MonthEndSummaryByBranch", {{"fmGL04DIALOGBB", [&](forms::Form& f) {
                                         EXPECT_EQ(f.Caption(), "General Ledger Month End Summary Report By Branch ");
                                         MonthYear("02", "2024")(f);
                                     }}});
    ASSERT_EQ(previews.size(), 2u);
    for (int doc = 0; doc < 2; ++doc) {
        SCOPED_TRACE(doc);
        ASSERT_EQ(previews[size_t(doc)].PageCount(), 2);
        EXPECT_EQ(BranchLine(doc, 0), "For Branch |B1|North");
        EXPECT_EQ(BranchLine(doc, 1), "For Branch |B2|South");
        EXPECT_EQ(Item(doc, 0, "qlReportTitle"), "General Ledger Month End Summary Report");
        EXPECT_EQ(Item(doc, 0, "qlReportCriteria"), "For Month Ending   02/29/2024");
        // The criteria line stands below the branch line.
        double branchTop = 0, criteriaTop = 0;
        // The items are found by name and compared by their top edge, where a larger value is
        // further down the page. If the criteria line were missing, its top would stay 0 and the
        // check would fail.
        for (const auto& p : previews[size_t(doc)].GetPage(0).primitives) {
            if (p.itemName == "qlForBranch") branchTop = p.rect.top();
            if (p.itemName == "qlReportCriteria") criteriaTop = p.rect.top();
        }
        EXPECT_GT(criteriaTop, branchTop);
        for (int page = 0; page < 2; ++page)
            EXPECT_EQ(J(Lines(doc, page, "Summary")), J(QStringList{}));
    }
    // With one loan in the branch, the footer repeats the amounts of its line. A movement that is
    // blank in the detail prints as $0.00 in the footer.
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "Detail qbDetail: L1 | ANN YOUNG | $10,000.00 |  | -$150.00 | $25.00 |  | $9,875.00",
        "GroupFooter qbGroupFooter: Totals For Branch | $10,000.00 | $0.00 | -$150.00 | $25.00 | $0.00 | $9,875.00"})));
    EXPECT_EQ(J(Lines(1, 1)), J((QStringList{
        "Detail qbDetail: L2 |  CARTER | $.00 | $7.00 |  |  | $7.00",
        "GroupFooter qbGroupFooter: Totals For Branch | $0.00 | $7.00 | $0.00 | $0.00 | $7.00"})));
}

// --- Transaction summary ----------------------------------------------------

class TransactionSummary : public LedgerReports {
protected:
    // Code 01 occurs in both branches, so it gives one line over all branches and one on each
    // branch page. The last row falls on the 10th, outside the range the tests enter, so code 13
    // must not appear.
    void SetUp() override {
        LedgerReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Loan("L1", "B1", "ANN", "YOUNG");
        Loan("L2", "B2", "BOB", "ADAMS");
        Journal("L1", LedgerDate(2024, 1, 2), "01", -100, -60, -40);
        Journal("L2", LedgerDate(2024, 1, 3), "01", -50, -30, -20);
        Journal("L1", LedgerDate(2024, 1, 4), "10", 10, 10, 0, 10);
        Journal("L2", LedgerDate(2024, 1, 5), "00", 1000, 1000, 0);
        Journal("L1", LedgerDate(2024, 1, 10), "13", -10, -10, 0, -10);  // after the range
        vars.CurrentSecurityCode = "1";  // the summary has no gate
    }
};

// The journal rows themselves are not printed, only a footer for each transaction code, in code
// order. Code 01 joins two loans: -100 - 50 = -150 in total, -60 - 30 = -90 principal, -40 - 20 =
// -60 interest. The grand total is 1,000 - 150 + 10 = 860.
TEST_F(TransactionSummary, OneLinePerCodeAndTheGrandSumsForAllBranches) {
    Run("GLTransactionSummaryAllBranches", {{"fmGL025DIALOG", [&](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "General Ledger Transaction Summary Report - All Branches");
        // The box opens with the clock's date, before the step types the range.
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deBeginDate")->Text(), "01/15/2024");
        Range("01/01/2024", "01/05/2024")(f);
    }}});
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "G/L Transaction Summary Report");
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "From    01/01/2024    To    01/05/2024");
    EXPECT_EQ(ColumnHeader(0), "Transaction | Code | Total | Amount | Principal | Amount | Interest | Amount | "
                               "Late  | Amount");
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "GroupFooter qbTransactionFooter: 00 | New Loan | $1,000.00 | $1,000.00 | $0.00 | $0.00",
        "GroupFooter qbTransactionFooter: 01 | Regular Payment | -$150.00 | -$90.00 | -$60.00 | $0.00",
        "GroupFooter qbTransactionFooter: 10 | Late Charge Assessment | $10.00 | $10.00 | $0.00 | $10.00",
        "Summary qbSummary: Total Amount | $860.00 | $920.00 | -$60.00 | $10.00"})));
    // The range stays in the dialog.
    EXPECT_EQ(vars.RangeBeginDate, QDate());
}

// The rows are grouped by branch first and by code within it. B1 totals -100 + 10 = -90 and B2
// totals 1,000 - 50 = 950; together they make the 860 of the all-branches report, which is not
// printed here.
TEST_F(TransactionSummary, ByBranchGivesEachBranchItsPageAndTotalsWithoutGrandTotal) {
    Run("GLTransactionSummaryByBranch", {{"fmGL025DIALOGBB", [&](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "General Ledger Transaction Summary Report - By Branch");
        Range("01/01/2024", "01/05/2024")(f);
    }}});
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "G/L Transaction Summary Report");
    EXPECT_EQ(BranchLine(0, 0), "For Branch |B1|North");
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "GroupFooter qbTransactionFooter: 01 | Regular Payment | -$100.00 | -$60.00 | -$40.00 | $0.00",
        "GroupFooter qbTransactionFooter: 10 | Late Charge Assessment | $10.00 | $10.00 | $0.00 | $10.00",
        "GroupFooter qbGroupFooter: Totals For Branch | -$90.00 | -$50.00 | -$40.00 | $10.00"})));
    EXPECT_EQ(BranchLine(0, 1), "For Branch |B2|South");
    EXPECT_EQ(J(Lines(0, 1)), J((QStringList{
        "GroupFooter qbTransactionFooter: 00 | New Loan | $1,000.00 | $1,000.00 | $0.00 | $0.00",
        "GroupFooter qbTransactionFooter: 01 | Regular Payment | -$50.00 | -$30.00 | -$20.00 | $0.00",
        "GroupFooter qbGroupFooter: Totals For Branch | $950.00 | $970.00 | -$20.00 | $0.00"})));
}

TEST_F(TransactionSummary, EndBeforeBeginAndUnreadableDatesGiveNoReport) {
    struct Case { const char* begin; const char* end; const char* box; };
    // In the second case both dates are unreadable, yet only the begin date is complained of: the
    // check stops at the first fault. Month 13 counts as unreadable.
    const Case cases[] = {
        {"01/05/2024", "01/01/2024", "End Date Prior To Begin Date"},
        {"13/01/2024", "x", "Invalid Begin Date."},
        {"01/01/2024", "x", "Invalid End Date."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        boxes.Clear();
        Run("GLTransactionSummaryAllBranches", {{"fmGL025DIALOG", Range(c.begin, c.end)}});
        EXPECT_EQ(boxes.Texts(), QStringList{c.box});
    }
    EXPECT_TRUE(previews.empty());
    // A range of one day is valid and includes that day. January 3 holds a single payment, that of
    // L2, so exactly one code line prints.
    Run("GLTransactionSummaryAllBranches", {{"fmGL025DIALOG", Range("01/03/2024", "01/03/2024")}});
    ASSERT_EQ(previews.size(), 1u);  // equal dates pass
    EXPECT_EQ(Lines(0, 0, "GroupFooter").size(), 1);
}

// --- Journal entries and the code listing ------------------------------------

TEST_F(LedgerReports, JournalEntriesListTheRangesAccountedRowsAndSumDebitsAndCredits) {
    // Writes one ledger row. Debit and credit are given separately, and nothing here makes them
    // balance, so the two totals of the report can be checked apart.
    auto entry = [&](const QDate& date, const char* account, const char* loan, const char* code, int number,
                     double debit, double credit) {
        Insert("GLJE", {{"TRANSACTIONDATE", date}, {"ACCOUNTCODE", account}, {"LOAN", loan},
                        {"TRANSACTIONCODE", code}, {"TRANSACTIONNUMBER", number}, {"DEBITAMOUNT$", debit},
                        {"CREDITAMOUNT$", credit}});
    };
    // Entered out of order on purpose of the check: the report has to sort by date, and within a
    // day by transaction number, not by account code. Two rows must stay out, the one with no
    // account code and the one dated after the range.
    entry(LedgerDate(2024, 1, 3), "1010", "L2", "01", 1, 50, 0);
    entry(LedgerDate(2024, 1, 3), "1200", "L2", "01", 2, 0, 50);
    entry(LedgerDate(2024, 1, 2), "1010", "L1", "01", 2, 25.5, 0);
    entry(LedgerDate(2024, 1, 2), "1200", "L1", "01", 1, 0, 100);
    entry(LedgerDate(2024, 1, 2), "", "L1", "25", 1, 7, 7);          // no account code
    entry(LedgerDate(2024, 1, 9), "1010", "L1", "01", 1, 999, 0);    // after the range

    boxes.Clear();
    // A range the wrong way round is refused with one box and prints nothing; the valid run below
    // starts from an empty previews list.
    Run("GLJournalEntries1", {{"fmGL01DIALOG", Range("01/04/2024", "01/01/2024")}});
    EXPECT_EQ(boxes.Texts(), QStringList{"End Date Prior To Begin Date"});
    EXPECT_EQ(boxes.Last().caption, "Invalid");
    EXPECT_TRUE(previews.empty());

    Run("GLJournalEntries1", {{"fmGL01DIALOG", [&](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "General Ledger Journal Entries Report Date Range");
        Range("01/01/2024", "01/04/2024")(f);
    }}});
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "General Ledger Journal Entries Report");
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "From    01/01/2024    To    01/04/2024");
    EXPECT_EQ(ColumnHeader(0), "Account | Code | Loan | Transaction | Date | Transaction | Code | Transaction | "
                               "Description | Debit | Amount | Credit | Amount");
    // Number 1 of January 2 comes before number 2 although its account 1200 is the higher. The
    // debits are 25.50 + 50 = 75.50 and the credits 100 + 50 = 150; had the row without an account
    // been counted, each would be 7 higher.
    EXPECT_EQ(J(Lines(0, 0)), J((QStringList{
        "Detail qbDetail: 1200 | L1 | 01/02/2024 | 01 | Regular Payment | $.00 | $100.00",
        "Detail qbDetail: 1010 | L1 | 01/02/2024 | 01 | Regular Payment | $25.50 | $.00",
        "Detail qbDetail: 1010 | L2 | 01/03/2024 | 01 | Regular Payment | $50.00 | $.00",
        "Detail qbDetail: 1200 | L2 | 01/03/2024 | 01 | Regular Payment | $.00 | $50.00",
        "Summary qbSummary: Total Amount | $75.50 | $150.00"})));
}

// The test inserts nothing: the codes listed are those the fresh database already holds.
TEST_F(LedgerReports, CodeListingPrintsEveryCodeWithItsAccountsAndNoTotals) {
    Run("GLTransactionCodeListing1");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "General Ledger Transaction Code Listing");
    EXPECT_EQ(ColumnHeader(0), "Transaction | Code | Description | [---------------G/L   Account   Number---------------] | "
                               "Principal | Debit | Principal | Credit | Interest | Debit | Interest | Credit");
    const QStringList lines = Lines(0, 0);
    // All codes must stand on the first page, one line for each row of the table. This is asserted
    // before first(), at(1) and last() are used, which need those lines to exist.
    ASSERT_EQ(lines.size(), fresh.Count("TRANSACTIONS"));
    // A new loan has accounts for principal only, so its two interest columns are blank.
    EXPECT_EQ(lines.first().toStdString(), "Detail qbDetail: 00 | New Loan | 1200 | 1010 |  | ");
    EXPECT_EQ(lines.at(1).toStdString(), "Detail qbDetail: 01 | Regular Payment | 1010 | 1200 | 1010 | 1210");
    EXPECT_EQ(lines.last().toStdString(), "Detail qbDetail: 99 | Payoff | 1010 | 1200 | 1010 | 1210");
    for (const QString& line : lines) EXPECT_TRUE(line.startsWith("Detail")) << line.toStdString();
}

// --- Directories -------------------------------------------------------------

TEST_F(LedgerReports, DirectoriesPrintTheirRowsInOrderWithoutBlankIdentifiers) {
    // An appraiser whose identifier is all blanks; the row must not reach the directory. The next
    // one has an identifier padded on the left, which counts as filled and prints with its
    // padding.
    Insert("APPRAISERS", {{"APPRAISERID", "      "}, {"LASTNAME", "NOBODY"}});
    Insert("APPRAISERS", {{"APPRAISERID", "     A"}, {"FIRSTNAME", "ANN"}, {"MIDDLEINITL", "Q"},
                          {"LASTNAME", "YOUNG"}, {"HOMEPHONE", "(555)111-2222"}, {"WORKPHONE", "(555)333-4444"}});
    // The three brokers test the sort. The middle initial decides between equal names, so BR2 with
    // "A" comes first; BR0 and BR1 are alike in name and follow by identifier, although BR1 was
    // inserted earlier.
    Insert("BROKERS", {{"BROKERID", "BR2"}, {"FIRSTNAME", "JO"}, {"MIDDLEINITL", "A"}, {"LASTNAME", "SMITH"},
                       {"TAXID", "11-1111111"}, {"PHONE", "(555)000-0002"}});
    Insert("BROKERS", {{"BROKERID", "BR1"}, {"FIRSTNAME", "JO"}, {"MIDDLEINITL", "B"}, {"LASTNAME", "SMITH"},
                       {"PHONE", "(555)000-0001"}});
    Insert("BROKERS", {{"BROKERID", "BR0"}, {"FIRSTNAME", "JO"}, {"MIDDLEINITL", "B"}, {"LASTNAME", "SMITH"}});
    Insert("BRANCHS", {{"BRANCHCODE", "B1"}, {"BRANCHNAME", "North"}, {"CITY", "Akron"}, {"PHONE", "(555)123-0000"}});
    Insert("COMPANYS", {{"COMPANYCODE", "C1"}, {"COMPANYNAME", "Acme"}, {"TAXID", "22-2222222"}});
    Insert("LOANREPS", {{"LOANREPID", "R1"}, {"FIRSTNAME", "RAY"}, {"LASTNAME", "REP"}, {"BRANCHCODE", "B1"}});
    Insert("INVESTORS", {{"INVESTORID", "I2"}, {"FIRSTNAME", "IVY"}, {"LASTNAME", "LANE"}, {"COMPANY", "Lane Trust"},
                         {"FAX", "(555)999-0000"}});
    Insert("INVESTORS", {{"INVESTORID", "I1"}, {"FIRSTNAME", "AL"}, {"LASTNAME", "BELL"}});
    // The borrowers print by last name, so 1002 CARTER comes before 1001 YOUNG.
    Loan("1001", "B1", "ANN", "YOUNG", "Q");
    Loan("1002", "B1", "", "CARTER");
    // The password is stored only to prove that it is not printed: the loop below searches the
    // text of each directory for it.
    Insert("EMPLOYEES", {{"EMPLOYEEID", "E1"}, {"FIRSTNAME", "EVE"}, {"LASTNAME", "ADAMS"}, {"BRANCHCODE", "B1"},
                         {"EMPLOYEEPASSWORD", "CLEARWORD9"}});

    struct Case {
        const char* item;
        const char* title;
        const char* columns;
        QStringList lines;
    };
    // The texts are compared exactly, with the padding some fields print. The employees include an
    // Administrator row that the test did not insert; it comes with the fresh database.
    const Case cases[] = {
        {"AppraisersDirectory1", "Appraisers Directory", "Appraiser ID | Appraiser Name | Home Phone | Work Phone",
         {"     A | ANN | Q | YOUNG | (555)111-2222 | (555)333-4444"}},
        {"BorrowersDirectory1", "Borrowers Directory", "Loan Number | Borrower Name | SSN/Tax ID | Home Phone | Work Phone",
         {"1002 | CARTER |  |  | ", "1001 | ANN Q YOUNG |  |  | "}},
        {"BranchesDirectory1", "Branches Directory", "Branch Code | Branch Name | City | Phone",
         {"B1 | North | Akron | (555)123-0000"}},
        {"BrokersDirectory1", "Brokers Directory", "Broker ID | Broker Name | Tax ID | Phone",
         {"BR2 | JO | A | SMITH | 11-1111111   | (555)000-0002", "BR0 | JO | B | SMITH |  | ",
          "BR1 | JO | B | SMITH |  | (555)000-0001"}},
        {"CompaniesDirectory1", "Companies Directory", "Company Code | Company Name | Tax ID | Phone",
         {"C1 | Acme | 22-2222222   | "}},
        {"EmployeesDirectory1", "Employees Directory", "Employee ID | Employee Name | Branch | Phone",
         {"E1         | EVE |  | ADAMS | B1 | ", "ADMIN      |  |  | Administrator |        | "}},
        {"InvestorsDirectory1", "Investors Directory", "Investor ID | Investor Name | Tax ID | Phone | Fax",
         {"I1         | AL |  |  | BELL |  |  | ",
          "I2         | IVY | Lane Trust                          |  | LANE |  |  | (555)999-0000"}},
        {"LoanRepsDirectory1", "Loan Reps Directory", "Loan Rep ID | Loan Rep Name | Branch | Phone",
         {"R1 | RAY |  | REP | B1 | "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        previews.clear();
        Run(c.item);
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(Item(0, 0, "qlReportTitle"), c.title);
        // The title must stand between other header items, with the date item directly after it.
        EXPECT_TRUE(Header(0, 0).contains(QString(" | ") + c.title + " | Date:")) << Header(0, 0).toStdString();
        EXPECT_EQ(ColumnHeader(0), c.columns);
        QStringList lines;
        // Reads the bands directly and not through Lines, so the expected texts need no "Detail"
        // prefix, and a summary band is caught in the same pass.
        for (const auto& band : previews[0].BandTexts(0)) {
            if (band.kind == report::BandKind::Detail) lines << band.texts.join(" | ");
            EXPECT_NE(band.kind, report::BandKind::Summary);
        }
        EXPECT_EQ(J(lines), J(c.lines));
        EXPECT_FALSE(previews[0].Text().contains("CLEARWORD9"));
    }

    // The investor's company stands on a line below the name.
    Run("InvestorsDirectory1");
    // The tops start at -1, which is above the page, so a company line that is not found fails the
    // comparison. back() is the run just made; the loop's last directory is still in front of it.
    double nameTop = -1, companyTop = -1;
    for (const auto& p : previews.back().GetPage(0).primitives) {
        if (p.text == "IVY") nameTop = p.rect.top();
        if (p.text.startsWith("Lane Trust")) companyTop = p.rect.top();
    }
    // The margin of 3 asks for a line of its own, which a small shift on the same line would not
    // satisfy.
    EXPECT_GT(companyTop, nameTop + 3);
}

// No rows are inserted, so each of the three commands must answer with one box and no preview. The
// employees directory would not do here, since the fresh database already holds its Administrator
// row.
TEST_F(LedgerReports, AnEmptyDirectoryGivesNoPagesAndSaysSo) {
    for (const char* item : {"AppraisersDirectory1", "InvestorsDirectory1", "LoanRepsDirectory1"}) Run(item);
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(boxes.Texts(), (QStringList{"Nothing to print", "Nothing to print", "Nothing to print"}));
}

} // namespace
