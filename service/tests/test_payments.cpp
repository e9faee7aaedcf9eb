// Customer payments: the posting protocol through the payment form (the row
// written, its number, the refusals, the transaction it owns), the customer
// receipt's split on its laid-out page, and the whole road from the main
// window's command through the daily run.
#include "service/MENU.h"
#include "service/transactions/PAYMENT.h"
#include "service/transactions/RVRECEIPTS.h"

#include "FormScript.h"
#include "PostingFixture.h"
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Preview.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/reportproject/OutputOptions.h"
#include "platform/text/Dates.h"
#include "shared/Processing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <deque>
#include <functional>

namespace {

// Drives real forms from modal hooks: a test scripts the typing and clicks, then checks what
// reached the DAILY journal, the shared vars and the message boxes. Payments works on one form at
// a time, whose outcome travels in vars: RetryEntry after a refusal, EntryCancelled after Exit,
// PrintAfterSave and the Receipt fields for the printing that follows. The receipt tests fill
// those Receipt fields by hand and print without posting. PaymentRoad instead queues one step per
// form, in the order the menu command will show them, and only then runs the command. An amount
// typed as 250 is stored as -250 but handed to the receipt as 250.
class Payments : public PostingFixture {
protected:
    // Shows a payment form for vars.SelectedLoan and lets FILL work on it.
    int ShowPayment(const std::function<void(TfmPAYMENT&)>& fill) {
        // Created afresh on each call, so nothing typed in an earlier round can reach the next
        // one.
        auto form = forms::CreateForm<TfmPAYMENT>(app, dm(), vars);
        // The hook must be in place before ShowModal, because FILL runs inside that call, once the
        // form is showing.
        forms::ModalHookScope script([&](forms::Form& f) {
            fill(static_cast<TfmPAYMENT&>(f));
            // mrNone adds no result of its own, so ShowModal returns what the pressed button set:
            // mrOk after "Post Transaction", mrCancel after "Exit".
            return int(forms::mrNone);
        });
        return form->ShowModal();
    }
    // Types AMOUNT (and REFERENCE), ticks "Print Receipt" when asked, presses "Post Transaction".
    int Pay(const QString& amount, const QString& reference = {}, bool receipt = false) {
        return ShowPayment([&](TfmPAYMENT& f) {
            f.deTotalAmount->setText(amount);
            f.deReference->setText(reference);
            f.CheckBox->setChecked(receipt);
            // Posting happens inside Click(), including any message box, so when this returns the
            // row is written or the amount refused.
            f.OKBtn->Click();
        });
    }
};

// ---- the payment form ----------------------------------------------------------

TEST_F(Payments, FormShowsItsFixedValuesWhenItOpens) {
    ShowPayment([&](TfmPAYMENT& f) {
        EXPECT_EQ(f.Caption(), "Customer Payments");
        EXPECT_EQ(f.objectName(), "fmPAYMENT");
        EXPECT_EQ(f.deLoan->Text(), "1001");
        EXPECT_TRUE(f.deLoan->ReadOnly());
        EXPECT_EQ(f.dlBorrowerName->Caption(), "ANN LEE");
        EXPECT_EQ(f.dlTransactionCode->Caption(), "01");
        EXPECT_EQ(f.dlMoneyTypeCode->Caption(), "C");
        // The number is worked out on opening, before anything is posted: the journal is empty
        // here, so the next one is 1.
        EXPECT_EQ(f.dlTransactionNumber->Caption(), "1");
        EXPECT_EQ(f.dlTransactionDate->Caption(), text::DateToStr(today));
        EXPECT_EQ(f.dlEntryDate->Caption(), text::DateToStr(today));
        EXPECT_EQ(f.dlEmployeeID->Caption(), "ADMIN");
        EXPECT_EQ(f.dlEmployeeName->Caption(), "JOHN SMITH");
        EXPECT_EQ(f.deReference->MaxLength(), 20);
        EXPECT_EQ(f.OKBtn->Caption(), "Post Transaction");
        EXPECT_TRUE(f.OKBtn->Default());
        EXPECT_EQ(f.CancelBtn->Caption(), "Exit");
        EXPECT_TRUE(f.CancelBtn->Cancel());
        EXPECT_FALSE(f.CheckBox->Checked());
        EXPECT_EQ(f.CheckBox->Caption(), "Print Receipt");
        f.CancelBtn->Click();
    });
    // Opening the form and showing a number reserves nothing: leaving by Exit keeps the journal
    // empty.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Payments, PaymentOf250IsOneRowStoredNegativeAndUnsplit) {
    vars.ReceiptTransactionCode = "01";
    EXPECT_EQ(Pay("250.00", "CHECK 1234"), forms::mrOk);
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    const JournalRowRead& r = rows[0];
    EXPECT_EQ(r.loan, "1001");
    EXPECT_EQ(r.code, "01");
    EXPECT_EQ(r.moneyType, "C");
    EXPECT_EQ(r.number, 1);
    // A payment lowers what is owed, so its sign is turned on the way to the journal: 250.00 typed
    // becomes -250.
    EXPECT_DOUBLE_EQ(r.total, -250.0);
    // The three parts stay 0 at posting. They are filled in later by the daily run, which divides
    // the total.
    EXPECT_DOUBLE_EQ(r.principal, 0.0);
    EXPECT_DOUBLE_EQ(r.interest, 0.0);
    EXPECT_DOUBLE_EQ(r.lateCharge, 0.0);
    EXPECT_EQ(r.transactionDate, today);
    EXPECT_EQ(r.entryDate, today);
    EXPECT_EQ(r.employee, "ADMIN");
    EXPECT_EQ(r.reference, "CHECK 1234");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    // Handed to the receipt, which prints only when asked for.
    EXPECT_EQ(vars.PrintAfterSave, 0);
    // The receipt gets the amount as typed, not the negative value of the row.
    EXPECT_DOUBLE_EQ(vars.ReceiptAmount, 250.0);
    EXPECT_EQ(QString(vars.ReceiptReference), "CHECK 1234");
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.EntryCancelled, 0);
}

