// The selection dialogs and the loan pickers over a fresh loan database, on
// SQLite and PostgreSQL: the search rules and their flags and messages, the
// pickers' rows and what they copy, and leaving without choosing.
#include "shared/BORROWERGRID.h"
#include "shared/SEARCHGRID.h"
#include "shared/SelectDialogs.h"

#include "platform/db/TransactionGuard.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "shared/LoanData.h"
#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <memory>
#include <ostream>

namespace {

// The program's QApplication is testsupport/TestApplication.cpp's.

enum class Loans { None, One, Several };

// The loans of each fixture. Two carry 123-45-6789; SMITH and Smithers share
// the prefix "smi"; SMALL shares only "sm".
struct LoanRow {
    const char* loan;
    const char* lastName;
    const char* firstName;
    const char* middle;
    const char* ssn;
    double principal;
};
// Used to show that an empty search is taken as a find when the table holds a single loan.
const LoanRow kOneLoan[] = {{"A1001", "LEE", "ANN", "", "123-45-6789", 1000.0}};
const LoanRow kSeveralLoans[] = {
    {"A1001", "SMITH", "ANN", "", "123-45-6789", 1234.5},
    {"A1002", "Smithers", "BOB", "", "123-45-6789", 2000.0},
    {"B2001", "JONES", "CAROL", "", "987-65-4321", 3000.0},
    {"B2002", "SMALL", "DAVE", "", "555-11-2222", 4000.0},
    {"A1003", "SMITH", "ANN", "", "444-55-6666", 5000.0},
    {"C3001", "SMITH", "AL", "Q", "777-88-9999", 6000.0},
};

// A data module over a fresh loan database of the test's driver.
class Selection : public ::testing::Test {
protected:
    // Supplied by the parameterized classes below. It is asked in SetUp, when the object is fully
    // built; a call from this class's constructor could not reach the override.
    virtual std::string Driver() const = 0;
    void SetUp() override {
        if (Driver() == "postgres") LOANS_REQUIRE_POSTGRES();
        // The fixture comes first because the data module is opened with its settings.
        fixture = std::make_unique<testsupport::LoanFixture>(QString::fromStdString(Driver()));
        dm = std::make_unique<TdmLOANS>(fixture->Settings());
        dm->taLOANS.Open();
        dm->taINVESTORS.Open();
    }
    void TearDown() override {
        // The reverse of SetUp: the data module goes before the fixture whose database it works
        // on.
        dm.reset();
        fixture.reset();
    }

    // Takes the array by reference so that its length is deduced and no count has to be kept in
    // step with the tables above.
    template <size_t N>
    void AddLoans(const LoanRow (&rows)[N]) {
        for (const LoanRow& r : rows)
            fixture->AddLoan({.loan = r.loan, .lastName = r.lastName, .firstName = r.firstName,
                              .middleInitial = r.middle, .socialSecurity = r.ssn,
                              .columns = {{"CURRENTPRINCIPALBALANCE$", r.principal}}});
        // The rows go in through the fixture while taLOANS is already open, so the table has to be
        // refreshed before searches and pickers rely on it.
        dm->taLOANS.Refresh();
    }
    // None adds no row at all, which is how the cases over an empty loan table are made.
    void AddLoans(Loans which) {
        if (which == Loans::One) AddLoans(kOneLoan);
        if (which == Loans::Several) AddLoans(kSeveralLoans);
    }
    void AddInvestors() {
        // INV1 and INV3 share a tax ID, and their names "SMITH" and "Smithers" share a beginning.
        // That lets the cases tell a first-of-two match from a whole-name comparison.
        const char* rows[][3] = {{"INV1", "SMITH", "111-22-3333"},
                                 {"INV2", "JONES", "444-55-6666"},
                                 {"INV3", "Smithers", "111-22-3333"}};
        for (auto& r : rows)
            dm->dbLOANS.ExecSQL("insert into INVESTORS (INVESTORID, LASTNAME, TAXID) values (?, ?, ?)",
                                {r[0], r[1], r[2]});
        dm->taINVESTORS.Refresh();
    }

    // Shows DIALOG as the user would: the boxes typed, then SEARCH.
    int Search(TfmSelectDialog& dialog, const QString& loan, const QString& ssn, const QString& name) {
        // The script runs inside ShowModal. The boxes are filled there and not before, because the
        // dialog blanks them when it is shown.
        forms::ModalHookScope script([&](forms::Form&) {
            dialog.deLoan->setText(loan);
            dialog.deSocialSecurity->setText(ssn);
            dialog.deLastName->setText(name);
            dialog.OKBtn->Click();
            // mrNone means the script sets no result of its own, so ShowModal returns what the
            // button's click decided.
            return forms::mrNone;
        });
        return dialog.ShowModal();
    }

