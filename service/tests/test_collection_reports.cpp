// The Collection menu's reports from the menu: the gate, the tables each
// command opens, its date dialog answered, and the text of the laid-out
// pages. Today is 03/15/2024 throughout.
#include "service/tests/OperationsFixture.h"

#include "service/reports/COLLECTION14.h"
#include "service/reports/CollectionData.h"
#include "service/reports/COLLECTION15.h"
#include "shared/LoanData.h"
#include "platform/text/Dates.h"

#include <algorithm>

namespace operations_test {
namespace {

// Base of the menu tests below. It freezes the date and creates two branches, so that a by-branch
// report has something to separate and a total over both branches differs from the total of one.
// The helpers only insert rows; each test then runs a menu item by name and reads the captured
// previews, message boxes and shared variables.
class CollectionReports : public OperationsReports {
protected:
    void SetUp() override {
        OperationsReports::SetUp();
        // The clock is set before any test body runs, because the dialogs' default dates and their
        // limits are measured against it: 03/15/2024 counts as today and 03/16/2024 as tomorrow in
        // the cases below.
        app.Clock.Set(D(2024, 3, 15));
        Branch("B1", "North");
        Branch("B2", "South");
    }
    // A journal row of LOAN on DATE: code, number, the four amounts, the reference.
    void Row(const char* loan, QDate date, const char* code, int number, double total, double principal = 0,
             double interest = 0, double late = 0, const char* reference = "") {
        // The amounts are stored exactly as passed, and the total is not computed from its parts,
        // so a caller has to keep them consistent. Payments are passed negative and charges
        // positive, as in -250 = -200 - 50. The entry date equals the transaction date, and the
        // fixed EMP1 is what the expected detail lines show in their employee column.
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", date}, {"TRANSACTIONCODE", code},
                         {"TRANSACTIONNUMBER", number}, {"EMPLOYEEID", "EMP1"}, {"TOTALAMOUNT$", total},
                         {"PRINCIPAL$", principal}, {"INTEREST$", interest}, {"LATECHARGE$", late},
                         {"ENTRYDATE", date}, {"REFERENCE", reference}});
    }
    // A late loan of BRANCH: days late, principal, payment due and due date.
    void Late(const char* loan, const char* branch, const char* last, int days, double principal, Values more = {}) {
        // The default due date lies before today, so a loan made here is not current unless the
        // caller overrides CURRENTDUEDATE. Days late is stored as given and is not derived from
        // the due date; several tests rely on setting the two independently.
        Values v{{"CURRENTDAYSLATE", days}, {"CURRENTPRINCIPALBALANCE$", principal}, {"CURRENTPAYMENTDUE$", 10.0},
                 {"CURRENTDUEDATE", D(2024, 2, 1)}, {"MIDDLEINITL", "Q"}, {"HOMEPHONE", "(555)123-4567"}};
        // MORE's columns take the place of the defaults.
        for (const auto& [column, value] : more) {
            // The default is removed before the new value is appended, so each column reaches the
            // insert once. The init-capture gives the structured binding a name that the lambda
            // can capture.
            v.erase(std::remove_if(v.begin(), v.end(), [&column = column](const auto& c) { return c.first == column; }),
                    v.end());
            v.push_back({column, value});
        }
        // The first name is always ANN and the default middle initial is Q, which is why a last
        // name of YOUNG is expected on the pages as "ANN Q YOUNG".
        Loan(loan, branch, "ANN", last, v);
    }
};

// --- Every command ------------------------------------------------------------

struct CommandCase {
    // The menu item's name as handed to Run. The spelling matters: the two pro forma items differ
    // in the case of one letter, "Proforma" and "ProForma".
    const char* item;
    QStringList opens;    // the tables it opens, in order, before its dialog or report
    // An empty string and not a null pointer, since the tests look at its first character to
    // decide whether a dialog has to be answered.
    const char* dialog;   // "" for a report without one
    QString caption;      // the dialog's caption
    // One entry per expected preview. The delinquent commands list the same title three times
    // because they give one preview per band, which holds only while each band has a loan.
    QStringList titles;   // the previews' titles, in order
};

// Shared by the two tests that walk through the commands. A by-branch variant usually opens
// BRANCHS last, but the current and delinquent accounts variants list LOANS alone, so the lists
// cannot be derived from the item's name. The ledger cards and the notes report are not in the
// table; they have their own test.
const CommandCase kCommands[] = {
    {"LateChargeSummaryReportByBranch", {"LOANS", "DAILY", "BRANCHS"}, "fmCOLLECTION05DIALOGBB",
     "Late Charge Summary Report By Branch", {"Late Charge Summary Report By Branch"}},
    {"LateChargeSummaryReportAllBranches", {"LOANS", "DAILY"}, "fmCOLLECTION05DIALOG", "Late Charge Summary Report",
     {"Late Charge Summary Report"}},
    {"CurrentAccountsReportByBranch", {"LOANS"}, "", "", {"Current Accounts Report By Branch"}},
    {"CurrentAccountsReportAllBranches", {"LOANS"}, "", "", {"Current Accounts Report"}},
    {"DelinquentAccountsReportByBranch", {"LOANS"}, "", "",
     {"Delinquent Accounts Report By Customer Name By Branch", "Delinquent Accounts Report By Customer Name By Branch",
      "Delinquent Accounts Report By Customer Name By Branch"}},
    {"DelinquentAccountsReportAllBranches", {"LOANS"}, "", "",
     {"Delinquent Accounts Report", "Delinquent Accounts Report", "Delinquent Accounts Report"}},
    {"AgingReportByCustomerNameByBranch", {"LOANS", "BRANCHS"}, "", "", {"Aging Report By Customer Name By Branch"}},
    {"AgingReportByCustomerNameAllBranches", {"LOANS"}, "", "", {"Aging Report By Customer Name"}},
    {"AgingReportByBranch1", {"LOANS", "BRANCHS"}, "", "", {"Aging Report By Branch"}},
    {"FollowupReport1", {"LOANS", "COMMENTS"}, "fmCOLLECTION10DIALOG", "Collection Followup Report",
     {"Collection Followup Report"}},
    {"PaymentsReceivedReportByBranch", {"LOANS", "DAILY", "BRANCHS"}, "fmCOLLECTION11DIALOGBB",
     "Payments Received Report By Branch", {"Payments Received Report By Branch"}},
    {"PaymentsReceivedReportAllBranches", {"LOANS", "DAILY"}, "fmCOLLECTION11DIALOG", "Payments Received Report",
     {"Payments Received Report"}},
    {"CurrentPaymentsDueReportByBranch", {"LOANS", "DAILY", "BRANCHS"}, "fmCOLLECTION12DIALOGBB",
     "Current Payments Due Report By Branch", {"Current Payments Due Report By Branch"}},
    {"CurrentPaymentsDueReportAllBranches", {"LOANS", "DAILY"}, "fmCOLLECTION12DIALOG", "Current Payments Due Report",
     {"Current Payments Due Report"}},
    {"ProformaPaymentsDueReportByBranch", {"LOANS", "SCHEDULE", "DAILY", "BRANCHS"}, "fmCOLLECTION15DIALOGBB",
     "Pro Forma Payments Due Report By Branch", {"Pro Forma Payments Due Report By Branch"}},
    {"ProFormaPaymentsDueReportAllBranches", {"LOANS", "SCHEDULE", "DAILY"}, "fmCOLLECTION15DIALOG",
     "Pro Forma Payments Due Report", {"Pro Forma Payments Due Report"}},
    {"ReturnedChecksReportByBranch", {"LOANS", "DAILY", "BRANCHS"}, "fmCOLLECTION13DIALOGBB",
     "Returned Checks Report By Branch", {"Returned Checks Report By Branch"}},
    {"ReturnedChecksReportAllBranches", {"LOANS", "DAILY"}, "fmCOLLECTION13DIALOG", "Returned Checks Report",
     {"Returned Checks Report"}},
};

