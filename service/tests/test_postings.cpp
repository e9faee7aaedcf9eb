// The postings beside the customer payment, driven from the main window's
// commands as a user does: the interest-only and late-charge members, the
// general posting form, and the payoffs, with their receipts and what the
// daily run makes of a payoff.
#include "service/MENU.h"
#include "service/transactions/ACCOUNTSTATUS.h"
#include "service/transactions/HISTORY.h"
#include "service/transactions/PAYOFF.h"

#include "FormScript.h"
#include "PostingFixture.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/SpeedButton.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/text/Dates.h"
#include "shared/JournalPosting.h"
#include "shared/Processing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Checks the posting forms by the journal rows they leave: a test queues dialog and form steps,
// runs a menu command through them and reads DAILY back. Some tests then run the daily processing
// and compare loan balances and ledger entries. This class holds the menu and the shared helpers;
// the derived fixtures add how their own forms are filled. The order of a script matters: search
// dialog, posting form, then the dialog once more to leave it, because it returns when the form
// closes. Run checks that the steps were used up and that no transaction stayed open.
class Postings : public PostingFixture, protected FormScript {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the menu is built on its application, data
        // module and variables.
        PostingFixture::SetUp();
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
    }
    // Queues one pass through a search dialog. The loan is captured by value, since the step runs
    // later, inside Run, when the argument may be gone.
    void Search(const QString& dialog, const QString& loan = "1001") {
        Then(dialog, [loan](forms::Form& f) {
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }
    // Queued after the posting form's step: the search dialog shows again after a posting and
    // after a refusal, and this answers that second showing.
    void Leave(const QString& dialog) {
        Then(dialog, [](forms::Form& f) { Press(f, "CancelBtn"); });
    }
    // Runs COMMAND through the script set up; every step must have been used.
    void Run(const QString& command) {
        EXPECT_TRUE(menu->RunCommand(command)) << command.toStdString();
        EXPECT_TRUE(script.empty()) << command.toStdString();
        // The checks above let the test go on, so steps left by a failed run are dropped here;
        // otherwise the next case of a loop would start with them.
        script.clear();
        EXPECT_FALSE(dm().dbLOANS.InTransaction()) << command.toStdString();
    }
    // Searches labels at any depth of the form and compares the whole text, spaces included: "1  -
    // Regular Payment " matches only with its trailing blank.
    static bool HasLabel(const forms::Form& f, const QString& text) {
        for (const QLabel* label : f.findChildren<QLabel*>())
            if (label->text() == text) return true;
        return false;
    }
    // Chooses CODE in the transaction-code picker as the user does: by its
    // place in the list (two codes share the description "Late Charge Waiver").
    void ChooseCode(forms::Form& f, const QString& code) {
        // The number of codes that sort before the wanted one is its zero-based place in a list
        // ordered by code. With 01, 02 and 05 in the table, "05" has two before it, and Choose(2)
        // takes the third entry.
        db::Query q(dm().dbLOANS);
        q.SetSQL("select count(*) as N from TRANSACTIONS where TRANSACTIONCODE < :C");
        q.Params(0).SetAsString(code);
        q.Open();
        const int index = q.FieldByName("N").AsInteger();
        q.Close();
        auto* list = forms::Find<forms::ComboBox>(f, "dcTransactionDescription");
        list->findChild<forms::CodePicker*>()->Choose(index);
        // Confirms that the place counted led to the right code. A failed ASSERT leaves just this
        // helper, so the calling step still goes on to fill the form.
        ASSERT_EQ(forms::Find<forms::Edit>(f, "deTransactionCode")->Text().trimmed(), code);
    }
    double LoanValue(const QString& loan, const char* column) {
        db::Query q(dm().dbLOANS);
        // The column name is put into the statement's text because a parameter can stand for a
        // value but not for a name. The loan stays a parameter and has to exist, since the first
        // row is read straight away.
        q.SetSQL(QString("select %1 as V from LOANS where LOAN = :L").arg(column));
        q.Params(0).SetAsString(loan);
        q.Open();
        return q.FieldByName("V").AsFloat();
    }
    // Writes a journal row directly, past the forms and their checks, to give a test a payment to
    // start from. The amounts are stored with the sign given, so a payment is passed as negative,
    // and the date serves as both transaction and entry date.
    void Post(const QString& loan, const QDate& date, const QString& code, const QString& moneyType,
              const JournalAmounts& a, int number = 1) {
        Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, EMPLOYEEID, "
             "MONEYTYPECODE, TOTALAMOUNT$, PRINCIPAL$, INTEREST$, LATECHARGE$, ENTRYDATE, REFERENCE) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {loan, date, code, number, "ADMIN", moneyType, a.total, a.principal, a.interest, a.lateCharge, date, ""});
    }
    // Takes the four amounts out of a row in the order total, principal, interest, late charge, so
    // that one comparison covers the whole split.
    static JournalAmounts Amounts(const JournalRowRead& r) { return {r.total, r.principal, r.interest, r.lateCharge}; }

    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
};

// Makes the amounts readable in a failure message: an interest-only payment of 80 shows as "(-80,
// 0, -80, 0)".
std::string Show(const JournalAmounts& a) {
    return QString("(%1, %2, %3, %4)").arg(a.total).arg(a.principal).arg(a.interest).arg(a.lateCharge).toStdString();
}

// ---- interest-only and late-charge postings --------------------------------------

struct MemberCase {
    const char* command;
    const char* dialog;
    const char* form;
    const char* caption;
    const char* code;
    const char* codeText;
    // "C" goes with the label "Cash Received" and "J" with "Journal Entry"; the test derives the
    // label from this.
    const char* moneyType;
    const char* amountLabel;
    // The text for an amount of zero. For text that is no number the same words come with a full
    // stop added.
    const char* message;
    // Whether the form has a receipt box. In the table below it is true exactly for the two cash
    // postings.
    bool receipt;
    const char* amount;
    // Expected total, principal, interest and late charge, signed as the journal holds them.
    JournalAmounts row;
};

// The sign comes from the posting, not from what is typed: 15.00 is entered for an assessment, a
// waiver and a late-charge payment, and gives +15 for the first and -15 for the other two. A late
// charge also counts in the principal column, hence {15, 15, 0, 15}, while an interest payment of
// 80.00 leaves principal at 0.
const MemberCase kMembers[] = {
    {"InterestOnlyPayments1", "fmINTERESTDIALOG", "fmINTEREST", "Interest Only Payments", "05",
     "Interest Only Payment", "C", "Payment Amount ($)", "Invalid Payment Amount", true, "80.00", {-80, 0, -80, 0}},
    {"LateChargeAssessment1", "fmLATEASSESSDIALOG", "fmLATEASSESS", "Late Charge Assessment", "10",
     "Late Charge Assessment", "J", "Late Charge ($)", "Invalid Late Charge Amount", false, "15.00", {15, 15, 0, 15}},
    {"WaiveLateCharges1", "fmWAIVEDIALOG", "fmWAIVE", "Waive Late Charges", "11", "Late Charge Waiver", "J",
     "Late Charge Amount ($)", "Invalid Late Charge Amount", false, "15.00", {-15, -15, 0, -15}},
    {"LateChargePayments1", "fmLATEPAYDIALOG", "fmLATEPAY", "Late Charge Payments", "13", "Late Charge Payment",
     "C", "Payment Amount ($)", "Invalid Payment Amount", true, "15.00", {-15, -15, 0, -15}},
};

TEST_F(Postings, EachMemberPostsItsRowFromItsCommand) {
    vars.CurrentSecurityCode = "1";  // every level may post these
    for (const MemberCase& c : kMembers) {
        SCOPED_TRACE(c.command);
        // Starts each case with an empty journal, so that one row and number 1 can be expected
        // every time.
        Exec("delete from DAILY");
        Search(c.dialog);
        // The case is captured by reference, which holds because Run uses the step up before this
        // pass of the loop ends.
        Then(c.form, [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            EXPECT_EQ(forms::Find<forms::Label>(f, "dlTransactionCode")->Caption(), c.code);
            EXPECT_EQ(forms::Find<forms::Label>(f, "dlMoneyTypeCode")->Caption(), c.moneyType);
            EXPECT_TRUE(HasLabel(f, c.codeText));
            // Turning one side into a QString makes this a comparison of text; two plain char
            // pointers would compare addresses.
            EXPECT_TRUE(HasLabel(f, c.moneyType == QString("C") ? "Cash Received" : "Journal Entry"));
            EXPECT_TRUE(HasLabel(f, c.amountLabel));
            EXPECT_EQ(f.findChild<forms::CheckBox*>("CheckBox") != nullptr, c.receipt);
            // A receipt box would be a further tab stop, so the list of five fits just the forms
            // without one.
            if (!c.receipt) {
                // Tab order: amount, reference, the buttons, the loan.
                QStringList order;
                QWidget* w = forms::Find<QWidget>(f, "deTotalAmount");
                // The focus chain also passes through widgets that Tab skips, such as labels, so
                // the inner loop moves on to the next one that takes Tab. The chain is a ring, so
                // the walk cannot run off its end.
                for (int i = 0; i < 5; ++i, w = w->nextInFocusChain()) {
                    while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
                    order << w->objectName();
                }
                EXPECT_EQ(order, QStringList({"deTotalAmount", "deReference", "OKBtn", "CancelBtn", "deLoan"}));
            }
            Type(f, "deTotalAmount", c.amount);
            Type(f, "deReference", "REF 9");
            Press(f, "OKBtn");
        });
        Leave(c.dialog);
        Run(c.command);
        const auto rows = Journal();
        // Stops here when the count is wrong, since the checks below index the row.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].code, c.code);
        EXPECT_EQ(rows[0].moneyType, c.moneyType);
        EXPECT_EQ(rows[0].number, 1);
        EXPECT_EQ(Amounts(rows[0]), c.row) << Show(Amounts(rows[0]));
        EXPECT_EQ(rows[0].transactionDate, today);
        EXPECT_EQ(rows[0].entryDate, today);
        EXPECT_EQ(rows[0].reference, "REF 9");
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    }
}

TEST_F(Postings, EachMemberRefusesZeroAndTextThatIsNoNumber) {
    for (const MemberCase& c : kMembers) {
        // 0: the member's message under "Invalid"; "1,5": the same text in the error box.
        const std::pair<const char*, QString> typed[] = {{"0", "Invalid"}, {"1,5", app.Title}};
        // Zero reads as a number but is not accepted, while "1,5" cannot be read as one; the two
        // take different ways to a message box.
        for (const auto& [amount, caption] : typed) {
            SCOPED_TRACE(std::string(c.command) + " " + amount);
            boxes.Clear();
            Search(c.dialog);
            // The amount is copied into the lambda under its own name, because not every language
            // version lets a lambda capture a structured binding directly.
            Then(c.form, [&, amount = amount](forms::Form& f) {
                Type(f, "deTotalAmount", amount);
                // Ticked where the form has the box, so that PrintAfterSave being 0 afterwards
                // shows the refusal also dropped the requested receipt.
                if (auto* box = f.findChild<forms::CheckBox*>("CheckBox")) box->setChecked(true);
                Press(f, "OKBtn");
                // Asked while the step is still running: the refusal has to end the transaction
                // itself and not leave that to the closing of the form.
                EXPECT_FALSE(dm().dbLOANS.InTransaction());
            });
            Leave(c.dialog);  // back to the search after the refusal
            Run(c.command);
            EXPECT_TRUE(Journal().empty());
            ASSERT_EQ(boxes.Count(), 1);
            // For the late-charge forms, for example, "0" gives "Invalid Late Charge Amount" and
            // "1,5" gives "Invalid Late Charge Amount." with the full stop.
            EXPECT_EQ(boxes.Last().text, caption == "Invalid" ? QString(c.message) : QString(c.message) + ".");
            EXPECT_EQ(boxes.Last().caption, caption);
            EXPECT_EQ(vars.PrintAfterSave, 0);
        }
    }
}

TEST_F(Postings, AssessmentAndWaiverNumberWithinTheirOwnCodes) {
    // The waiver stands between the two assessments on purpose of the numbering check: with one
    // count for both codes the numbers would run 1, 2, 3 in place of 1 and 2 for "10" and 1 for
    // "11".
    for (const char* command : {"LateChargeAssessment1", "WaiveLateCharges1", "LateChargeAssessment1"}) {
        const bool assess = QString(command) == "LateChargeAssessment1";
        const char* dialog = assess ? "fmLATEASSESSDIALOG" : "fmWAIVEDIALOG";
        Search(dialog);
        Then(assess ? "fmLATEASSESS" : "fmWAIVE", [](forms::Form& f) {
            Type(f, "deTotalAmount", "15");
            Press(f, "OKBtn");
        });
        Leave(dialog);
        Run(command);
    }
    // The rows come back by code and number, not in the order posted, so the second assessment is
    // rows[1] although the waiver was entered before it.
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].code, "10");
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].code, "10");
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[2].code, "11");
    EXPECT_EQ(rows[2].number, 1);
}