TEST_F(Payments, TheDatesAreTheApplicationsToday) {
    const QDate day(2031, 5, 14);
    // Set before the form is created. A day far from the real one shows that both the labels and
    // the row take their date from this clock and not from the system's.
    app.Clock.Set(day);
    QString shown;
    // The caption is copied out because the form is gone by the time it is compared.
    ShowPayment([&](TfmPAYMENT& f) {
        shown = f.dlTransactionDate->Caption();
        f.deTotalAmount->setText("250.00");
        f.OKBtn->Click();
    });
    EXPECT_EQ(shown, "05/14/2031");
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].transactionDate, day);
    EXPECT_EQ(rows[0].entryDate, day);
}

// A member of the protocol with another code: what the interest-only
// payment will be, with its own signs.
class TfmINTERESTONLY : public TfmPostingForm {
public:
    // The signs decide which columns the amount reaches: 80 typed is stored as -80 in both total
    // and interest. Principal has no sign given here, so it keeps its default and the column gets
    // 0.
    TfmINTERESTONLY(forms::Application& app, TdmLOANS& dm, MainVariables& vars)
        : TfmPostingForm(app, dm, vars,
                         {.name = "fmINTEREST", .caption = "Interest Only Payments", .transactionCode = "05",
                          .codeText = "Interest Only Payment", .moneyTypeCode = "C", .moneyTypeText = "Cash Received",
                          .amountLabel = "Payment Amount ($)", .amountMessage = "Invalid Payment Amount",
                          .signs = {.total = -1, .interest = -1}, .receipt = true},
                         nullptr) {}
};

TEST_F(Payments, NumbersCountWithinLoanDayAndCode) {
    // Yesterday's payment and another loan's do not count.
    AddLoan("1002");
    // Number 7 makes a leak visible: if yesterday's rows counted, today's first payment would be
    // numbered 8 instead of 1.
    Exec("insert into DAILY (LOAN, TRANSACTIONDATE, TRANSACTIONCODE, TRANSACTIONNUMBER, MONEYTYPECODE, "
         "TOTALAMOUNT$) values (?, ?, ?, ?, ?, ?)",
         {"1001", today.addDays(-1), "01", 7, "C", -10.0});
    // The other loan is paid first, so a count that ignored the loan would give loan 1001 a 2 for
    // its first payment.
    vars.SelectedLoan = "1002";
    Pay("10");
    vars.SelectedLoan = "1001";
    Pay("250.00");
    Pay("100");
    {
        // Same loan and day but code 05. It must start again at 1 although two payments under 01
        // are already there.
        auto form = forms::CreateForm<TfmINTERESTONLY>(app, dm(), vars);
        forms::ModalHookScope script([](forms::Form& f) {
            forms::Find<forms::Edit>(f, "deTotalAmount")->setText("80");
            forms::Find<forms::Button>(f, "OKBtn")->Click();
            return int(forms::mrNone);
        });
        form->ShowModal();
    }
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].transactionDate, today.addDays(-1));
    EXPECT_EQ(rows[1].code, "01");
    EXPECT_EQ(rows[1].number, 1);
    EXPECT_DOUBLE_EQ(rows[1].total, -250.0);
    EXPECT_EQ(rows[2].number, 2);
    EXPECT_DOUBLE_EQ(rows[2].total, -100.0);
    EXPECT_EQ(rows[3].code, "05");
    EXPECT_EQ(rows[3].number, 1);
    EXPECT_DOUBLE_EQ(rows[3].total, -80.0);
    EXPECT_DOUBLE_EQ(rows[3].interest, -80.0);
    EXPECT_DOUBLE_EQ(rows[3].principal, 0.0);
    // The comparison above accepts -0.0 as equal to 0.0, so the sign bit is checked apart.
    // Multiplying an amount by a zero sign could otherwise leave a negative zero in the column.
    EXPECT_FALSE(std::signbit(rows[3].principal));
    EXPECT_EQ(Journal("1002").size(), 1u);
}

