// The Operations reports from the menu: the gate, the tables each command
// opens, its dialog answered, and the text of the laid-out pages.
#include "service/tests/OperationsFixture.h"

#include "service/reports/OPERATIONS02.h"
#include "service/reports/OPERATIONS15.h"
#include "service/reports/OPERATIONS16.h"
#include "service/reports/OPERATIONS17.h"
#include "shared/LoanData.h"

#include "platform/forms/CodePicker.h"

#include <QComboBox>
#include "platform/forms/ComboBox.h"
#include <QRegularExpression>

namespace operations_test {
namespace {

// The rows that give every Operations report something to print on
// 03/05/2024, the day the fixture's clock reads.
class EveryReport : public OperationsReports {
protected:
    // Builds the smallest data set on which the commands in kCommands each find a row, since a
    // report with no rows shows a box and leaves no preview. One loan, L1, serves several reports
    // at once: its note date puts it in the new loan register, its company and bank details in the
    // ACH report. Dropping a field here can empty a report that has nothing else to do with the
    // change.
    void EveryReportHasRows() {
        Branch("B1", "North");
        Insert("COMPANYS", {{"COMPANYCODE", "C1"}, {"COMPANYNAME", "Acme Finance"}});
        Code("ACCOUNTSTATUS", "ACCOUNTSTATUSCODE", "11", "ACCOUNTSTATUSDESCRIPTION", "Current");
        Loan("L1", "B1", "ANN", "YOUNG",
             {{"CURRENTPRINCIPALBALANCE$", 1000.0}, {"NOTEDATE", D(2024, 3, 5)}, {"NOTEAMOUNT$", 1200.0},
              {"ACCOUNTSTATUSCODE", "11"}, {"COMPANYCODE", "C1"}, {"BANKROUTINGNUMBER", "110000000"},
              {"CHECKINGACCOUNT", "123"}, {"CURRENTPAYMENTDUE$", 50.0}, {"CURRENTDUEDATE", D(2024, 3, 1)}});
        // Transaction code 26 is the one the account status report looks for. The row is dated on
        // the clock's day and shares its loan and date with the waiver below, so the two need
        // different transaction numbers.
        Insert("DAILY", {{"LOAN", "L1"}, {"TRANSACTIONDATE", D(2024, 3, 5)}, {"TRANSACTIONCODE", "26"},
                         {"TRANSACTIONNUMBER", 2}, {"ENTRYDATE", D(2024, 3, 5)}});
        Insert("COBORROWERS", {{"LOAN", "L1"}, {"COBORROWER", 1}, {"FIRSTNAME", "CAL"}, {"LASTNAME", "YOUNG"}});
        // Phase 1 starts before and ends after 03/05/2024, so the phase is in force on the clock's
        // day as the ACH report requires, and the new loan register finds the first phase it
        // needs.
        Insert("SCHEDULE", {{"LOAN", "L1"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 50.0}, {"BEGINDATE", D(2024, 1, 1)},
                            {"ENDDATE", D(2025, 1, 1)}});
        Code("TRANSACTIONS", "TRANSACTIONCODE", "11", "TRANSACTIONDESCRIPTION", "Late Charge Waiver");
        // One row feeds the waived charges, batch, employee and posted transactions reports: code
        // 11 is a waiver, and both dates fall on the clock's day, so it is found whether a report
        // selects by entry date or by transaction date.
        Insert("DAILY", {{"LOAN", "L1"}, {"TRANSACTIONDATE", D(2024, 3, 5)}, {"TRANSACTIONCODE", "11"},
                         {"TRANSACTIONNUMBER", 1}, {"ENTRYDATE", D(2024, 3, 5)}, {"EMPLOYEEID", "EMP1"},
                         {"PRINCIPAL$", -5.0}});
        Insert("PROCESSINGLOG", {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", D(2024, 3, 5)}});
        Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 1}});
        Insert("INVESTORS", {{"INVESTORID", "I1"}, {"LASTNAME", "INVEST"}});
    }
};

// One menu command with what the test expects of it. The fields are filled by position in
// kCommands, so a new field or a changed order means touching each row of that table.
struct CommandCase {
    const char* item;
    bool level1;          // level "1" runs it
    QStringList opens;    // the tables it opens, in order, before its dialog or report
    const char* dialog;   // "" for a direct run
    const char* title;    // the preview's title after the dialog's defaults
};

// The order inside each table list matters, because it is compared element by element. The two
// employee commands differ: by branch opens EMPLOYEES before TRANSACTIONS, all branches opens them
// the other way round. Level 1 is admitted to just the four daily transactions commands, and an
// empty dialog name marks a command that goes straight to its report.
const CommandCase kCommands[] = {
    {"LoanTrialBalanceByBranch", false, {"LOANS", "BRANCHS"}, "fmOPERATIONS01DIALOGBB",
     "Loan Trial Balance Report By Branch"},
    {"LoanTrialBalanceAllBranches", false, {"LOANS"}, "fmOPERATIONS01DIALOG", "Loan Trial Balance Report"},
    {"CreditRatingTrialBalanceByCustomerByBranch", false, {"LOANS", "BRANCHS"}, "",
     "Credit Rating Trial Balance By Customer By Branch"},
    {"CreditRatingTrialBalanceByCustomerAllBranches", false, {"LOANS"}, "", "Credit Rating Trial Balance By Customer"},
    {"CreditRatingTrialBalanceByCoborrowerByBranch", false, {"LOANS", "BRANCHS"}, "",
     "Credit Rating Trial Balance By CoBorrower By Branch"},
    {"CreditRatingTrialBalanceByCoborrowerAllBranches", false, {"LOANS"}, "",
     "Credit Rating Trial Balance By CoBorrower"},
    {"NewLoanRegisterByBranch", false, {"LOANS", "DAILY", "BRANCHS"}, "fmOPERATIONS03DIALOGBB",
     "New Loan Register By Branch"},
    {"NewLoanRegisterAllBranches", false, {"LOANS", "DAILY"}, "fmOPERATIONS03DIALOG", "New Loan Register"},
    {"NewLoanFeesReportByBranch", false, {"LOANS", "DAILY", "BRANCHS"}, "fmOPERATIONS13DIALOGBB",
     "New Loan Fees Report By Branch"},
    {"NewLoanFeesReportAllBranches", false, {"LOANS", "DAILY"}, "fmOPERATIONS13DIALOG", "New Loan Fees Report"},
    {"WaivedLateChargesReportByBranch", false, {"LOANS", "DAILY", "BRANCHS"}, "fmOPERATIONS04DIALOGBB",
     "Waived Late Charges Report By Branch"},
    {"WaivedLateChargesReportAllBranches", false, {"LOANS", "DAILY"}, "fmOPERATIONS04DIALOG",
     "Waived Late Charges Report"},
    {"DailyTransactionsBatchReportByBranch", true, {"LOANS", "DAILY", "BRANCHS", "TRANSACTIONS"},
     "fmOPERATIONS12DIALOGBB", "Daily Transactions Batch Report By Branch"},
    {"DailyTransactionsBatchReportAllBranches", true, {"LOANS", "DAILY", "TRANSACTIONS"}, "fmOPERATIONS12DIALOG",
     "Daily Transactions Batch Report"},
    {"DailyTransactionsByEmployeeByBranch", true, {"LOANS", "DAILY", "BRANCHS", "EMPLOYEES", "TRANSACTIONS"},
     "fmOPERATIONS12EDIALOGBB", "Daily Transactions By Employee"},
    {"DailyTransactionsByEmployeeAllBranches", true, {"LOANS", "DAILY", "TRANSACTIONS", "EMPLOYEES"},
     "fmOPERATIONS12EDIALOG", "Daily Transactions By Employee"},
    {"PostedTransactionsReportByBranch", false, {"LOANS", "DAILY", "BRANCHS", "TRANSACTIONS"},
     "fmOPERATIONS17DIALOGBB", "Posted Transactions Report By Branch"},
    {"PostedTransactionsReportAllBranches", false, {"LOANS", "DAILY", "TRANSACTIONS"}, "fmOPERATIONS17DIALOG",
     "Posted Transactions Report"},
    {"ProcessingLogReport", false, {"PROCESSINGTYPE", "PROCESSINGLOG"}, "fmOPERATIONS14DIALOG",
     "Processing Log Report"},
    {"BranchOperationsSummaryByBranch", false, {"LOANS", "DAILY", "BRANCHS"}, "fmOPERATIONS02DIALOGBB",
     "Branch Operations Summary Report"},
    {"BranchOperationsSummaryAllBranches", false, {"LOANS", "DAILY"}, "fmOPERATIONS02DIALOG",
     "Branch Operations Summary Report"},
    {"AccountStatusReportForOneAccountStatusCode", false, {"LOANS", "ACCOUNTSTATUS", "BRANCHS"},
     "fmOPERATIONS15ONEDIALOG", "Account Status Report"},
    {"AccountStatusReportForAllAccountStatusCodes", false, {"LOANS", "ACCOUNTSTATUS", "BRANCHS"},
     "fmOPERATIONS15ALLDIALOG", "Account Status Report"},
    {"ACHPaymentsDueReport", false, {"LOANS", "COMPANYS", "SCHEDULE"}, "fmOPERATIONS16DIALOG",
     "ACH Payments Due Report"},
    {"BorrowerDatabaseListing", false, {"LOANS"}, "", "Borrower Database Listing"},
    {"CoborrowerDatabaseListing1", false, {"COBORROWERS"}, "", "Coborrower Database Listing"},
    {"InvestorDatabaseListing1", false, {"INVESTORS"}, "", "Investor Information"},
    {"PropertyDatabaseListing1", false, {"PROPERTY"}, "", "Vehicle Database Listing"},
    {"PaymentScheduleDatabaseListing1", false, {"SCHEDULE"}, "", "Payment Schedule Database Listing"},
};

// The defaults of a dialog confirmed; a code list without a preset has no
// code until one is chosen: the transaction code or the branch of the rows
// above (the installation's own codes may come first in a list), elsewhere
// the first.
Step Defaults() {
    // The returned step fills in pickers that have no code yet and then presses OK. Pickers with a
    // preset keep it, so the test runs on the dialog's own defaults wherever there are some.
    return [](forms::Form& f) {
        for (forms::CodePicker* picker : f.findChildren<forms::CodePicker*>()) {
            // Both names are tried on each picker without knowing which list it holds. The check
            // before each attempt means that once a name has given a code, the next name cannot
            // replace it.
            for (const char* ofTheRows : {"Late Charge Waiver", "North"})
                if (picker->Code().isEmpty()) picker->Choose(QString(ofTheRows));
            // The last resort for lists that hold neither name: the first entry, taken by index
            // rather than by text.
            if (picker->Code().isEmpty()) picker->Choose(0);
        }
        forms::Find<forms::Button>(f, "OKBtn")->Click();
    };
}

// Runs each command twice, once per security level. A refused command must stop before it touches
// a table, so the list of opened tables has to stay empty as well as the box appearing. A
// permitted command must show no box, open its own tables first and leave exactly one preview with
// the expected title.
TEST_F(EveryReport, EachCommandOpensItsTablesInOrderAndLevelOneIsRefusedBeforeAny) {
    EveryReportHasRows();
    auto& dm = *fresh.dm;
    // Pairs the names used in kCommands with the tables of the data module. A table named in a
    // command's list must also stand here, otherwise its opening is never recorded and the
    // comparison fails.
    const std::pair<const char*, db::Table*> tables[] = {
        {"LOANS", &dm.taLOANS}, {"DAILY", &dm.taDAILY}, {"BRANCHS", &dm.taBRANCHS},
        {"TRANSACTIONS", &dm.taTRANSACTIONS}, {"EMPLOYEES", &dm.taEMPLOYEES},
        {"ACCOUNTSTATUS", &dm.taACCOUNTSTATUS}, {"COMPANYS", &dm.taCOMPANYS}, {"SCHEDULE", &dm.taSCHEDULE},
        {"COBORROWERS", &dm.taCOBORROWERS}, {"INVESTORS", &dm.taINVESTORS}, {"PROPERTY", &dm.taPROPERTY},
        {"PROCESSINGTYPE", &dm.taPROCESSINGTYPE}, {"PROCESSINGLOG", &dm.taPROCESSINGLOG}};
    QStringList opened;
    for (const auto& [name, table] : tables) {
        // The handler already on the table is kept and called from the new one, so whatever the
        // program does after opening still happens while the test records the name.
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
            // A table that is still open from the previous run would not fire AfterOpen again, and
            // its name would be missing from the list. Closing comes before the list is cleared,
            // so each run starts with closed tables and an empty record.
            for (const auto& [name, table] : tables) table->Close();
            opened.clear();
            boxes.Clear();
            previews.clear();
            vars.CurrentSecurityCode = level;
            // Level 2 runs everything in the table, level 1 just the rows flagged for it. For
            // LoanTrialBalanceByBranch this gives false at level 1 and true at level 2; for
            // DailyTransactionsBatchReportByBranch it gives true both times.
            const bool runs = QString(level) == "2" || c.level1;
            std::vector<std::pair<QString, Step>> forms;
            // A dialog step is queued only when a dialog is expected: for a refused command none
            // may appear, and an empty name means a direct run.
            if (runs && *c.dialog) forms.push_back({c.dialog, Defaults()});
            Run(c.item, forms);
            if (!runs) {
                EXPECT_EQ(opened, QStringList{});
                EXPECT_TRUE(previews.empty());
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_EQ(boxes.Last().text, "Access Denied");
                EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
                continue;
            }
            // The command's own tables come first; the report may open its lookups after them.
            EXPECT_EQ(opened.mid(0, int(c.opens.size())), c.opens);
            EXPECT_EQ(boxes.Texts(), QStringList{});
            ASSERT_EQ(previews.size(), 1u);
            EXPECT_EQ(Item(0, 0, "qlReportTitle"), c.title);
        }
    }
}