TEST_F(Postings, PaymentMembersPrintTheirReceiptsAndTheAssessmentPrintsNone) {
    ReceiptOutput output;
    Search("fmINTERESTDIALOG");
    Then("fmINTEREST", [](forms::Form& f) {
        Type(f, "deTotalAmount", "80.00");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(true);
        Press(f, "OKBtn");
    });
    Leave("fmINTERESTDIALOG");
    Run("InterestOnlyPayments1");
    ASSERT_EQ(output.documents.size(), 1u);
    // The receipt shows the payment as a positive amount, although the journal row holds -80.
    EXPECT_EQ(output.Item("qtTotalPayment"), "$80.00");
    EXPECT_EQ(output.Item("qtInterestPayment"), "$80.00");
    EXPECT_EQ(output.Item("qtPrincipalPayment"), "$0.00");
    // Interest alone was paid, so the principal balance is still the full 5,000.00.
    EXPECT_EQ(output.Item("qtPrincipalBalance"), "$5,000.00");

    Search("fmLATEPAYDIALOG");
    Then("fmLATEPAY", [](forms::Form& f) {
        Type(f, "deTotalAmount", "15.00");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(true);
        Press(f, "OKBtn");
    });
    Leave("fmLATEPAYDIALOG");
    Run("LateChargePayments1");
    ASSERT_EQ(output.documents.size(), 2u);
    EXPECT_EQ(output.Item("qtLateChargePayment"), "$15.00");
    EXPECT_EQ(output.Item("qtInterestPayment"), "$0.00");
    // The late charge is part of the principal balance: 5,000.00 less the 15.00 just paid is
    // 4,985.00. The interest payment before it took nothing off.
    EXPECT_EQ(output.Item("qtPrincipalBalance"), "$4,985.00");
    EXPECT_EQ(QString(vars.ReceiptTransactionCode), "13");

    // A payment with its receipt, then an assessment: the assessment prints
    // nothing and leaves the receipt variables as the payment left them.
    Search("fmPAYMENTSDIALOG");
    Then("fmPAYMENT", [](forms::Form& f) {
        Type(f, "deTotalAmount", "60");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(true);
        Press(f, "OKBtn");
    });
    Leave("fmPAYMENTSDIALOG");
    Run("CustomerPayments1");
    ASSERT_EQ(output.documents.size(), 3u);
    // Both receipt variables are set by hand to values the assessment would disturb if it wrote to
    // them; the checks after the run expect them unchanged.
    vars.PrintAfterSave = 1;
    vars.ReceiptAmount = 60.0;
    Search("fmLATEASSESSDIALOG");
    Then("fmLATEASSESS", [](forms::Form& f) {
        Type(f, "deTotalAmount", "15");
        Press(f, "OKBtn");
    });
    Leave("fmLATEASSESSDIALOG");
    Run("LateChargeAssessment1");
    EXPECT_EQ(output.documents.size(), 3u);
    // Counts the requests as well as the documents, so an assessment that asked for a receipt and
    // then printed nothing would also be noticed.
    EXPECT_EQ(output.asked, 3);
    EXPECT_EQ(QString(vars.ReceiptTransactionCode), "01");
    EXPECT_DOUBLE_EQ(vars.ReceiptAmount, 60.0);
    EXPECT_EQ(vars.PrintAfterSave, 1);
    // Interest payment, late-charge payment, customer payment and assessment: the missing receipt
    // does not mean a missing row.
    EXPECT_EQ(Journal().size(), 4u);
}

// ---- the general posting form ---------------------------------------------------

class History : public Postings {
protected:
    struct Entry {
        QString code = "01";
        QString amount;
        // Left unset it is an invalid date, which Enter replaces with yesterday.
        QDate date;
        bool receipt = false;
    };
    // Fills the form as ENTRY says and presses "Post Transaction".
    void Enter(forms::Form& f, const Entry& e) {
        // "01" is what the form starts with, so the picker is used just for other codes.
        if (e.code != "01") ChooseCode(f, e.code);
        Type(f, "deTotalAmount", e.amount);
        // Yesterday is the default because a returned check, code "21", is refused for today or
        // later; one default then serves the other codes too.
        Type(f, "deTransactionDate", text::DateToStr(e.date.isValid() ? e.date : today.addDays(-1)));
        Type(f, "deReference", "JE 7");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(e.receipt);
        Press(f, "OKBtn");
    }
    // The form shown on its own for loan 1001: FILL, then "Exit".
    void OnForm(TfmHISTORY& form, const std::function<void(TfmHISTORY&)>& fill) {
        // While this scope lives the hook answers the modal form in place of the script, so no
        // step is queued and no search dialog is involved. The cast holds because the form being
        // shown is the one passed in.
        forms::ModalHookScope hook([&](forms::Form& f) {
            fill(static_cast<TfmHISTORY&>(f));
            Press(f, "CancelBtn");
            return int(forms::mrNone);
        });
        form.ShowModal();
    }
};