TEST_F(Payments, AmountsAreReadAsTypedWithSignAndBlanks) {
    struct Case { const char* typed; double stored; double handed; };
    // The stored value is the typed one with its sign turned, so "-250.00" becomes +250 in the
    // journal while -250 is handed on. Surrounding blanks, a leading plus and a missing zero
    // before the point are all accepted.
    const Case cases[] = {{"-250.00", 250.0, -250.0}, {"  12.5 ", -12.5, 12.5}, {"+3", -3.0, 3.0}, {".75", -0.75, 0.75}};
    for (const Case& c : cases) {
        // Emptied in each round so that rows[0] is the row of this case.
        Exec("delete from DAILY");
        Pay(c.typed);
        const auto rows = Journal();
        ASSERT_EQ(rows.size(), 1u) << c.typed;
        EXPECT_DOUBLE_EQ(rows[0].total, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(vars.ReceiptAmount, c.handed) << c.typed;
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
}

TEST_F(Payments, AmountsThatAreNotAPaymentAreRefusedAndNothingStaysOpen) {
    // 0 is a checked amount (a box under "Invalid"); text that is no number is
    // the validation exception in the default error box.
    struct Case { const char* typed; const char* text; const char* caption; };
    // The two refusals differ in their text by the final period as well as in the caption. "-0"
    // counts as 0, while thousands separators, a currency sign and an empty entry are not read as
    // numbers.
    const Case cases[] = {{"0", "Invalid Payment Amount", "Invalid"},
                          {"0.00", "Invalid Payment Amount", "Invalid"},
                          {"-0", "Invalid Payment Amount", "Invalid"},
                          {"", "Invalid Payment Amount.", "Loan Servicing"},
                          {"12a", "Invalid Payment Amount.", "Loan Servicing"},
                          {"1,000", "Invalid Payment Amount.", "Loan Servicing"},
                          {"$10", "Invalid Payment Amount.", "Loan Servicing"}};
    for (const Case& c : cases) {
        boxes.Clear();
        // Cleared so that the check below shows a refused amount was never handed to the receipt.
        vars.ReceiptAmount = 0;
        // mrOk comes back even for a refusal, since the button closes the form either way. A
        // caller has to look at RetryEntry to tell a posted payment from a refused one. The
        // receipt is asked for here so that PrintAfterSave staying 0 means something.
        EXPECT_EQ(Pay(c.typed, "REF", true), forms::mrOk) << c.typed;
        EXPECT_TRUE(Journal().empty()) << c.typed;
        EXPECT_FALSE(dm().dbLOANS.InTransaction()) << c.typed;
        ASSERT_EQ(boxes.Count(), 1) << c.typed;
        EXPECT_EQ(boxes.Last().text, c.text) << c.typed;
        EXPECT_EQ(boxes.Last().caption, c.caption) << c.typed;
        EXPECT_EQ(vars.RetryEntry, 1) << c.typed;
        EXPECT_EQ(vars.PrintAfterSave, 0) << c.typed;
        EXPECT_DOUBLE_EQ(vars.ReceiptAmount, 0.0) << c.typed;
    }
}

TEST_F(Payments, LookupsRefuseInOrderAndStopAtTheFirstMiss) {
    // The code and money type looked up are the ones the labels show.
    struct Case { const char* what; std::function<void(TfmPAYMENT&)> spoil; const char* message; };
    // Each case breaks one lookup after the form has filled its labels. The edit's read-only state
    // stops the user, not setText, so the loan can be spoiled the same way.
    const std::vector<Case> cases = {
        {"loan", [](TfmPAYMENT& f) { f.deLoan->setText("9999"); }, "Invalid Loan ID"},
        {"code", [](TfmPAYMENT& f) { f.dlTransactionCode->SetCaption("ZZ"); }, "Invalid Transaction Code"},
        {"employee", [this](TfmPAYMENT&) { vars.CurrentEmployeeID = "NOBODY"; }, "Invalid Employee ID"},
        {"money type", [](TfmPAYMENT& f) { f.dlMoneyTypeCode->SetCaption("Z"); }, "Invalid Money Type Code"},
        // Two misses: only the first is told.
        {"code and employee",
         [this](TfmPAYMENT& f) {
             // With both wrong, the single message about the code shows that it is looked up
             // before the employee and that the check ends there.
             f.dlTransactionCode->SetCaption("ZZ");
             vars.CurrentEmployeeID = "NOBODY";
         },
         "Invalid Transaction Code"},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        // The employee cases change this shared value, so it is put back before each round.
        // Otherwise a later case would fail on the employee and not on its own lookup.
        vars.CurrentEmployeeID = "ADMIN";
        vars.SelectedLoan = "1001";
        ShowPayment([&](TfmPAYMENT& f) {
            // A valid amount, so that only the spoiled lookup can cause the refusal.
            f.deTotalAmount->setText("250");
            f.CheckBox->setChecked(true);
            c.spoil(f);
            f.OKBtn->Click();
        });
        EXPECT_EQ(Count("DAILY"), 0) << c.what;
        EXPECT_FALSE(dm().dbLOANS.InTransaction()) << c.what;
        ASSERT_EQ(boxes.Count(), 1) << c.what;
        EXPECT_EQ(boxes.Last().text, QString(c.message)) << c.what;
        EXPECT_EQ(boxes.Last().caption, "Invalid") << c.what;
        EXPECT_EQ(vars.RetryEntry, 1) << c.what;
        EXPECT_EQ(vars.PrintAfterSave, 0) << c.what;
    }
}

// A refusal box waits for the user: no write transaction (and so no write
// lock other desks would wait for) is open while it is shown.
TEST_F(Payments, RefusalsAreShownWithNoTransactionOpen) {
    struct Case { const char* what; QString amount; QString loan; const char* message; };
    const Case cases[] = {
        {"amount of 0", "0", "1001", "Invalid Payment Amount"},
        {"missing loan", "250", "9999", "Invalid Loan ID"},
    };
    for (const Case& c : cases) {
        std::vector<bool> openWhenShown;
        // The hook answers in place of the user, which lets the test look at the database at the
        // very moment a box is up. Checking after the form has closed would miss a transaction
        // opened before the box and rolled back after it.
        forms::MessageBoxHookScope watch([&](const forms::MessageBoxRequest& request) {
            openWhenShown.push_back(dm().dbLOANS.InTransaction());
            EXPECT_EQ(request.text, QString(c.message)) << c.what;
            return int(forms::mrOk);
        });
        ShowPayment([&](TfmPAYMENT& f) {
            f.deLoan->setText(c.loan);
            f.deTotalAmount->setText(c.amount);
            f.OKBtn->Click();
        });
        // Comparing the whole list checks two things at once: exactly one box was shown, and no
        // transaction was open at that time.
        EXPECT_EQ(openWhenShown, std::vector<bool>{false}) << c.what;
        EXPECT_EQ(Count("DAILY"), 0) << c.what;
    }
}

TEST_F(Payments, ExitWritesNothingAndStartsNoTransaction) {
    const int result = ShowPayment([&](TfmPAYMENT& f) {
        f.deTotalAmount->setText("250");
        f.CheckBox->setChecked(true);
        f.CancelBtn->Click();
        // Checked while the form is still up, right after the click. A transaction started on
        // opening or by Exit would be seen here.
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
    });
    EXPECT_EQ(result, forms::mrCancel);
    EXPECT_TRUE(Journal().empty());
    // Leaving is reported apart from a refusal: EntryCancelled is 1 and RetryEntry stays 0,
    // whereas a refused amount sets them the other way round.
    EXPECT_EQ(vars.EntryCancelled, 1);
    EXPECT_EQ(vars.RetryEntry, 0);
    EXPECT_EQ(vars.PrintAfterSave, 0);
}

TEST_F(Payments, ActivationEmptiesTheEntriesButKeepsTheCheckBox) {
    auto form = forms::CreateForm<TfmPAYMENT>(app, dm(), vars);
    // Filled before the form is shown, so that the activation done by ShowModal has something to
    // clear.
    form->deTotalAmount->setText("99");
    form->deReference->setText("OLD");
    form->CheckBox->setChecked(true);
    // Changed after the form was created. Seeing 1002 on it proves that the loan is read at
    // activation, not at construction.
    vars.SelectedLoan = "1002";
    forms::ModalHookScope script([](forms::Form& f) {
        auto& p = static_cast<TfmPAYMENT&>(f);
        EXPECT_TRUE(p.deTotalAmount->Text().isEmpty());
        EXPECT_TRUE(p.deReference->Text().isEmpty());
        EXPECT_TRUE(p.CheckBox->Checked());
        EXPECT_EQ(p.deLoan->Text(), "1002");
        return int(forms::mrCancel);
    });
    form->ShowModal();
}

TEST_F(Payments, ARefusalIsKeptWhenTheFormIsActivatedUnderItsMessage) {
    // The form becomes active again as a box of the posting closes, while its
    // button is still closing it: the refusal must stand.
    TfmPAYMENT* shown = nullptr;
    // Calls the activation handler from inside the message box, in the middle of the posting
    // click. This is the moment when clearing the entries or resetting the flags would lose the
    // refusal.
    forms::MessageBoxHookScope reactivate([&](const forms::MessageBoxRequest&) {
        if (shown && shown->OnActivate) shown->OnActivate();
        return int(forms::mrOk);
    });
    for (const char* typed : {"0", "12a"}) {
        ShowPayment([&](TfmPAYMENT& f) {
            // Must be set before the click, because the box, and with it the hook, comes up inside
            // Click().
            shown = &f;
            f.deTotalAmount->setText(typed);
            f.OKBtn->Click();
            // The typed text survives too, though a normal activation empties it.
            EXPECT_EQ(f.deTotalAmount->Text(), typed);
        });
        EXPECT_EQ(Count("DAILY"), 0) << typed;
        EXPECT_EQ(vars.RetryEntry, 1) << typed;
        // A reset during activation could make the refusal look like an exit, so both flags are
        // checked.
        EXPECT_EQ(vars.EntryCancelled, 0) << typed;
        EXPECT_FALSE(dm().dbLOANS.InTransaction()) << typed;
    }
}

TEST_F(Payments, TheFormEndsOnlyTheTransactionItStarted) {
    // Posting inside a transaction someone else opened: the row is written in
    // it and its owner decides.
    dm().dbLOANS.StartTransaction();
    // The form must notice the open transaction and join it, without committing at the end of its
    // own work.
    Pay("250");
    EXPECT_TRUE(dm().dbLOANS.InTransaction());
    EXPECT_EQ(Journal().size(), 1u);
    Pay("0");  // refused: the owner's transaction stays open too
    EXPECT_TRUE(dm().dbLOANS.InTransaction());
    // The row was visible before this and is gone after it, so the form had not committed it on
    // its own.
    dm().dbLOANS.Rollback();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Payments, ADatabaseErrorWhilePostingRollsBackAndHandsNothingToTheReceipt) {
    // Makes inserts into DAILY fail with this message until AllowWrites is called with the same
    // name. The input is valid, so the failure comes from the write itself and not from a check.
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "DAILY_FULL", "insert", "DAILY", {}, "journal is full");
    vars.ReceiptAmount = 0;
    Pay("250", "REF", true);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("journal is full")) << boxes.Last().text.toStdString();
    EXPECT_EQ(boxes.Last().icon, forms::Icon::Stop);
    EXPECT_EQ(vars.PrintAfterSave, 0);
    // The amount may be handed over only once the row is safely written. Set earlier, it would
    // leave a receipt for money that was never posted.
    EXPECT_DOUBLE_EQ(vars.ReceiptAmount, 0.0);
    FreshLoanDatabase::AllowWrites(dm().dbLOANS, "DAILY_FULL", "DAILY");
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Payments, EmptyReferenceIsWrittenAsEmptyText) {
    Pay("250");
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    // A null and an empty text can read back alike as a string, so the null flag is checked
    // separately.
    EXPECT_FALSE(rows[0].referenceNull);
    EXPECT_EQ(rows[0].reference, "");
}