// Each command runs twice, first at level 1, where it has to stop at the message box with no table
// opened, then at level 2, where it has to run to its previews. The same rows serve every command,
// so they must give each report something to print.
TEST_F(CollectionReports, EachCommandOpensItsTablesInOrderAndLevelOneIsRefusedBeforeAny) {
    // Rows every report prints on its dialog's defaults (today to today).
    const QDate today = D(2024, 3, 15);
    // The three loans fall one into each delinquent band: 45 days into 30 - 60, 70 into 60 - 90
    // and 100 into 90 or more. L1 is also due today, which puts it into the current accounts
    // report and into the payments due for the range today to today.
    Late("L1", "B1", "YOUNG", 45, 100.0, {{"CURRENTDUEDATE", today}});
    Late("L2", "B1", "ADAMS", 70, 200.0);
    Late("L3", "B2", "BAKER", 100, 300.0);
    // The "01" row gives the payments received report a line and the "21" row gives the returned
    // checks report one. Without either, that command would end in a message in place of a
    // preview.
    Row("L1", today, "01", 1, -50.0);
    Row("L1", today, "21", 1, 50.0);
    // The phase begins today, so it falls inside the one-day range that the pro forma dialog
    // offers by default.
    Insert("SCHEDULE", {{"LOAN", "L1"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 50.0}, {"BEGINDATE", today},
                        {"ENDDATE", D(2025, 1, 1)}});
    Insert("COMMENTS", {{"LOAN", "L1"}, {"COMMENTDATE", D(2024, 3, 1)}, {"FOLLOWUPDATE", today}});
    Insert("COMMENTSDETAIL", {{"LOAN", "L1"}, {"COMMENTDATE", D(2024, 3, 1)}, {"COMMENTNUMBER", 1},
                              {"COMMENT", "Call back"}});

    auto& dm = *fresh.dm;
    // The tables whose opening is recorded. COMMENTSDETAIL is not among them, so the follow-up
    // command is checked for LOANS and COMMENTS alone.
    const std::pair<const char*, db::Table*> tables[] = {
        {"LOANS", &dm.taLOANS}, {"DAILY", &dm.taDAILY}, {"BRANCHS", &dm.taBRANCHS},
        {"SCHEDULE", &dm.taSCHEDULE}, {"COMMENTS", &dm.taCOMMENTS}};
    QStringList opened;
    for (const auto& [name, table] : tables) {
        // The handler already on the table is kept and called after the name is recorded, so
        // whatever it does on opening still happens. The name is copied into a QString because a
        // structured binding cannot be relied on for a plain capture here.
        auto previous = table->AfterOpen;
        table->AfterOpen = [&opened, name = QString(name), previous](db::DataSet& ds) {
            opened << name;
            if (previous) previous(ds);
        };
    }
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.item);
        for (const char* level : {"1", "2"}) {
            SCOPED_TRACE(level);
            // Every watched table is closed before each run, so that a table left open by the
            // preceding command has to open again and shows up in the list of this one.
            for (const auto& [name, table] : tables) table->Close();
            opened.clear();
            boxes.Clear();
            previews.clear();
            vars.CurrentSecurityCode = level;
            const bool runs = QString(level) == "2";
            QString caption;
            std::vector<std::pair<QString, Step>> forms;
            // The dialog is scripted only for the level that gets through. At level 1 the list
            // stays empty, in line with a refusal that comes before any dialog.
            if (runs && *c.dialog)
                forms.push_back({c.dialog, [&caption](forms::Form& f) {
                                     // The caption is read before the click, while the form is
                                     // still up. No date is typed, so OK accepts the defaults and
                                     // the report covers today alone.
                                     caption = f.Caption();
                                     forms::Find<forms::Button>(f, "OKBtn")->Click();
                                 }});
            Run(c.item, forms);
            if (!runs) {
                EXPECT_EQ(opened, QStringList{});
                EXPECT_TRUE(previews.empty());
                // An ASSERT, because the next lines read the last box and need one to exist.
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_EQ(boxes.Last().text, "Access Denied");
                EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
                continue;
            }
            // The command's own tables come first; the report may open its lookups after them.
            EXPECT_EQ(opened.mid(0, int(c.opens.size())), c.opens);
            // For a command without a dialog nothing writes to the caption, so it stays empty and
            // equals the empty caption in the table.
            EXPECT_EQ(caption, c.caption);
            // No box may appear at all, which also rules out "Nothing to print" and so ties each
            // command to the rows inserted above.
            EXPECT_EQ(boxes.Texts(), QStringList{});
            // The count is asserted first, since the loop below uses the title's index as the
            // preview's index. A missing delinquent band would stop the test here.
            ASSERT_EQ(previews.size(), size_t(c.titles.size()));
            for (int i = 0; i < c.titles.size(); ++i) EXPECT_EQ(Item(i, 0, "qlReportTitle"), c.titles.at(i));
        }
    }
}

// The loan exists so that an empty preview list follows from the cancel and not from an empty
// LOANS table. EntryCancelled is the flag the command leaves behind to tell that its dialog was
// not accepted.
TEST_F(CollectionReports, CancelEndsADialogCommandWithNothingPreviewed) {
    Late("L1", "B1", "YOUNG", 45, 100.0);
    for (const CommandCase& c : kCommands) {
        if (!*c.dialog) continue;
        SCOPED_TRACE(c.item);
        previews.clear();
        Run(c.item, {{c.dialog, Press("CancelBtn")}});
        EXPECT_TRUE(previews.empty());
        EXPECT_EQ(vars.EntryCancelled, 1);
    }
}