TEST_F(History, TheCodeGivesTheSignTheSplitAndTheMoneyType) {
    const QDate yesterday = today.addDays(-1);
    // With payment set, a customer payment of the same day is put into the journal before the form
    // is used.
    struct Case { const char* code; const char* amount; const char* moneyType; JournalAmounts row; bool payment; };
    // For "01" the code decides the sign: 100.00 and -100.00 both post -100. For "11" the typed
    // sign is kept, so 15.00 without a minus posts +15. A "02" of 0 is accepted and posts four
    // zeros.
    const Case cases[] = {
        {"01", "100.00", "J", {-100, -100, 0, 0}},
        {"01", "-100.00", "J", {-100, -100, 0, 0}},
        {"05", "40.00", "J", {-40, 0, -40, 0}},
        {"90", "25.00", "J", {25, 0, 25, 0}},
        {"10", "15.00", "J", {15, 15, 0, 15}},
        {"11", "15.00", "J", {15, 15, 0, 15}},  // the user types the minus sign for a waiver
        {"13", "15.00", "J", {-15, -15, 0, -15}},
        {"02", "0", "J", {0, 0, 0, 0}},
        // A returned check takes back the parts of the day's first payment.
        {"21", "100.00", "R", {100, 60, 40, 0}, true},
        {"21", "100.00", "R", {100, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.amount);
        Exec("delete from DAILY");
        // The returned check mirrors this row: -60 principal and -40 interest come back as {100,
        // 60, 40, 0}. In the last case there is no such payment, and 100 goes to the total alone.
        if (c.payment) Post("1001", yesterday, "01", "C", {-100, -60, -40, 0});
        auto form = forms::CreateForm<TfmHISTORY>(app, dm(), vars);
        OnForm(*form, [&](TfmHISTORY& f) { Enter(f, {.code = c.code, .amount = c.amount}); });
        auto rows = Journal();
        // Takes the seeded payment out by its money type "C". A "01" row posted by the form has
        // "J" and therefore stays to be checked.
        std::erase_if(rows, [](const JournalRowRead& r) { return r.code == "01" && r.moneyType == "C"; });
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].code, c.code);
        EXPECT_EQ(rows[0].moneyType, c.moneyType);
        EXPECT_EQ(Amounts(rows[0]), c.row) << Show(Amounts(rows[0]));
        EXPECT_EQ(rows[0].transactionDate, yesterday);
        EXPECT_EQ(rows[0].entryDate, today);
        EXPECT_EQ(rows[0].number, 1);
        EXPECT_EQ(rows[0].reference, "JE 7");
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    }
    // A returned check dated today or later is refused.
    for (const QDate& day : {today, today.addDays(1)}) {
        // Today is the nearest day refused and tomorrow stands for the days after it; yesterday
        // was accepted in the cases above.
        boxes.Clear();
        Exec("delete from DAILY");
        auto form = forms::CreateForm<TfmHISTORY>(app, dm(), vars);
        OnForm(*form, [&](TfmHISTORY& f) { Enter(f, {.code = "21", .amount = "100", .date = day}); });
        EXPECT_EQ(Count("DAILY"), 0);
        EXPECT_EQ(boxes.Texts(), QStringList{"Returned Check Transactions must be posted for a prior payment date"});
        EXPECT_EQ(boxes.Last().caption, "Invalid");
    }
}

TEST_F(History, StaysOpenAfterPostingAndAfterARefusal) {
    // Level "2" may open this form; level "1" is turned away, as a later test checks.
    vars.CurrentSecurityCode = "2";
    // Activation while a box is over the form, as a real window gets it.
    QStringList shownTexts;
    // Null until the form's step begins, so a box that came up earlier would not call the
    // activation of a form that is not there.
    forms::Form* shown = nullptr;
    // Calls OnActivate with the box still up, which makes the kept entries further down a real
    // check: a refilling at that moment would wipe out what was typed.
    forms::MessageBoxHookScope boxesOver([&](const forms::MessageBoxRequest& r) {
        shownTexts << r.text;
        if (shown && shown->OnActivate) shown->OnActivate();
        return int(forms::mrOk);
    });
    Search("fmHISTORYDIALOG");
    Then("fmHISTORY", [&](forms::Form& f) {
        shown = &f;
        auto& h = static_cast<TfmHISTORY&>(f);
        EXPECT_EQ(f.Caption(), "Post Loan Account Transaction");
        EXPECT_TRUE(HasLabel(f, "(enter payment amount with minus sign)"));
        EXPECT_TRUE(HasLabel(f, "EntryDate"));
        EXPECT_TRUE(HasLabel(f, "Journal Entry"));
        EXPECT_EQ(h.deTransactionCode->Text(), "01");
        EXPECT_EQ(h.dcTransactionDescription->Text(), "Regular Payment");
        EXPECT_EQ(h.deTransactionDate->Text(), text::DateToStr(today));
        EXPECT_EQ(h.dlMoneyTypeCode->Caption(), "J");
        EXPECT_EQ(h.dlTransactionNumber->Caption(), "1");
        // This form has an edit box and a picker for the code, so the label the fixed-code forms
        // use is absent.
        EXPECT_EQ(h.dlTransactionCode, nullptr);
        EXPECT_FALSE(h.CheckBox->Checked());
        // Tab order: the entries, the buttons, the loan, then "Print Receipt".
        QStringList order;
        QWidget* w = h.deTotalAmount;
        // Nine tab stops are gathered; the inner loop passes over widgets that do not take Tab.
        for (int i = 0; i < 9; ++i, w = w->nextInFocusChain()) {
            while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
            order << w->objectName();
        }
        EXPECT_EQ(order, QStringList({"deTotalAmount", "deTransactionDate", "deTransactionCode",
                                      "dcTransactionDescription", "deReference", "OKBtn", "CancelBtn", "deLoan",
                                      "CheckBox"}));

        Enter(f, {.amount = "100.00"});
        EXPECT_FALSE(f.ModalEnded());  // still open, set for the next entry
        // Cleared boxes hold blanks, not empty text: ten for the loan, five for the amount and two
        // for the code. The date alone is set back to today.
        EXPECT_EQ(h.deLoan->Text(), QString(10, ' '));
        EXPECT_EQ(h.deTotalAmount->Text(), QString(5, ' '));
        EXPECT_EQ(h.deTransactionCode->Text(), QString(2, ' '));
        EXPECT_EQ(h.deTransactionDate->Text(), text::DateToStr(today));

        // Again without leaving: the loan is blank.
        Type(f, "deTotalAmount", "50");
        // The amount is good, so the refusal comes from the blank loan the first posting left
        // behind.
        Press(f, "OKBtn");
        EXPECT_EQ(shownTexts.value(0), "Invalid Loan ID");

        // A date that is none: the error box, and everything stays as typed.
        Type(f, "deTotalAmount", "75");
        Type(f, "deTransactionDate", "13/40/2026");
        Type(f, "deReference", "KEEP");
        Press(f, "OKBtn");
        EXPECT_EQ(shownTexts.value(1), "Invalid Transaction Date.");
        // The activation during the message box has run by now, and the typed amount, date and
        // reference still have to be there.
        EXPECT_EQ(h.deTotalAmount->Text(), "75");
        EXPECT_EQ(h.deTransactionDate->Text(), "13/40/2026");
        EXPECT_EQ(h.deReference->Text(), "KEEP");
        EXPECT_FALSE(f.ModalEnded());
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
        Press(f, "CancelBtn");
    });
    Leave("fmHISTORYDIALOG");
    Run("TransactionHistory1");
    // Two boxes for two refusals; the posting that went through showed none.
    EXPECT_EQ(shownTexts.size(), 2);
    const auto rows = Journal();
    // One row, from the first entry: neither refused entry reached the journal.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].total, -100.0);
}

// The form stays open after a refused entry, and goes on with the focus in
// the box the message names, whichever box had it.
TEST_F(History, ARefusedEntryPutsTheFocusInTheBoxItNames) {
    struct Case {
        const char* what;
        QString code;
        std::vector<std::pair<const char*, QString>> typed;
        // Null where the wording is not checked and just the number of boxes and the focus count.
        const char* message;
        // Object name of the box that has to hold the focus after the refusal.
        const char* box;
    };
    // Each case has one bad entry and a good one beside it, so it is clear which box the refusal
    // is about. The returned check is bad by its date although today reads as a proper date; with
    // code "01" today would pass.
    const Case cases[] = {
        {"a date that is none", "01", {{"deTotalAmount", "75"}, {"deTransactionDate", "13/40/2026"}},
         "Invalid Transaction Date.", "deTransactionDate"},
        {"a returned check dated today", "21", {{"deTotalAmount", "75"}, {"deTransactionDate", text::DateToStr(today)}},
         "Returned Check Transactions must be posted for a prior payment date", "deTransactionDate"},
        {"an amount that is none", "01",
         {{"deTotalAmount", "7x"}, {"deTransactionDate", text::DateToStr(today.addDays(-1))}}, nullptr,
         "deTotalAmount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Search("fmHISTORYDIALOG");
        Then("fmHISTORY", [&](forms::Form& f) {
            if (c.code != "01") ChooseCode(f, c.code);
            for (const auto& [box, text] : c.typed) Type(f, box, text);
            // Puts the focus in a box that no case expects, so finding it in the expected box
            // means the refusal moved it there.
            forms::Find<QWidget>(f, "deReference")->setFocus();
            Press(f, "OKBtn");
            EXPECT_FALSE(f.ModalEnded());
            // On a wrong count this leaves the step at once, before Last() is asked for a box that
            // may not exist.
            ASSERT_EQ(boxes.Count(), 1);
            if (c.message) EXPECT_EQ(boxes.Last().text, c.message);
            // Asks the form and not the application: a form knows its focus child even when its
            // window is not the active one.
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), c.box);
            Press(f, "CancelBtn");
        });
        Leave("fmHISTORYDIALOG");
        Run("TransactionHistory1");
        EXPECT_EQ(Count("DAILY"), 0);
    }
}