// ---- the customer receipt -------------------------------------------------------


TEST_F(Payments, ReceiptSplitsThePaymentOnItsPage) {
    struct Case { double p; const char* code; double l; const char* interest, *late, *principal, *balance; };
    // Loan 1001 has 30 of interest due and a principal of 5,000. 100 under code 01 pays 30
    // interest, 20 late charge and the remaining 50 as principal. The balance falls by everything
    // beyond interest, late charge included: 5,000 - 70 = 4,930. With 40, the 10 left after
    // interest goes to the late charge and none reaches principal.
    const Case cases[] = {
        {100, "01", 20, "$30.00", "$20.00", "$50.00", "$4,930.00"},
        {25, "01", 20, "$25.00", "$0.00", "$0.00", "$5,000.00"},
        {30, "01", 20, "$30.00", "$0.00", "$0.00", "$5,000.00"},
        {40, "01", 20, "$30.00", "$10.00", "$0.00", "$4,990.00"},
        {100, "01", 0, "$30.00", "$0.00", "$70.00", "$4,930.00"},
        {100, "05", 20, "$100.00", "$0.00", "$0.00", "$5,000.00"},
        {15, "13", 20, "$0.00", "$15.00", "$0.00", "$4,985.00"},
        {5100, "99", 20, "$30.00", "$20.00", "$5,050.00", "$.00"},
        {-250, "01", 20, "-$250.00", "$0.00", "$0.00", "$5,000.00"},
    };
    ReceiptOutput output;
    // The code can redirect the money: 05 puts all 100 on interest, 13 puts all 15 on the late
    // charge. Paying 5,100 under 99 would bring the balance to 5,000 - 5,070 = -70, which is held
    // at zero and printed as "$.00". A negative amount goes to interest alone and leaves the
    // balance as it was.
    for (const Case& c : cases) {
        const QString label = QString("P %1 code %2 L %3").arg(c.p).arg(c.code).arg(c.l);
        // The late charge due is read from the loan at printing time, so each case sets it in the
        // table and not in vars.
        Exec("update LOANS set CURRENTLATEDUE$ = ? where LOAN = ?", {c.l, "1001"});
        vars.ReceiptAmount = c.p;
        vars.ReceiptTransactionCode = c.code;
        vars.ReceiptReference = "CHK 77";
        PrintCustomerReceipt(app, dm(), vars);
        EXPECT_EQ(output.Item("qtInterestPayment"), c.interest) << label.toStdString();
        EXPECT_EQ(output.Item("qtLateChargePayment"), c.late) << label.toStdString();
        EXPECT_EQ(output.Item("qtPrincipalPayment"), c.principal) << label.toStdString();
        EXPECT_EQ(output.Item("qtPrincipalBalance"), c.balance) << label.toStdString();
    }
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    // One document per case, so no value above was read from the document of an earlier round.
    EXPECT_EQ(output.documents.size(), std::size(cases));
    EXPECT_TRUE(output.offeredPrinter);
    // Nothing is read back from the journal, nothing written.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Payments, ReceiptCarriesTheLoanTheBorrowerAndTheCompany) {
    Exec("update LOANS set MIDDLEINITL = ?, ADDRESSLINE2 = ? where LOAN = ?", {"Q", "APT 4", "1001"});
    AddLoan("1002", 5000, 30, 20, "", "", "CARTER");
    ReceiptOutput output;
    // A fraction below half a cent, to see that the page rounds to cents and shows "$100.00".
    vars.ReceiptAmount = 100.004;
    vars.ReceiptTransactionCode = "01";
    vars.ReceiptReference = "CHK 77";
    PrintCustomerReceipt(app, dm(), vars);
    EXPECT_EQ(output.Item("qtCompanyName"), "Lakeside Auto Credit");
    EXPECT_EQ(output.Item("qtCompanyPhone"), "(218)555-0100");
    EXPECT_EQ(output.Item("qtCompanyStreet"), "1 Harbor Way");
    EXPECT_EQ(output.Item("qtCompanyCityStateZip"), "Duluth, MN 55802");
    EXPECT_EQ(output.Item("qlHeading"), "Customer Payment Receipt");
    EXPECT_EQ(output.Item("qtLoan").trimmed(), "1001");
    EXPECT_EQ(output.Item("qtCustomerName"), "ANN Q LEE");
    EXPECT_EQ(output.Item("qtAddress"), "12 MAIN ST APT 4");
    EXPECT_EQ(output.Item("qtCityStateZip"), "SPRINGFIELD, IL 62701");
    EXPECT_EQ(output.Item("qtPaymentDate"), text::DateToStr(today));
    EXPECT_EQ(output.Item("qtTotalPayment"), "$100.00");
    EXPECT_EQ(output.Item("qtReference"), "CHK 77");

    // No first name: the last name alone; no middle initial: two blanks.
    vars.SelectedLoan = "1002";
    PrintCustomerReceipt(app, dm(), vars);
    EXPECT_EQ(output.Item("qtCustomerName"), "CARTER");
    Exec("update LOANS set MIDDLEINITL = '' where LOAN = '1001'");
    vars.SelectedLoan = "1001";
    PrintCustomerReceipt(app, dm(), vars);
    EXPECT_EQ(output.Item("qtCustomerName"), "ANN  LEE");
}