// --- The ledger cards and the notes reports: the member by what was entered ------

TEST_F(CollectionReports, TheLedgerCardsAndTheNotesPreviewTheMemberOfWhatWasEntered) {
    // The numbers are stored with dashes, while the entry that finds L1 is "123456789". The lookup
    // therefore has to bridge the two forms, and the loans sit in different branches with
    // different names so that each entry points to one loan.
    Late("L1", "B1", "YOUNG", 45, 100.0, {{"SOCIALSECURITY", "123-45-6789"}});
    Late("L2", "B2", "ADAMS", 70, 200.0, {{"SOCIALSECURITY", "987-65-4321"}});
    for (const char* loan : {"L1", "L2"}) {
        // Both loans get a note with a line of text, so the notes report has content for either
        // one and the same cases can serve both commands.
        Insert("COMMENTS", {{"LOAN", loan}, {"COMMENTDATE", D(2024, 3, 1)}, {"FOLLOWUPDATE", D(2024, 3, 20)}});
        Insert("COMMENTSDETAIL", {{"LOAN", loan}, {"COMMENTDATE", D(2024, 3, 1)}, {"COMMENTNUMBER", 1},
                                  {"COMMENT", "Called"}});
    }
    struct Case {
        const char *loan, *ssn, *name;
        bool exit;
        QStringList loans;  // the loans printed, one page each
    };
    // ALL and three blank fields both select every loan. Otherwise a single field decides, and a
    // value that matches nothing differs from leaving by Cancel: both print no page, but only the
    // former shows a message.
    const Case cases[] = {
        {"ALL", "", "", false, {"L1", "L2"}},
        {"", "", "", false, {"L1", "L2"}},
        {"L1", "", "", false, {"L1"}},
        {"", "123456789", "", false, {"L1"}},
        {"", "123-45-6789", "", false, {}},  // typed with its dashes: matches nothing
        {"", "", "ADAMS", false, {"L2"}},
        {"", "", "", true, {}},
    };
    // Both commands ask for the same three fields and have to select alike, so one list of cases
    // is run against each with its own dialog.
    for (const auto& [item, dialog] : {std::pair{"LedgerCards1", "fmCOLLECTION08DIALOG"},
                                       std::pair{"LoanNotesComments2", "fmCOLLECTION09DIALOG"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 %2/%3/%4%5").arg(item, c.loan, c.ssn, c.name, c.exit ? " EXIT" : "").toStdString());
            previews.clear();
            boxes.Clear();
            vars.CurrentSecurityCode = "2";
            Run(item, {{dialog, [&c](forms::Form& f) {
                            // All three fields are written in every case, blanks included, so that
                            // text the dialog might already hold cannot take part in the
                            // selection.
                            forms::Find<forms::Edit>(f, "deLoan")->setText(c.loan);
                            forms::Find<forms::Edit>(f, "deSocialSecurity")->setText(c.ssn);
                            forms::Find<forms::Edit>(f, "deLastName")->setText(c.name);
                            forms::Find<forms::Button>(f, c.exit ? "CancelBtn" : "OKBtn")->Click();
                        }}});
            // A selection that matches nothing says so.
            EXPECT_EQ(boxes.Texts(), c.exit || !c.loans.isEmpty() ? QStringList{} : QStringList{"Nothing to print"});
            // After a cancel there is no preview to read, and the box check above has already
            // required that no message appeared.
            if (c.exit) {
                EXPECT_TRUE(previews.empty());
                continue;
            }
            // No match leaves the preview list empty, so front() is not touched and the count is
            // zero. For a match the count equals the number of loans, one page each.
            const int pages = previews.empty() ? 0 : previews.front().PageCount();
            EXPECT_EQ(pages, c.loans.size());
            // Both loan numbers are looked for in the whole text, the expected one as present and
            // the other as absent. That catches a page printed for the wrong loan, which the page
            // count alone would miss.
            QString printed;  // every text on the pages, headers included
            for (int page = 0; page < pages; ++page)
                for (const auto& primitive : previews.front().GetPage(page).primitives) printed += primitive.text + '\n';
            for (const char* loan : {"L1", "L2"})
                EXPECT_EQ(printed.contains(loan), c.loans.contains(loan)) << loan;
        }
    }
}

// --- Aging buckets and the delinquent bands ---------------------------------------

TEST(AgingBuckets, ThePrincipalGoesIntoTheBucketOfItsDaysLate) {
    struct Case { int days; double b30, b60, b90; };
    // The days sit on both sides of each limit. With a principal of 5, day 29 gives 0/0/0, day 30
    // and day 59 give 5/0/0, day 60 moves it to 0/5/0 and day 90 to 0/0/5. The last bucket has no
    // upper limit, as 400 shows.
    const Case cases[] = {{0, 0, 0, 0}, {29, 0, 0, 0}, {30, 5, 0, 0}, {59, 5, 0, 0}, {60, 0, 5, 0},
                          {89, 0, 5, 0}, {90, 0, 0, 5}, {400, 0, 0, 5}};
    for (const Case& c : cases) {
        const collection::AgingBalances b = collection::AgingBucketsOf(c.days, 5.0);
        EXPECT_EQ(b.balance30, c.b30) << c.days;
        EXPECT_EQ(b.balance60, c.b60) << c.days;
        EXPECT_EQ(b.balance90, c.b90) << c.days;
    }
}

TEST_F(CollectionReports, EachLoanStandsUnderItsBucketAndInItsDelinquentBand) {
    // One table holds the expectations for two reports, so that a loan's aging bucket and its
    // delinquent band are checked against the same days late and cannot drift apart.
    struct Case {
        const char* loan;
        int days;
        const char* bucket;   // the aging line's three buckets; "" when the loan is not listed
        int band;             // the delinquent preview it is in: 0, 1, 2; -1 none
    };
    const Case cases[] = {
        {"D29", 29, "", -1},
        {"D30", 30, "$30.00 | $.00 | $.00", 0},
        {"D59", 59, "$59.00 | $.00 | $.00", 0},
        {"D60", 60, "$.00 | $60.00 | $.00", 1},
        {"D89", 89, "$.00 | $89.00 | $.00", 1},
        {"D90", 90, "$.00 | $.00 | $90.00", 2},
    };
    // The principal equals the days late and the last name equals the loan number, so every amount
    // on a page can be traced to its loan.
    for (const Case& c : cases) Late(c.loan, "B1", c.loan, c.days, double(c.days));
    // This loan is late enough for the last bucket and band, but it is paid off. It has to stay
    // out of both reports, which is checked further down.
    Late("P120", "B1", "P120", 120, 120.0, {{"PAYOFFDATE", D(2024, 1, 2)}});

    Run("AgingReportByCustomerNameAllBranches");
    Run("DelinquentAccountsReportAllBranches");
    // One preview from the aging report comes first, then the three delinquent bands in rising
    // order, so band b is preview b + 1.
    ASSERT_EQ(previews.size(), 4u);
    const QStringList aging = Lines(0, 0, "Detail");
    const QStringList bands[] = {AllLines(1), AllLines(2), AllLines(3)};
    EXPECT_EQ(Item(1, 0, "qlBand"), "30 - 60 Days Late");
    EXPECT_EQ(Item(2, 0, "qlBand"), "60 - 90 Days Late");
    EXPECT_EQ(Item(3, 0, "qlBand"), "90 or more Days Late");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        // Both %1 places take the loan number, giving for instance "Detail qbDetail: D30 | ANN Q
        // D30 |". The closing bar ends the name field, so the filter matches a whole name and not
        // the start of a longer one.
        const QString start = QString("Detail qbDetail: %1 | ANN Q %1 |").arg(c.loan);
        const QStringList line = aging.filter(start);
        if (!*c.bucket) {
            EXPECT_TRUE(line.isEmpty());
        } else {
            ASSERT_EQ(line.size(), 1);
            EXPECT_TRUE(line[0].endsWith(QString(" | %1 | %2").arg(c.days).arg(c.bucket))) << line[0].toStdString();
        }
        // Exactly one line is expected in the loan's own band and none in the other two. A band of
        // -1 equals no index, so D29 has to be absent from all three.
        for (int b = 0; b < 3; ++b) EXPECT_EQ(bands[b].filter(start).size(), b == c.band ? 1 : 0) << b;
    }
    EXPECT_TRUE(AllLines(0).filter("P120").isEmpty());
    for (const QStringList& band : bands) EXPECT_TRUE(band.filter("P120").isEmpty());
    EXPECT_EQ(aging.last(), aging.filter("D90").value(0));
    // The totals are 30 + 59 = 89, 60 + 89 = 149, and 90. Had the paid-off loan been counted, the
    // last one would be 210.
    EXPECT_EQ(Lines(0, 0, "Summary"), QStringList{"Summary qbSummary: Total | $89.00 | $149.00 | $90.00"});
}