// --- Loan trial balance ------------------------------------------------------

class TrialBalance : public OperationsReports {
protected:
    // Loan numbers, names and rates are chosen so that the orders differ: by number L1, L2, L3, by
    // last name ADAMS, CARTER, YOUNG, which is L3, L1, L2. L3 alone has the late and accrued
    // figures, so the blanks of the other two show how missing values print. L9 carries a payoff
    // date and a balance of 999, which would show in the totals if it slipped in.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Loan("L3", "B1", "BOB", "ADAMS", {{"CURRENTPRINCIPALBALANCE$", 300.0}, {"CURRENTINTERESTRATE", 6.0},
                                           {"CURRENTPAYMENTDUE$", 30.0}, {"CURRENTDUEDATE", D(2024, 3, 1)},
                                           {"CURRENTDAYSLATE", 4}, {"CURRENTLATEDUE$", 3.0},
                                           {"CURRENTINTERESTACCRUED$", 1.5}});
        Loan("L1", "B2", "", "CARTER", {{"CURRENTPRINCIPALBALANCE$", 100.0}, {"CURRENTINTERESTRATE", 8.0}});
        Loan("L2", "B1", "ANN", "YOUNG", {{"CURRENTPRINCIPALBALANCE$", 200.0}, {"CURRENTINTERESTRATE", 10.0}});
        Loan("L9", "B1", "PAID", "OFF", {{"CURRENTPRINCIPALBALANCE$", 999.0}, {"PAYOFFDATE", D(2024, 1, 2)}});
    }
};

// Uses the bare fixture, where no loan has been added. The dialog still comes up and is answered;
// only then does the report find it has no rows, and the box takes the report's title as its
// caption.
TEST_F(OperationsReports, ATrialBalanceOfNoLoansSaysNothingToPrint) {
    Run("LoanTrialBalanceAllBranches", {{"fmOPERATIONS01DIALOG", Option(0)}});
    EXPECT_TRUE(previews.empty());
    ASSERT_EQ(boxes.Texts(), QStringList{"Nothing to print"});
    EXPECT_EQ(boxes.Last().caption, "Loan Trial Balance Report");
}

// The option index chosen in the dialog ends up in SortByBorrowerName, 0 for loan number and 1 for
// name. Both runs stay in the preview list, so index 0 is the run by number and index 1 the run by
// name.
TEST_F(TrialBalance, OpenLoansByNumberOrNameWithTheirTotals) {
    Run("LoanTrialBalanceAllBranches", {{"fmOPERATIONS01DIALOG", Option(0)}});
    EXPECT_EQ(vars.SortByBorrowerName, 0);
    Run("LoanTrialBalanceAllBranches", {{"fmOPERATIONS01DIALOG", Option(1)}});
    EXPECT_EQ(vars.SortByBorrowerName, 1);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Band(0, 0, report::BandKind::ColumnHeader),
              "Loan | Account | Customer Name | Current | Principal | Balance | Current | Interest | Accrued | "
              "Current | Interest | Rate | Current | Amount | Due | Due | Date | Days | Late | Current | Late | Charge");
    // A borrower without a first name prints the last name alone; the paid-off loan is left out.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L1 | CARTER | $100.00 |  | 8.0000 |  |  |  | ",
        "Detail qbDetail: L2 | ANN YOUNG | $200.00 |  | 10.0000 |  |  |  | ",
        "Detail qbDetail: L3 | BOB ADAMS | $300.00 | $1.50 | 6.0000 | $30.00 | 03/01/2024 | 4 | $3.00",
        "Summary qbSummary: Total | $600.00 | $1.50 | 8.0000 | $30.00 | $3.00",
    }));
    EXPECT_EQ(J(Lines(1, 0, "Detail")), J({
        "Detail qbDetail: L3 | BOB ADAMS | $300.00 | $1.50 | 6.0000 | $30.00 | 03/01/2024 | 4 | $3.00",
        "Detail qbDetail: L1 | CARTER | $100.00 |  | 8.0000 |  |  |  | ",
        "Detail qbDetail: L2 | ANN YOUNG | $200.00 |  | 10.0000 |  |  |  | ",
    }));
}

// Sorting by name applies inside each branch, so North lists ADAMS before YOUNG although L3 has
// the higher number. The whole page is compared, so a Summary line after the branch footer would
// fail the test.
TEST_F(TrialBalance, ByBranchPrintsAPagePerBranchWithItsTotalsAndNoGrandTotal) {
    Run("LoanTrialBalanceByBranch", {{"fmOPERATIONS01DIALOGBB", Option(1)}});
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Loan Trial Balance Report By Branch");
    EXPECT_EQ(Item(0, 0, "qtBranchName"), "North");
    EXPECT_EQ(Item(0, 1, "qtBranchName"), "South");
    // North's footer again takes the plain mean of the rates, (6 + 10) / 2 = 8.0000, where a mean
    // weighted by balance would give 7.6. The balances add up to 300 + 200 = 500.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L3 | BOB ADAMS | $300.00 | $1.50 | 6.0000 | $30.00 | 03/01/2024 | 4 | $3.00",
        "Detail qbDetail: L2 | ANN YOUNG | $200.00 |  | 10.0000 |  |  |  | ",
        "GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $500.00 | $1.50 | 8.0000 | $30.00 | $3.00",
    }));
    // Missing amounts print as blanks in a detail line but as $0.00 in the branch footer, since a
    // footer prints a sum even when no loan of the branch had a value.
    EXPECT_EQ(J(Lines(0, 1)), J({
        "Detail qbDetail: L1 | CARTER | $100.00 |  | 8.0000 |  |  |  | ",
        "GroupFooter qbGroupFooter: Totals For Branch | B2 | South | $100.00 | $0.00 | 8.0000 | $0.00 | $0.00",
    }));
}

// --- Credit rating trial balances ----------------------------------------------

class CreditRating : public OperationsReports {
protected:
    // L1 has the full set of fields and two coborrowers, L2 has few fields and no coborrower, and
    // L9 is paid off. L9's coborrower AARON would sort ahead of the others, so a report that
    // forgot the payoff check would show it on its first line.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Code("BANKSTATUS", "BANKSTATUSCODE", "A1", "BANKSTATUSDESCRIPTION", "Current");
        Loan("L1", "B1", "", "CARTER", {{"NOTEDATE", D(2023, 6, 1)}, {"NOTEAMOUNT$", 1000.0}, {"MATURITYTERM", 36},
                                        {"CURRENTPRINCIPALBALANCE$", 800.0}, {"CURRENTPAYMENTDUE$", 50.0},
                                        {"CURRENTDUEDATE", D(2024, 3, 1)}, {"CURRENTDAYSLATE", 4},
                                        {"FORECLOSUREINDICATOR", "N"}, {"BANKRUPTCYINDICATOR", "Y"},
                                        {"BANKSTATUSCODE", "A1"}});
        Loan("L2", "B2", "ANN", "YOUNG", {{"NOTEAMOUNT$", 500.0}, {"CURRENTPRINCIPALBALANCE$", 400.0},
                                          {"CURRENTPAYMENTDUE$", 25.0}});
        Loan("L9", "B1", "PAID", "OFF", {{"NOTEAMOUNT$", 999.0}, {"PAYOFFDATE", D(2024, 1, 2)}});
        Insert("COBORROWERS", {{"LOAN", "L1"}, {"COBORROWER", 1}, {"FIRSTNAME", ""}, {"LASTNAME", "ZED"}});
        Insert("COBORROWERS", {{"LOAN", "L1"}, {"COBORROWER", 2}, {"FIRSTNAME", "AMY"}, {"LASTNAME", "BELL"}});
        Insert("COBORROWERS", {{"LOAN", "L9"}, {"COBORROWER", 1}, {"FIRSTNAME", "OLD"}, {"LASTNAME", "AARON"}});
    }
};