TEST_F(History, LevelOneIsRefused) {
    vars.CurrentSecurityCode = "1";
    // Calls RunCommand directly because Run expects the command to succeed, while here it has to
    // return false.
    EXPECT_FALSE(menu->RunCommand("TransactionHistory1"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Access Denied");
    EXPECT_EQ(boxes.Last().caption, "Invalid Security Level");
    EXPECT_EQ(Count("DAILY"), 0);
}

TEST_F(History, TheReceiptPrintsAfterTheCommitAndNotWhenTheCommitFails) {
    ReceiptOutput output;
    bool committedFirst = false;
    // The hook notes the state at the moment of printing and then stores the document itself,
    // which the Item checks below depend on.
    report::Preview::SetHook([&](const report::Document& doc) {
        // Both halves are needed: no open transaction alone would also hold after a rollback, and
        // one row alone would also be seen inside the uncommitted transaction.
        committedFirst = !dm().dbLOANS.InTransaction() && Count("DAILY") == 1;
        output.documents.push_back(doc);
    });
    Search("fmHISTORYDIALOG");
    Then("fmHISTORY", [&](forms::Form& f) {
        Enter(f, {.amount = "100.00", .receipt = true});
        // The receipt's preview was over the form: becoming active again sets it back.
        QEvent activate(QEvent::WindowActivate);
        // Sent by hand, since the test has no window system to bring the form to the front again.
        // Posting cleared the loan and the code, so finding "1001" and "01" below means the
        // activation put them back.
        QCoreApplication::sendEvent(&f, &activate);
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deLoan")->Text(), "1001");
        EXPECT_EQ(forms::Find<forms::Edit>(f, "deTransactionCode")->Text(), "01");
        Press(f, "CancelBtn");
    });
    Leave("fmHISTORYDIALOG");
    Run("TransactionHistory1");
    ASSERT_EQ(output.documents.size(), 1u);
    EXPECT_TRUE(committedFirst);
    EXPECT_EQ(output.Item("qtTotalPayment"), "$100.00");
    EXPECT_EQ(output.Item("qtReference"), "JE 7");
    EXPECT_EQ(QString(vars.ReceiptTransactionCode), "01");

    // A commit that fails: its error, no row, no receipt.
    class FailingCommit : public TfmHISTORY {
    public:
        using TfmHISTORY::TfmHISTORY;
        // Throws from the posting's BeforeCommit hook, so the posting fails at its end and not on
        // one of its entries. The hook belongs to posting_, which the test reaches by deriving
        // from the form.
        void FailCommits() { posting_.BeforeCommit = [] { throw std::runtime_error("the disk is full"); }; }
    };
    Exec("delete from DAILY");
    boxes.Clear();
    // The form is made here and shown on its own because the menu command would create a plain
    // TfmHISTORY, without the failing hook.
    auto form = forms::CreateForm<FailingCommit>(app, dm(), vars);
    form->FailCommits();
    OnForm(*form, [&](TfmHISTORY& f) { Enter(f, {.amount = "100.00", .receipt = true}); });
    EXPECT_EQ(Count("DAILY"), 0);
    // Still the one document of the first half: the receipt box was ticked again, yet the failed
    // commit printed nothing.
    EXPECT_EQ(output.documents.size(), 1u);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("the disk is full")) << boxes.Last().text.toStdString();
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

TEST_F(History, CommitsItsPostingInsideItsOpenersTransaction) {
    // As when the ledger card shows it inside a transaction of its own.
    dm().dbLOANS.StartTransaction();
    auto form = forms::CreateForm<TfmHISTORY>(app, dm(), vars);
    OnForm(*form, [&](TfmHISTORY& f) { Enter(f, {.amount = "40"}); });
    // The form's commit ends the transaction that was already open, so an opener that goes on
    // afterwards is outside a transaction and has to start a new one.
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    EXPECT_EQ(Count("DAILY"), 1);
}

// ---- payoffs ----------------------------------------------------------------------

class Payoffs : public Postings {
protected:
    // The six boxes in the order of the form, typed as given; a null entry keeps the preset.
    static void Fill(forms::Form& f, const std::vector<QString>& amounts, bool receipt = false) {
        const auto fields = TfmPAYOFF::Fields();
        // A list shorter than the form leaves the remaining boxes at their preset 0.00; it must
        // not be longer than Fields(). An empty text that is not null is typed and so clears its
        // box, which is how a missing payoff amount is tested.
        for (size_t i = 0; i < amounts.size(); ++i)
            if (!amounts[i].isNull()) Type(f, fields[i].box.toUtf8().constData(), amounts[i]);
        Type(f, "deReference", "PAID OFF");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(receipt);
        Press(f, "OKBtn");
    }
    // Queues the search and the form but no leaving, so several payoffs can follow one another
    // within a single command; the caller adds Leave once at the end. The arguments are copied
    // into the step because it runs later.
    void Payoff(const QString& loan, const std::vector<QString>& amounts, bool receipt = false) {
        Search("fmPAYOFFDIALOG", loan);
        Then("fmPAYOFF", [amounts, receipt](forms::Form& f) { Fill(f, amounts, receipt); });
    }
};

TEST_F(Payoffs, OneRowPerFieldPostedAllCommittedTogether) {
    ReceiptOutput output;
    Search("fmPAYOFFDIALOG");
    Then("fmPAYOFF", [&](forms::Form& f) {
        auto& p = static_cast<TfmPAYOFF&>(f);
        EXPECT_EQ(f.Caption(), "Loan Payoffs");
        for (forms::Edit* box : {p.dePayoffAmount, p.dePrepayPenalty, p.deWaivePrepay, p.deWaiveLate,
                                 p.dePrincipalAdj, p.deInterestAdj})
            EXPECT_EQ(box->Text(), "0.00") << box->objectName().toStdString();
        for (const char* text : {"Payoff Adjustments:", "Payoff Amount ($)", "Prepayment Penalty",
                                 "( enter + amount )", "( enter +  amount )", "(add on = + / reduction = - )",
                                 "Interest Adjustment", "Entry Date"})
            EXPECT_TRUE(HasLabel(f, text)) << text;
        // A payoff posts under several codes and money types, so the form has no label for a
        // single one.
        EXPECT_EQ(p.dlTransactionCode, nullptr);
        EXPECT_EQ(p.dlMoneyTypeCode, nullptr);
        EXPECT_EQ(p.dlTransactionDate->Caption(), text::DateToStr(today));
        // In form order: payoff 1500, prepayment penalty 25, waived penalty 25, waived late charge
        // 10, principal adjustment -40, interest adjustment 0. The final 0 leaves no row, so five
        // rows are expected.
        Fill(f, {"1500", "25", "25", "10", "-40", "0"}, true);
        // Read inside the step, while the form is still up and before the command goes on to
        // print.
        EXPECT_DOUBLE_EQ(vars.ReceiptAmount, 1500.0);
        EXPECT_EQ(QString(vars.ReceiptReference), "PAID OFF");
        EXPECT_EQ(vars.PrintAfterSave, 1);
    });
    Leave("fmPAYOFFDIALOG");
    // The speed button "Post Payoff" runs the command.
    menu->SpeedButton(8)->Click();
    EXPECT_TRUE(script.empty());
    EXPECT_FALSE(dm().dbLOANS.InTransaction());

    const auto rows = Journal();
    struct Row { const char* code; const char* moneyType; JournalAmounts amounts; };
    // Listed in code order, as the journal is read back. The penalty adds 25 to interest under
    // "90" and its waiver takes 25 off under "91"; the waived late charge lowers principal and
    // late charge together, and the adjustment lowers principal alone. The payoff itself is cash
    // with no split yet: 1500 in the total and zeros beside it.
    const Row expected[] = {{"90", "J", {25, 0, 25, 0}},     {"91", "J", {-25, 0, -25, 0}},
                            {"92", "J", {-10, -10, 0, -10}}, {"93", "J", {-40, -40, 0, 0}},
                            {"99", "C", {-1500, 0, 0, 0}}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, expected[i].code);
        EXPECT_EQ(rows[i].moneyType, expected[i].moneyType) << expected[i].code;
        EXPECT_EQ(Amounts(rows[i]), expected[i].amounts) << expected[i].code << " " << Show(Amounts(rows[i]));
        EXPECT_EQ(rows[i].number, 1);
        EXPECT_EQ(rows[i].reference, "PAID OFF");
        EXPECT_EQ(rows[i].transactionDate, today);
    }
    ASSERT_EQ(output.documents.size(), 1u);
    EXPECT_EQ(output.Item("qtTotalPayment"), "$1,500.00");
    // The zero balance appears here without a digit before the point, unlike the "$0.00" on the
    // receipts of the other forms.
    EXPECT_EQ(output.Item("qtPrincipalBalance"), "$.00");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
}

TEST_F(Payoffs, ARefusedFieldLeavesNoRowOfThePayoffAndNoReceipt) {
    ReceiptOutput output;
    struct Case { std::vector<QString> amounts; const char* text; const char* caption; };
    // A number a field does not allow gives "Invalid" as the caption and no full stop; text that
    // is no number gives the application's title and a full stop. The fourth case is an emptied
    // box, and "4O" in the fifth ends in a letter. Where a later field is refused, the ones before
    // it are good, so the empty journal also shows that they were not kept.
    const Case cases[] = {
        {{"1500", "25", "25", "-10"}, "Invalid Late Charge Waiver Amount", "Invalid"},
        {{"1500", "-1"}, "Invalid Prepayment Penalty Amount", "Invalid"},
        {{"1500", "0", "-2"}, "Invalid Prepayment Penalty Waiver Amount", "Invalid"},
        {{""}, "Invalid Payoff Amount.", "Loan Servicing"},
        {{"1500", "25", "0", "0", "4O"}, "Invalid Principal Adjustment Amount.", "Loan Servicing"},
        {{"1500", "25", "0", "0", "0", "x"}, "Invalid Interest Adjustment Amount.", "Loan Servicing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        Payoff("1001", c.amounts, true);
        Leave("fmPAYOFFDIALOG");
        Run("LoanPayoffs2");
        EXPECT_EQ(Count("DAILY"), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, c.text);
        EXPECT_EQ(boxes.Last().caption, c.caption);
        // The receipt box was ticked in each case, so 0 means the refusal withdrew the request.
        EXPECT_EQ(vars.PrintAfterSave, 0);
    }
    // An unknown loan is told before any field is read.
    boxes.Clear();
    Search("fmPAYOFFDIALOG");
    Then("fmPAYOFF", [](forms::Form& f) {
        // Typed on the payoff form, after the search has already accepted loan 1001. The amount
        // "abc" could not be read either, so a single "Invalid Loan ID" box shows which check
        // comes first.
        Type(f, "deLoan", "9999");
        Fill(f, {"abc"}, true);
    });
    Leave("fmPAYOFFDIALOG");
    Run("LoanPayoffs2");
    EXPECT_EQ(boxes.Texts(), QStringList{"Invalid Loan ID"});
    EXPECT_TRUE(output.documents.empty());
    EXPECT_EQ(Count("DAILY"), 0);
}

TEST_F(Payoffs, ADatabaseErrorOnOneRowUndoesTheRowsBeforeIt) {
    // The principal adjustment's insert fails after "99", "90" and "91" went in.
    ReceiptOutput output;
    // The condition looks at the row being inserted, so just code "93" is turned away and the
    // other codes can still be written.
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "NO_ADJUSTMENTS", "insert", "DAILY",
                                    "NEW.TRANSACTIONCODE = '93'", "adjustments are closed");
    Payoff("1001", {"1500", "25", "25", "0", "-40"}, true);
    Leave("fmPAYOFFDIALOG");
    Run("LoanPayoffs2");
    EXPECT_EQ(Count("DAILY"), 0);
    ASSERT_EQ(boxes.Count(), 1);
    // The database's own message has to reach the user within the box; the text around it is left
    // open.
    EXPECT_TRUE(boxes.Last().text.contains("adjustments are closed")) << boxes.Last().text.toStdString();
    EXPECT_TRUE(output.documents.empty());
    FreshLoanDatabase::AllowWrites(dm().dbLOANS, "NO_ADJUSTMENTS", "DAILY");
}

TEST_F(Payoffs, PresetsPostOneZeroPayoffAndASecondPayoffNumbersEveryRowTwo) {
    Payoff("1001", {});
    Payoff("1001", {"100", "1", "1", "1", "1", "1"});
    Payoff("1001", {"100", "1", "1", "1", "1", "1"});
    Leave("fmPAYOFFDIALOG");
    Run("LoanPayoffs2");
    auto rows = Journal();
    // One row from the presets and six from each of the two full payoffs: 1 + 6 + 6 = 13. The
    // presets give a "99" row even at 0, while a field of 0 beside it gives none.
    ASSERT_EQ(rows.size(), 13u);
    // The presets: one "99" row of 0, number 1.
    const auto zero = std::find_if(rows.begin(), rows.end(),
                                   [](const JournalRowRead& r) { return r.code == "99" && r.number == 1; });
    ASSERT_NE(zero, rows.end());
    EXPECT_EQ(Amounts(*zero), JournalAmounts{});
    rows.erase(zero);
    std::map<QString, std::vector<int>> numbers;
    for (const auto& r : rows) numbers[r.code].push_back(r.number);
    for (const char* code : {"90", "91", "92", "93", "94"})
        EXPECT_EQ(numbers[code], std::vector<int>({1, 2})) << code;
    // The "99" of the zero payoff took number 1, so the full payoffs have 2 and 3 here but 1 and 2
    // under the other codes: the count runs separately for each code.
    EXPECT_EQ(numbers["99"], std::vector<int>({2, 3}));
}

// What the daily run makes of the payoffs posted through the form: the loan
// closed at zero, what the payoff left written off by rows that reach the
// ledger, and the ledger in balance.
TEST_F(Payoffs, TheDailyRunClosesThePaidOffLoansAndWritesOffWhatIsLeft) {
    // Each loan: principal owed 4980.00, accrued interest 30.00, late charge due 20.00.
    struct Case { const char* loan; const char* payoff; double writeOff93, writeOff94, writeOff92; };
    // A loan owes 4980.00 + 30.00 + 20.00 = 5030.00. Paying 5029.63 leaves 0.37 of principal to
    // write off; paying 5035.00 is 5.00 too much and gives a row of +5.00. With 20.00 the three
    // write-offs add up to 5010.00, which is what is left of the 5030.00.
    const Case cases[] = {
        {"2001", "5030.00", 0, 0, 0},
        {"2002", "5029.63", -0.37, 0, 0},
        {"2003", "5035.00", 5.00, 0, 0},
        // 20.00, all of it interest: 10.00 interest, 20.00 late charge and the principal left.
        {"2004", "20.00", -4980.00, -10.00, -20.00},
    };
    for (const Case& c : cases) {
        AddLoan(c.loan);
        // The payoffs run one after another in a single command: each time the dialog comes back,
        // the next loan's search answers it, and Leave follows once after the loop.
        Payoff(c.loan, {c.payoff});
    }
    Leave("fmPAYOFFDIALOG");
    Run("LoanPayoffs2");
    // Before the run there is one payoff row for each loan, so rows with other codes found later
    // were written by the run.
    ASSERT_EQ(Count("DAILY"), int(std::size(cases)));

    PeriodRuns runs(dm(), vars);
    // The caller opens and commits the transaction around the daily run; RunDailyProcessing is
    // called inside it.
    dm().dbLOANS.StartTransaction();
    runs.RunDailyProcessing(today);
    dm().dbLOANS.Commit();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        // The rows the run wrote beside the payoff: one per part left, none when nothing is.
        std::map<QString, double> writeOff;
        for (const auto& r : Journal(c.loan))
            if (r.code != "99") writeOff[r.code] += r.total;
        std::map<QString, double> expected;
        // Leaves out the zeros, so the size of this map is the number of write-off codes to find.
        for (const auto& [code, total] : {std::pair{"93", c.writeOff93}, {"94", c.writeOff94}, {"92", c.writeOff92}})
            if (total != 0) expected[code] = total;
        // Sizes are compared before values, because reading a missing code from the map would
        // quietly add it with 0.
        ASSERT_EQ(writeOff.size(), expected.size());
        for (const auto& [code, total] : expected) EXPECT_NEAR(writeOff[code], total, 1e-9) << code.toStdString();
        // Compared without a tolerance: a paid-off loan has to end at exactly zero, not at a
        // remainder of rounding.
        for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$"})
            EXPECT_EQ(LoanValue(c.loan, column), 0.0) << column;
        db::Query gl(dm().dbLOANS);
        gl.SetSQL("select count(*) as N, sum(DEBITAMOUNT$) as D, sum(CREDITAMOUNT$) as C from GLJE where LOAN = :L");
        gl.Params(0).SetAsString(c.loan);
        gl.Open();
        // Needed beside the balance check, since a loan with no ledger entries at all would show
        // equal sums too.
        EXPECT_GT(gl.FieldByName("N").AsInteger(), 0);
        EXPECT_NEAR(gl.FieldByName("D").AsFloat(), gl.FieldByName("C").AsFloat(), 1e-9);
        gl.Close();
        // The write-off rows reached the ledger.
        for (const auto& [code, total] : writeOff) {
            // The query is used again with new text, which is why it is closed after each reading.
            gl.SetSQL("select count(*) as N from GLJE where LOAN = :L and TRANSACTIONCODE = :C");
            gl.Params(0).SetAsString(c.loan);
            gl.Params(1).SetAsString(code);
            gl.Open();
            EXPECT_GT(gl.FieldByName("N").AsInteger(), 0) << code.toStdString();
            gl.Close();
        }
    }
}