TEST_F(CollectionReports, TheDelinquentBandsOpenOneAfterTheOtherAndAnEmptyOneGivesNoPages) {
    Late("A1", "B1", "ALPHA", 40, 100.0);
    Late("A2", "B2", "BRAVO", 45, 50.0);
    Late("C1", "B2", "CHARLIE", 95, 70.0);
    // Which band forms exist while each preview is up: only the one shown.
    QStringList alive;
    // This hook replaces the one in place, so it has to store the document in previews itself or
    // the checks below would have nothing to read. It also notes which band forms are children of
    // the menu at that moment; a single name in an entry means the earlier band's form was already
    // gone.
    auto previous = report::Preview::SetHook([&](const report::Document& doc) {
        previews.push_back(doc);
        QStringList names;
        for (auto* form : menu->findChildren<TrfCOLLECTION14*>()) names << form->objectName();
        alive << names.join(",");
    });
    Run("DelinquentAccountsReportByBranch");
    // The earlier hook is put back before the test ends, because the one above refers to local
    // variables of this test.
    report::Preview::SetHook(previous);
    // The 60 - 90 band has no loans: no preview of it, the 90 band still runs.
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(alive, (QStringList{"rfCOLLECTION1430BB", "rfCOLLECTION1490BB"}));
    EXPECT_EQ(Item(0, 0, "qlBand"), "30 - 60 Days Late");
    EXPECT_EQ(Item(1, 0, "qlBand"), "90 or more Days Late");
    // The first band holds A1 of B1 and A2 of B2, and each branch starts its own page. The last
    // band has a loan in B2 alone.
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlForBranch"), "For Branch ");
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: A1 | ANN Q ALPHA | (555)123-4567 | 02/01/2024 | $10.00 | 40 | $100.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $10.00 | $100.00",
    }));
    EXPECT_EQ(J(Lines(0, 1)), J({
        "Detail qbDetail: A2 | ANN Q BRAVO | (555)123-4567 | 02/01/2024 | $10.00 | 45 | $50.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $10.00 | $50.00",
    }));
    EXPECT_EQ(J(Lines(1, 0)), J({
        "Detail qbDetail: C1 | ANN Q CHARLIE | (555)123-4567 | 02/01/2024 | $10.00 | 95 | $70.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $10.00 | $70.00",
    }));
}