// Each loan fills two printed lines, but the helper returns them joined as one entry. L2 has no
// bank status code and must still be listed, with an empty description, so the lookup of the
// status may not drop loans.
TEST_F(CreditRating, TwoLinesPerLoanOrderedByNameWithTheBankStatus) {
    Run("CreditRatingTrialBalanceByCustomerAllBranches");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Band(0, 0, report::BandKind::ColumnHeader),
              "Customer Name | Loan Account | Note | Date | Note | Amount | Maturity | Term | Principal | Balance | "
              "Payment | Amount | Due | Date | Days | Late | Status | Indicators");
    // Ordered by last name, CARTER before YOUNG. The totals are 1,000 + 500, 800 + 400 and 50 +
    // 25; the note amount of 999 from the paid-off loan is not among them.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: CARTER | L1 | 06/01/2023 | $1,000.00 | 36 | $800.00 | $50.00 | 03/01/2024 | 4 | A1 | N | Y | Current",
        "Detail qbDetail: ANN YOUNG | L2 |  | $500.00 |  | $400.00 | $25.00 |  |  |  |  |  | ",
        "Summary qbSummary: Total | $1,500.00 | $1,200.00 | $75.00",
    }));
}

// The rows here are coborrowers, not loans, so L1's amounts enter the totals once for each of its
// two coborrowers: 1,000 twice gives $2,000.00 and 800 twice gives $1,600.00. L2 has no coborrower
// and does not appear. The order is by last name, BELL before ZED, although ZED is coborrower
// number 1.
TEST_F(CreditRating, OneEntryPerCoborrowerAnEmptyFirstNameLeavesALeadingBlank) {
    Run("CreditRatingTrialBalanceByCoborrowerAllBranches");
    Run("CreditRatingTrialBalanceByCoborrowerByBranch");
    ASSERT_EQ(previews.size(), 2u);
    // The loan with two coborrowers prints twice; the paid-off loan's coborrower not at all.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: AMY BELL | L1 | 06/01/2023 | $1,000.00 | 36 | $800.00 | $50.00 | 03/01/2024 | 4 | A1 | N | Y | Current",
        "Detail qbDetail:  ZED | L1 | 06/01/2023 | $1,000.00 | 36 | $800.00 | $50.00 | 03/01/2024 | 4 | A1 | N | Y | Current",
        "Summary qbSummary: Total | $2,000.00 | $1,600.00 | $100.00",
    }));
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "Credit Rating Trial Balance By CoBorrower By Branch");
    // Just one page, for North: South's only loan, L2, has no coborrower, so that branch has
    // nothing to print and gets no page.
    ASSERT_EQ(previews[1].PageCount(), 1);
    EXPECT_EQ(Lines(1, 0, "Summary"), QStringList{});
    // The branch name stands between the amounts in the expected text because a band's texts are
    // read in columns, and the name is laid out below the first line of figures.
    EXPECT_EQ(Lines(1, 0, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B1 | $2,000.00 | North | $1,600.00 | $100.00"});
}

TEST_F(CreditRating, ByBranchHasAPagePerBranchAndNoGrandTotal) {
    Run("CreditRatingTrialBalanceByCustomerByBranch");
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    // The three items are joined without separators, so the expected text runs together: the label
    // For Branch, the code B2 and the name South.
    EXPECT_EQ(Item(0, 1, "qlForBranch") + Item(0, 1, "qtBranchCode") + Item(0, 1, "qtBranchName"), "For BranchB2South");
    EXPECT_EQ(J(Lines(0, 1)), J({
        "Detail qbDetail: ANN YOUNG | L2 |  | $500.00 |  | $400.00 | $25.00 |  |  |  |  |  | ",
        "GroupFooter qbGroupFooter: Totals For Branch | B2 | $500.00 | South | $400.00 | $25.00",
    }));
}

// --- Registers and fees -------------------------------------------------------

class Registers : public OperationsReports {
protected:
    // The dates sit on both edges of the range 03/01/2024 to 03/05/2024: L3 on the first day, L4
    // and L2 on the last, and L1 on 02/29/2024, one day too early. L4 is ABE and L2 is AMY with
    // the same last name, so order by name and order by loan number give different results.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        // L4 (noted on the end date) and L2 share a date; L5 has no first phase.
        NewLoan("L4", "B1", "ABE", "ADAMS", D(2024, 3, 5), 1000, 36);
        NewLoan("L2", "B1", "AMY", "ADAMS", D(2024, 3, 5), 2000, 25);
        NewLoan("L3", "B2", "", "BAKER", D(2024, 3, 1), 3000, 12);
        NewLoan("L5", "B1", "NED", "NOPHASE", D(2024, 3, 2), 4000, 24, false);
        NewLoan("L1", "B1", "OLD", "EARLIER", D(2024, 2, 29), 5000, 60);
    }
    // Amounts are derived from the note amount so that each printed column can be recognised: for
    // 1,000 the balance is 900, the first payment 100 and the amount financed 1,010.
    void NewLoan(const char* loan, const char* branch, const char* first, const char* last, const QDate& noted,
                 double amount, int term, bool firstPhase = true) {
        Loan(loan, branch, first, last,
             {{"NOTEDATE", noted}, {"NOTEAMOUNT$", amount}, {"NOTERATE", 6.5}, {"MATURITYTERM", term},
              {"CURRENTPRINCIPALBALANCE$", amount - 100}, {"GROSSFEES$", 10.0}, {"NETFEES$", 9.0},
              {"BROKERFEES$", 1.0}, {"MANAGEMENTFEES$", 2.0}, {"AMOUNTFINANCED$", amount + 10}});
        // A second phase with a payment of $1.00 is written for each loan, ahead of the first. If
        // the register took another phase than number 1, it would print $1.00 as the payment or
        // list L5, which has no first phase.
        Insert("SCHEDULE", {{"LOAN", loan}, {"PHASE", 2}, {"PAYMENTAMOUNT$", 1.0}});
        if (firstPhase) Insert("SCHEDULE", {{"LOAN", loan}, {"PHASE", 1}, {"PAYMENTAMOUNT$", amount / 10}});
    }
};

// Runs the register once for each sort option and compares just the loan numbers, then checks the
// full text for the last option. L1 is left out by its date and L5 by its missing first phase, so
// three loans remain in each order.
TEST_F(Registers, EachOptionOrdersTheLoansOfTheRangeWithTotalAndAverage) {
    struct Case {
        int option;
        QStringList loans;
    };
    // Option 2 orders by loan number alone. Option 3 orders by last name, then first name: ADAMS
    // ABE (L4), ADAMS AMY (L2), BAKER (L3).
    const Case cases[] = {
        {0, {"L3", "L2", "L4"}},  // by date, then loan
        {1, {"L3", "L4", "L2"}},  // by date, then last name, first name, loan
        {2, {"L2", "L3", "L4"}},
        {3, {"L4", "L2", "L3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        previews.clear();
        Run("NewLoanRegisterAllBranches", {{"fmOPERATIONS03DIALOG", Range("03/01/2024", "03/05/2024", c.option)}});
        ASSERT_EQ(previews.size(), 1u);
        QStringList loans;
        // Cuts the loan number out of a line: the text after the first colon and blank drops the
        // band's name, and the first field before a bar is the loan. For a line starting with
        // Detail qbDetail: L4 | ABE ADAMS this leaves L4.
        for (const QString& line : Lines(0, 0, "Detail")) loans << line.section(": ", 1).section(" | ", 0, 0);
        EXPECT_EQ(loans, c.loans);
        EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "From    03/01/2024    To    03/05/2024");
        EXPECT_EQ(Item(0, 0, "qlReportTitle"), "New Loan Register");
    }
    EXPECT_EQ(vars.RangeBeginDate, D(2024, 3, 1));
    EXPECT_EQ(vars.RangeEndDate, D(2024, 3, 5));
    // The preview still held is the one of the last case, option 3, because the list is cleared at
    // the start of each pass. The averages divide by the three loans listed: 6,000 / 3 = 2,000 for
    // the note amount and (36 + 25 + 12) / 3 = 24.33 for the term.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L4 | ABE ADAMS | 03/05/2024 | $1,000.00 | 6.5000 | $900.00 | $100.00 | 36",
        "Detail qbDetail: L2 | AMY ADAMS | 03/05/2024 | $2,000.00 | 6.5000 | $1,900.00 | $200.00 | 25",
        "Detail qbDetail: L3 | BAKER | 03/01/2024 | $3,000.00 | 6.5000 | $2,900.00 | $300.00 | 12",
        "Summary qbSummary: Total | Average | $6,000.00 | $2,000.00 | 6.5000 | $5,700.00 | $1,900.00 | $600.00 | $200.00 | 24.33",
    }));
}

// Option 2 sorts by loan number within the branch. The average term differs from the report for
// all branches: (25 + 36) / 2 = 30.5 is printed as 31, without decimals and with the half rounded
// up, where the other report prints two decimals.
TEST_F(Registers, ByBranchFootsEachBranchWithItsTotalAndAWholeAverageTerm) {
    Run("NewLoanRegisterByBranch", {{"fmOPERATIONS03DIALOGBB", Range("03/01/2024", "03/05/2024", 2)}});
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "New Loan Register By Branch");
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L2 | AMY ADAMS | 03/05/2024 | $2,000.00 | 6.5000 | $1,900.00 | $200.00 | 25",
        "Detail qbDetail: L4 | ABE ADAMS | 03/05/2024 | $1,000.00 | 6.5000 | $900.00 | $100.00 | 36",
        "GroupFooter qbGroupFooter: Branch | Total | Average | B1 | North | $3,000.00 | $1,500.00 | 6.5000 | $2,800.00 | $1,400.00 | $300.00 | $150.00 | 31",
    }));
    EXPECT_EQ(Lines(0, 1, "Summary"), QStringList{});
}

// The fees report selects by note date alone and does not need a payment phase, so L5 is listed
// here. The two variants also sort differently: all branches goes by loan number, by branch goes
// by note date first.
TEST_F(Registers, FeesListEveryLoanOfTheRangeWithATwoDigitYear) {
    Run("NewLoanFeesReportAllBranches", {{"fmOPERATIONS13DIALOG", Range("03/01/2024", "03/05/2024")}});
    Run("NewLoanFeesReportByBranch", {{"fmOPERATIONS13DIALOGBB", Range("03/01/2024", "03/05/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "New Loan Fees Report");
    // The loan without a first phase is here, missing from the register.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L2 | AMY ADAMS | 03/05/24 | $2,000.00 | $10.00 | $9.00 | $1.00 | $2.00 | $2,010.00",
        "Detail qbDetail: L3 | BAKER | 03/01/24 | $3,000.00 | $10.00 | $9.00 | $1.00 | $2.00 | $3,010.00",
        "Detail qbDetail: L4 | ABE ADAMS | 03/05/24 | $1,000.00 | $10.00 | $9.00 | $1.00 | $2.00 | $1,010.00",
        "Detail qbDetail: L5 | NED NOPHASE | 03/02/24 | $4,000.00 | $10.00 | $9.00 | $1.00 | $2.00 | $4,010.00",
        "Summary qbSummary: Totals | $10,000.00 | $40.00 | $36.00 | $4.00 | $8.00 | $10,040.00",
    }));
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "New Loan Fees Report By Branch");
    QStringList first;
    for (const QString& line : Lines(1, 0, "Detail")) first << line.section(": ", 1).section(" | ", 0, 0);
    EXPECT_EQ(first, (QStringList{"L5", "L2", "L4"}));  // by note date, then loan
    // North holds L5, L2 and L4: 4,000 + 2,000 + 1,000 = 7,000, with three times each fixed fee.
    EXPECT_EQ(Lines(1, 0, "GroupFooter"),
              QStringList{"GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $7,000.00 | $30.00 | $27.00 | "
                          "$3.00 | $6.00 | $7,030.00"});
}