// ---- add-on/reduction, reversal, returned-check and due-date postings -------------

class JournalEntries : public Postings {
protected:
    // A fixed day for the payment rows. Tests that take such a payment back set the clock to a
    // later day in March, since a reversal or returned check has to be dated before today.
    const QDate payday{2006, 3, 2};
    // What a user types into one of these forms before "Post Transaction".
    struct Entry {
        QString code;  // chosen in the picker when not the preset "01"
        QString amount;
        QString date;
        QString number;
        QString paymentType;
        QString loan;  // typed over the loan box
    };
    // Fields left null keep what the form shows, so an entry names just the boxes its form has; a
    // due-date change, for example, gives a date and nothing else. The code is chosen first, and
    // pressing OK ends the step.
    void Fill(forms::Form& f, const Entry& e) {
        if (!e.code.isEmpty() && e.code != "01") ChooseCode(f, e.code);
        if (!e.amount.isNull()) Type(f, "deTotalAmount", e.amount);
        if (!e.date.isNull()) Type(f, "deTransactionDate", e.date);
        if (!e.number.isNull()) Type(f, "deTransactionNumber", e.number);
        if (!e.paymentType.isNull()) forms::Find<forms::ComboBox>(f, "cbPaymentType")->SetText(e.paymentType);
        if (!e.loan.isNull()) forms::Find<forms::Edit>(f, "deLoan")->SetText(e.loan);
        Type(f, "deReference", "JE 22");
        Press(f, "OKBtn");
    }
    // The command run once through its dialog and form with ENTRY typed.
    void PostThrough(const char* command, const char* dialog, const char* form, const Entry& e) {
        Search(dialog);
        Then(form, [this, e](forms::Form& f) { Fill(f, e); });
        Leave(dialog);
        Run(command);
    }
    // The payment row the reversal and the returned check take back.
    void PostPayment(const QString& code = "01", const JournalAmounts& a = {-250, 0, 0, 0}, int number = 1) {
        Post("1001", payday, code, "C", a, number);
    }
};