TEST_F(Payments, ReceiptSplitKeepsFourDecimals) {
    // Rounding comes before subtracting: 30.12346 becomes 30.1235, so principal is 100 - 30.1235 =
    // 69.8765 and the balance 5,000 - 69.8765 = 4,930.1235. The parts therefore add up exactly to
    // the rounded total.
    const ReceiptSplit s = SplitReceipt(100.00005, 30.12346, 0, 5000, "01");
    EXPECT_DOUBLE_EQ(s.total, 100.0);  // half to even at the fifth decimal
    EXPECT_DOUBLE_EQ(s.interest, 30.1235);
    EXPECT_DOUBLE_EQ(s.principal, 69.8765);
    EXPECT_DOUBLE_EQ(s.principalBalance, 4930.1235);
}

TEST_F(Payments, ReceiptFailuresAreShownAndGoNoFurther) {
    ReceiptOutput output;
    // Left at "Output Options": nothing printed, no error.
    output.answer = false;
    auto left = forms::CreateForm<TfmRVRECEIPTS>(app, dm(), vars);
    EXPECT_FALSE(left->Printed());
    EXPECT_EQ(boxes.Count(), 0);
    // Leaving the options must not keep the loan query open behind the form.
    EXPECT_FALSE(left->quLOANSQUERY.Active());

    // No project where the installation keeps it: the path in the error box.
    output.answer = true;
    QFile::remove(fresh.folder.filePath("ReportWriter.rav"));
    // The failure ends in the box and does not reach the caller, so a receipt that cannot be
    // printed does not break off the command that asked for it.
    EXPECT_NO_THROW(PrintCustomerReceipt(app, dm(), vars));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(fresh.folder.filePath("ReportWriter.rav")))
        << boxes.Last().text.toStdString();
    EXPECT_EQ(boxes.Last().icon, forms::Icon::Stop);
    EXPECT_TRUE(output.documents.empty());
}

