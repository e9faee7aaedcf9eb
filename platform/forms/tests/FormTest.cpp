/*
 * Drives modal forms without a user: a ModalHookScope supplies the function that ShowModal calls
 * with the form, and that function types, clicks and returns a result. When it returns mrNone the
 * form's own outcome counts, such as the result of a pressed button; another value ends a form
 * that is still open. Message boxes land in the fixture's recorder, where the tests read their
 * text, caption and icon. Focus is tested both with a script and with a plain show(). The closing
 * tests use the application object alone: its error box, its guard and its termination flag.
 */
#include "FormsTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/text/Exception.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

using namespace forms;

// A dialog in the shape of the suite's entry forms: a loan box, OK that
// checks it and sets the retry flag, Cancel.
class LoanDialog : public Form {
public:
    explicit LoanDialog(Application& app) : Form(app, nullptr, QStringLiteral("fmLoanDialog"))
    {
        deLoan = new Edit(this, QStringLiteral("deLoan"), 10);
        OKBtn = new Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), mrOk);
        OKBtn->SetDefault(true);
        CancelBtn = new Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), mrCancel);
        CancelBtn->SetCancel(true);
        // Empty text shows a message and leaves retry at 1, "bad" throws with retry at 1, and
        // other text is copied to accepted with retry at 0. None of these paths touches the modal
        // result, so the button's mrOk closes the form each time and the caller must read retry to
        // tell failure from success.
        OKBtn->OnClick = [this] {
            retry = 0;
            if (deLoan->Text().isEmpty()) {
                ShowMessageBox(this, "Invalid Loan Number", "Invalid");
                retry = 1;
                return;
            }
            if (deLoan->Text() == "bad") {
                retry = 1;  // set before the conversion, as the forms do
                throw text::Exception("Invalid Begin Date");
            }
            accepted = deLoan->Text();
        };
        CancelBtn->OnClick = [this] { cancelled = true; };
        // Assigned after the base constructor has finished, so a count of 1 shows that the event
        // fires later than that.
        OnCreate = [this] { ++creates; };
    }

    Edit* deLoan;
    Button* OKBtn;
    Button* CancelBtn;
    int retry = 0;
    int creates = 0;
    // Tells a pressed Cancel button from a form that ended with mrCancel in another way, which
    // leaves this false.
    bool cancelled = false;
    QString accepted;
};

class FormTest : public formstest::WidgetTest {};