    std::unique_ptr<testsupport::LoanFixture> fixture;
    std::unique_ptr<TdmLOANS> dm;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    SelectionVariables vars;
};

// One entry in the three boxes and the state it must leave in the selection variables. Where
// several loans match, the case lists them all, because the test does not fix which of them is
// taken.
struct SearchCase {
    const char* name;
    Loans loans;
    SelectionVariant variant;
    const char* loan;
    const char* ssn;
    const char* lastName;
    // Expected. SelectedLoan: one of these ("" alone: empty), compared
    // without the blanks a fixed-width key is read with.
    std::vector<const char*> selected;
    const char* taxID;
    // 1 means the entry was refused and the caller should ask again; the dialog itself closes with
    // mrOk either way.
    int retry;
    // This flag and the next tell the caller that more than one loan matched, by number or by
    // name, so that a picker is needed.
    int severalByTaxID;
    int severalByLastName;
    const char* message;  // "" for none; the caption is always "Invalid"
};

// Found by googletest through the namespace of SearchCase, so it has to stay in that namespace.
// Failures then show the case's name instead of raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// One box decides, in the order loan, number, name: "123456789" with "SMALL" finds the two loans
// of that number. The digits are cut 3-2-4 without looking at them, so "123-45-6789" splits into
// "123", "-4" and "5-67" and becomes "123--4-5-67", which no loan carries. A refused loan number
// stays in SelectedLoan as typed ("Z9"), while a refused number or name leaves it empty.
const SearchCase kSearchCases[] = {
    // All boxes empty: every loan matches the empty last-name prefix.
    {"EmptyNoLoan", Loans::None, SelectionVariant::Loans, "", "", "", {""}, "", 1, 0, 0, "Invalid Loan Number"},
    {"EmptyOneLoan", Loans::One, SelectionVariant::Loans, "", "", "", {"A1001"}, "", 0, 0, 0, ""},
    {"EmptySeveralLoans", Loans::Several, SelectionVariant::Loans, "", "", "",
     {"A1001", "A1002", "B2001", "B2002", "A1003", "C3001"}, "", 0, 0, 1, ""},
    // By number: case is ignored, the key kept is the one stored.
    {"NumberInLowerCase", Loans::Several, SelectionVariant::Loans, "a1002", "", "", {"A1002"}, "", 0, 0, 0, ""},
    {"NumberUnknown", Loans::Several, SelectionVariant::Loans, "Z9", "", "", {"Z9"}, "", 1, 0, 0, "Invalid Loan Number"},
    {"NumberInEmptyDatabase", Loans::None, SelectionVariant::Loans, "A1001", "", "", {"A1001"}, "", 1, 0, 0, "Invalid Loan Number"},
    // The number alone counts; the other boxes keep their raw copies.
    {"NumberAndNameTogether", Loans::Several, SelectionVariant::Loans, "B2001", "123", "SMITH", {"B2001"}, "123", 0, 0, 0, ""},
    // By social security number, typed as digits, searched as NNN-NN-NNNN.
    {"SsnOfOneLoan", Loans::Several, SelectionVariant::Loans, "", "987654321", "", {"B2001"}, "987-65-4321", 0, 0, 0, ""},
    {"SsnOfTwoLoans", Loans::Several, SelectionVariant::Loans, "", "123456789", "SMALL", {"A1001", "A1002"}, "123-45-6789", 0, 1, 0, ""},
    {"SsnWithDashes", Loans::Several, SelectionVariant::Loans, "", "123-45-6789", "", {""}, "123--4-5-67", 1, 0, 0, "Invalid Loan Number"},
    {"SsnNobodyCarries", Loans::Several, SelectionVariant::Loans, "", "000000000", "", {""}, "000-00-0000", 1, 0, 0, "Invalid Loan Number"},
    // By the beginning of the last name, in any case.
    {"NamePrefixMatchesSmithAndSmithers", Loans::Several, SelectionVariant::Loans, "", "", "smi",
     {"A1001", "A1002", "A1003", "C3001"}, "", 0, 0, 1, ""},
    {"NamePrefixOfOneLoan", Loans::Several, SelectionVariant::Loans, "", "", "jo", {"B2001"}, "", 0, 0, 0, ""},
    {"NameNobodyHas", Loans::Several, SelectionVariant::Loans, "", "", "xyz", {""}, "", 1, 0, 0, "Invalid Loan Number"},
    // Investors: nothing entered asks again without a message; names compare whole.
    {"InvestorEmpty", Loans::None, SelectionVariant::Investors, "", "", "", {""}, "", 1, 0, 0, ""},
    {"InvestorIdInLowerCase", Loans::None, SelectionVariant::Investors, "inv2", "", "", {"INV2"}, "", 0, 0, 0, ""},
    {"InvestorIdUnknown", Loans::None, SelectionVariant::Investors, "INV9", "", "", {"INV9"}, "", 1, 0, 0, "Invalid Investor ID"},
    {"InvestorTaxIdOfTwoTakesTheFirst", Loans::None, SelectionVariant::Investors, "", "111223333", "",
     {"INV1", "INV3"}, "111-22-3333", 0, 0, 0, ""},
    {"InvestorWholeNameAnyCase", Loans::None, SelectionVariant::Investors, "", "", "jones", {"INV2"}, "", 0, 0, 0, ""},
    {"InvestorNamePrefixMatchesNobody", Loans::None, SelectionVariant::Investors, "", "", "smi", {""}, "", 1, 0, 0, "Invalid Investor ID"},
    // Lumetra's search: nothing entered closes with no investor; names compare exactly.
    {"InvestorSearchEmpty", Loans::None, SelectionVariant::InvestorSearch, "", "", "", {""}, "", 0, 0, 0, ""},
    {"InvestorSearchIdInLowerCase", Loans::None, SelectionVariant::InvestorSearch, "inv3", "", "", {"INV3"}, "", 0, 0, 0, ""},
    {"InvestorSearchWholeNameExactly", Loans::None, SelectionVariant::InvestorSearch, "", "", "Smithers", {"INV3"}, "", 0, 0, 0, ""},
    {"InvestorSearchNameInOtherCase", Loans::None, SelectionVariant::InvestorSearch, "", "", "jones", {""}, "", 1, 0, 0, "Invalid Investor ID"},
    {"InvestorSearchTaxIdOfTwoTakesTheFirst", Loans::None, SelectionVariant::InvestorSearch, "", "111223333", "",
     {"INV1", "INV3"}, "111-22-3333", 0, 0, 0, ""},
};

// The parameter pairs a driver with a case; the base class needs only the driver, the test body
// the rest.
class SearchRules : public Selection,
                    public ::testing::WithParamInterface<std::tuple<std::string, SearchCase>> {
protected:
    std::string Driver() const override { return std::get<0>(GetParam()); }
};

TEST_P(SearchRules, TurnTheEntryIntoOneLoanOrAFlag) {
    const SearchCase& c = std::get<1>(GetParam());
    AddLoans(c.loans);
    // Added for loan cases too; the investors must not influence a loan search.
    AddInvestors();
    std::unique_ptr<TfmSelectDialog> dialog;
    // The loan and investor variants run through one of their real dialogs. InvestorSearch has no
    // class of its own here, so the base dialog is created with its texts spelled out.
    if (c.variant == SelectionVariant::Loans)
        dialog = forms::CreateForm<TfmPAYMENTSDIALOG>(app, *dm, vars);
    else if (c.variant == SelectionVariant::InvestorSearch)
        dialog = forms::CreateForm<TfmSelectDialog>(app, *dm, vars, c.variant,
                                                    SelectDialogTexts{"fmSEARCH", "Search", "Investor ID"});
    else
        dialog = forms::CreateForm<TfmINVESTORLOANSDIALOG>(app, *dm, vars);
    // The investor searches leave the picker flags as they found them.
    const int preset = c.variant != SelectionVariant::Loans ? 1 : 0;
    vars.SeveralByTaxID = vars.SeveralByLastName = preset;

    // mrOk is expected for refused entries as well, so a caller must look at RetryEntry and not at
    // the modal result.
    EXPECT_EQ(Search(*dialog, c.loan, c.ssn, c.lastName), forms::mrOk);

    const QString selected = QString(vars.SelectedLoan).trimmed();
    bool expected = false;
    // Compares the trimmed value, since a fixed-width key may come back padded with blanks.
    for (const char* loan : c.selected) expected = expected || selected == loan;
    EXPECT_TRUE(expected) << "SelectedLoan " << selected.toStdString();
    EXPECT_EQ(QString(vars.SelectedTaxID), c.taxID);
    EXPECT_EQ(QString(vars.SelectedLastName), c.lastName);
    EXPECT_EQ(vars.RetryEntry, c.retry);
    EXPECT_EQ(vars.EntryCancelled, 0);
    EXPECT_EQ(vars.SeveralByTaxID, preset ? 1 : c.severalByTaxID);
    EXPECT_EQ(vars.SeveralByLastName, preset ? 1 : c.severalByLastName);
    // An empty message means that no box may appear, even where RetryEntry is 1, as when an
    // investor dialog is left blank.
    if (*c.message) {
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().caption, "Invalid");
        EXPECT_EQ(boxes.Last().buttons, forms::Buttons::Ok);
    } else {
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(", ").toStdString();
    }
    // With no transaction open beforehand, the search has to finish whatever it started, found or
    // not.
    EXPECT_FALSE(dm->dbLOANS.InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Db, SearchRules,
                         ::testing::Combine(::testsupport::RunDatabase(),
                                            ::testing::ValuesIn(kSearchCases)),
                         [](const auto& info) {
                             // Only the case's name goes into the test name, so names in the table
                             // must be unique and made of letters, digits and underscores, as
                             // googletest demands.
                             return std::string("db_") + std::get<1>(info.param).name;
                         });

class Dialogs : public Selection, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Driver() const override { return GetParam(); }
};