// ---- the road of a customer payment ---------------------------------------------

class PaymentRoad : public Payments, protected FormScript {
protected:
    // The base set-up comes first because the menu is built on its database and vars.
    void SetUp() override {
        Payments::SetUp();
        menu = std::make_unique<TfmMENU>(app, dm(), vars, help);
    }
    // Only queues the step; it runs later, when the command shows the search dialog. The loan is
    // therefore captured by value, as a reference would be dead by then.
    void Search(const QString& loan) {
        Then("fmPAYMENTSDIALOG", [loan](forms::Form& f) {
            Type(f, "deLoan", loan);
            Press(f, "OKBtn");
        });
    }
    // Queues the payment that follows a Search. The step also checks that the form opens with no
    // transaction held by the command around it.
    void PayOnForm(const QString& amount, bool receipt) {
        Then("fmPAYMENT", [this, amount, receipt](forms::Form& f) {
            EXPECT_FALSE(dm().dbLOANS.InTransaction());
            Type(f, "deTotalAmount", amount);
            Type(f, "deReference", "CHK 501");
            forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(receipt);
            Press(f, "OKBtn");
        });
    }
    // The command returns to the search dialog after each payment, so a script must end with this
    // step for the command to finish.
    void LeaveSearch() {
        Then("fmPAYMENTSDIALOG", [](forms::Form& f) { Press(f, "CancelBtn"); });
    }
    // Reads one column of loan 1001 as stored now. The name is put into the SQL text because a
    // column cannot be a bound value, so pass only fixed names.
    double Loan(const char* column) {
        db::Query q(dm().dbLOANS);
        q.SetSQL(QString("select %1 as V from LOANS where LOAN = '1001'").arg(column));
        q.Open();
        return q.FieldByName("V").AsFloat();
    }