// When both dates are unreadable, the message shows which one a dialog reads first: the register
// names the begin date, the waived charges dialog the end date. Each failing entry gives one box
// and no report. The wording differs too, and BeginDate without a blank is the text the waived
// charges dialog shows.
TEST_F(Registers, DialogsReadTheirDatesInTheirOrderAndCheckTheOrderWhereTheyShould) {
    struct Case {
        const char* item;
        const char* dialog;
        const char* begin;
        const char* end;
        QStringList boxes;
    };
    const Case cases[] = {
        {"NewLoanRegisterAllBranches", "fmOPERATIONS03DIALOG", "xx", "yy", {"Invalid Begin Date."}},
        {"NewLoanRegisterAllBranches", "fmOPERATIONS03DIALOG", "03/01/2024", "yy", {"Invalid End Date."}},
        {"NewLoanRegisterAllBranches", "fmOPERATIONS03DIALOG", "03/05/2024", "03/01/2024",
         {"End Date Prior To Begin Date"}},
        {"NewLoanFeesReportByBranch", "fmOPERATIONS13DIALOGBB", "03/05/2024", "03/01/2024",
         {"End Date Prior To Begin Date"}},
        {"WaivedLateChargesReportAllBranches", "fmOPERATIONS04DIALOG", "xx", "yy", {"Invalid End Date."}},
        {"WaivedLateChargesReportByBranch", "fmOPERATIONS04DIALOGBB", "xx", "03/05/2024", {"Invalid BeginDate."}},
        // No order check: an inverted range prints nothing and says so.
        {"WaivedLateChargesReportAllBranches", "fmOPERATIONS04DIALOG", "03/05/2024", "03/01/2024",
         {"Nothing to print"}},
    };
    // A waiver dated and entered on 03/02/2024 lies between the two dates of the inverted case.
    // That case therefore reports nothing because of the inversion and not because the table is
    // empty.
    Insert("DAILY", {{"LOAN", "L2"}, {"TRANSACTIONDATE", D(2024, 3, 2)}, {"TRANSACTIONCODE", "11"},
                     {"TRANSACTIONNUMBER", 1}, {"ENTRYDATE", D(2024, 3, 2)}, {"PRINCIPAL$", 5.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.begin + " " + c.end);
        boxes.Clear();
        previews.clear();
        Run(c.item, {{c.dialog, Range(c.begin, c.end)}});
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_TRUE(previews.empty());
    }
}

// Selection goes by entry date: the rows all carry the transaction date 02/01/2024, outside the
// range, and are still found when entered between 03/01 and 03/05. Codes 11 and 91 both count as
// waivers. The two rows of 99 would spoil the totals if the code or the date were not checked.
TEST_F(Registers, WaiversOfTheEntryRangeByEmployeeOrByBranch) {
    Code("TRANSACTIONS", "TRANSACTIONCODE", "11", "TRANSACTIONDESCRIPTION", "Late Charge Waiver");
    Code("TRANSACTIONS", "TRANSACTIONCODE", "91", "TRANSACTIONDESCRIPTION", "Penalty Waiver");
    auto row = [&](const char* loan, const char* code, int number, const QDate& entered, const char* employee,
                   double late) {
        // The same amount goes into the total and the late charge, while principal and interest
        // are left out. The two middle amount columns are therefore blank in the detail lines and
        // zero in the totals.
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", D(2024, 2, 1)}, {"TRANSACTIONCODE", code},
                         {"TRANSACTIONNUMBER", number}, {"ENTRYDATE", entered}, {"EMPLOYEEID", employee},
                         {"TOTALAMOUNT$", late}, {"LATECHARGE$", late}});
    };
    row("L3", "91", 1, D(2024, 3, 1), "E1", 7);
    row("L2", "11", 2, D(2024, 3, 5), "E1", 5);
    row("L4", "11", 3, D(2024, 3, 2), "E0", 3);
    row("L4", "10", 4, D(2024, 3, 2), "E0", 99);  // an assessment, not a waiver
    row("L2", "11", 5, D(2024, 3, 6), "E0", 99);  // entered after the range
    Run("WaivedLateChargesReportAllBranches", {{"fmOPERATIONS04DIALOG", Range("03/01/2024", "03/05/2024")}});
    Run("WaivedLateChargesReportByBranch", {{"fmOPERATIONS04DIALOGBB", Range("03/01/2024", "03/05/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "From 03/01/2024 To 03/05/2024");
    // The employee decides the order first, so E0's row leads although its transaction number is
    // the highest of the three. The total is 3 + 5 + 7 = 15. A zero prints as $.00 in this summary
    // and as $0.00 in the branch footer below, because the two bands use different formats.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L4 | 11 | Late Charge Waiver | E0 | $3.00 |  |  | $3.00",
        "Detail qbDetail: L2 | 11 | Late Charge Waiver | E1 | $5.00 |  |  | $5.00",
        "Detail qbDetail: L3 | 91 | Penalty Waiver | E1 | $7.00 |  |  | $7.00",
        "Summary qbSummary: Total | $15.00 | $.00 | $.00 | $15.00",
    }));
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "Waived Late Charges Report By Branch");
    ASSERT_EQ(previews[1].PageCount(), 2);
    EXPECT_EQ(J(Lines(1, 0)), J({
        "Detail qbDetail: L4 | 11 | Late Charge Waiver | E0 | $3.00 |  |  | $3.00",
        "Detail qbDetail: L2 | 11 | Late Charge Waiver | E1 | $5.00 |  |  | $5.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $8.00 | $0.00 | $0.00 | $8.00",
    }));
}

// --- The journal reports --------------------------------------------------------

class Journal : public OperationsReports {
protected:
    // One loan per branch, so each branch gets its own page as soon as both loans have rows.
    // Employee names and code descriptions are set up here because the reports print them beside
    // the bare codes.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Loan("L1", "B1", "ANN", "YOUNG");
        Loan("L2", "B2", "BOB", "ADAMS");
        Insert("EMPLOYEES", {{"EMPLOYEEID", "EMP1"}, {"FIRSTNAME", "EVE"}, {"LASTNAME", "CLERK"}});
        Insert("EMPLOYEES", {{"EMPLOYEEID", "EMP2"}, {"FIRSTNAME", "TOM"}, {"LASTNAME", "TELLER"}});
        Code("TRANSACTIONS", "TRANSACTIONCODE", "01", "TRANSACTIONDESCRIPTION", "Payment");
        Code("TRANSACTIONS", "TRANSACTIONCODE", "05", "TRANSACTIONDESCRIPTION", "Add On");
    }
    // The interest figure fixes the others: the total is ten times and the principal nine times as
    // much, so an interest of 2 gives 20, 18 and 2. The tests use 1, 2, 4 and 8, which makes each
    // sum point to one set of rows: an interest total of 7 can only come from 1, 2 and 4.
    void Row(const char* loan, const char* code, int number, const QDate& dated, const QDate& entered,
             const char* employee, double interest, const char* reference = "") {
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", dated}, {"TRANSACTIONCODE", code},
                         {"TRANSACTIONNUMBER", number}, {"ENTRYDATE", entered}, {"EMPLOYEEID", employee},
                         {"TOTALAMOUNT$", interest * 10}, {"PRINCIPAL$", interest * 9}, {"INTEREST$", interest},
                         {"LATECHARGE$", 0.0}, {"REFERENCE", reference}});
    }
    // The option picks the date the report selects by, 0 for the entry date and 1 for the
    // transaction date. It has to be set before OK is pressed, since the dialog reads its fields
    // then.
    static Step Batch(const char* date, int option) {
        return [=](forms::Form& f) {
            forms::Find<forms::Edit>(f, "deEntryDate")->setText(date);
            forms::Find<forms::RadioGroup>(f, "rgReportDateOptions")->SetItemIndex(option);
            forms::Find<forms::Button>(f, "OKBtn")->Click();
        };
    }
    static Step EntryDate(const char* date) { return Fill({{"deEntryDate", date}}); }
};

// The four rows separate the two dates: row 1 was entered on the 5th for the 1st, row 4 is dated
// the 5th but entered on the 7th. By entry date the report takes rows 1, 2 and 3, by transaction
// date rows 2, 3 and 4. Row 3 points to a loan that does not exist, which tells a report that
// keeps such rows from one that joins the loans.
TEST_F(Journal, BatchByEntryOrTransactionDateGroupedByCode) {
    Row("L1", "01", 1, D(2024, 3, 1), D(2024, 3, 5), "EMP1", 1, "late entry");
    Row("L2", "05", 2, D(2024, 3, 5), D(2024, 3, 5), "EMP2", 2);
    Row("LX", "01", 3, D(2024, 3, 5), D(2024, 3, 5), "EMP2", 4);  // its loan is missing
    Row("L1", "01", 4, D(2024, 3, 5), D(2024, 3, 7), "EMP1", 8);
    Run("DailyTransactionsBatchReportAllBranches", {{"fmOPERATIONS12DIALOG", Batch("03/05/2024", 0)}});
    Run("DailyTransactionsBatchReportAllBranches", {{"fmOPERATIONS12DIALOG", Batch("03/05/2024", 1)}});
    Run("DailyTransactionsBatchReportByBranch", {{"fmOPERATIONS12DIALOGBB", Batch("03/05/2024", 1)}});
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "on data entry date 03/05/2024");
    EXPECT_EQ(Item(1, 0, "qlReportCriteria"), "on transaction date    03/05/2024");
    EXPECT_EQ(Item(2, 0, "qlReportCriteria"), "on transaction date 03/05/2024");
    EXPECT_EQ(Item(2, 0, "qlReportTitle"), "Daily Transactions Batch Report By Branch");
    // Entered on the 5th for the 1st: listed by entry date; the row without a loan has no borrower.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "GroupHeader qbTransactionHeader: Transaction Code: | 01 | Payment",
        "Detail qbDetail: L1 | YOUNG, ANN | 03/01/2024 | 1 | EMP1 | $10.00 | $9.00 | $1.00 | $0.00 | late entry",
        "Detail qbDetail: LX |  | 03/05/2024 | 3 | EMP2 | $40.00 | $36.00 | $4.00 | $0.00 | ",
        "GroupFooter qbTransactionFooter: Subtotal For Transaction Code | 01 | $50.00 | $45.00 | $5.00 | $0.00",
        "GroupHeader qbTransactionHeader: Transaction Code: | 05 | Add On",
        "Detail qbDetail: L2 | ADAMS, BOB | 03/05/2024 | 2 | EMP2 | $20.00 | $18.00 | $2.00 | $0.00 | ",
        "GroupFooter qbTransactionFooter: Subtotal For Transaction Code | 05 | $20.00 | $18.00 | $2.00 | $0.00",
        "Summary qbSummary: Total Amount | $70.00 | $63.00 | $7.00 | $0.00",
    }));
    // By transaction date the late entry is out and the row entered on the 7th in;
    // within a code the rows go by loan (L1 before LX).
    QStringList numbers;
    // Fields are counted from 0 and split at the bars: loan, borrower, date, number. Index 3 is
    // thus the transaction number, which identifies the row.
    for (const QString& line : Lines(1, 0, "Detail")) numbers << line.section(" | ", 3, 3);
    EXPECT_EQ(numbers, (QStringList{"4", "3", "2"}));
    // By branch the rows join their loans: the one without a loan is gone.
    QStringList joined;
    // The rows lie on one page per branch, so the lines of all pages are gathered first and the
    // detail lines are then picked out.
    for (const QString& line : AllLines(2))
        if (line.startsWith("Detail")) joined << line.section(" | ", 3, 3);
    EXPECT_EQ(joined, (QStringList{"4", "2"}));
}