TEST_P(Dialogs, TheCallersTransactionIsNeverEndedBySearch) {
    AddLoans(Loans::Several);
    auto dialog = forms::CreateForm<TfmSETUPDIALOG>(app, *dm, vars);
    db::TransactionGuard command(dm->dbLOANS);
    // Confirms that the guard really began the transaction; otherwise the checks below would prove
    // nothing about the caller's.
    ASSERT_TRUE(command.OwnsTransaction());
    Search(*dialog, "NOSUCH", "", "");  // refused
    EXPECT_EQ(vars.RetryEntry, 1);
    // A refused search is the risky path, since it might roll back. The transaction must still be
    // open here and again after the search that finds its loan.
    EXPECT_TRUE(dm->dbLOANS.InTransaction());
    Search(*dialog, "A1001", "", "");  // found
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_TRUE(dm->dbLOANS.InTransaction());
}

// A dialog told to end its caller's transaction too: a clean search commits
// what the caller wrote, a refused one rolls it back.
class EndingSelectDialog : public TfmSelectDialog {
public:
    EndingSelectDialog(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars)
        : TfmSelectDialog(app, dm, vars, SelectionVariant::Loans, {"fmENDING", "Ending", "Loan Number"}) {
        // Turns off the default that the previous test checks, under which a search ends no
        // transaction but its own.
        SetEndsOnlyOwnTransaction(false);
    }
};