    // Declared before the menu that is built with it, so it is destroyed after the menu.
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
};

TEST_F(PaymentRoad, PostedFromTheMainWindowPrintedAndAppliedByTheDailyRun) {
    ReceiptOutput output;
    output.destination = rave::Destination::PdfFile;
    output.pdf = fresh.folder.filePath("receipt.pdf");
    vars.CurrentSecurityCode = "1";  // every level may post payments
    Search("1001");
    PayOnForm("100.00", true);
    LeaveSearch();
    ASSERT_TRUE(menu->RunCommand("CustomerPayments1"));
    // An empty script means each queued form was really shown. A step left over would mean that
    // the command ended early.
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("; ").toStdString();
    EXPECT_FALSE(dm().dbLOANS.InTransaction());

    // The receipt went to the PDF file with the split against the stored balances.
    EXPECT_EQ(output.asked, 1);
    const QString receipt = report::testing::PdfText(output.pdf);
    for (const char* expected : {"Customer Payment Receipt", "Lakeside Auto Credit", "ANN", "LEE", "$100.00",
                                 "$30.00", "$20.00", "$50.00", "CHK 501", "$4,930.00"})
        EXPECT_TRUE(receipt.contains(expected)) << expected << " in\n" << receipt.toStdString();

    // Posting wrote the journal row and nothing else.
    auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].total, -100.0);
    // Still 5,000 after posting: the balance moves only in the daily run.
    EXPECT_DOUBLE_EQ(Loan("CURRENTPRINCIPALBALANCE$"), 5000.0);

    // The day's run applies it: interest first, then the late charge, then principal.
    PeriodRuns runs(dm(), vars);
    // The run is given an open transaction, and its caller commits it.
    dm().dbLOANS.StartTransaction();
    runs.RunDailyProcessing(today);
    dm().dbLOANS.Commit();
    rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    // The principal column holds all that is beyond interest, 100 - 30 = 70, with the late charge
    // of 20 inside it. Total and parts agree as 30 + 70, not as 30 + 20 + 70. The receipt prints
    // the same 70 as 20 and 50.
    EXPECT_DOUBLE_EQ(rows[0].interest, -30.0);
    EXPECT_DOUBLE_EQ(rows[0].lateCharge, -20.0);
    EXPECT_DOUBLE_EQ(rows[0].principal, -70.0);
    // The receipt's ending balance is the loan's after the run.
    EXPECT_DOUBLE_EQ(Loan("CURRENTPRINCIPALBALANCE$"), 4930.0);
    EXPECT_DOUBLE_EQ(Loan("CURRENTLATEDUE$"), 0.0);
    db::Query gl(dm().dbLOANS);
    gl.SetSQL("select count(*) as N, sum(DEBITAMOUNT$) as D, sum(CREDITAMOUNT$) as C from GLJE "
              "where LOAN = '1001' and TRANSACTIONCODE = '01' and TRANSACTIONNUMBER = 1");
    gl.Open();
    // Checked first, since with no ledger rows the two sums would compare equal without proving
    // anything.
    EXPECT_GT(gl.FieldByName("N").AsInteger(), 0);
    EXPECT_DOUBLE_EQ(gl.FieldByName("D").AsFloat(), gl.FieldByName("C").AsFloat());
    // Debits and credits balance at the full payment of 100, not just at the part that went to
    // principal.
    EXPECT_DOUBLE_EQ(gl.FieldByName("D").AsFloat(), 100.0);
}