// The same command is run at two security levels on the same rows. The first run covers both
// employees, one page each. At level 1 just the rows of EMP1 remain, and the page of EMP2 is gone.
TEST_F(Journal, ByEmployeeLevelOneSeesItsOwnRowsOthersAPagePerEmployee) {
    Row("L1", "01", 1, D(2024, 3, 5), D(2024, 3, 5), "EMP1", 1);
    Row("L1", "05", 2, D(2024, 3, 5), D(2024, 3, 5), "EMP1", 2);
    Row("L2", "01", 3, D(2024, 3, 5), D(2024, 3, 5), "EMP2", 4);
    Run("DailyTransactionsByEmployeeAllBranches", {{"fmOPERATIONS12EDIALOG", EntryDate("03/05/2024")}});
    // Set after the first run, so that run still uses the level the fixture starts with. From here
    // on the command runs as level 1.
    vars.CurrentSecurityCode = "1";
    Run("DailyTransactionsByEmployeeAllBranches", {{"fmOPERATIONS12EDIALOG", EntryDate("03/05/2024")}});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Daily Transactions By Employee");
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "For    03/05/2024");
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlForEmployee") + text::TrimRight(Item(0, 0, "qtEmployeeID")) + " " + Item(0, 0, "qtEmployeeName"),
              "For EMP1 EVE CLERK");
    EXPECT_EQ(text::TrimRight(Item(0, 1, "qtEmployeeID")), "EMP2");
    // EMP1 entered rows 1 and 2 for loan L1: totals of 10 and 20 make $30.00, principal 9 + 18 =
    // $27.00. Row 3 belongs to EMP2 and must not be in this footer.
    EXPECT_EQ(Lines(0, 0, "GroupFooter qbEmployeeFooter"),
              QStringList{"GroupFooter qbEmployeeFooter: Totals For Employee | EMP1 | EVE CLERK | $30.00 | $27.00 | "
                          "$3.00 | $0.00"});
    EXPECT_EQ(Lines(0, 1, "Summary"), QStringList{});
    ASSERT_EQ(previews[1].PageCount(), 1);
    QStringList own;
    for (const QString& line : Lines(1, 0, "Detail")) own << line.section(" | ", 4, 4);
    EXPECT_EQ(own, (QStringList{"EMP1", "EMP1"}));
}

// Rows 1 and 3 share a code and are printed together ahead of row 2, so the order is by code and
// not by transaction number. This is what allows one subtotal per code.
TEST_F(Journal, ByEmployeeByBranchSubtotalsEachCodeOfAnEmployeeApart) {
    Row("L1", "01", 1, D(2024, 3, 5), D(2024, 3, 5), "EMP1", 1);
    Row("L1", "05", 2, D(2024, 3, 5), D(2024, 3, 5), "EMP1", 2);
    Row("L1", "01", 3, D(2024, 3, 5), D(2024, 3, 5), "EMP1", 4);
    Run("DailyTransactionsByEmployeeByBranch", {{"fmOPERATIONS12EDIALOGBB", EntryDate("03/05/2024")}});
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Daily Transactions By Employee");
    EXPECT_EQ(Item(0, 0, "qlForBranch") + Item(0, 0, "qtBranchCode"), "For Branch B1");
    // The footers close from the inside out: code, employee, branch. The code subtotals 50 and 20
    // add up to 70, which appears again for the employee and the branch because one employee in
    // one branch entered all the rows. Codes have a footer here but no header.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "GroupHeader qbEmployeeHeader: Employee: | EMP1 | EVE CLERK",
        "Detail qbDetail: L1 | YOUNG, ANN | 03/05/2024 | 1 | EMP1 | $10.00 | $9.00 | $1.00 | $0.00 | ",
        "Detail qbDetail: L1 | YOUNG, ANN | 03/05/2024 | 3 | EMP1 | $40.00 | $36.00 | $4.00 | $0.00 | ",
        "GroupFooter qbTransactionFooter: Subtotal For Transaction Code: | 01 | $50.00 | $45.00 | $5.00 | $0.00",
        "Detail qbDetail: L1 | YOUNG, ANN | 03/05/2024 | 2 | EMP1 | $20.00 | $18.00 | $2.00 | $0.00 | ",
        "GroupFooter qbTransactionFooter: Subtotal For Transaction Code: | 05 | $20.00 | $18.00 | $2.00 | $0.00",
        "GroupFooter qbEmployeeFooter: Subtotal For Employee: | EMP1 | $70.00 | $63.00 | $7.00 | $0.00",
        "GroupFooter qbGroupFooter: Totals For Branch | B1 | North | $70.00 | $63.00 | $7.00 | $0.00",
    }));
}

// A malformed date and an empty one are both refused with the same message, in two different
// dialogs. One answer is supplied per run, so the dialog is not expected to come back for another
// try.
TEST_F(Journal, AnUnreadableDateEndsTheDialogWithItsMessage) {
    Run("DailyTransactionsBatchReportAllBranches", {{"fmOPERATIONS12DIALOG", Batch("3/x/2024", 0)}});
    Run("DailyTransactionsByEmployeeByBranch", {{"fmOPERATIONS12EDIALOGBB", EntryDate("")}});
    EXPECT_EQ(boxes.Texts(), (QStringList{"Invalid Data Entry Date.", "Invalid Data Entry Date."}));
    EXPECT_TRUE(previews.empty());
}

// Of the four rows, two should print: row 2 has another code and row 4 is dated after the range.
// The test also covers the list of codes in the dialog, which depends on the TRANSACTIONS table
// having been opened by the command beforehand.
TEST_F(Journal, PostedTransactionsOfOneCodeInAFreshlyStartedProgram) {
    Row("L1", "01", 1, D(2024, 3, 1), D(2024, 3, 1), "EMP1", 1);
    Row("L2", "05", 2, D(2024, 3, 2), D(2024, 3, 2), "EMP1", 2);
    Row("L2", "01", 3, D(2024, 3, 3), D(2024, 3, 3), "EMP1", 4);
    Row("L2", "01", 4, D(2024, 3, 9), D(2024, 3, 9), "EMP1", 8);
    // The premise of the test: the table is closed before the first command. If something in the
    // setup opened it, the checks inside the dialog would no longer prove that the command does
    // so.
    ASSERT_FALSE(fresh.dm->taTRANSACTIONS.Active());
    auto* codes = &fresh.dm->taTRANSACTIONS;
    // Makes the step that answers the dialog. The lambda copies the text pointers, which is enough
    // because the callers pass string literals, and those live as long as the program.
    const auto choose = [codes](const char* description, const char* begin, const char* end) {
        return [=](forms::Form& f) {
            auto& dialog = static_cast<TfmOPERATIONS17DIALOG&>(f);
            // Every code of the table is in the list, the installation's among them.
            EXPECT_TRUE(codes->Active());
            EXPECT_GE(codes->RecordCount(), 2);
            EXPECT_EQ(dialog.dcTransactionDescription->count(), codes->RecordCount());
            dialog.CodeLines.front().picker->Choose(QString(description));  // as the user's choice in the list
            // The code box follows the choice made by description and cannot be typed into, so the
            // description list is the way to select a code here.
            EXPECT_EQ(dialog.deTransactionCode->Text(), "01");
            EXPECT_TRUE(dialog.deTransactionCode->ReadOnly());
            Range(begin, end)(f);
        };
    };
    Run("PostedTransactionsReportAllBranches", {{"fmOPERATIONS17DIALOG", choose("Payment", "03/01/2024", "03/05/2024")}});
    Run("PostedTransactionsReportByBranch", {{"fmOPERATIONS17DIALOGBB", choose("Payment", "03/01/2024", "03/05/2024")}});
    Run("PostedTransactionsReportAllBranches", {{"fmOPERATIONS17DIALOG", choose("Payment", "03/05/2024", "03/01/2024")}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Nothing to print"});  // the inverted range: no pages
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(Item(0, 0, "qlReportCriteria"), "From 03/01/2024 To 03/05/2024");
    // Rows 1 and 3 remain: 10 + 40 = $50.00 in total and 1 + 4 = $5.00 in interest. Row 3 belongs
    // to South, yet both are on one page, because this variant does not break by branch.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L1 | 03/01/2024 | 01 | Payment | EMP1 | $10.00 | $9.00 | $1.00 | $.00",
        "Detail qbDetail: L2 | 03/03/2024 | 01 | Payment | EMP1 | $40.00 | $36.00 | $4.00 | $.00",
        "Summary qbSummary: Total | $50.00 | $45.00 | $5.00 | $.00",
    }));
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "Posted Transactions Report By Branch");
    EXPECT_TRUE(Band(1, 0, report::BandKind::ColumnHeader).startsWith("Loan | Account | Date | Transaction"));
    EXPECT_EQ(previews[1].PageCount(), 2);
}