TEST_P(Dialogs, ADialogToldToEndTheCallersTransactionCommitsOrRollsItBack) {
    AddLoans(Loans::Several);
    auto dialog = forms::CreateForm<EndingSelectDialog>(app, *dm, vars);
    struct Case {
        const char* loan;
        int retry;
        bool kept;
    };
    // The refused loan must take the caller's insert with it, leaving count 0; the found one must
    // commit it, leaving count 1.
    const Case cases[] = {{"NOSUCH", 1, false}, {"A1001", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        boxes.Clear();
        dm->dbLOANS.StartTransaction();
        // The loan number doubles as branch code, so the two rounds write and count different
        // rows.
        dm->dbLOANS.ExecSQL("insert into BRANCHS (BRANCHCODE, BRANCHNAME) values (?, ?)", {c.loan, "Kept"});
        Search(*dialog, c.loan, "", "");
        EXPECT_EQ(vars.RetryEntry, c.retry);
        EXPECT_FALSE(dm->dbLOANS.InTransaction());
        // Queried after the transaction has ended, so the count shows what was really kept and not
        // what was pending.
        db::Query q(dm->dbLOANS);
        q.SetSQL("select count(*) from BRANCHS where BRANCHCODE = :code");
        q.Params(0).SetAsString(c.loan);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), c.kept ? 1 : 0);
    }
}

TEST_P(Dialogs, ShownAgainTheyStartBlankAndCancelLeavesEntryCancelledAtOne) {
    AddLoans(Loans::Several);
    auto dialog = forms::CreateForm<TfmACCOUNTSTATUSDIALOG>(app, *dm, vars);
    // Leaves "NOSUCH" in the box and RetryEntry at 1, so that the next showing has something to
    // clear.
    Search(*dialog, "NOSUCH", "", "");
    ASSERT_EQ(vars.RetryEntry, 1);
    struct Leave { const char* how; std::function<void()> act; int result; };
    const Leave ways[] = {
        {"EXIT", [&] { dialog->CancelBtn->Click(); }, forms::mrCancel},
        {"close box", [&] { dialog->Close(); }, forms::mrCancel},
    };
    for (const Leave& way : ways) {
        // Both variables start at the opposite of what is expected, so the test sees them written:
        // RetryEntry goes from 1 to 0 and EntryCancelled from 0 to 1.
        vars.RetryEntry = 1;
        vars.EntryCancelled = 0;
        forms::ModalHookScope script([&](forms::Form&) {
            // Checked inside the script, while the dialog is up, because the clearing belongs to
            // showing it and not to creating it.
            EXPECT_EQ(dialog->deLoan->Text(), "");
            EXPECT_EQ(dialog->deSocialSecurity->Text(), "");
            EXPECT_EQ(dialog->deLastName->Text(), "");
            way.act();
            return forms::mrNone;
        });
        EXPECT_EQ(dialog->ShowModal(), way.result) << way.how;
        EXPECT_EQ(vars.EntryCancelled, 1) << way.how;
        EXPECT_EQ(vars.RetryEntry, 0) << way.how;
    }
    EXPECT_FALSE(dm->dbLOANS.InTransaction());
}

