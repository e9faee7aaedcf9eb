// The desk's three postings through their commands, as a user posts: Post
// Payment (TfmBVSF0301), Post Payoff (TfmBVSF1101) and Post Transaction
// History (TfmBVSF1301, a fresh form after every click until Exit). One table
// of cases, each read back from DAILY as committed, with the messages shown,
// the receipts printed and the transaction left.
#include "RecordDeskFixture.h"

#include "brevanta/BVSF0301.h"
#include "brevanta/BVSF1101.h"

#include "platform/db/Database.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "platform/text/tests/QStringPrinter.h"

#include <tuple>

namespace {

// A DAILY row as read back: code, number, money type and the four amounts.
struct Posted {
    QString code;
    int number;
    QString moneyType;
    double total, principal, interest, lateCharge;
    // The amounts are compared exactly, without a tolerance. That holds here because the expected
    // values, such as 12.5 and -125, have an exact binary form; a case with 0.10 would need a
    // closer look.
    bool operator==(const Posted&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints rows with it when a
// comparison fails. The first row of the two payments reads "01#1 C -125/0/0/0": code, number,
// money type, then total, principal, interest and late charge.
std::ostream& operator<<(std::ostream& out, const Posted& p) {
    return out << p.code.toStdString() << "#" << p.number << " " << p.moneyType.toStdString() << " " << p.total
               << "/" << p.principal << "/" << p.interest << "/" << p.lateCharge;
}

class BrevantaPosting : public RecordDesk {
protected:
    void SetUp() override {
        RecordDesk::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the inserts touch a database that may not be set up.
        if (::testing::Test::IsSkipped()) return;
        AddLoan({.loan = "1001", .lastName = "LEE", .firstName = "ANN"});
        AddLoan({.loan = "1002", .lastName = "ADAMS", .firstName = "BOB", .ssn = "222-22-2222"});
        Exec("insert into COMPANYS (COMPANYCODE, COMPANYNAME) values (?, ?)", {"C1", "Lakeside Auto Credit"});
        // There is no WHERE clause, so both loans just added belong to company C1.
        Exec("update LOANS set COMPANYCODE = ?", {"C1"});
    }

    // Returns today's rows of loan 1001, sorted by code and then number. The expected rows of a
    // case are matched by position and must be listed in that same order.
    std::vector<Posted> Journal() {
        const bool browsing = fresh.dm->dbLOANS.InTransaction();
        // Rolling back the browsing transaction first means that a row the posting wrote but did
        // not commit is gone before the query runs, so what comes back really was committed.
        if (browsing) fresh.dm->dbLOANS.Rollback();
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL("select TRANSACTIONCODE, TRANSACTIONNUMBER, MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, "
                 "LATECHARGE$ from DAILY where LOAN = :L and TRANSACTIONDATE = :D "
                 "order by TRANSACTIONCODE, TRANSACTIONNUMBER");
        q.Params(0).SetAsString("1001");
        // Today is taken from the application's clock, not the system's, so the date sought
        // follows the clock the forms are created with.
        q.Params(1).SetAsDateTime(app.Clock.Today());
        q.Open();
        std::vector<Posted> rows;
        for (; !q.Eof(); q.Next())
            rows.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsInteger(), q.Fields(2).AsString().trimmed(),
                            q.Fields(3).AsFloat(), q.Fields(4).AsFloat(), q.Fields(5).AsFloat(), q.Fields(6).AsFloat()});
        q.Close();
        // The read transaction is started again only if one was found. The check for an open
        // transaction that follows in the case loop therefore still tells what the posting left,
        // not what this helper did.
        if (browsing) fresh.dm->dbLOANS.StartTransaction(db::TransactionMode::Read);
        return rows;
    }
    // Chooses CODE in the transaction-code list as the user does: by its place.
    void ChooseCode(forms::Form& f, const QString& code) {
        // The number of codes that sort below the wanted one is its zero-based place in a list
        // ordered by code: with three smaller codes in TRANSACTIONS the index is 3. The edit box
        // is checked after the choice, so a list in another order fails here instead of posting a
        // different code unnoticed.
        const int index =
            CommittedValue("select count(*) from TRANSACTIONS where TRANSACTIONCODE < :C", {code}).toInt();
        forms::Find<forms::ComboBox>(f, "dcTransactionDescription")->findChild<forms::CodePicker*>()->Choose(index);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deTransactionCode")->Text().trimmed(), code);
    }
};

using Boxes = std::vector<std::pair<const char*, const char*>>;

// Cases are filled by position, so the order of the members matters and a new one belongs at the
// end with a default. A case may stop early and take the defaults for the rest.
struct PostingCase {
    const char* what;
    const char* command;
    Boxes typed;             // the boxes typed over their presets
    const char* code = "";   // TfmBVSF1301: the code chosen
    bool tick = false;       // "Print Receipt"
    const char* complaint = "";  // the box shown ("" none)
    std::vector<Posted> rows;    // today's rows of 1001 afterwards
    int receipts = 0;
    // Compared only when a receipt is expected. It is the positive amount: a payment of 80 is
    // stored as -80 and gives a receipt of 80.
    double receiptAmount = 0;
    // DAILY is not emptied between the repeats, so the numbering goes on: two payments of 125.00
    // become 01 number 1 and 01 number 2.
    int times = 1;               // posted this often, one after the other
    const char* employee = "ADMIN";  // the one logged in
};

TEST_F(BrevantaPosting, EachPostingPostsAsTheMainProgramsFormOrRefusesAndLeavesNothing) {
    // Payments are stored with the sign turned: 125.00 typed gives -125, and -50 gives 50. In a
    // payoff, boxes left at 0.00 still write rows 90 to 94, two blanks leave a row out, and an
    // emptied box is refused. Messages are compared whole, final period included: 0 gives "Invalid
    // Payment Amount", 12x gives "Invalid Payment Amount.". Code 01 differs by form: the payment
    // form writes C and no split, the general posting J with the amount in principal.
    const PostingCase cases[] = {
        {"payment of 0", "PostPayment", {{"deTotalAmount", "0"}}, "", true, "Invalid Payment Amount", {}},
        {"payment of -50", "PostPayment", {{"deTotalAmount", "-50"}}, "", false, "", {{"01", 1, "C", 50, 0, 0, 0}}},
        {"two payments", "PostPayment", {{"deTotalAmount", "125.00"}}, "", false, "",
         {{"01", 1, "C", -125, 0, 0, 0}, {"01", 2, "C", -125, 0, 0, 0}}, 0, 0, 2},
        {"payment with letters", "PostPayment", {{"deTotalAmount", "12x"}}, "", true, "Invalid Payment Amount.", {}},
        {"payment with a receipt", "PostPayment", {{"deTotalAmount", "80"}, {"deReference", "CHK 9"}}, "", true, "",
         {{"01", 1, "C", -80, 0, 0, 0}}, 1, 80},
        {"payoff of 1000, the rest at 0.00", "PostPayoff", {{"dePayoffAmount", "1000"}}, "", true, "",
         {{"90", 1, "J", 0, 0, 0, 0}, {"91", 1, "J", 0, 0, 0, 0}, {"92", 1, "J", 0, 0, 0, 0},
          {"93", 1, "J", 0, 0, 0, 0}, {"94", 1, "J", 0, 0, 0, 0}, {"99", 1, "C", -1000, 0, 0, 0}}, 1, 1000},
        {"payoff with a penalty of -5", "PostPayoff", {{"dePayoffAmount", "1000"}, {"dePrepayPenalty", "-5"}}, "",
         true, "Invalid Prepayment Penalty Amount", {}},
        {"payoff with a principal adjustment of -5", "PostPayoff",
         {{"dePayoffAmount", "1000"}, {"dePrincipalAdj", "-5"}, {"deWaivePrepay", "  "}, {"deWaiveLate", "  "},
          {"dePrepayPenalty", "  "}, {"deInterestAdj", "  "}},
         "", false, "", {{"93", 1, "J", -5, -5, 0, 0}, {"99", 1, "C", -1000, 0, 0, 0}}},
        {"payoff with an emptied box", "PostPayoff", {{"dePayoffAmount", "1000"}, {"deWaiveLate", ""}}, "", true,
         "Invalid Late Charge Waiver Amount.", {}},
        {"payoff with letters", "PostPayoff", {{"dePayoffAmount", "ten"}}, "", true, "Invalid Payoff Amount.", {}},
        {"payment by an unknown employee", "PostPayment", {{"deTotalAmount", "10"}}, "", true, "Invalid Employee ID",
         {}, 0, 0, 1, "NOBODY"},
        {"payoff by an unknown employee", "PostPayoff", {{"dePayoffAmount", "10"}}, "", true, "Invalid Employee ID",
         {}, 0, 0, 1, "NOBODY"},
        {"late charge payment 13 of 25", "PostTransactionHistory", {{"deTotalAmount", "25"}}, "13", false, "",
         {{"13", 1, "J", -25, -25, 0, -25}}},
        {"interest adjustment 94 of 12.50", "PostTransactionHistory", {{"deTotalAmount", "12.50"}}, "94", false, "",
         {{"94", 1, "J", 12.5, 0, 12.5, 0}}},
        {"returned check 21 dated today", "PostTransactionHistory", {{"deTotalAmount", "100"}}, "21", true,
         "Returned Check Transactions must be posted for a prior payment date", {}},
        {"transaction dated with letters", "PostTransactionHistory",
         {{"deTotalAmount", "5"}, {"deTransactionDate", "03/xx/2024"}}, "01", true, "Invalid Transaction Date.", {}},
        {"transaction with a receipt", "PostTransactionHistory", {{"deTotalAmount", "60"}}, "01", true, "",
         {{"01", 1, "J", -60, -60, 0, 0}}, 1, 60},
    };
    OpenWithDeskForms();
    for (const PostingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty DAILY, which is why the expected numbers begin at 1
        // again.
        Exec("delete from DAILY");
        ClickLoan("1001");
        // The message list and the receipt count live in the fixture and would otherwise carry
        // over from the case before.
        boxes.Clear();
        receiptsAsked = 0;
        vars.CurrentEmployeeID = c.employee;
        const bool history = QString(c.command) == "PostTransactionHistory";
        const QString form = history ? "fmBVSF1301" : QString(c.command) == "PostPayment" ? "fmBVSF0301" : "fmBVSF1101";
        for (int i = 0; i < c.times; ++i) {
            // The steps are queued before the command runs, because RunCommand shows the form and
            // works through them before it returns. For the same reason the case can be captured
            // by reference.
            Then(form, [this, &c, history](forms::Form& f) {
                if (history) ChooseCode(f, c.code);
                for (const auto& [box, text] : c.typed) Type(f, box, text);
                // Set in both directions, so a case without a receipt does not depend on how the
                // form presets the box.
                forms::Find<forms::CheckBox>(f, "CheckBox")->SetChecked(c.tick);
                Press(f, "OKBtn");
            });
            // The general posting offers a fresh form after every click, until Exit.
            if (history) Then(form, [](forms::Form& f) { Press(f, "CancelBtn"); });
            window->RunCommand(c.command);
            // A step left over means that an expected form never appeared. It is reported and then
            // dropped, so that it cannot answer a form of the next case.
            EXPECT_TRUE(script.empty());
            script.clear();
        }
        // The whole list is compared, so a second message fails the case just as a missing one
        // does.
        EXPECT_EQ(Complaints(), *c.complaint ? QStringList{c.complaint} : QStringList{});
        EXPECT_EQ(Journal(), c.rows);
        EXPECT_EQ(receiptsAsked, c.receipts);
        if (c.receipts) {
            EXPECT_DOUBLE_EQ(vars.ReceiptAmount, c.receiptAmount);
        }
        // The general posting does not touch PrintAfterSave, so after it the flag would only show
        // an earlier value. For the other two it must agree with the receipt: a refused payment of
        // 0 with the box ticked ends at 0.
        if (!history) {
            EXPECT_EQ(vars.PrintAfterSave, c.receipts ? 1 : 0);
        }
        // No transaction of the posting is left: the grid is browsed in a new one.
        EXPECT_TRUE(fresh.dm->dbLOANS.InTransaction());
        EXPECT_EQ(vars.SelectedLoan.Value(), "1001");
    }
}

// A loan another desk adds after the posting tables were opened is posted
// to with its borrower's name shown, without a restart.
TEST_F(BrevantaPosting, ALoanAddedAtAnotherDeskIsPostedWithItsNameShown) {
    OpenWithDeskForms();
    ClickLoan("1001");
    // This first form is cancelled at once. It is there to have the posting tables opened before
    // loan 1003 exists; without it they would be opened after the insert, and the test would prove
    // nothing about stale tables.
    Then("fmBVSF0301", [](forms::Form& f) { Press(f, "CancelBtn"); });
    window->RunCommand("PostPayment");
    {
        // A second connection with the same settings plays the other desk, so the insert does not
        // pass through the connection the window browses on.
        db::Database desk("OTHERDESK");
        desk.SetSettings(fresh.dm->dbLOANS.Settings());
        desk.Open();
        desk.ExecSQL("insert into LOANS (LOAN, FIRSTNAME, LASTNAME, SOCIALSECURITY, COMPANYCODE) values (?, ?, ?, ?, ?)",
                     {"1003", "CARL", "NEW", "333-33-3333", "C1"});
        desk.Close();
    }
    // The grid was read before the insert and must be reopened before the new row can be clicked.
    window->Protocol().ReopenGrid();
    ClickLoan("1003");
    // Stops the test here if the click missed, since the payment would otherwise go to another
    // loan.
    ASSERT_EQ(GridLoan(), "1003");
    Then("fmBVSF0301", [](forms::Form& f) {
        EXPECT_EQ(forms::Find<forms::DBEdit>(f, "deLoan")->Text().trimmed(), "1003");
        // The name is compared untrimmed, so the two blanks between first and last name are part
        // of what is expected.
        EXPECT_EQ(forms::Find<forms::DBLookupComboBox>(f, "cbBorrowerName")->Text(), "CARL  NEW");
        Type(f, "deTotalAmount", "40");
        Press(f, "OKBtn");
    });
    window->RunCommand("PostPayment");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(Complaints(), QStringList{});
    EXPECT_DOUBLE_EQ(CommittedValue("select TOTALAMOUNT$ from DAILY where LOAN = :L", {"1003"}).toDouble(), -40);
}

// Only the total is typed for the returned check; its split has to come from the payment stored
// for that date. The payment of -100, split into -80 and -20, comes back as 100, 80 and 20 under
// money type R.
TEST_F(BrevantaPosting, AReturnedCheckTakesBackTheSplitOfThatDaysFirstPayment) {
    const QDate paid(2024, 3, 1);
    Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, MONEYTYPECODE, "
         "TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"1001", paid, "01", 1, "ADMIN", "C", -100.0, -80.0, -20.0, 0.0, paid, ""});
    OpenWithDeskForms();
    ClickLoan("1001");
    Then("fmBVSF1301", [this](forms::Form& f) {
        ChooseCode(f, "21");
        // Must match the date of the payment inserted above. Today's date would be refused, as the
        // table of cases shows for code 21.
        Type(f, "deTransactionDate", "03/01/2024");
        Type(f, "deTotalAmount", "100");
        Press(f, "OKBtn");
    });
    Then("fmBVSF1301", [](forms::Form& f) { Press(f, "CancelBtn"); });
    window->RunCommand("PostTransactionHistory");
    EXPECT_TRUE(Complaints().isEmpty()) << Complaints().join(";").toStdString();
    const QVariant money = CommittedValue(
        "select MONEYTYPECODE from DAILY where LOAN = :L and TRANSACTIONCODE = :C", {"1001", "21"});
    EXPECT_EQ(money.toString().trimmed(), "R");
    // The code alone is enough to find the row, as this test posts a single 21.
    EXPECT_DOUBLE_EQ(CommittedValue("select PRINCIPAL$ from DAILY where TRANSACTIONCODE = :C", {"21"}).toDouble(), 80);
    EXPECT_DOUBLE_EQ(CommittedValue("select INTEREST$ from DAILY where TRANSACTIONCODE = :C", {"21"}).toDouble(), 20);
    EXPECT_DOUBLE_EQ(CommittedValue("select TOTALAMOUNT$ from DAILY where TRANSACTIONCODE = :C", {"21"}).toDouble(),
                     100);
}

// Covers three things in turn: the payment and payoff forms opened through their commands, the
// same two forms created directly to watch PrintAfterSave, and the general posting form. Every
// form is cancelled, so the journal must still be empty at the end.
TEST_F(BrevantaPosting, TheFormsShowTheCurrentLoanInTheirLoanBoxesAndTheEmployeeAsStored) {
    OpenWithDeskForms();
    ClickLoan("1001");
    struct Shown {
        const char* command;
        const char* form;
        const char* caption;
        int rows;  // cbBorrowerName dropped down; 0: not set
    };
    for (const Shown& s : {Shown{"PostPayment", "fmBVSF0301", "Post Payment", 15},
                           Shown{"PostPayoff", "fmBVSF1101", "Post Payoff", 0}}) {
        SCOPED_TRACE(s.command);
        Then(s.form, [this, s](forms::Form& f) {
            EXPECT_EQ(f.Caption(), s.caption);
            auto* loan = forms::Find<forms::DBEdit>(f, "deLoan");
            EXPECT_EQ(loan->Text().trimmed(), "1001");
            EXPECT_TRUE(loan->ReadOnly());
            EXPECT_EQ(loan->DataSource(), &fresh.dm->dsquLoans);
            auto* names = forms::Find<forms::DBLookupComboBox>(f, "cbBorrowerName");
            EXPECT_EQ(names->Text(), "ANN  LEE");
            // The list runs by last name, not by loan number: ADAMS of loan 1002 stands before LEE
            // of 1001.
            EXPECT_EQ(names->Items(), (QStringList{"BOB  ADAMS", "ANN  LEE"}));
            if (s.rows) {
                EXPECT_EQ(names->maxVisibleItems(), s.rows);
            }
            // Read only: another name chosen gives way to the loan shown.
            names->Choose("BOB  ADAMS");
            EXPECT_EQ(names->Text(), "ANN  LEE");
            EXPECT_EQ(loan->Text().trimmed(), "1001");
            // These two forms keep the blanks of the stored name; the general posting form further
            // down shows the same employee with a single blank.
            EXPECT_EQ(forms::Find<forms::Label>(f, "dlEmployeeName")->Caption(), "JOHN   SMITH");
            if (QString(s.form) == "fmBVSF0301") {
                EXPECT_EQ(forms::Find<forms::CheckBox>(f, "CheckBox")->Caption(), "Print Receipt:");
            } else {
                EXPECT_EQ(forms::Find<forms::Edit>(f, "dePayoffAmount")->Text(), "0.00");
            }
            Press(f, "CancelBtn");
        });
        window->RunCommand(s.command);
    }
    // Made and shown: the payment form leaves PrintAfterSave as its opener
    // set it, the payoff form clears it.
    for (const bool payment : {true, false}) {
        // Set before the form is created, so a form that clears the flag while being created or
        // shown is caught either way.
        vars.PrintAfterSave = 1;
        std::unique_ptr<forms::Form> form =
            payment ? std::unique_ptr<forms::Form>(forms::CreateForm<brevanta::TfmBVSF0301>(app, *fresh.dm, vars))
                    : std::unique_ptr<forms::Form>(forms::CreateForm<brevanta::TfmBVSF1101>(app, *fresh.dm, vars));
        // A value the flag does not take here, so a hook that never ran fails the check for both
        // forms.
        int shown = -1;
        {
            // The flag is read while the form is on screen, because after ShowModal returns the
            // cancel could have changed it too.
            forms::ModalHookScope look([&](forms::Form& f) {
                shown = vars.PrintAfterSave;
                Press(f, "CancelBtn");
                return int(forms::mrNone);
            });
            form->ShowModal();
        }
        EXPECT_EQ(shown, payment ? 1 : 0) << payment;
    }
    // Starts at 1 so that a flag left alone can be told from one that was cleared.
    vars.PrintAfterSave = 1;
    // The general posting: the name trimmed, as the main program's form shows it.
    Then("fmBVSF1301", [](forms::Form& f) {
        EXPECT_EQ(f.Caption(), "Post Loan Account Transaction");
        EXPECT_EQ(forms::Find<forms::Label>(f, "dlEmployeeName")->Caption(), "JOHN SMITH");
        EXPECT_EQ(forms::Find<forms::Label>(f, "dlBorrowerName")->Caption(), "ANN LEE");
        Press(f, "CancelBtn");
    });
    window->RunCommand("PostTransactionHistory");
    EXPECT_EQ(vars.PrintAfterSave, 1);  // never touched by it
    EXPECT_TRUE(Journal().empty());
}

} // namespace