// The groups go by processing code and the entries within a group by date. The entry of 03/04 is
// written before that of 03/01 but prints after it, and H follows D although its date lies between
// the two. The entry of 02/28 is before the range and missing.
TEST_F(Journal, ProcessingLogOfTheRangeGroupedByCode) {
    Code("PROCESSINGTYPE", "PROCESSINGTYPECODE", "D", "PROCESSINGTYPEDESCRIPTION", "Daily");
    Code("PROCESSINGTYPE", "PROCESSINGTYPECODE", "H", "PROCESSINGTYPEDESCRIPTION", "History");
    auto log = [&](const char* code, const QDate& on, const char* loan) {
        Insert("PROCESSINGLOG", {{"PROCESSINGTYPECODE", code}, {"PROCESSINGDATE", on}, {"LOAN", loan},
                                 {"BEGINDATE", D(2024, 1, 1)}, {"ENDDATE", D(2024, 2, 1)}});
    };
    log("D", D(2024, 3, 4), "");
    log("H", D(2024, 3, 2), "L2");
    log("D", D(2024, 3, 1), "");
    log("D", D(2024, 2, 28), "");
    Run("ProcessingLogReport", {{"fmOPERATIONS14DIALOG", Range("03/01/2024", "03/05/2024")}});
    Run("ProcessingLogReport", {{"fmOPERATIONS14DIALOG", Range("03/05/2024", "03/01/2024")}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Nothing to print"});  // the inverted range: no pages
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Processing Log Report");
    EXPECT_EQ(Item(0, 0, "qlBeginDate"), "For    03/01/2024");
    EXPECT_EQ(Item(0, 0, "qlEndDate"), "For    03/05/2024");
    EXPECT_EQ(J(Lines(0, 0)), J({
        "GroupHeader qbGroupHeader: Processing Code: | D | Daily",
        "Detail qbDetail: 03/01/2024 |  | 01/01/2024 | 02/01/2024",
        "Detail qbDetail: 03/04/2024 |  | 01/01/2024 | 02/01/2024",
        "GroupHeader qbGroupHeader: Processing Code: | H | History",
        "Detail qbDetail: 03/02/2024 | L2 | 01/01/2024 | 02/01/2024",
    }));
}

// --- Branch operations summary ----------------------------------------------------

class Summary : public OperationsReports {
protected:
    // Each row stands for one kind of movement: code 00 a new loan, 99 a payoff, 11 a waived and
    // 10 an assessed late charge. The dates spread them over January, February and March 2024, so
    // that month and year columns differ, and one new loan row lies in the year before.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Loan("N1", "B1", "NEW", "MARCH", {{"CURRENTPRINCIPALBALANCE$", 9800.0}, {"MATURITYDATE", D(2030, 1, 1)}});
        Loan("N2", "B2", "NEW", "JANUARY", {{"CURRENTPRINCIPALBALANCE$", 4000.0}, {"CURRENTDAYSLATE", 45},
                                            {"MATURITYDATE", D(2029, 1, 1)}});
        Loan("P1", "B1", "PAID", "OFF", {{"CURRENTPRINCIPALBALANCE$", 0.0}});
        Row("N1", "00", D(2024, 3, 5), 10000);
        Row("N2", "00", D(2024, 1, 10), 5000);
        Row("P1", "99", D(2024, 3, 20), -3000);
        Row("N1", "11", D(2024, 3, 12), -15);
        Row("N2", "10", D(2024, 2, 29), 15);
        Row("N1", "00", D(2023, 12, 1), 777);  // last year's
    }
    // The running number gives each row its own transaction number, so rows of one loan never
    // clash. The principal carries the sign: payoffs and waivers are negative.
    void Row(const char* loan, const char* code, const QDate& date, double principal) {
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", date}, {"TRANSACTIONCODE", code},
                         {"TRANSACTIONNUMBER", ++number}, {"PRINCIPAL$", principal}, {"TOTALAMOUNT$", principal}});
    }
    static Step MonthYear(const char* month, const char* year) { return Fill({{"deMonth", month}, {"deYear", year}}); }
    // The sheet's line CAPTION: the figures printed on its row, left to right.
    // Texts of a band are read in columns, so the row is found by its position.
    QString Figures(int document, int page, const QString& caption) {
        const auto& primitives = previews.at(size_t(document)).GetPage(page).primitives;
        for (const auto& label : primitives) {
            if (label.kind != report::PrimitiveKind::Text || text::TrimRight(label.text) != caption) continue;
            std::vector<const report::Primitive*> row;
            for (const auto& p : primitives)
                if (p.kind == report::PrimitiveKind::Text && p.bandOccurrence == label.bandOccurrence &&
                    qAbs(p.rect.center().y() - label.rect.center().y()) < label.rect.height() / 2 &&
                    p.rect.left() > label.rect.left() &&
                    p.text.contains(QRegularExpression("^-?\\$?[-0-9,.]+$")))
                    row.push_back(&p);
            // Primitives come in the order in which the report laid them out, which need not be
            // left to right, so they are sorted by their left edge. The row holds pointers into
            // the preview, which stays unchanged while this runs.
            std::stable_sort(row.begin(), row.end(), [](const report::Primitive* a, const report::Primitive* b) {
                return a->rect.left() < b->rect.left();
            });
            QStringList figures;
            for (const report::Primitive* p : row) figures << p->text;
            return figures.join(" ");
        }
        return "<none>";
    }
    int number = 0;
};

// The month entered sets three dates: the first of the month, the first of January and the last
// day of the month. Month figures run from the first of these to the last, year figures from
// January to the same last day.
TEST_F(Summary, MarchSheetCountsTheMonthAndTheYear) {
    Run("BranchOperationsSummaryAllBranches", {{"fmOPERATIONS02DIALOG", MonthYear("03", "2024")}});
    EXPECT_EQ(vars.AuxiliaryDate, D(2024, 3, 1));
    EXPECT_EQ(vars.RangeBeginDate, D(2024, 1, 1));
    EXPECT_EQ(vars.RangeEndDate, D(2024, 3, 31));
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 1);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Branch Operations Summary Report");
    EXPECT_EQ(Item(0, 0, "qlReportMonthYear"), "March 2024");
    EXPECT_EQ(Item(0, 0, "qlForAllBranches"), "For All Branches");
    EXPECT_EQ(Item(0, 0, "qlMonthToDate"), "03/01/2024 to 03/31/2024");
    EXPECT_EQ(Item(0, 0, "qlYearToDate"), "01/01/2024 to 03/31/2024");
    // The left pair is the month, the right pair the year. Gain for March is 10,000 - 3,000 - 15 =
    // 6,985, for the year 15,000 - 3,000 + 0 = 12,000, as the assessed 15 of February cancels the
    // waived 15 of March. The outstanding balance is 9,800 + 4,000 = 13,800 over two loans, which
    // averages 6,900; N1 counts once although it has two rows of code 00.
    const std::pair<const char*, const char*> lines[] = {
        {"new loans", "1 $10,000.00 2 $15,000.00"},
        {"loan payoffs", "1 -$3,000.00 1 -$3,000.00"},
        {"add ons/reductions", "-$15.00 $0.00"},
        {"total gain/loss", "$6,985.00 $12,000.00"},
        {"outstanding loans", "2 $13,800.00"},
        {"average balance", "$6,900.00"},
        {"average new loan balance", "$7,500.00"},
        {"assessed", "0 $0.00 1 $15.00"},
        {"waived", "1 $15.00 1 $15.00"},
        {"30 days", "1 $4,000.00"},
        {"90 days + +", "0 $0.00"},
        {"matured", "0 $0.00"},
    };
    for (const auto& [caption, figures] : lines) EXPECT_EQ(Figures(0, 0, caption), figures) << caption;
}

// The only assessed charge is dated 02/29/2024, the last day of the range. It appears in both the
// month and the year figures, which shows that the end date is included and that the month is not
// cut off at 28 days.
TEST_F(Summary, FebruaryOfALeapYearRunsToThe29th) {
    Run("BranchOperationsSummaryAllBranches", {{"fmOPERATIONS02DIALOG", MonthYear("02", "2024")}});
    EXPECT_EQ(vars.RangeEndDate, D(2024, 2, 29));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Figures(0, 0, "assessed"), "1 $15.00 1 $15.00");
    EXPECT_EQ(Item(0, 0, "qlReportMonthYear"), "February 2024");
}

// Each sheet counts just its own branch: the March loan N1 is North's, so South shows no new loan
// for the month but one of 5,000 for the year, from January.
TEST_F(Summary, ByBranchASheetPerBranch) {
    Run("BranchOperationsSummaryByBranch", {{"fmOPERATIONS02DIALOGBB", MonthYear("03", "2024")}});
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Branch Operations Summary Report");
    EXPECT_EQ(Item(0, 0, "qtBranchName"), "North");
    EXPECT_EQ(Figures(0, 0, "new loans"), "1 $10,000.00 1 $10,000.00");
    EXPECT_EQ(Figures(0, 0, "loan payoffs"), "1 -$3,000.00 1 -$3,000.00");
    EXPECT_EQ(Figures(0, 1, "new loans"), "0 $0.00 1 $5,000.00");
    // The caption has no blank between the plus signs here, unlike on the sheet for all branches.
    // The lookup needs the exact text, so the two must not be made alike in the tests alone.
    EXPECT_EQ(Figures(0, 1, "90 days ++"), "0 $0.00");
    EXPECT_EQ(Lines(0, 1, "Summary"), QStringList{});
}