TEST_F(FormTest, ScriptFillsTheFormAndPressesOk)
{
    auto form = CreateForm<LoanDialog>(app);
    ModalHookScope script([](Form& f) {
        EXPECT_EQ(f.objectName(), "fmLoanDialog");
        Find<Edit>(f, "deLoan")->setText("100001");
        Find<Button>(f, "OKBtn")->Click();
        // Leaves the result to the click above, which has already given the form mrOk.
        return mrNone;
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->accepted, "100001");
    EXPECT_EQ(form->creates, 1);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(FormTest, AHandlerThatRaisesStillClosesTheFormAndTheErrorReachesTheDefaultBox)
{
    LoanDialog form(app);
    ModalHookScope script([](Form& f) {
        Find<Edit>(f, "deLoan")->setText("bad");
        // The exception does not come out of Click: it ends in a message box and the script goes
        // on to its next line.
        Find<Button>(f, "OKBtn")->Click();
        // The form is closed: a second press changes nothing.
        Find<Button>(f, "CancelBtn")->Click();
        return mrNone;
    });
    // The result is still mrOk although the handler threw, so only retry shows that the entry
    // failed.
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.retry, 1);
    EXPECT_FALSE(form.cancelled);
    ASSERT_EQ(boxes.Count(), 1);
    // The handler's text has no full stop; the error box adds it.
    EXPECT_EQ(boxes.Last().text, "Invalid Begin Date.");
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    EXPECT_EQ(boxes.Last().buttons, Buttons::Ok);
    EXPECT_EQ(boxes.Last().icon, Icon::Stop);
}

TEST_F(FormTest, RetryShowsTheSameFormWithItsEntriesKept)
{
    LoanDialog form(app);
    QStringList seen;
    ModalHookScope script([&](Form& f) {
        auto* loan = Find<Edit>(f, "deLoan");
        seen << loan->Text();
        // The append above must come first, since the count picks the entry: with one text seen it
        // types "bad" and the handler throws, with two it types "100001" and the handler accepts.
        loan->setText(seen.size() == 1 ? "bad" : "100001");
        Find<Button>(f, "OKBtn")->Click();
        return mrNone;
    });
    // The add commands' protocol: show the form again while its check failed.
    int rounds = 0;
    // The limit allows at most five showings, so a flag that stays at 1 cannot hang the test. Here
    // the first showing leaves retry at 1 and rounds becomes 1; the second leaves retry at 0 and
    // the loop ends.
    do {
        // The OK handler clears the flag too, but only when it runs. Clearing it here keeps an old
        // 1 from asking for another round after a form closed by other means.
        form.retry = 0;
        EXPECT_EQ(form.ShowModal(), mrOk);
    } while (form.retry == 1 && ++rounds < 5);
    EXPECT_EQ(seen, QStringList({"", "bad"}));  // the second showing still had the entry
    EXPECT_EQ(form.accepted, "100001");
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Begin Date."}));
    EXPECT_EQ(form.creates, 1);  // created once, shown twice
}

TEST_F(FormTest, ARefusedCheckShowsItsMessageAndLeavesTheRetryFlag)
{
    LoanDialog form(app);
    ModalHookScope script([](Form& f) {
        Find<Button>(f, "OKBtn")->Click();
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.retry, 1);
    // There is one box because the handler returns instead of throwing: its own text and caption
    // stand, with no full stop added and no error box after it.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Invalid Loan Number");
    EXPECT_EQ(boxes.Last().caption, "Invalid");
}

TEST_F(FormTest, EscPressesTheCancelButtonAndClosingWithoutAButtonCancels)
{
    LoanDialog form(app);
    {
        // The block ends this script before the next one is set up for the second showing.
        ModalHookScope script([](Form& f) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent to the form and not to the button, so the form itself has to pass Esc on to the
            // button marked with SetCancel(true), whose handler sets cancelled.
            QApplication::sendEvent(&f, &esc);
            return mrNone;
        });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_TRUE(form.cancelled);
    }
    // The same form is shown again, and a true left from the Esc press would spoil the last check.
    form.cancelled = false;
    ModalHookScope script([](Form&) { return mrNone; });  // the title bar's close
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.cancelled);
}