TEST_P(Dialogs, TheTwentyOneMembersDifferInCaptionAndLabelOnly) {
    // The dialogs are separate classes, so a row holds a function that creates its dialog as the
    // common base; only one is alive at a time in the loop.
    struct Member { std::function<std::unique_ptr<TfmSelectDialog>()> make; const char* name; const char* caption; const char* label; };
    // The type cannot be deduced from an argument, which is why the rows call
    // make.operator()<T>(). The call returns a second lambda and creates nothing yet.
    auto make = [this]<class T>() { return [this] { return std::unique_ptr<TfmSelectDialog>(forms::CreateForm<T>(app, *dm, vars)); }; };
    const Member members[] = {
        {make.operator()<TfmSETUPDIALOG>(), "fmSETUPDIALOG", "Modify Existing Borrower Information", "Loan Number"},
        {make.operator()<TfmCOBORROWERDIALOG>(), "fmCOBORROWERDIALOG", "Modify Existing Coborrower Information", "Loan Number"},
        {make.operator()<TfmPROPERTIESDIALOG>(), "fmPROPERTIESDIALOG", "Modify Existing Property Information", "Loan Number"},
        {make.operator()<TfmSCHEDULEDIALOG>(), "fmSCHEDULEDIALOG", "Modify Existing Payment Schedule Information", "Loan Number"},
        {make.operator()<TfmBALANCESDIALOG>(), "fmBALANCESDIALOG", "Loan Balances", "Loan Number"},
        {make.operator()<TfmHISTORYDIALOG>(), "fmHISTORYDIALOG", "Loan Transaction History", "Loan Number:"},
        {make.operator()<TfmPAYMENTSDIALOG>(), "fmPAYMENTSDIALOG", "Customer Payments", "Loan Number:"},
        {make.operator()<TfmINTERESTDIALOG>(), "fmINTERESTDIALOG", "Interest Only Payments", "Loan Number:"},
        {make.operator()<TfmADDONDIALOG>(), "fmADDONDIALOG", "Add On/Reduction Transactions", "Loan Number:"},
        {make.operator()<TfmRETURNDIALOG>(), "fmRETURNDIALOG", "Returned Checks", "Loan Number:"},
        {make.operator()<TfmLATEASSESSDIALOG>(), "fmLATEASSESSDIALOG", "Late Charge Assessment", "Loan Number:"},
        {make.operator()<TfmWAIVEDIALOG>(), "fmWAIVEDIALOG", "Waive Late Charges", "Loan Number:"},
        {make.operator()<TfmLATEPAYDIALOG>(), "fmLATEPAYDIALOG", "Late Charge Payments", "Loan Number:"},
        {make.operator()<TfmREVERSEDIALOG>(), "fmREVERSEDIALOG", "Reverse Transactions", "Loan Number:"},
        {make.operator()<TfmDUEDATEDIALOG>(), "fmDUEDATEDIALOG", "Due Date Changes", "Loan Number:"},
        {make.operator()<TfmACCOUNTSTATUSDIALOG>(), "fmACCOUNTSTATUSDIALOG", "Acccount Status Change", "Loan Number:"},
        {make.operator()<TfmPAYOFFDIALOG>(), "fmPAYOFFDIALOG", "Loan Payoffs", "Loan Number:"},
        {make.operator()<TfmVIEW045DIALOG>(), "fmVIEW045DIALOG", "Ledger Card", "Loan Number:"},
        {make.operator()<TfmINVESTORLOANSDIALOG>(), "fmINVESTORLOANSDIALOG", "Modify Existing Investor Information", "Investor ID"},
        {make.operator()<TfmINVESTORACTIVITYDIALOG>(), "fmINVESTORACTIVITYDIALOG", "Investor Account Activity", "Investor ID"},
        {make.operator()<TfmINVESTORBALANCESDIALOG>(), "fmINVESTORBALANCESDIALOG", "Investor Account Balances", "Investor ID"},
    };
    for (const Member& m : members) {
        auto dialog = m.make();
        // The variant alone decides the heading, the two lower labels and the hint, so these are
        // checked from it and not from columns of the table.
        const bool loans = dialog->Variant() == SelectionVariant::Loans;
        EXPECT_EQ(dialog->objectName(), m.name);
        EXPECT_EQ(dialog->Caption(), m.caption) << m.name;
        EXPECT_EQ(dialog->laLoan->Caption(), m.label) << m.name;
        // Ties the table to the code: a loan dialog is labelled "Loan ..." and an investor dialog
        // is not, with or without the colon.
        EXPECT_EQ(loans, QString(m.label).startsWith("Loan")) << m.name;
        EXPECT_EQ(dialog->laHeading->Caption(),
                  loans ? "Loan Search Options:      (enter only one)" : "Investor Search Options:");
        EXPECT_EQ(dialog->laSocialSecurity->Caption(), loans ? "SSN" : "Tax ID");
        EXPECT_EQ(dialog->laLastName->Caption(), loans ? "Borrower Last Name" : "Investor Last Name");
        // The hint label exists only on loan dialogs and is null on the investor ones, so code
        // that uses it must test it first.
        EXPECT_EQ(dialog->laLastNameHint != nullptr, loans);
        EXPECT_EQ(dialog->deLoan->MaxLength(), 10);
        EXPECT_EQ(dialog->deSocialSecurity->MaxLength(), 12);
        EXPECT_EQ(dialog->deLastName->MaxLength(), 20);
        EXPECT_EQ(dialog->OKBtn->Caption(), "SEARCH");
        EXPECT_TRUE(dialog->OKBtn->Default());
        EXPECT_EQ(dialog->CancelBtn->Caption(), "EXIT");
        EXPECT_TRUE(dialog->CancelBtn->Cancel());
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(Dialogs);

class Pickers : public Selection, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Driver() const override { return GetParam(); }
    // Reads one column from top to bottom, trimmed, so that padded keys compare equal on both
    // databases.
    static QStringList Column(const forms::DBGrid& grid, int column) {
        QStringList cells;
        for (int row = 0; row < grid.RowCount(); ++row) cells << grid.CellText(row, column).trimmed();
        return cells;
    }
    // The user picks line ROW, the Smithers loan A1002, and presses OK.
    void PickAndExpectSmithers(TfmLoanPicker& picker, int row) {
        // Row and button are worked from inside ShowModal, as a user would. The row is a parameter
        // because the two pickers list A1002 at different places.
        forms::ModalHookScope script([&](forms::Form&) {
            picker.DBGrid->SelectRow(row);
            picker.BitBtn1->Click();
            return forms::mrNone;
        });
        EXPECT_EQ(picker.ShowModal(), forms::mrOk);
        // The picker sets this to 1 when it is created, so 0 shows that OK on a row cleared it.
        EXPECT_EQ(vars.EntryCancelled, 0);
        EXPECT_EQ(QString(vars.SelectedLoan).trimmed(), "A1002");
        // For the search grid this variable was also the input: "smi" goes in and the picked row's
        // full "Smithers" comes out.
        EXPECT_EQ(QString(vars.SelectedLastName).trimmed(), "Smithers");
        EXPECT_EQ(QString(vars.SelectedTaxID).trimmed(), "123-45-6789");
    }
};

TEST_P(Pickers, SearchGridListsTheNamePrefixInNameOrderAndCopiesThePickedRow) {
    AddLoans(Loans::Several);
    vars.SelectedLastName = "smi";
    auto picker = forms::CreateForm<TfmSEARCHGRID>(app, *dm, vars);
    // Set at creation, before the picker is shown, so leaving in whatever way counts as cancelled
    // unless a row is chosen.
    EXPECT_EQ(vars.EntryCancelled, 1);
    const forms::DBGrid& grid = *picker->DBGrid;
    EXPECT_EQ(picker->Caption(), "Select Loan");
    // isVisibleTo asks whether the navigator would show along with the form. isVisible would be
    // false here in any case, as the form is not shown yet.
    EXPECT_FALSE(picker->DBNavigator1->isVisibleTo(picker.get()));
    const QStringList titles = {"Loan Number", "SSN/Tax ID", "First Name", "M.I.", "Last Name",
                                "Principal Balance", "Accrued Interest", "Payment Amount"};
    // Fatal, since the loop below uses the length of titles as the column index for the grid.
    ASSERT_EQ(grid.ColumnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c) EXPECT_EQ(grid.ColumnTitle(c), titles[c]);
    // Last name (by code point: SMITH before Smithers), first name, middle initial, loan.
    EXPECT_EQ(Column(grid, 0), QStringList({"C3001", "A1001", "A1003", "A1002"}));
    EXPECT_EQ(Column(grid, 5), QStringList({"$6,000.00", "$1,234.50", "$5,000.00", "$2,000.00"}));
    EXPECT_EQ(grid.SelectedRow(), 0);

    PickAndExpectSmithers(*picker, 3);
}

// What is typed in the last-name box is taken literally ("%", "_" and the
// escape character are no pattern) and every letter's case is ignored, on
// both databases: the search dialog, the picker and a case-blind Locate agree.
TEST_P(Pickers, NameSearchesTakeTheTextLiterallyAndIgnoreTheCaseOfEveryLetter) {
    // The names come in pairs where a pattern would catch both: as a wildcard, "_" in "O_B" would
    // also fit OABY. BACKXSLASH stands beside BACK\SLASH in the same way.
    const char* const names[][2] = {{"D1", "O_BRIEN"},   {"D2", "OABY"},      {"D3", "%PERCENT"},
                                    {"D4", "50%OFF"},    {"D5", "MÜLLER"},    {"D6", "SMITH"},
                                    {"D7", "Smithers"},  {"D8", "BACK\\SLASH"}, {"D9", "BACKXSLASH"}};
    for (const auto& n : names) fixture->AddLoan({.loan = n[0], .lastName = n[1]});
    dm->taLOANS.Refresh();
    struct Case { const char* typed; QStringList loans; };
    // Loans are listed in sorted order. If "%" were a wildcard, its row would find all nine names.
    // The last row is the reverse check: were the backslash an escape, "o\_b" would find O_BRIEN,
    // but taken literally it finds nobody.
    const Case cases[] = {
        {"O_B", {"D1"}},          // "_" is no wildcard: OABY is not found
        {"%", {"D3"}},            // only names beginning with "%"
        {"50%", {"D4"}},
        {"müller", {"D5"}},       // a letter beyond ASCII in the other case
        {"smi", {"D6", "D7"}},
        {"back\\", {"D8"}},       // the escape character itself
        {"o\\_b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.Clear();
        auto dialog = forms::CreateForm<TfmPAYMENTSDIALOG>(app, *dm, vars);
        Search(*dialog, "", "", QString::fromUtf8(c.typed));
        const QString first = QString(vars.SelectedLoan).trimmed();
        if (c.loans.isEmpty()) {
            EXPECT_EQ(vars.RetryEntry, 1);
            EXPECT_EQ(boxes.Last().text, "Invalid Loan Number");
        } else {
            // The dialog keeps one of the matches and the test accepts whichever it is; what is
            // fixed is that the flag is 1 only when more than one loan fits, as for "smi".
            EXPECT_TRUE(c.loans.contains(first)) << first.toStdString();
            EXPECT_EQ(vars.SeveralByLastName, c.loans.size() > 1 ? 1 : 0);
        }
        // Gives the picker the same text the dialog searched for, so that the two can be held
        // against one list. For "o\_b" the picker must open with no rows.
        vars.SelectedLastName = QString::fromUtf8(c.typed);
        auto picker = forms::CreateForm<TfmSEARCHGRID>(app, *dm, vars);
        QStringList listed = Column(*picker->DBGrid, 0);
        // The picker sorts by name and the expected lists by loan, so the rows are sorted before
        // comparing.
        listed.sort();
        EXPECT_EQ(listed, c.loans);
    }
    // The third way to search by name. Locate moves taLOANS to the row it finds, and the next line
    // reads the loan from there.
    ASSERT_TRUE(dm->taLOANS.Locate("LASTNAME", {QString::fromUtf8("müller")},
                                   db::LocateOptions(db::LocateOption::CaseInsensitive)));
    EXPECT_EQ(dm->taLOANS.FieldByName("LOAN").AsString().trimmed(), "D5");
}

TEST_P(Pickers, BorrowerGridShowsTheFilteredLoansTableInKeyOrder) {
    AddLoans(Loans::Several);
    // This picker takes its rows from the data module's table and not from SelectedLastName, so
    // the filter has to be set before it is created.
    dm->taLOANS.SetFilter("SOCIALSECURITY", "123-45-6789");
    auto picker = forms::CreateForm<TfmBORROWERGRID>(app, *dm, vars);
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(Column(*picker->DBGrid, 0), QStringList({"A1001", "A1002"}));
    EXPECT_EQ(Column(*picker->DBGrid, 4), QStringList({"SMITH", "Smithers"}));
    // Row 1 here against row 3 in the search grid: the filter leaves A1001 and A1002, in key
    // order.
    PickAndExpectSmithers(*picker, 1);
}

TEST_P(Pickers, EachPickerIsWideEnoughForItsColumns) {
    // A loan with every column at its widest.
    fixture->AddLoan({.loan = "W123456789", .lastName = "BARTHOLOMEW-SANDERS", .firstName = "MAXIMILIAN JOHN",
                      .middleInitial = "QX", .socialSecurity = "123-45-67890",
                      .columns = {{"CURRENTPRINCIPALBALANCE$", 999999999.99},
                                  {"CURRENTINTERESTACCRUED$", 888888888.88},
                                  {"PAYMENTAMOUNT$", 777777777.77}}});
    dm->taLOANS.Refresh();
    for (bool searchGrid : {true, false}) {
        // Starts each round from blank variables. The name serves the search grid and the filter
        // the borrower grid; setting both lets one body test either picker.
        vars = {};
        vars.SelectedLastName = "BART";
        dm->taLOANS.SetFilter("SOCIALSECURITY", "123-45-67890");
        std::unique_ptr<TfmLoanPicker> picker;
        if (searchGrid)
            picker = forms::CreateForm<TfmSEARCHGRID>(app, *dm, vars);
        else
            picker = forms::CreateForm<TfmBORROWERGRID>(app, *dm, vars);
        // The widths are read only after the form is shown and its pending events are handled, so
        // that the layout has been applied.
        picker->show();
        QApplication::processEvents();
        forms::DBGrid& grid = *picker->DBGrid;
        // Fatal, because the loop reads cells of row 0.
        ASSERT_EQ(grid.RowCount(), 1) << searchGrid;
        QFont bold = grid.horizontalHeader()->font();
        // The titles are measured in bold, whatever weight the header font reports, so a title
        // drawn bold still fits.
        bold.setBold(true);
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            const QString title = grid.ColumnTitle(c);
            const QString cell = grid.CellText(0, c).trimmed();
            // Title and cell are checked separately because either may be the wider one; the 4
            // pixels leave a little room around the text.
            EXPECT_GE(grid.columnWidth(c), QFontMetrics(bold).horizontalAdvance(title) + 4) << title.toStdString();
            EXPECT_GE(grid.columnWidth(c), grid.fontMetrics().horizontalAdvance(cell) + 4)
                << title.toStdString() << ": " << cell.toStdString();
        }
        // Every column in view: nothing to scroll to, and the form fits the screen.
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << searchGrid;
        EXPECT_LE(picker->width(), 1024);
        picker->hide();
        // Removes the filter so that the next round sets its own on an unfiltered table.
        dm->taLOANS.ClearFilter();
    }
}

TEST_P(Pickers, LeavingWithoutALoanLeavesEntryCancelledAtOne) {
    AddLoans(Loans::Several);
    // The action takes the picker as an argument because the table is written before the pickers
    // exist.
    struct Case { const char* name; bool searchGrid; const char* lastName; std::function<void(TfmLoanPicker&)> act; };
    const Case cases[] = {
        {"SearchGridCancel", true, "smi", [](TfmLoanPicker& p) { p.BitBtn2->Click(); }},
        {"SearchGridCloseBox", true, "smi", [](TfmLoanPicker& p) { p.Close(); }},
        {"BorrowerGridCancel", false, "", [](TfmLoanPicker& p) { p.BitBtn2->Click(); }},
        {"BorrowerGridCloseBox", false, "", [](TfmLoanPicker& p) { p.Close(); }},
        // OK over no rows (the loans went since the search) chooses nothing.
        {"SearchGridOkWithNoRow", true, "nobody", [](TfmLoanPicker& p) { p.BitBtn1->Click(); }},
    };
    for (const Case& c : cases) {
        vars = {};
        // Preset so that an unwanted copy would show: the first row of the "smi" list is C3001,
        // not A1001.
        vars.SelectedLoan = "A1001";
        vars.SelectedLastName = c.lastName;
        std::unique_ptr<TfmLoanPicker> picker;
        if (c.searchGrid)
            picker = forms::CreateForm<TfmSEARCHGRID>(app, *dm, vars);
        else
            picker = forms::CreateForm<TfmBORROWERGRID>(app, *dm, vars);
        forms::ModalHookScope script([&](forms::Form&) {
            c.act(*picker);
            return forms::mrNone;
        });
        picker->ShowModal();
        // OK counts as cancelled when there is no row. Callers can therefore rely on this flag,
        // and the loan they had before is left as it was.
        EXPECT_EQ(vars.EntryCancelled, 1) << c.name;
        EXPECT_EQ(QString(vars.SelectedLoan), "A1001") << c.name;
    }
}

LOANS_INSTANTIATE_ON_BOTH_DATABASES(Pickers);

} // namespace