// After a bad entry the dialog must open a second time, so each run supplies two steps for the
// same dialog: one enters the bad value, the other looks at what was kept and cancels. A month out
// of range and one that is no number give messages that differ by the final full stop.
TEST_F(Summary, BadEntriesBringTheDialogBackWithTheTextKept) {
    struct Case {
        const char* month;
        const char* year;
        QStringList boxes;
    };
    const Case cases[] = {
        {"13", "2024", {"Invalid Month"}},
        {"ab", "2024", {"Invalid Month."}},
        {"03", "20x4", {"Invalid YTD Begin Date."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        boxes.Clear();
        previews.clear();
        QString keptMonth;
        Run("BranchOperationsSummaryAllBranches",
            {{"fmOPERATIONS02DIALOG", MonthYear(c.month, c.year)},
             {"fmOPERATIONS02DIALOG", [&](forms::Form& f) {
                  keptMonth = forms::Find<forms::Edit>(f, "deMonth")->Text();
                  // Checked while the dialog is open for the second time. The request for another
                  // try has already been taken back by then, and the entry counts as cancelled
                  // until OK is accepted.
                  EXPECT_EQ(vars.RetryEntry, 0);
                  EXPECT_EQ(vars.EntryCancelled, 1);
                  Press("CancelBtn")(f);
              }}});
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_EQ(keptMonth, c.month);
        EXPECT_TRUE(previews.empty());
    }
    // The month before any row: the sheet prints with zeros.
    fresh.dm->taDAILY.Close();
    boxes.Clear();
    // June 2022 is earlier than the oldest row, that of 12/01/2023. Unlike the list reports, the
    // summary does not answer with a box when nothing is found. The average must come out as $0.00
    // even though there is no loan to divide by.
    Run("BranchOperationsSummaryAllBranches", {{"fmOPERATIONS02DIALOG", MonthYear("06", "2022")}});
    EXPECT_EQ(boxes.Texts(), QStringList{});
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Figures(0, 0, "new loans"), "0 $0.00 0 $0.00");
    EXPECT_EQ(Figures(0, 0, "average balance"), "$0.00");
}

// Tests the sorting of a single row into the figures directly, without database, dialog or layout.
// Each case checks just the figures it is about.
TEST(OperationsClassification, EachCodeCountsWhereItBelongs) {
    // The dates are the first of the month, the first of the year and the common end of both
    // periods.
    const reports::OperationsPeriod march{D(2024, 3, 1), D(2024, 1, 1), D(2024, 3, 31)};
    struct Case {
        const char* what;
        // The values are given by position: code, date, principal, balance, foreclosure,
        // bankruptcy, days late and maturity date. The first two cases stop after the balance, as
        // they look at the movement and not at the loan's state.
        reports::OperationsRow row;
        std::function<bool(const reports::OperationsFigures&)> holds;
    };
    using F = reports::OperationsFigures;
    // The cases sit on the borders between the groups. 89 days late falls in the 60 day group and
    // 90 in the next. A loan both late and matured counts as matured and not as late, and maturity
    // on 03/31, the period's last day, is enough. Bankruptcy takes precedence over foreclosure.
    // Just new loan rows bring in the loan's state, or a loan would be counted again with each
    // payment.
    const Case cases[] = {
        {"a payoff in March counts once in both",
         {"99", D(2024, 3, 20), -3000, 0},
         [](const F& f) { return f.payoffCountMTD == 1 && f.payoffCountYTD == 1 && f.payoffsYTD == -3000 && f.addOnsYTD == 0; }},
        {"a waiver is reversed and an add-on",
         {"11", D(2024, 3, 12), -15, 0},
         [](const F& f) { return f.lateWaivedMTD == 15 && f.lateWaivedCountYTD == 1 && f.addOnsMTD == -15; }},
        {"last year's new loan gives nothing but its balance",
         {"00", D(2023, 12, 1), 777, 500, "N", "N", 0, D(2030, 1, 1)},
         [](const F& f) { return f.newLoanCountYTD == 0 && f.outstanding == 500; }},
        {"foreclosure without bankruptcy",
         {"00", D(2024, 2, 1), 1, 700, "Y", "N", 0, D(2030, 1, 1)},
         [](const F& f) { return f.foreclosureCount == 1 && f.bankruptcyCount == 0; }},
        {"bankruptcy whatever the foreclosure",
         {"00", D(2024, 2, 1), 1, 700, "Y", "Y", 0, D(2030, 1, 1)},
         [](const F& f) { return f.foreclosureCount == 0 && f.bankruptcy == 700; }},
        {"60 to 89 days late",
         {"00", D(2024, 2, 1), 1, 700, "N", "N", 89, D(2030, 1, 1)},
         [](const F& f) { return f.delinquent60Count == 1 && f.delinquent30Count == 0 && f.delinquent90Count == 0; }},
        {"90 days late",
         {"00", D(2024, 2, 1), 1, 700, "N", "N", 90, D(2030, 1, 1)},
         [](const F& f) { return f.delinquent90Count == 1; }},
        {"late and matured on the period's end",
         {"00", D(2024, 2, 1), 1, 700, "N", "N", 1, D(2024, 3, 31)},
         [](const F& f) { return f.delinquentMatureCount == 1 && f.delinquent30Count == 0; }},
        {"a payment row carries no loan figures",
         {"01", D(2024, 3, 2), -50, 700, "Y", "Y", 95, D(2030, 1, 1)},
         [](const F& f) { return f.outstandingCount == 0 && f.bankruptcyCount == 0 && f.delinquent90Count == 0; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds(reports::ClassifyOperationsRow(c.row, march))) << c.what;
}

// --- Account status and ACH payments due ----------------------------------------------

class AccountStatus : public OperationsReports {
protected:
    // Each loan tests one condition of the report: L1 has several changes, of which one must be
    // chosen, L2 has another status code, L3 changed too early and L4 belongs to the other branch.
    void SetUp() override {
        OperationsReports::SetUp();
        Branch("B1", "North");
        Branch("B2", "South");
        Code("ACCOUNTSTATUS", "ACCOUNTSTATUSCODE", "11", "ACCOUNTSTATUSDESCRIPTION", "Current");
        Code("ACCOUNTSTATUS", "ACCOUNTSTATUSCODE", "71", "ACCOUNTSTATUSDESCRIPTION", "Thirty Days");
        // The program holds the code table open from its start; the rows just
        // written are read as a refresh of it would read them.
        if (fresh.dm->taACCOUNTSTATUS.Active()) fresh.dm->taACCOUNTSTATUS.Refresh();
        Loan("L1", "B2", "ANN", "YOUNG", {{"ACCOUNTSTATUSCODE", "11"}, {"ACCOUNTTYPECODE", "00"},
                                          {"CURRENTPRINCIPALBALANCE$", 100.0}});
        Loan("L2", "B2", "BOB", "ADAMS", {{"ACCOUNTSTATUSCODE", "71"}, {"CURRENTPRINCIPALBALANCE$", 200.0}});
        Loan("L3", "B2", "CY", "EARLY", {{"ACCOUNTSTATUSCODE", "11"}, {"CURRENTPRINCIPALBALANCE$", 300.0}});
        Loan("L4", "B1", "DI", "ELSEWHERE", {{"ACCOUNTSTATUSCODE", "11"}});
        Change("L1", D(2024, 3, 2), 1);
        Change("L1", D(2024, 3, 4), 2);   // the later change of the two
        Change("L2", D(2024, 3, 3), 3);
        Change("L3", D(2024, 2, 1), 4);   // only before the range
        Change("L4", D(2024, 3, 3), 5);   // another branch
        Change("L1", D(2024, 3, 9), 6);   // after the range
    }
    // Code 26 is the transaction that marks a change of account status. The caller passes the
    // number, so changes of one loan stay apart.
    void Change(const char* loan, const QDate& date, int number) {
        Insert("DAILY", {{"LOAN", loan}, {"TRANSACTIONDATE", date}, {"TRANSACTIONCODE", "26"},
                         {"TRANSACTIONNUMBER", number}});
    }
    // The branch is the last of the dialog's code lines, which holds for the dialog with a status
    // code line before it as well as for the one without. Range is the whole answer to a dialog in
    // other tests, so it has to come after the branch has been chosen.
    static Step Choose(const char* branch, const char* begin, const char* end, int option = 0) {
        return [=](forms::Form& f) {
            auto& dialog = static_cast<TfmDateRangeDialog&>(f);
            dialog.CodeLines.back().picker->Choose(QString(branch));
            Range(begin, end, option)(f);
        };
    }
};

// Three changes of L1 exist, on 03/02, 03/04 and 03/09. The last is after the range, so 03/04 is
// the one to print, and the loan appears once. Choosing South also replaces the current branch B1
// by B2 for the program, not just for this report.
TEST_F(AccountStatus, OneLinePerChangedLoanOfTheBranchWithItsLatestChange) {
    vars.CurrentBranchCode = "B1";
    Run("AccountStatusReportForAllAccountStatusCodes",
        {{"fmOPERATIONS15ALLDIALOG", Choose("South", "03/01/2024", "03/05/2024", 1)}});
    EXPECT_EQ(vars.CurrentBranchCode, "B2");
    EXPECT_EQ(vars.SortByBorrowerName, 1);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Account Status Report");
    EXPECT_EQ(Item(0, 0, "qlBranch"), "For Branch B2 South");
    EXPECT_EQ(Item(0, 0, "qlDates"), "For Status Dates From 03/01/2024 To 03/05/2024");
    // Option 1 sorts by name, which puts ADAMS (L2) ahead of YOUNG (L1). The balance total of 200
    // + 100 = 300 shows that L3 with its own 300 was left out.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L2 | BOB ADAMS |  | $200.00 |  |  |  |  | 71 | 03/03/2024",
        "Detail qbDetail: L1 | ANN YOUNG | 00 | $100.00 |  |  |  |  | 11 | 03/04/2024",
        "Summary qbSummary: Total | $300.00 | $.00 | $.00",
    }));
}

// The dialog opens with code 11 already chosen, and the step leaves it so. Of South's loans L2 has
// code 71 and L3 no change within the range, which leaves L1.
TEST_F(AccountStatus, OneCodeStartsAtElevenAndSelectsItsLoans) {
    Run("AccountStatusReportForOneAccountStatusCode", {{"fmOPERATIONS15ONEDIALOG", [](forms::Form& f) {
            auto& dialog = static_cast<TfmOPERATIONS15ONEDIALOG&>(f);
            EXPECT_EQ(dialog.deAccountStatusCode->Text(), "11");
            EXPECT_EQ(text::TrimRight(dialog.dcAccountStatusDescription->currentText()), "Current");
            Choose("South", "03/01/2024", "03/05/2024")(f);
        }}});
    ASSERT_EQ(previews.size(), 1u);
    QStringList loans;
    for (const QString& line : Lines(0, 0, "Detail")) loans << line.section(": ", 1).section(" | ", 0, 0);
    EXPECT_EQ(loans, QStringList{"L1"});
    // An inverted range: the box, no report; the branch is taken all the same.
    vars.CurrentBranchCode = "B1";
    // The branch was set back to B1 just before, so finding B2 afterwards proves that the dialog
    // stored the branch before it checked the order of the dates. The preview count stays at the
    // one from the first run.
    Run("AccountStatusReportForOneAccountStatusCode",
        {{"fmOPERATIONS15ONEDIALOG", Choose("South", "03/05/2024", "03/01/2024")}});
    EXPECT_EQ(boxes.Texts(), QStringList{"End Date Prior To Begin Date"});
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(vars.CurrentBranchCode, "B2");
}