TEST_F(FormTest, AHandlerCanKeepTheFormOpenAndCloseQueryCanRefuse)
{
    LoanDialog form(app);
    // Replaces the dialog's own check. Setting mrNone withdraws the button's mrOk, so the form
    // stays open and OnCloseQuery is not asked.
    form.OKBtn->OnClick = [&] { form.SetModalResult(mrNone); };
    bool allowClose = false;
    int closeQueries = 0;
    form.OnCloseQuery = [&](bool& canClose) {
        ++closeQueries;
        canClose = allowClose;
    };
    std::vector<bool> closedAfter;
    ModalHookScope script([&](Form& f) {
        Find<Button>(f, "OKBtn")->Click();  // kept open by its handler
        // Counts the form as closed if it has left its modal showing or holds a result; both must
        // be ruled out to say it was kept open.
        closedAfter.push_back(!form.ShowingModal() || form.ModalResult() != mrNone);
        Find<Button>(f, "CancelBtn")->Click();  // refused by OnCloseQuery
        closedAfter.push_back(form.ModalResult() != mrNone);
        // The query handler holds this variable by reference, so the change takes effect for the
        // next press.
        allowClose = true;
        Find<Button>(f, "CancelBtn")->Click();
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(closedAfter, (std::vector<bool>{false, false}));
    // One query for each Cancel press, the refused one and the allowed one; the OK press adds
    // none.
    EXPECT_EQ(closeQueries, 2);
}

TEST_F(FormTest, CloseEventsRunOnceAndAScriptResultEndsAnOpenForm)
{
    LoanDialog form(app);
    int shows = 0, activations = 0, closes = 0;
    form.OnShow = [&] { ++shows; };
    form.OnActivate = [&] { ++activations; };
    form.OnClose = [&](CloseAction&) { ++closes; };
    // No button is pressed, so mrYes can only come from the script, and the form must still go
    // through its close event once.
    ModalHookScope script([](Form&) { return mrYes; });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(FormTest, DisabledOrHiddenButtonsDoNothing)
{
    LoanDialog form(app);
    ModalHookScope script([&](Form& f) {
        form.OKBtn->setEnabled(false);
        Find<Button>(f, "OKBtn")->Click();
        form.CancelBtn->hide();
        Find<Button>(f, "CancelBtn")->Click();
        // Neither button carries mrIgnore, so getting it back from ShowModal shows that both
        // clicks left the form open and that the script's value ended it.
        return form.ModalResult() == mrNone ? int(mrIgnore) : int(mrAbort);
    });
    EXPECT_EQ(form.ShowModal(), mrIgnore);
    EXPECT_FALSE(form.cancelled);
}

TEST_F(FormTest, TheRealModalLoopEndsWithTheButtonsResult)
{
    LoanDialog form(app);
    form.deLoan->setText("100002");
    // Queued before ShowModal because that call blocks. No script is set up in this test, so the
    // timer fires once the modal loop handles events and presses OK from inside it.
    QTimer::singleShot(0, form.OKBtn, [&] { form.OKBtn->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.accepted, "100002");
    EXPECT_FALSE(form.isVisible());

    // A show handler that closes the form ends the loop it has not entered yet.
    form.OnShow = [&] { form.SetModalResult(mrAbort); };
    // No timer is left to press a button, so this call returns only because the show handler's
    // result is noticed.
    EXPECT_EQ(form.ShowModal(), mrAbort);
}

// Typing goes into the first box that takes an entry, in tab order: never
// the buttons (a space would press Cancel) nor a read-only box before it.
TEST_F(FormTest, OpensWithTheFocusInTheFirstEntryBox)
{
    struct Case {
        const char* what;
        std::function<void(Form&)> build;
        const char* focused;  // "" : nothing takes the focus first
    };
    const Case cases[] = {
        {"buttons created first",
         [](Form& f) {
             auto* cancel = new Button(&f, "CancelBtn", "Cancel", mrCancel);
             cancel->SetCancel(true);
             new Button(&f, "OKBtn", "OK", mrOk);
             new Edit(&f, "deCode", 2);
             new Edit(&f, "deDescription", 30);
         },
         "deCode"},
        {"a read-only box first",
         [](Form& f) {
             auto* loan = new Edit(&f, "deLoan", 10);
             loan->SetReadOnly(true);
             new Edit(&f, "deTotalAmount");
             new Button(&f, "OKBtn", "OK", mrOk);
         },
         "deTotalAmount"},
        {"a hidden and a disabled box first",
         [](Form& f) {
             (new Edit(&f, "deHidden"))->setVisible(false);
             (new Edit(&f, "deDisabled"))->setEnabled(false);
             new ComboBox(&f, "cbKind", ComboStyle::DropDown);
         },
         "cbKind"},
        {"the tab order, not the creation order",
         [](Form& f) {
             auto* second = new Edit(&f, "deSecond");
             auto* first = new Edit(&f, "deFirst");
             new Button(&f, "OKBtn", "OK", mrOk);
             // Puts deSecond after deFirst, the reverse of their creation, so a search in creation
             // order would give the wrong box.
             QWidget::setTabOrder(first, second);
         },
         "deFirst"},
        {"no entry box: a check box before the buttons",
         [](Form& f) {
             new Button(&f, "OKBtn", "OK", mrOk);
             new CheckBox(&f, "CheckBox", "Print Receipt");
         },
         "CheckBox"},
        {"buttons only", [](Form& f) { new Button(&f, "OKBtn", "OK", mrOk); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own form, since the builders add their widgets as its children and
        // these go when it is destroyed.
        Form form(app, nullptr, "fmCase");
        c.build(form);
        // A mark for "the script never ran". An empty string would not do, because the
        // buttons-only case expects exactly that.
        QString focused = "-";
        ModalHookScope script([&](Form& f) {
            // A form with no focus widget gives a null QString, which compares equal to the "" in
            // the table.
            focused = f.focusWidget() ? f.focusWidget()->objectName() : QString();
            return int(mrCancel);
        });
        form.ShowModal();
        EXPECT_EQ(focused, c.focused);
        // Shown again after typing elsewhere: the first entry again.
        if (QWidget* last = form.focusWidget()) last->nextInFocusChain()->setFocus();
        form.ShowModal();
        EXPECT_EQ(focused, c.focused);
    }
}

// A real show (the modal loop) puts the focus there too, before the show
// handler, which may move it.
TEST_F(FormTest, ARealShowFocusesTheFirstEntryAndTheShowHandlerMayMoveIt)
{
    Form form(app, nullptr, "fmCase");
    new Button(&form, "CancelBtn", "Cancel", mrCancel);
    auto* first = new Edit(&form, "deFirst");
    auto* second = new Edit(&form, "deSecond");
    form.show();
    EXPECT_EQ(form.focusWidget(), first);
    // Qt ignores show() on a visible widget, so the form is hidden first to make the next call a
    // new showing.
    form.hide();
    form.OnShow = [&] { second->setFocus(); };
    form.show();
    EXPECT_EQ(form.focusWidget(), second);
    form.hide();
}

TEST_F(FormTest, FindNamesWhatIsMissing)
{
    LoanDialog form(app);
    try {
        Find<Edit>(form, "deNothing");
        // Reached only if Find returns, so a lookup that gave back null instead of throwing would
        // fail here.
        FAIL() << "no error";
    } catch (const text::Exception& e) {
        EXPECT_EQ(e.Message(), "fmLoanDialog has no forms::Edit named 'deNothing'");
    }
    // The wrong class counts as missing too.
    EXPECT_THROW(Find<Button>(form, "deLoan"), text::Exception);
    // With the right class the lookup gives the very object the dialog created, not just one of
    // the same name.
    EXPECT_EQ(form.FindChild<Edit>("deLoan"), form.deLoan);
}

class ApplicationTest : public formstest::WidgetTest {};

TEST_F(ApplicationTest, TheDefaultErrorBoxAddsOneFullStop)
{
    // A full stop is added only to text that is not empty and does not already end in one: the
    // first case gains it, the second keeps its own, the third stays empty.
    const struct {
        std::string message;
        QString shown;
    } cases[] = {
        {"Invalid Begin Date", "Invalid Begin Date."},
        {"Field 'X' not found.", "Field 'X' not found."},
        {"", ""},
    };
    for (const auto& c : cases) {
        app.ShowException(std::runtime_error(c.message));
        EXPECT_EQ(boxes.Last().text, c.shown) << c.message;
    }
    // A database error gets the same full stop, caption and icon as the standard exceptions above.
    app.ShowException(db::DatabaseError("no such column: X"));
    EXPECT_EQ(boxes.Last().text, "no such column: X.");
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    EXPECT_EQ(boxes.Last().icon, Icon::Stop);
}

TEST_F(ApplicationTest, TheGuardShowsErrorsAndSwallowsAbortSilently)
{
    // The return value tells whether the callback ran to its end: true here, false below for both
    // the abort and the error.
    EXPECT_TRUE(app.HandleGuarded([] {}));
    EXPECT_FALSE(app.HandleGuarded([] { db::DataSet::Abort(); }));
    // Checked before the next call, which does add a box; the abort is told from an error only by
    // this silence.
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(app.HandleGuarded([] { throw std::logic_error("broken"); }));
    EXPECT_EQ(boxes.Texts(), QStringList({"broken."}));
}

TEST_F(ApplicationTest, TerminateIsRecordedAndRunThenReturnsAtOnce)
{
    EXPECT_FALSE(app.Terminated());
    app.Terminate();
    EXPECT_TRUE(app.Terminated());
    // Terminate was called while no loop was running, so Run has to look at the stored flag before
    // it waits for events.
    EXPECT_EQ(app.Run(), 0);
}

} // namespace