TEST_F(PaymentRoad, ReceiptPrintsOnlyAfterASuccessfulPostingAndTheCommandGoesOn) {
    ReceiptOutput output;
    Search("1001");
    // The receipt box is ticked in this round and in the two after it, so a receipt that depended
    // on the tick alone would be printed.
    PayOnForm("0", true);       // refused: no receipt, back to the search
    Search("1001");
    Then("fmPAYMENT", [](forms::Form& f) {  // Exit: nothing
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(true);
        Press(f, "CancelBtn");
    });
    Search("1001");
    // No button is pressed, which closes the form without a posting although an amount was typed.
    Then("fmPAYMENT", [](forms::Form& f) {  // the close box: nothing either
        Type(f, "deTotalAmount", "70");
        forms::Find<forms::CheckBox>(f, "CheckBox")->setChecked(true);
    });
    Search("1001");
    PayOnForm("55", false);     // posted, no receipt asked
    Search("1001");
    PayOnForm("60", true);      // posted, receipt
    LeaveSearch();
    menu->RunCommand("CustomerPayments1");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(output.asked, 1);
    ASSERT_EQ(output.documents.size(), 1u);
    // The one receipt belongs to the 60 payment; the 55 before it left nothing waiting to be
    // printed.
    EXPECT_EQ(output.Item("qtTotalPayment"), "$60.00");
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 2u);
    // The three abandoned rounds used up no numbers: 55 gets 1 and 60 gets 2.
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
    EXPECT_EQ(QString(vars.ReceiptTransactionCode), "01");
    EXPECT_EQ(boxes.Texts(), QStringList{"Invalid Payment Amount"});
}

TEST_F(PaymentRoad, AnAmountThatIsNoNumberIsRefusedAndTheCommandReturnsToTheSearch) {
    // Text that is no number is a failed check: its error box, no row, no
    // receipt, and the search dialog comes back for the next payment.
    ReceiptOutput output;
    Search("1001");
    PayOnForm("12a", true);
    Search("1001");
    // A good payment right after the bad one shows that the refusal left nothing behind that would
    // stop it.
    PayOnForm("40", false);
    LeaveSearch();
    menu->RunCommand("CustomerPayments1");
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(boxes.Texts(), QStringList{"Invalid Payment Amount."});
    // Printing was not even offered: the refused payment had its receipt ticked, the posted one
    // had not.
    EXPECT_EQ(output.asked, 0);
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].total, -40.0);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

TEST_F(PaymentRoad, ADatabaseErrorWhilePostingIsShownAndTheCommandReturnsToTheSearch) {
    // The insert fails (as when another workstation has just taken the
    // number): its error box, no row, no receipt, nothing left open, and the
    // search dialog comes back instead of the command ending.
    ReceiptOutput output;
    FreshLoanDatabase::RefuseWrites(dm().dbLOANS, "DAILY_FULL", "insert", "DAILY", {}, "journal is full");
    Search("1001");
    PayOnForm("250", true);
    // The whole command runs inside RunCommand, so inserts can be allowed again only from a queued
    // step. It also sees that the failed posting was rolled back before the search came up again.
    Then("fmPAYMENTSDIALOG", [this](forms::Form& f) {
        EXPECT_FALSE(dm().dbLOANS.InTransaction());
        FreshLoanDatabase::AllowWrites(dm().dbLOANS, "DAILY_FULL", "DAILY");
        Type(f, "deLoan", "1001");
        Press(f, "OKBtn");
    });
    PayOnForm("40", false);
    LeaveSearch();
    menu->RunCommand("CustomerPayments1");
    EXPECT_TRUE(script.empty());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.contains("journal is full")) << boxes.Last().text.toStdString();
    EXPECT_EQ(output.asked, 0);
    const auto rows = Journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].total, -40.0);
    // The failed insert left no gap, so the next payment still gets number 1.
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_FALSE(dm().dbLOANS.InTransaction());
}

} // namespace