TEST_F(JournalEntries, TheFormsShowWhatTheyPost) {
    struct Case { const char* command; const char* dialog; const char* form; const char* caption;
                  std::vector<const char*> labels; };
    const Case cases[] = {
        {"AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON", "Principal Add On/Reduction Transactions",
         {"( Add Ons = +  /  Reductions  =  -  )", "Transaction Amount ($)", "Transaction Code"}},
        {"ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE", "Reverse Transactions",
         {"(mm/dd/yyyy)", "Transaction Amount ($)", "Transaction Number"}},
        {"ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN", "Returned Checks",
         {"Check Amount ($)", "Returned Check Transaction", "1  -  Regular Payment ", "4  -  Late Charge Payment"}},
        {"DueDateChanges1", "fmDUEDATEDIALOG", "fmDUEDATE", "Due Date Changes",
         {"Due Date", "(mm/dd/yyyy)", "Due Date Change", "EntryDate"}},
    };
    vars.CurrentSecurityCode = "1";  // every level may post these
    // An odd amount that none of the forms should touch; it is compared again after the loop.
    vars.ReceiptAmount = 12.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Search(c.dialog);
        Then(c.form, [&](forms::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            for (const char* text : c.labels) EXPECT_TRUE(HasLabel(f, text)) << text;
            EXPECT_EQ(f.findChild<forms::CheckBox*>("CheckBox"), nullptr);
            // The four forms do not share the same boxes, so a box is checked only where the form
            // has it.
            if (auto* picker = f.findChild<forms::Edit*>("deTransactionCode")) {
                EXPECT_EQ(picker->Text().trimmed(), "01");
            }
            if (auto* total = f.findChild<forms::Label*>("dlTotalAmount")) {
                EXPECT_EQ(total->Caption(), "");
            }
            if (auto* number = f.findChild<forms::Edit*>("deTransactionNumber")) {
                EXPECT_EQ(number->Text(), "1");
            }
            if (auto* date = f.findChild<forms::Edit*>("deTransactionDate")) {
                EXPECT_EQ(date->Text(), text::DateToStr(app.Clock.Today()));
            }
            // Left without posting: the test looks at the presets and captions, and no message box
            // may appear on the way out.
            Press(f, "CancelBtn");
        });
        Leave(c.dialog);
        Run(c.command);
    }
    EXPECT_EQ(vars.ReceiptAmount, 12.5);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(JournalEntries, TheAddOnAndTheReversalRefuseTheirBarredCodes) {
    struct Case { const char* command; const char* dialog; const char* form; const char* message;
                  std::vector<const char*> refused, accepted; };
    // For each form, codes it turns away and codes it posts. "01" and "21" are barred for an
    // add-on yet can be reversed, so the two forms follow separate rules.
    const Case cases[] = {
        {"AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON", "Invalid Add On/Reduction Transaction Code",
         {"01", "04", "21", "99"}, {"02", "20", "23", "26"}},
        {"ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE", "Invalid Reversal Transaction Code",
         {"00", "10", "25", "90", "99"}, {"01", "02", "04", "05", "13", "20", "21", "23", "26"}},
    };
    // A reversal dated today would be refused for its date, which would hide the answer about its
    // code.
    const QString yesterday = text::DateToStr(app.Clock.Today().addDays(-1));
    // "04" is not among the codes installed; a site that adds it may post it
    // on a reversal but not as an add-on.
    Exec("insert into TRANSACTIONS (TRANSACTIONCODE, TRANSACTIONDESCRIPTION) values (?, ?)",
         {"04", "Interest Adjustment"});
    for (const Case& c : cases) {
        const bool addOn = QString(c.form) == "fmADDON";
        for (const auto& [codes, refused] : {std::pair{c.refused, true}, std::pair{c.accepted, false}})
            for (const char* code : codes) {
                SCOPED_TRACE(std::string(c.form) + " " + code);
                Exec("delete from DAILY");
                boxes.Clear();
                // Each entry is good apart from its code: the add-on needs an amount other than 0
                // and keeps today's date, while the reversal needs a prior date.
                PostThrough(c.command, c.dialog, c.form,
                            addOn ? Entry{.code = code, .amount = "500"} : Entry{.code = code, .date = yesterday});
                if (refused) {
                    EXPECT_TRUE(Journal().empty());
                    // One box means the code alone was complained about.
                    ASSERT_EQ(boxes.Count(), 1);
                    EXPECT_EQ(boxes.Last().text, c.message);
                    EXPECT_EQ(boxes.Last().caption, "Invalid");
                } else {
                    ASSERT_EQ(Journal().size(), 1u);
                    EXPECT_EQ(Journal()[0].code, code);
                    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
                }
            }
    }
}

TEST_F(JournalEntries, AnAddOnOrAReductionGoesToTheTotalAndThePrincipal) {
    // The sign is kept as typed, unlike a regular payment's: 500 posts +500 and -500 posts -500,
    // in both the total and the principal.
    for (const auto& [amount, value] : {std::pair{"500", 500.0}, std::pair{"-500", -500.0}}) {
        SCOPED_TRACE(amount);
        Exec("delete from DAILY");
        PostThrough("AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON", {.code = "02", .amount = amount});
        const auto rows = Journal();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].moneyType, "J");
        EXPECT_EQ(Amounts(rows[0]), (JournalAmounts{value, value, 0, 0})) << Show(Amounts(rows[0]));
        EXPECT_EQ(rows[0].transactionDate, app.Clock.Today());
        EXPECT_EQ(rows[0].reference, "JE 22");
    }
    // 0 for a loan that is not there: both refusals, the amount's first.
    Exec("delete from DAILY");
    boxes.Clear();
    // The form goes on checking after the bad amount and reports the loan as well, so two boxes
    // come up for one press of the button.
    PostThrough("AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON",
                {.code = "02", .amount = "0", .loan = "9999"});
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Payment Amount", "Invalid Loan ID"}));
    // Text that is no amount: the error box, nothing written.
    boxes.Clear();
    PostThrough("AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON", {.code = "02", .amount = "5x"});
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Transaction Amount."}));
}

TEST_F(JournalEntries, AReversalTakesBackTheRowItNames) {
    // Moves today past the payment's date of 2 March, which the reversal has to give as its own.
    app.Clock.Set(QDate(2006, 3, 10));
    PostPayment();
    PostThrough("ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE", {.date = "03/02/2006", .number = "1"});
    auto rows = Journal();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].code, "01");
    EXPECT_EQ(rows[1].transactionDate, payday);
    // Payment and reversal share loan, date and code, and number 1 is taken by the payment, so the
    // reversal becomes 2.
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[1].moneyType, "R");
    // The payment's amounts with the sign turned: -250 becomes 250, and the parts stay 0 because
    // the payment had no split yet.
    EXPECT_EQ(Amounts(rows[1]), (JournalAmounts{250, 0, 0, 0})) << Show(Amounts(rows[1]));
    EXPECT_EQ(rows[1].entryDate, QDate(2006, 3, 10));
    EXPECT_EQ(rows[1].employee, "ADMIN");

    // Naming no row: four zeros.
    PostThrough("ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE",
                {.code = "02", .date = "03/03/2006", .number = "7"});
    rows = Journal();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].code, "02");
    EXPECT_EQ(rows[2].number, 1);
    EXPECT_EQ(Amounts(rows[2]), JournalAmounts{});
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();

    // Refused: dated today, a number that is not one, a date that is not one.
    struct Refusal { Entry entry; QString text, caption; };
    const Refusal refusals[] = {
        {{.date = "03/10/2006"}, "Transaction Date Must Be Prior To Today", "Invalid"},
        {{.date = "03/02/2006", .number = "1a"}, "Invalid Transaction Number.", app.Title},
        {{.date = "13/02/2006"}, "Invalid Transaction Date.", app.Title},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text.toStdString());
        boxes.Clear();
        PostThrough("ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE", r.entry);
        // The three rows already there are unchanged in number, so none of the refusals wrote
        // anything.
        EXPECT_EQ(Journal().size(), 3u);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, r.text);
        EXPECT_EQ(boxes.Last().caption, r.caption);
    }
}