class PaymentsDue : public OperationsReports {
protected:
    // L1 is the one loan of company C2 that meets all conditions on 03/05/2024; each of the others
    // fails exactly one. The company codes run against the names: by code Zenith (C1) would come
    // first, by name Acme (C2) does, and this is what the list is checked for.
    void SetUp() override {
        OperationsReports::SetUp();
        Insert("COMPANYS", {{"COMPANYCODE", "C2"}, {"COMPANYNAME", "Acme Finance"}});
        Insert("COMPANYS", {{"COMPANYCODE", "C1"}, {"COMPANYNAME", "Zenith Loans"}});
        Due("L1", "ANN", "110", 0.11, D(2024, 3, 1), D(2024, 3, 6));
        Due("L2", "BOB", "110", 0.10, D(2024, 3, 1), D(2024, 3, 6));   // 0.10 is not due
        Due("L3", "CY", "   ", 50, D(2024, 3, 1), D(2024, 3, 6));      // no routing number
        Due("L4", "DI", "110", 50, D(2024, 3, 1), D(2024, 3, 5));      // its phase ends on the date
        Due("L5", "ED", "110", 50, D(2024, 3, 6), D(2024, 4, 1));      // due after the date
        Due("L6", "FAY", "110", 25, D(2024, 2, 5), D(2025, 1, 1), "C1"); // another company
    }
    // The defaults describe a loan that is due, with an account number, a phase starting in
    // January and a scheduled payment of $40.00. A test loan is spoiled by changing one argument.
    void Due(const char* loan, const char* first, const char* routing, double due, const QDate& dueDate,
             const QDate& phaseEnd, const char* company = "C2") {
        Loan(loan, "B1", first, "PAYER", {{"COMPANYCODE", company}, {"BANKROUTINGNUMBER", routing},
                                          {"CHECKINGACCOUNT", "12345"}, {"CURRENTPAYMENTDUE$", due},
                                          {"CURRENTDUEDATE", dueDate}, {"PAYMENTDAY", 5}, {"MIDDLEINITL", ""}});
        Insert("SCHEDULE", {{"LOAN", loan}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 40.0}, {"BEGINDATE", D(2024, 1, 1)},
                            {"ENDDATE", phaseEnd}});
    }
    static Step Company(const char* name, const char* date) {
        return [=](forms::Form& f) {
            auto& dialog = static_cast<TfmOPERATIONS16DIALOG&>(f);
            EXPECT_EQ(dialog.dcCompanyName->itemText(0), "Acme Finance");  // by name
            EXPECT_TRUE(dialog.deCompanyCode->ReadOnly());
            // Setting the index from code does not make a Qt combo box emit activated, the signal
            // of a user's choice. It is emitted by hand so that the dialog reacts as it would to a
            // real selection and takes over the company code.
            for (int i = 0; i < dialog.dcCompanyName->count(); ++i)
                if (dialog.dcCompanyName->itemText(i) == name) {
                    dialog.dcCompanyName->setCurrentIndex(i);
                    emit dialog.dcCompanyName->activated(i);
                }
            Fill({{"deProcessingDate", date}})(f);
        };
    }
};

// The limits show in the pairs: 0.11 is listed and 0.10 is not, a phase ending on 03/06 is in
// force and one ending on 03/05 is not. A due date before the processing date counts as due. A
// routing number made of blanks is treated as none.
TEST_F(PaymentsDue, TheCompanysLoansDueOnTheDateWithAnAccountAndAPhaseInForce) {
    Run("ACHPaymentsDueReport", {{"fmOPERATIONS16DIALOG", Company("Acme Finance", "03/05/2024")}});
    EXPECT_EQ(vars.SelectedCompanyCode, "C2");
    EXPECT_EQ(vars.RangeBeginDate, D(2024, 3, 5));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "ACH Payments Due Report");
    EXPECT_EQ(Item(0, 0, "qlFor") + " " + Item(0, 0, "qlBeginDate"), "for 03/05/2024");
    EXPECT_EQ(Item(0, 0, "qtCompanyCode") + " " + Item(0, 0, "qtCompanyName"), "C2 Acme Finance");
    // The name whole, an empty middle initial leaving two blanks.
    EXPECT_EQ(J(Lines(0, 0)), J({
        "Detail qbDetail: L1 | ANN  PAYER | 03/01/2024 | $.11 | 5 | $40.00",
        "Summary qbSummary: Total Amount | $0.11 | $40.00",
    }));
}

// The bad date must survive in the field when the dialog returns, so that it can be corrected.
// Cancelling then ends the command without a report. A later run with a good date works normally
// and lists L6, the one loan of the other company, which is overdue since February.
TEST_F(PaymentsDue, AnUnreadableDateBringsTheDialogBackAndCancelStops) {
    Run("ACHPaymentsDueReport", {{"fmOPERATIONS16DIALOG", Company("Zenith Loans", "3/x/2024")},
                                 {"fmOPERATIONS16DIALOG", [&](forms::Form& f) {
                                      EXPECT_EQ(forms::Find<forms::Edit>(f, "deProcessingDate")->Text(), "3/x/2024");
                                      Press("CancelBtn")(f);
                                  }}});
    EXPECT_EQ(boxes.Texts(), QStringList{"Invalid Begin Date."});
    EXPECT_TRUE(previews.empty());
    Run("ACHPaymentsDueReport", {{"fmOPERATIONS16DIALOG", Company("Zenith Loans", "03/05/2024")}});
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(Lines(0, 0, "Detail"), QStringList{"Detail qbDetail: L6 | FAY  PAYER | 02/05/2024 | $25.00 | 5 | $40.00"});
}

// --- Database listings ------------------------------------------------------------

class Listings : public OperationsReports {};

// The loans are written in reverse and must come out by loan number, L1 on the first page and L2
// on the second. Unlike the trial balance, this listing keeps loans with a payoff date.
TEST_F(Listings, BorrowersOnePerPageOpenOrPaidOffInTheirBlock) {
    Insert("BRANCHS", {{"BRANCHCODE", "B1"}, {"BRANCHNAME", "North"}});
    Loan("L2", "B1", "BOB", "ADAMS", {{"PAYOFFDATE", D(2024, 1, 2)}, {"NOTERATE", 7.25}, {"NOTEAMOUNT$", 5.0},
                                      {"SPOUSEFIRSTNAME", "SUE"}, {"SPOUSELASTNAME", "ADAMS"}});
    Loan("L1", "B1", "ANN", "YOUNG", {{"MATURITYTERM", 36}});
    Run("BorrowerDatabaseListing");
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Borrower Database Listing");
    EXPECT_EQ(Item(0, 0, "qtLOAN"), "L1");
    EXPECT_EQ(Item(0, 0, "qtMATURITYTERM"), "36");
    EXPECT_EQ(Item(0, 1, "qtLOAN"), "L2");  // paid off, listed all the same
    EXPECT_EQ(Item(0, 1, "qtNOTERATE"), "7.250%");
    EXPECT_EQ(Item(0, 1, "qtNOTEAMOUNT$"), "$5.00");
    // The two blanks come from the empty middle initial: first name, blank, nothing, blank, last
    // name.
    EXPECT_EQ(Item(0, 1, "qtSPOUSENAME"), "SUE  ADAMS");
    EXPECT_EQ(Item(0, 1, "qtBRANCHNAME"), "North");
    // The listing ends on the balances beside the counters.
    EXPECT_EQ(Item(0, 1, "qlCUMULATIVEPAYMENT"), "Cumulative Number Payments:");
    EXPECT_EQ(Item(0, 1, "qlCURRENTTAXDUE"), "<none>");
}

// Three listings that follow the same layout are run one after the other, so the previews 0, 1 and
// 2 are coborrowers, vehicles and schedules in that order.
TEST_F(Listings, CoborrowersVehiclesAndSchedulesOneBlockAfterTheOther) {
    Loan("L1", "B1", "ANN", "YOUNG");
    Insert("COBORROWERS", {{"LOAN", "L1"}, {"COBORROWER", 1}, {"FIRSTNAME", ""}, {"LASTNAME", "ZED"},
                           {"CITY", "Reno"}, {"STATE", "NV"}, {"ZIPCODE", "89501"}});
    Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 2}, {"COLLATERALMAKE", "Ford"}});
    Insert("PROPERTY", {{"LOAN", "L1"}, {"PROPERTY", 1}, {"COLLATERALMAKE", "Fiat"}});
    Insert("SCHEDULE", {{"LOAN", "L1"}, {"PHASE", 1}, {"PAYMENTAMOUNT$", 5.0}, {"INTERESTRATE", 7.25}});
    Run("CoborrowerDatabaseListing1");
    Run("PropertyDatabaseListing1");
    Run("PaymentScheduleDatabaseListing1");
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Coborrower Database Listing");
    // With neither first name nor middle initial, both separating blanks remain in front of the
    // last name.
    EXPECT_EQ(Item(0, 0, "qtCOBORROWERNAME"), "  ZED");
    EXPECT_EQ(Item(0, 0, "qtLINE3"), "Reno, NV 89501");
    EXPECT_EQ(Item(1, 0, "qlReportTitle"), "Vehicle Database Listing");
    QStringList makes;
    // Both vehicles stand on the same page under the same item name, so the page's texts are
    // walked to collect the two. They were written in reverse and come out by property number,
    // Fiat as 1 and Ford as 2.
    for (const auto& p : previews[1].GetPage(0).primitives)
        if (p.itemName == "qtCOLLATERALMAKE") makes << text::TrimRight(p.text);
    EXPECT_EQ(makes, (QStringList{"Fiat", "Ford"}));
    EXPECT_EQ(Item(1, 0, "qtCUSTOMERNAME"), "ANN  YOUNG");
    EXPECT_EQ(Item(2, 0, "qlReportTitle"), "Payment Schedule Database Listing");
    EXPECT_EQ(Item(2, 0, "qtINTERESTRATE"), "7.250%");
    EXPECT_EQ(Item(2, 0, "qtPAYMENTAMOUNT$"), "$5.00");
}

// I1 holds a share in one loan, I2 in none. An investor without loans must still get a page with
// the column headings, so the listing may not depend on INVESTORLOANS having a row.
TEST_F(Listings, InvestorsOnePerPageWithTheirLoansAndHeadingsWithoutAny) {
    Loan("L1", "B1", "ANN", "YOUNG");
    Insert("INVESTORS", {{"INVESTORID", "I1"}, {"FIRSTNAME", "IVY"}, {"LASTNAME", "INVEST"}, {"CITY", "Reno"},
                         {"STATE", "NV"}, {"ZIPCODE", "89501"}});
    Insert("INVESTORS", {{"INVESTORID", "I2"}, {"FIRSTNAME", "NO"}, {"LASTNAME", "LOANS"}});
    Insert("INVESTORLOANS", {{"INVESTORID", "I1"}, {"LOAN", "L1"}, {"INVESTMENTAMOUNT", 5.0}, {"PERCENTOFLOAN", 7.25}});
    Run("InvestorDatabaseListing1");
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].PageCount(), 2);
    EXPECT_EQ(Item(0, 0, "qlReportTitle"), "Investor Information");
    EXPECT_EQ(Item(0, 0, "qtINVESTOR"), "IVY  INVEST");
    EXPECT_EQ(Item(0, 0, "qtBORROWER"), "ANN  YOUNG");
    // The format of this column pads the amount to three digits before the point, so 5.0 prints as
    // $005.00.
    EXPECT_EQ(Item(0, 0, "qtINVESTMENTAMOUNT"), "$005.00");
    EXPECT_EQ(Item(0, 0, "qtPERCENTOFLOAN"), "7.2500%");
    EXPECT_EQ(text::TrimRight(Item(0, 1, "qtINVESTORID")), "I2");
    EXPECT_EQ(Item(0, 1, "qlHeadBORROWER"), "Borrower Name");
    // The heading is there but the line below it was not printed at all, which differs from a line
    // printed with an empty name.
    EXPECT_EQ(Item(0, 1, "qtBORROWER"), "<none>");
}

} // namespace
} // namespace operations_test