TEST_F(CollectionReports, CurrentAccountsAreDueTodayOrLaterWithEachBranchsAccruedInterest) {
    // The due date decides, not the days late: this loan is 50 days late but due today and is
    // listed, while the next one has 0 days late but was due yesterday and is left out.
    Late("T1", "B1", "TODAY", 50, 100.0, {{"CURRENTDUEDATE", D(2024, 3, 15)}, {"CURRENTINTERESTACCRUED$", 1.25}});
    Late("Y1", "B1", "YESTERDAY", 0, 200.0, {{"CURRENTDUEDATE", D(2024, 3, 14)}, {"CURRENTINTERESTACCRUED$", 2.0}});
    Late("N1", "B2", "NEXT", 0, 300.0, {{"CURRENTDUEDATE", D(2024, 4, 1)}, {"CURRENTINTERESTACCRUED$", 3.5}});
    // Inserted without the defaults of Late, so phone, payment and balance are unset. They print
    // as blanks and add nothing to the totals, and the missing first name leaves no blank in front
    // of the last name.
    Loan("X1", "B2", "", "NOFIRST", {{"CURRENTDUEDATE", D(2024, 5, 1)}, {"CURRENTINTERESTACCRUED$", 0.5}});
    Run("CurrentAccountsReportAllBranches");
    Run("CurrentAccountsReportByBranch");
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Band(0, 0, report::BandKind::ColumnHeader),
              "Loan | Account | Customer | Name | Home | Phone | Due | Date | Payment | Due | Principal | Balance | "
              "Accrued | Interest");
    // The lines run by last name, NEXT, NOFIRST, TODAY, and not by loan number or due date. The
    // accrued interest adds up to 3.50 + 0.50 + 1.25 = 5.25, without the 2.00 of the loan due
    // yesterday.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: N1 | ANN Q NEXT | (555)123-4567 | 04/01/2024 | $10.00 | $300.00 | $3.50",
        "Detail qbDetail: X1 | NOFIRST |  | 05/01/2024 |  |  | $.50",
        "Detail qbDetail: T1 | ANN Q TODAY | (555)123-4567 | 03/15/2024 | $10.00 | $100.00 | $1.25",
        "Summary qbSummary: Total | $20.00 | $400.00 | $5.25",
    }));
    ASSERT_EQ(previews[1].PageCount(), 2);
    EXPECT_EQ(Lines(1, 0, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $10.00 | $100.00 | $1.25"});
    // The second page belongs to B2 and sums its two loans: 3.50 + 0.50 = 4.00 of interest, while
    // payment and balance come from N1 alone.
    EXPECT_EQ(Lines(1, 1, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $10.00 | $300.00 | $4.00"});
    EXPECT_TRUE(Lines(1, 1, "Summary").isEmpty());
}

// --- Aging by branch -------------------------------------------------------------

TEST_F(CollectionReports, AgingByBranchPagesByBranchWithItsTotalsAndAverageDaysLate) {
    // Two loans in B1 give the average something to work on: (31 + 63) / 2 = 47. They also fall
    // into different buckets, so the footer has to keep 100 and 200 apart.
    Late("A1", "B1", "ALPHA", 31, 100.0);
    Late("A2", "B1", "BRAVO", 63, 200.0);
    Late("A3", "B2", "CHARLIE", 95, 300.0);
    Run("AgingReportByBranch1");
    Run("AgingReportByCustomerNameByBranch");
    ASSERT_EQ(previews.size(), 2u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qtBranchCode"), "B1");
    EXPECT_EQ(Item(0, 0, "qtBranchName"), "North");
    // A zero bucket reads "$.00" on a detail line but "$0.00" in the branch footer. The two bands
    // format zero differently and the expected text depends on it.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: A1 | ANN Q ALPHA | (555)123-4567 | 02/01/2024 | $10.00 | 31 | $100.00 | $.00 | $.00",
        "Detail qbDetail: A2 | ANN Q BRAVO | (555)123-4567 | 02/01/2024 | $10.00 | 63 | $.00 | $200.00 | $.00",
        "GroupFooter qbGroupFooter: Total For | B1 | North | $20.00 | 47 | $100.00 | $200.00 | $0.00",
    }));
    EXPECT_EQ(Lines(0, 1, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Total For | B2 | South | $10.00 | 95 | $0.00 | $0.00 | $300.00"});
    EXPECT_TRUE(Lines(0, 1, "Summary").isEmpty());
    // By customer name by branch: the last payment too, "Totals For Branch", no grand total.
    ASSERT_EQ(previews[1].PageCount(), 2);
    EXPECT_EQ(Item(1, 1, "qlForBranch"), "For Branch ");
    // This variant's footer carries the three buckets and leaves out the payment total and the
    // average that the other report prints.
    EXPECT_EQ(Lines(1, 1, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $0.00 | $0.00 | $300.00"});
    EXPECT_TRUE(Lines(1, 1, "Summary").isEmpty());
}

// --- Late charge summary -----------------------------------------------------------

TEST_F(CollectionReports, LateChargeSummaryPrintsEachBranchsAssessedPaidAndWaived) {
    Loan("A1", "B1", "ANN", "ALPHA", {{"CURRENTPRINCIPALBALANCE$", 1000.0}});
    // A paid-off loan still counts here, unlike in the aging and delinquent reports: the branch's
    // principal is 1,000 + 50 = 1,050.
    Loan("A9", "B1", "OLD", "PAID", {{"CURRENTPRINCIPALBALANCE$", 50.0}, {"PAYOFFDATE", D(2024, 1, 2)}});
    Loan("B1L", "B2", "BOB", "BRAVO", {{"CURRENTPRINCIPALBALANCE$", 500.0}});
    // The four rows in the range feed three columns. "10" assesses 15, "13" pays 15, the late part
    // of the "01" payment adds 10 to make 25 paid, and "11" waives 5. Of the "01" row's total of
    // 100, the remaining 90 must not appear.
    Row("A1", D(2024, 3, 2), "10", 1, 15.0, 0, 0, 15.0);
    Row("A1", D(2024, 3, 5), "13", 1, -15.0, 0, 0, -15.0);
    Row("A1", D(2024, 3, 6), "01", 1, -100.0, -80.0, -10.0, -10.0);
    Row("A1", D(2024, 3, 7), "11", 1, -5.0, 0, 0, -5.0);
    // Outside the range, or another code: not counted.
    Row("A1", D(2024, 2, 29), "10", 1, 99.0, 0, 0, 99.0);
    // The first day after the range, matching the row above on the last day before it. Either 99
    // would stand out in the totals if a limit were off by one day.
    Row("A1", D(2024, 4, 1), "13", 1, -99.0, 0, 0, -99.0);
    Row("A1", D(2024, 3, 8), "02", 1, -7.0, 0, 0, -7.0);
    // The sole row of B2 lies after the range. The branch is still listed with its principal, but
    // its three late charge columns stay blank instead of showing zeros.
    Row("B1L", D(2024, 4, 2), "10", 1, 8.0, 0, 0, 8.0);

    Run("LateChargeSummaryReportAllBranches", {{"fmCOLLECTION05DIALOG", Range("03/01/2024", "03/31/2024")}});
    Run("LateChargeSummaryReportByBranch", {{"fmCOLLECTION05DIALOGBB", Range("03/01/2024", "03/31/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    // Both variants have to print the same body on one page; here "by branch" changes the title
    // and the dialog, not the grouping.
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Item(d, 0, "qlReportCriteria"), "From    03/01/2024    To    03/31/2024");
        EXPECT_EQ(J(Lines(d, 0)), J({
            "Detail qbDetail: B1 | North | $1,050.00 | $15.00 | $25.00 | $5.00",
            "Detail qbDetail: B2 | South | $500.00 |  |  | ",
            "Summary qbSummary: Total | $1,550.00 | $15.00 | $25.00 | $5.00",
        }));
    }
    EXPECT_EQ(Band(0, 0, report::BandKind::ColumnHeader),
              "Branch | Code | Branch | Name | Principal | Balance | Late Charges | Assessed | Late Charges | Paid | "
              "Late Charges | Waived");
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Late Charge Summary Report");
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "Late Charge Summary Report By Branch");
}

TEST_F(CollectionReports, TheDateDialogsComeBackAfterAFailureWithTheTextKept) {
    Loan("A1", "B1", "ANN", "ALPHA");
    QString kept;
    // Each entry answers one appearance of the dialog. The reversed range and the impossible day
    // both bring it back, and the third appearance reads the field before cancelling, so the
    // command ends without a report.
    Run("LateChargeSummaryReportAllBranches",
        {{"fmCOLLECTION05DIALOG", Range("03/31/2024", "03/01/2024")},
         {"fmCOLLECTION05DIALOG", Range("3/32/2024", "03/31/2024")},
         {"fmCOLLECTION05DIALOG", [&](forms::Form& f) {
              kept = forms::Find<forms::Edit>(f, "deBeginDate")->Text();
              Press("CancelBtn")(f);
          }}});
    EXPECT_EQ(boxes.Texts(), (QStringList{"End Date Prior To Begin Date", "Invalid Begin Date."}));
    // The text comes back as typed, without a leading zero or a corrected day, so the user can
    // edit it.
    EXPECT_EQ(kept, "3/32/2024");
    EXPECT_TRUE(previews.empty());
}

struct DateCase {
    const char* what;
    const char* item;
    const char* dialog;
    const char* begin;
    const char* end;
    // The full stop tells two kinds of message apart. "Invalid End Date." with it means the text
    // is no date; "Invalid End Date" without it means a readable date outside the limit.
    QString message;  // the box; empty: accepted
};

TEST_F(CollectionReports, EachDateDialogHoldsItsDatesToTodayAsItsReportAsks) {
    // Payments received and returned checks may not reach past today; pro forma may not begin
    // before today but may end at any later date; current payments due and late charges have no
    // limit. The cases with end before begin use dates that the report's own limit allows, such as
    // 03/20 to 03/19 for pro forma, so the order of the dates is the sole cause of refusal.
    const DateCase cases[] = {
        {"payments received ending tomorrow", "PaymentsReceivedReportAllBranches", "fmCOLLECTION11DIALOG",
         "03/01/2024", "03/16/2024", "Invalid End Date"},
        {"payments received beginning tomorrow", "PaymentsReceivedReportByBranch", "fmCOLLECTION11DIALOGBB",
         "03/16/2024", "03/16/2024", "Invalid Begin Date"},
        {"payments received up to today", "PaymentsReceivedReportAllBranches", "fmCOLLECTION11DIALOG", "03/01/2024",
         "03/15/2024", ""},
        {"returned checks ending tomorrow", "ReturnedChecksReportByBranch", "fmCOLLECTION13DIALOGBB", "03/01/2024",
         "03/16/2024", "Invalid End Date"},
        {"returned checks beginning tomorrow", "ReturnedChecksReportAllBranches", "fmCOLLECTION13DIALOG",
         "03/16/2024", "03/20/2024", "Invalid Begin Date"},
        {"pro forma beginning yesterday", "ProFormaPaymentsDueReportAllBranches", "fmCOLLECTION15DIALOG",
         "03/14/2024", "03/31/2024", "Invalid Begin Date"},
        {"pro forma from today", "ProformaPaymentsDueReportByBranch", "fmCOLLECTION15DIALOGBB", "03/15/2024",
         "12/31/2030", ""},
        {"current payments due any two dates", "CurrentPaymentsDueReportAllBranches", "fmCOLLECTION12DIALOG",
         "01/01/2020", "12/31/2030", ""},
        {"late charges any two dates", "LateChargeSummaryReportByBranch", "fmCOLLECTION05DIALOGBB", "01/01/2020",
         "12/31/2030", ""},
        {"payments received end before begin", "PaymentsReceivedReportAllBranches", "fmCOLLECTION11DIALOG",
         "03/10/2024", "03/09/2024", "End Date Prior To Begin Date"},
        {"current payments due end before begin", "CurrentPaymentsDueReportByBranch", "fmCOLLECTION12DIALOGBB",
         "03/10/2024", "03/09/2024", "End Date Prior To Begin Date"},
        {"returned checks end before begin", "ReturnedChecksReportAllBranches", "fmCOLLECTION13DIALOG", "03/10/2024",
         "03/09/2024", "End Date Prior To Begin Date"},
        {"pro forma end before begin", "ProFormaPaymentsDueReportAllBranches", "fmCOLLECTION15DIALOG", "03/20/2024",
         "03/19/2024", "End Date Prior To Begin Date"},
        {"late charges end before begin", "LateChargeSummaryReportAllBranches", "fmCOLLECTION05DIALOG", "03/10/2024",
         "03/09/2024", "End Date Prior To Begin Date"},
        {"an unreadable end date", "CurrentPaymentsDueReportAllBranches", "fmCOLLECTION12DIALOG", "03/10/2024",
         "x", "Invalid End Date."},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // Cleared so that a range left by the preceding case cannot pass for one stored by this
        // case.
        vars.RangeBeginDate = {};
        std::vector<std::pair<QString, Step>> forms = {{c.dialog, Range(c.begin, c.end)}};
        // A refused entry brings the dialog back, so a second answer is needed to leave it. An
        // accepted one ends the dialog, and no further answer is queued.
        if (!c.message.isEmpty()) forms.push_back({c.dialog, Press("CancelBtn")});
        Run(c.item, forms);
        if (c.message.isEmpty()) {
            // Over these few rows a range may print nothing, and says so.
            for (const QString& text : boxes.Texts()) EXPECT_EQ(text, "Nothing to print");
            // An accepted range is left in the shared variables, where it can be compared with
            // what was typed.
            EXPECT_EQ(vars.RangeBeginDate, text::StrToDate(c.begin));
            EXPECT_EQ(vars.RangeEndDate, text::StrToDate(c.end));
        } else {
            EXPECT_EQ(boxes.Texts(), QStringList{c.message});
            // The caption is checked just for the messages without a full stop, that is for limits
            // and order, not for unreadable text.
            if (!c.message.endsWith('.')) {
                EXPECT_EQ(boxes.Last().caption, "Invalid");
            }
            // A refused range must not be stored, neither on the failed OK nor on the cancel after
            // it.
            EXPECT_FALSE(vars.RangeBeginDate.isValid());
        }
    }
}

// --- Follow-up ----------------------------------------------------------------------

TEST_F(CollectionReports, FollowupListsTheLinesOfTheNotesOfTheDayByLoan) {
    // F2 is inserted before F1 and its note is the older one, yet F1 is expected first, so the
    // order comes from the loan number and not from insertion or note date.
    Loan("F2", "B1", "BOB", "BRAVO", {{"MIDDLEINITL", "K"}});
    Loan("F1", "B1", "", "ALONE");
    // Writes a note as one header row and one detail row per line, joined by loan and comment
    // date. The lines are numbered from 1, which gives them an order to be printed in.
    auto note = [&](const char* loan, QDate date, QDate followup, QStringList lines) {
        Insert("COMMENTS", {{"LOAN", loan}, {"COMMENTDATE", date}, {"EMPLOYEEID", "EMP7"}, {"FOLLOWUPDATE", followup}});
        for (int i = 0; i < lines.size(); ++i)
            Insert("COMMENTSDETAIL", {{"LOAN", loan}, {"COMMENTDATE", date}, {"COMMENTNUMBER", i + 1},
                                      {"COMMENT", lines.at(i)}});
    };
    // The line break inside the second text is two characters, and each becomes a blank, so the
    // page shows "second  half" with two blanks on a single line.
    note("F2", D(2024, 3, 1), D(2024, 3, 20), {"first line", "second\r\nhalf", "third"});
    note("F1", D(2024, 3, 2), D(2024, 3, 20), {"only"});
    // The same loan has a note for the following day. It has to stay out, which shows that the
    // follow-up date selects single notes and not all notes of a matching loan.
    note("F1", D(2024, 3, 3), D(2024, 3, 21), {"another day"});

    // The first answer is unreadable and brings the dialog back with a message; the second is
    // accepted and runs the report. The accepted day is then found in AuxiliaryDate, not in the
    // range variables.
    Run("FollowupReport1", {{"fmCOLLECTION10DIALOG", Fill({{"deFollowupDate", "ab"}})},
                            {"fmCOLLECTION10DIALOG", Fill({{"deFollowupDate", "03/20/2024"}})}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Invalid Followup Date."});
    EXPECT_EQ(vars.AuxiliaryDate, D(2024, 3, 20));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlFollowupDate"), "03/20/2024");
    EXPECT_EQ(J(Lines(0, 0)), J({
        "GroupHeader qbLoanHeader: F1 | ALONE | 03/02/2024 | EMP7",
        "Detail qbDetail: only",
        "GroupHeader qbLoanHeader: F2 | BOB K BRAVO | 03/01/2024 | EMP7",
        "Detail qbDetail: first line",
        "Detail qbDetail: second  half",
        "Detail qbDetail: third",
    }));
}

TEST_F(CollectionReports, TheFollowupDialogStartsOnTodayAndCancelEndsTheCommand) {
    QString shown;
    Run("FollowupReport1", {{"fmCOLLECTION10DIALOG", [&](forms::Form& f) {
                                 // Read before the cancel, while the form still exists. The text
                                 // is the frozen date of the fixture.
                                 shown = forms::Find<forms::Edit>(f, "deFollowupDate")->Text();
                                 Press("CancelBtn")(f);
                             }}});
    EXPECT_EQ(shown, "03/15/2024");
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_TRUE(previews.empty());
}

// --- Payments received and returned checks -------------------------------------------

TEST_F(CollectionReports, PaymentsReceivedTurnThePaymentsPositiveAndKeepTheNsfFeeApart) {
    Loan("P1", "B1", "ANN", "PAYER");
    Loan("P2", "B2", "BOB", "SECOND");
    // Stored negative and printed positive: the payment of -250 appears as $250.00, split into
    // $200.00 and $50.00.
    Row("P1", D(2024, 3, 4), "01", 1, -250.0, -200.0, -50.0, 0.0);
    // The fee is stored as total and principal of 25, but the report moves it to the NSF column
    // and shows zeros in the others. It therefore stays out of the total amount, which is 250 + 10
    // = 260 and not 285.
    Row("P1", D(2024, 3, 5), "20", 1, 25.0, 25.0);
    Row("P2", D(2024, 3, 6), "13", 1, -10.0, 0, 0, -10.0);
    // The returned check belongs to the other report and must not reduce the payments received.
    // The "10" charge below appears in neither.
    Row("P2", D(2024, 3, 6), "21", 1, 250.0, 200.0, 50.0, 0.0, "CHK 77");
    Row("P2", D(2024, 3, 7), "10", 1, 15.0, 0, 0, 15.0);

    // The four runs fill previews 0 to 3 in this order. The range ends today because both dialogs
    // refuse a later end.
    Run("PaymentsReceivedReportAllBranches", {{"fmCOLLECTION11DIALOG", Range("03/01/2024", "03/15/2024")}});
    Run("PaymentsReceivedReportByBranch", {{"fmCOLLECTION11DIALOGBB", Range("03/01/2024", "03/15/2024")}});
    Run("ReturnedChecksReportAllBranches", {{"fmCOLLECTION13DIALOG", Range("03/01/2024", "03/15/2024")}});
    Run("ReturnedChecksReportByBranch", {{"fmCOLLECTION13DIALOGBB", Range("03/01/2024", "03/15/2024")}});
    ASSERT_EQ(previews.size(), 4u);
    EXPECT_EQ(Band(0, 0, report::BandKind::ColumnHeader),
              "Loan | Borrower | Transaction | Date | Employee | ID | Total | Amount | Principal | Amount | Interest | "
              "Amount | Late | Charge | NSF | Charge");
    EXPECT_EQ(Item(0, 0, "qlFrom"), "from ");
    EXPECT_EQ(Item(0, 0, "qlBeginDate"), "03/01/2024");
    EXPECT_EQ(Item(0, 0, "qlTo"), "to");
    EXPECT_EQ(Item(0, 0, "qlEndDate"), "03/15/2024");
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: P1 | PAYER | 03/04/2024 | 1 | EMP1 | $250.00 | $200.00 | $50.00 | $0.00 | $0.00",
        "Detail qbDetail: P1 | PAYER | 03/05/2024 | 1 | EMP1 | $0.00 | $0.00 | $0.00 | $0.00 | $25.00",
        "Detail qbDetail: P2 | SECOND | 03/06/2024 | 1 | EMP1 | $10.00 | $0.00 | $0.00 | $10.00 | $0.00",
        "Summary qbSummary: Totals | $260.00 | $200.00 | $50.00 | $10.00 | $25.00",
    }));
    // By branch: the NSF fee too, each branch's own totals, no grand total.
    ASSERT_EQ(previews[1].PageCount(), 2);
    EXPECT_EQ(J(Lines(1, 0)), J({
        "Detail qbDetail: P1 | PAYER | 03/04/2024 | 1 | EMP1 | $250.00 | $200.00 | $50.00 | $0.00 | $0.00",
        "Detail qbDetail: P1 | PAYER | 03/05/2024 | 1 | EMP1 | $0.00 | $0.00 | $0.00 | $0.00 | $25.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $250.00 | $200.00 | $50.00 | $0.00 | $25.00",
    }));
    EXPECT_TRUE(Lines(1, 1, "Summary").isEmpty());
    // Returned checks: only "21", negated, with its reference.
    EXPECT_EQ(Band(2, 0, report::BandKind::ColumnHeader),
              "Loan | Borrower | Transaction | Date | Employee | ID | Total | Amount | Principal | Amount | Interest | "
              "Amount | Late | Amount | Reference");
    // The row is stored as +250 and printed as -$250.00, the reverse of the sign change made for
    // payments, and its reference takes the place of the NSF column.
    EXPECT_EQ(J(Lines(2, 0)), J({
        "Detail qbDetail: P2 | SECOND | 03/06/2024 | 1 | EMP1 | -$250.00 | -$200.00 | -$50.00 | $0.00 | CHK 77",
        "Summary qbSummary: Totals | -$250.00 | -$200.00 | -$50.00 | $0.00",
    }));
    // One page, because B1 has no returned check in the range; a branch without lines gets no
    // page.
    ASSERT_EQ(previews[3].PageCount(), 1);
    EXPECT_EQ(Item(3, 0, "qtBranchName"), "South");
}

// --- Current and pro forma payments due -------------------------------------------------

TEST_F(CollectionReports, CurrentPaymentsDueSumBothAmountsAndTheBranchFooterKeepsItsBlank) {
    // The payment day of 5 differs from the due date's day of 20 on purpose, which shows that the
    // column prints the stored day and does not take it from the date.
    Loan("C2", "B2", "BOB", "SECOND", {{"CURRENTDUEDATE", D(2024, 3, 20)}, {"CURRENTPAYMENTDUE$", 20.0},
                                       {"PAYMENTDAY", 5}, {"PAYMENTAMOUNT$", 200.0}});
    Loan("C1", "B1", "ANN", "FIRST", {{"CURRENTDUEDATE", D(2024, 3, 10)}, {"CURRENTPAYMENTDUE$", 10.0},
                                      {"PAYMENTDAY", 10}, {"PAYMENTAMOUNT$", 100.0}});
    // Due inside the range but paid off, so it is left out. The next loan is unpaid but due on
    // 04/01, one day after the range ends.
    Loan("C9", "B1", "OLD", "PAID", {{"CURRENTDUEDATE", D(2024, 3, 12)}, {"PAYOFFDATE", D(2024, 1, 2)}});
    Loan("C8", "B1", "LATER", "ONE", {{"CURRENTDUEDATE", D(2024, 4, 1)}});
    Run("CurrentPaymentsDueReportAllBranches", {{"fmCOLLECTION12DIALOG", Range("03/01/2024", "03/31/2024")}});
    Run("CurrentPaymentsDueReportByBranch", {{"fmCOLLECTION12DIALOGBB", Range("03/01/2024", "03/31/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: C1 | ANN FIRST | 03/10/2024 | $10.00 | 10 | $100.00",
        "Detail qbDetail: C2 | BOB SECOND | 03/20/2024 | $20.00 | 5 | $200.00",
        "Summary qbSummary: Total Amount | $30.00 | $300.00",
    }));
    ASSERT_EQ(previews[1].PageCount(), 2);
    // The label itself ends in a blank, and the exact comparison keeps it. The same label appears
    // without that blank in the footer line below.
    EXPECT_EQ(Item(1, 0, "qlBranchTotal"), "Totals For Branch ");
    EXPECT_EQ(Lines(1, 1, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $20.00 | $200.00"});
}

TEST(ProFormaName, TheThreePartsJoinedBySingleBlanks) {
    // Each part is trimmed before joining, on the left for the first and on the right for the
    // other two, so the stored padding does not widen the gaps.
    EXPECT_EQ(collection::ProFormaName(" ANN ", "Q ", "YOUNG  "), "ANN Q YOUNG");
}

TEST_F(CollectionReports, ProFormaListsThePhasesBeginningInTheRange) {
    Loan("S1", "B1", "ANN", "YOUNG", {{"MIDDLEINITL", "Q"}});
    Loan("S2", "B2", "BOB", "SECOND", {{"MIDDLEINITL", "K"}});
    Loan("S9", "B1", "OLD", "PAID", {{"PAYOFFDATE", D(2024, 1, 2)}});
    // The end date is set to six months after the beginning to complete the row; the expected
    // lines depend on the beginning alone.
    auto phase = [&](const char* loan, int number, QDate begin, double amount) {
        Insert("SCHEDULE", {{"LOAN", loan}, {"PHASE", number}, {"PAYMENTAMOUNT$", amount}, {"BEGINDATE", begin},
                            {"ENDDATE", begin.addMonths(6)}});
    };
    // Phase 2 is inserted before phase 1, but the report has to list 03/20 ahead of 04/01. Phase 3
    // begins on 06/01, after the range, and is dropped although its loan is listed.
    phase("S1", 2, D(2024, 4, 1), 1250.5);
    phase("S1", 1, D(2024, 3, 20), 1000.0);
    phase("S1", 3, D(2024, 6, 1), 9.0);
    // This begins before the second phase of S1 but is printed after it, so the lines are grouped
    // by loan first and by date within the loan.
    phase("S2", 1, D(2024, 3, 31), 300.0);
    // The date fits the range, but the loan is paid off. Its 77 would show in the total, which is
    // 1,000.00 + 1,250.50 + 300.00 = 2,550.50.
    phase("S9", 1, D(2024, 3, 20), 77.0);
    // The range begins exactly today, the earliest beginning that this dialog accepts.
    Run("ProFormaPaymentsDueReportAllBranches", {{"fmCOLLECTION15DIALOG", Range("03/15/2024", "04/30/2024")}});
    Run("ProformaPaymentsDueReportByBranch", {{"fmCOLLECTION15DIALOGBB", Range("03/15/2024", "04/30/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: S1 | ANN Q YOUNG | 03/20/2024 | $1,000.00",
        "Detail qbDetail: S1 | ANN Q YOUNG | 04/01/2024 | $1,250.50",
        "Detail qbDetail: S2 | BOB K SECOND | 03/31/2024 | $300.00",
        "Summary qbSummary: Total Amount Due | $2,550.50",
    }));
    ASSERT_EQ(previews[1].PageCount(), 2);
    EXPECT_EQ(Item(1, 1, "qlBranchTotal"), "Totals For Branch ");
    EXPECT_EQ(Lines(1, 1, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $300.00"});
}

} // namespace
} // namespace operations_test