TEST_F(JournalEntries, AReturnedCheckTakesBackThePaymentOfItsType) {
    app.Clock.Set(QDate(2006, 3, 5));
    PostPayment();
    PostThrough("ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN",
                {.date = "03/02/2006", .number = "1", .paymentType = "1"});
    auto rows = Journal();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].code, "21");
    EXPECT_EQ(rows[1].transactionDate, payday);
    // Number 1 although the payment also has 1: the check is posted under "21" and is the first of
    // that code on the day.
    EXPECT_EQ(rows[1].number, 1);
    EXPECT_EQ(rows[1].moneyType, "R");
    EXPECT_EQ(Amounts(rows[1]), (JournalAmounts{250, 0, 0, 0})) << Show(Amounts(rows[1]));
    EXPECT_EQ(rows[1].entryDate, QDate(2006, 3, 5));

    // Each type reads the payment of its code; a second check of the day is number 2.
    PostPayment("02", {-40, -40, 0, 0});
    PostPayment("13", {-15, -15, 0, -15});
    PostPayment("05", {-60, 0, -60, 0});
    // Type 3 takes back the "02" row, 4 the "13" row and 2 the "05" row, each with its sign
    // turned; type 5 gives the 250 of the "01" payment again. Each seeded payment has its own
    // amount, so reading the wrong one would show.
    const std::pair<const char*, JournalAmounts> types[] = {
        {"3", {40, 40, 0, 0}}, {"4", {15, 15, 0, 15}}, {"2", {60, 0, 60, 0}}, {"5", {250, 0, 0, 0}}};
    // The returned check above already has number 1, so the loop expects 2, 3, 4 and 5.
    int number = 1;
    for (const auto& [type, taken] : types) {
        SCOPED_TRACE(type);
        PostThrough("ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN",
                    {.date = "03/02/2006", .number = "1", .paymentType = type});
        rows = Journal();
        // "21" sorts after the payment codes of the day and numbers ascend, so the newest check is
        // the last row. The reference is good until rows is read again.
        const JournalRowRead& last = rows.back();
        EXPECT_EQ(last.code, "21");
        EXPECT_EQ(last.number, ++number);
        EXPECT_EQ(Amounts(last), taken) << Show(Amounts(last));
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();

    // Yesterday is accepted; today, month 13 and a number with a letter are refused.
    PostThrough("ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN", {.date = "03/04/2006", .number = "1"});
    // Counted after the accepted check, as the figure each refusal below has to leave unchanged.
    const size_t written = Journal().size();
    EXPECT_EQ(Journal().back().transactionDate, QDate(2006, 3, 4));
    struct Refusal { Entry entry; QString text, caption; };
    const Refusal refusals[] = {
        {{.date = "03/05/2006"}, "Returned Check Date Must Be Prior To Today", "Invalid"},
        {{.date = "13/02/2006"}, "Invalid Transaction Date.", app.Title},
        {{.date = "03/02/2006", .number = "1a"}, "Invalid Transaction Number.", app.Title},
        {{.date = "03/02/2006", .loan = "9999"}, "Invalid Loan ID", "Invalid"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text.toStdString());
        boxes.Clear();
        PostThrough("ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN", r.entry);
        EXPECT_EQ(Journal().size(), written);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, r.text);
        EXPECT_EQ(boxes.Last().caption, r.caption);
    }
}

TEST_F(JournalEntries, ADueDateChangeIsDatedOnTheNewDueDate) {
    app.Clock.Set(QDate(2006, 3, 20));
    // Posted twice for the same date, so the second row has to take number 2 instead of clashing
    // with the first.
    for (int i = 0; i < 2; ++i)
        PostThrough("DueDateChanges1", "fmDUEDATEDIALOG", "fmDUEDATE", {.date = "04/15/2006"});
    // A past date and today are accepted too.
    PostThrough("DueDateChanges1", "fmDUEDATEDIALOG", "fmDUEDATE", {.date = "02/01/2006"});
    PostThrough("DueDateChanges1", "fmDUEDATEDIALOG", "fmDUEDATE", {.date = "03/20/2006"});
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 4u);
    // In date order, which is not the order of posting: the two April rows were entered first.
    const std::pair<QDate, int> expected[] = {
        {QDate(2006, 2, 1), 1}, {QDate(2006, 3, 20), 1}, {QDate(2006, 4, 15), 1}, {QDate(2006, 4, 15), 2}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, "25");
        EXPECT_EQ(rows[i].moneyType, "J");
        EXPECT_EQ(rows[i].transactionDate, expected[i].first);
        EXPECT_EQ(rows[i].number, expected[i].second);
        // A due-date change moves no money, so the row holds zeros and its date carries the
        // information.
        EXPECT_EQ(Amounts(rows[i]), JournalAmounts{});
        // The day of entry stays 20 March, whether the new due date lies before or after it.
        EXPECT_EQ(rows[i].entryDate, QDate(2006, 3, 20));
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    // April has 30 days, so this is no date even though day and month are each within their usual
    // range.
    PostThrough("DueDateChanges1", "fmDUEDATEDIALOG", "fmDUEDATE", {.date = "4/31/2006"});
    EXPECT_EQ(Journal().size(), 4u);
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Due Date."}));
}

// Through the daily run an add-on and a reduction move the principal by their
// amount, and the ledger entries they make balance.
TEST_F(JournalEntries, TheDailyRunMovesThePrincipalByTheAddOnOrTheReduction) {
    AddLoan("1002");
    PostThrough("AddOnReductionTransactions1", "fmADDONDIALOG", "fmADDON", {.code = "02", .amount = "500"});
    // PostThrough searches for 1001, so the second loan's steps are queued by hand with its own
    // number.
    vars.SelectedLoan = "1002";
    Search("fmADDONDIALOG", "1002");
    Then("fmADDON", [this](forms::Form& f) { Fill(f, {.code = "02", .amount = "-500"}); });
    Leave("fmADDONDIALOG");
    Run("AddOnReductionTransactions1");
    // One figure serves both loans, as they start with the same balance. It is read after the
    // postings, so the difference found below is the work of the daily run.
    const double before = LoanValue("1001", "CURRENTPRINCIPALBALANCE$");

    PeriodRuns runs(dm(), vars);
    dm().dbLOANS.StartTransaction();
    runs.RunDailyProcessing(app.Clock.Today());
    dm().dbLOANS.Commit();

    EXPECT_NEAR(LoanValue("1001", "CURRENTPRINCIPALBALANCE$"), before + 500, 1e-9);
    EXPECT_NEAR(LoanValue("1002", "CURRENTPRINCIPALBALANCE$"), before - 500, 1e-9);
    for (const char* loan : {"1001", "1002"}) {
        db::Query gl(dm().dbLOANS);
        gl.SetSQL("select count(*) as N, sum(DEBITAMOUNT$) as D, sum(CREDITAMOUNT$) as C from GLJE where LOAN = :L");
        gl.Params(0).SetAsString(loan);
        gl.Open();
        // Without entries both sums would be equal as well, so their presence is checked first.
        EXPECT_GT(gl.FieldByName("N").AsInteger(), 0) << loan;
        EXPECT_NEAR(gl.FieldByName("D").AsFloat(), gl.FieldByName("C").AsFloat(), 1e-9) << loan;
    }
}

// A payment of 250.00 taken back through the forms and the daily run, on
// loans of B 5000.00, A 30.00, L 20.00: returned or reversed before any run
// applied the payment, or returned after the run that split it. The row taking
// it back ends holding the payment's split, 30.00 interest, 20.00 late charge
// and 200.00 principal, and the two rows' ledger entries cancel; a loan whose
// payment was taken back before any run ends as its twin that had neither row.
TEST_F(JournalEntries, APaymentTakenBackThroughTheDailyRunReturnsItsSplit) {
    app.Clock.Set(today);
    const QDate paid = today.addDays(-3);
    // Both entries name the payment by date and number; just the returned check also needs the
    // payment type, and the reversal form has no box for it.
    const Entry returned{.date = text::DateToStr(paid), .number = "1", .paymentType = "1"};
    const Entry reversed{.date = text::DateToStr(paid), .number = "1"};
    struct Case { const char* loan; const char* command; const char* dialog; const char* form; Entry entry;
                  // Expected code and number of the row taking the payment back. A returned check
                  // is number 1 under "21", while the reversal shares "01" with the payment and so
                  // gets 2. With runBefore a daily run has split the payment first.
                  const char* code; int number; bool runBefore; };
    const Case cases[] = {
        {"1001", "ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN", returned, "21", 1, false},
        {"1002", "ReverseTransactions1", "fmREVERSEDIALOG", "fmREVERSE", reversed, "01", 2, false},
        {"1003", "ReturnedChecks1", "fmRETURNDIALOG", "fmRETURN", returned, "21", 1, true},
    };
    // A loan given neither a payment nor its return; it shows where the others have to end.
    const QString twin = "1009";
    // Loan 1001 is already there from the fixture, so just the others are added.
    for (const char* loan : {"1002", "1003", "1009"}) AddLoan(loan);
    for (const Case& c : cases) Post(c.loan, paid, "01", "C", {-250, 0, 0, 0});
    PeriodRuns runs(dm(), vars);
    // Wraps one day's run in its own transaction, since two runs are needed with the postings
    // between them.
    auto runDay = [&](const QDate& day) {
        dm().dbLOANS.StartTransaction();
        runs.RunDailyProcessing(day);
        dm().dbLOANS.Commit();
    };
    // Only the loan brought up to two days ago takes yesterday's run.
    Exec("update LOANS set LASTUPDATEDATE = ? where LOAN = ?", {today.addDays(-2), "1003"});
    runDay(today.addDays(-1));
    // Of the 250, 30 goes to interest and 220 to principal; the 20 of late charge is counted
    // within the 220 and shown again in its own column. That leaves 200 for principal proper.
    ASSERT_EQ(Amounts(Journal("1003").front()), (JournalAmounts{-250, -220, -30, -20})) << Show(Amounts(Journal("1003").front()));

    for (const Case& c : cases) {
        vars.SelectedLoan = c.loan;
        Search(c.dialog, c.loan);
        Then(c.form, [this, &c](forms::Form& f) { Fill(f, c.entry); });
        Leave(c.dialog);
        Run(c.command);
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    // For 1001 and 1002 this run meets the payment and the row taking it back together; for 1003
    // the payment was split a day earlier.
    runDay(today);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan);
        const auto rows = Journal(c.loan);
        ASSERT_EQ(rows.size(), 2u);
        const JournalRowRead& back = rows[1];
        EXPECT_EQ(back.code, c.code);
        EXPECT_EQ(back.number, c.number);
        EXPECT_EQ(back.moneyType, "R");
        // The split of the payment with the sign turned, although the two loans without an earlier
        // run had nothing but a total when the row was posted.
        EXPECT_EQ(Amounts(back), (JournalAmounts{250, 220, 30, 20})) << Show(Amounts(back));
        db::Query gl(dm().dbLOANS);
        // Grouped by account because sums over the whole loan could agree even if the return had
        // gone to the wrong account.
        gl.SetSQL("select ACCOUNTCODE, sum(DEBITAMOUNT$) as D, sum(CREDITAMOUNT$) as C from GLJE where LOAN = :L "
                  "group by ACCOUNTCODE order by ACCOUNTCODE");
        gl.Params(0).SetAsString(c.loan);
        gl.Open();
        QStringList accounts;
        for (; !gl.Eof(); gl.Next()) {
            accounts << gl.FieldByName("ACCOUNTCODE").AsString().trimmed();
            // Rules out an account whose entries are zero, for which equal sums would mean
            // nothing.
            EXPECT_GT(gl.FieldByName("D").AsFloat(), 0) << accounts.back().toStdString();
            EXPECT_NEAR(gl.FieldByName("D").AsFloat(), gl.FieldByName("C").AsFloat(), 1e-9)
                << accounts.back().toStdString();
        }
        EXPECT_EQ(accounts, QStringList({"1010", "1200", "1210", "1220"}));
        // Loan 1003 took one daily run more than the twin, so its balances are not held against
        // it.
        if (c.runBefore) continue;
        for (const char* column : {"CURRENTPRINCIPALBALANCE$", "CURRENTINTERESTACCRUED$", "CURRENTLATEDUE$",
                                   "CURRENTPAYMENTDUE$"})
            EXPECT_NEAR(LoanValue(c.loan, column), LoanValue(twin, column), 1e-9) << column;
        db::Query due(dm().dbLOANS);
        // Joins the loan and its twin into one row, so that both due dates come from a single
        // reading.
        due.SetSQL("select l.CURRENTDUEDATE as D, t.CURRENTDUEDATE as T from LOANS l, LOANS t "
                   "where l.LOAN = :L and t.LOAN = :T");
        due.Params(0).SetAsString(c.loan);
        due.Params(1).SetAsString(twin);
        due.Open();
        EXPECT_EQ(due.FieldByName("D").AsDateTime(), due.FieldByName("T").AsDateTime());
    }
}

class AccountStatus : public JournalEntries {
protected:
    void SetUp() override {
        JournalEntries::SetUp();
        // Gives loan 1001 a known starting status, which the form has to show as "Current
        // account"; Change relies on that text.
        Exec("update LOANS set ACCOUNTSTATUSCODE = ? where LOAN = ?", {"11", "1001"});
    }
    // Read fresh from the table at each call, so it gives the status before or after a change as
    // needed. Trimmed because the code can come back padded.
    QString Status() {
        db::Query q(dm().dbLOANS);
        q.SetSQL("select ACCOUNTSTATUSCODE as S from LOANS where LOAN = :L");
        q.Params(0).SetAsString("1001");
        q.Open();
        return q.FieldByName("S").AsString().trimmed();
    }
    // Picks the status of DESCRIPTION in the list (held padded to its column's width).
    static void ChooseStatus(forms::Form& f, const QString& description) {
        auto* picker = forms::Find<forms::ComboBox>(f, "dcAccountStatusDescription")->findChild<forms::CodePicker*>();
        const QStringList shown = picker->Descriptions();
        // Compares trimmed descriptions, and the place found is then the index to choose. The
        // check for the end comes before that, as a missing description would give a place outside
        // the list.
        const auto at = std::find_if(shown.begin(), shown.end(), [&](const QString& d) { return d.trimmed() == description; });
        ASSERT_NE(at, shown.end());
        picker->Choose(int(at - shown.begin()));
    }
    // The command once: CHOSEN picked in the status list unless empty.
    void Change(const QString& chosen = {}) {
        // The code box is compared with the table at the time of the step, but the reference with
        // a fixed text, so a call has to begin with the loan at status "11".
        Search("fmACCOUNTSTATUSDIALOG");
        Then("fmACCOUNTSTATUS", [this, chosen](forms::Form& f) {
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deAccountStatusCode")->Text().trimmed(), Status());
            EXPECT_EQ(forms::Find<forms::Edit>(f, "deReference")->Text(), "Current account");
            if (!chosen.isEmpty()) {
                ChooseStatus(f, chosen);
                // The reference box keeps the status the loan had.
                EXPECT_EQ(forms::Find<forms::Edit>(f, "deReference")->Text(), "Current account");
            }
            Press(f, "OKBtn");
        });
        Leave("fmACCOUNTSTATUSDIALOG");
        Run("AccountStatusChange");
    }
};

TEST_F(AccountStatus, TheRowNamesTheStatusChosenAndTheLoanTakesIt) {
    vars.CurrentSecurityCode = "1";
    // Confirming without a choice still posts a row and leaves the status at "11", which also lets
    // the second Change start from the same status.
    Change();
    EXPECT_EQ(Status(), "11");
    Change("30-59 days past the due date");
    EXPECT_EQ(Status(), "71");
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 2u);
    // The reference holds the new status, not the one shown in the box. The twentieth character of
    // the longer description is the blank after "the", which the trimming takes off.
    const std::pair<int, const char*> expected[] = {{1, "Current account"}, {2, "30-59 days past the"}};  // the first 20, read back trimmed
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].code, "26");
        EXPECT_EQ(rows[i].moneyType, "J");
        EXPECT_EQ(rows[i].number, expected[i].first);
        EXPECT_EQ(rows[i].reference, expected[i].second);
        EXPECT_EQ(rows[i].transactionDate, app.Clock.Today());
        // A status change moves no money; code and reference carry what happened.
        EXPECT_EQ(Amounts(rows[i]), JournalAmounts{});
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
}

TEST_F(AccountStatus, ARefusalOrAFailedUpdateLeavesNeitherTheRowNorTheStatus) {
    vars.CurrentEmployeeID = "NOBODY";
    Change("30-59 days past the due date");
    // The employee is checked when posting, so the dialog, the form and the list still work as
    // usual and the command itself ends normally.
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Employee ID"}));
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Status(), "11");

    vars.CurrentEmployeeID = "ADMIN";
    boxes.Clear();
    class FailingUpdate : public TfmACCOUNTSTATUS {
    public:
        using TfmACCOUNTSTATUS::TfmACCOUNTSTATUS;
        // Fails the posting from its BeforeCommit hook. The row and the new status belong
        // together, and the checks below expect neither of them to remain.
        void FailCommits() { posting_.BeforeCommit = [] { throw std::runtime_error("the disk is full"); }; }
    };
    auto form = forms::CreateForm<FailingUpdate>(app, dm(), vars);
    form->FailCommits();
    // Answers the form in place of the script, because it is shown directly and not through the
    // menu, which would create the form without the failing hook.
    forms::ModalHookScope hook([&](forms::Form& f) {
        ChooseStatus(f, "30-59 days past the due date");
        Press(f, "OKBtn");
        return int(forms::mrNone);
    });
    form->ShowModal();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Status(), "11");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("the disk is full")) << boxes.Last().text.toStdString();
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

} // namespace
