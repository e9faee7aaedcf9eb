// The command shapes driven through the forms' hooks with small fake forms:
// the retry loop, the picker step, and who starts and ends the transaction.
#include "shared/CommandShapes.h"

#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/DatabaseError.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>

namespace {

// A dialog with one box and OK / Cancel buttons; what OK and Cancel do is the test's.
class FakeForm : public forms::Form {
public:
    // The edit box and both buttons are children of the form, so Qt deletes them with it, and
    // deValue is valid only while the form lives.
    FakeForm(forms::Application& app, const QString& name) : forms::Form(app, nullptr, name) {
        deValue = new QLineEdit(this);
        deValue->setObjectName("deValue");
        auto* ok = new forms::Button(this, "OKBtn", "OK", forms::mrOk);
        auto* cancel = new forms::Button(this, "CancelBtn", "Cancel", forms::mrCancel);
        // The handler is looked up at the click, not at construction, so one assigned later still
        // takes effect. The test for an empty handler is needed because calling an empty
        // std::function throws.
        ok->OnClick = [this] { if (onOK) onOK(*this); };
        cancel->OnClick = [this] { if (onCancel) onCancel(*this); };
    }
    QLineEdit* deValue;
    std::function<void(FakeForm&)> onOK, onCancel;
};

using Step = std::function<void(FakeForm&)>;

// A test queues with Then what the user does on each form, then calls one shape. Each form shown
// takes the next step from the queue through the modal hook, and the handlers answer through the
// flags in vars. Members are built in the order declared, so the database, app, vars, created and
// script must stay above hook, pickers and shapes, which use them.
class CommandShapes : public ::testing::Test {
protected:
    // A factory for a fake form named NAME; every form it makes is counted.
    shared::FormFactory Factory(const QString& name, std::function<void(FakeForm&)> setUp = {}) {
        // The factory captures this, so it must not outlive the fixture. Name and setUp are
        // copied, because the form is made only when a shape asks for it.
        return [this, name, setUp] {
            // Counting here separates a form shown twice from a form made twice: a retry that
            // keeps the same dialog leaves the count at 1.
            ++created[name];
            auto form = std::make_unique<FakeForm>(app, name);
            // The forms' own conventions: OK confirms, Cancel leaves.
            form->onOK = [this](FakeForm&) { vars.EntryCancelled = 0; };
            form->onCancel = [this](FakeForm&) { vars.EntryCancelled = 1; };
            // Running setUp last lets a test replace the default OK and Cancel handlers.
            if (setUp) setUp(*form);
            return form;
        };
    }
    // What the user does when a form shows: each step checks or types, then presses.
    void Then(const QString& formName, Step step) { script.push_back({formName, std::move(step)}); }
    // A null text leaves the box as it is, which retry tests rely on to find the earlier entry. An
    // empty but non-null text would clear the box. The button name is kept as a bare pointer, so
    // pass a literal.
    static Step Press(const char* button, const QString& typed = {}) {
        return [button, typed](FakeForm& f) {
            if (!typed.isNull()) f.deValue->setText(typed);
            // The handler runs inside this call, so a step can set flags after Press to stand for
            // what the form decided at the end of its OK.
            f.FindChild<forms::Button>(button)->Click();
        };
    }
    // The insert goes through the same database object the shapes were given, so inside a command
    // it belongs to the command's transaction and disappears if that is rolled back.
    void InsertAccount(const QString& code) {
        fresh.dm->dbLOANS.ExecSQL("insert into ACCOUNTS (ACCOUNTCODE, ACCOUNTDESCRIPTION) values (?, ?)",
                                  {code, "test"});
    }
    int Accounts() { return fresh.Count("ACCOUNTS"); }
    // Only stop boxes captioned with the application's title count as error reports. The recorder
    // keeps its messages until Clear, so a test that runs several commands must clear it between
    // them.
    int ErrorBoxes() const {
        int n = 0;
        for (const auto& box : boxes.Messages())
            if (box.icon == forms::Icon::Stop && box.caption == app.Title) ++n;
        return n;
    }
    db::Database& database() { return fresh.dm->dbLOANS; }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    // Reading a name that was never made through [] yields 0, so a test can ask for a form that
    // should not exist.
    std::map<QString, int> created;
    // The pointers may outlive their forms. Read only the names and the number of entries once a
    // command has returned.
    std::vector<std::pair<QString, forms::Form*>> shown;
    // The front is the next form expected. A test checks that the queue is empty at the end to
    // prove that no expected form was left out.
    std::deque<std::pair<QString, Step>> script;
    // Stands in for the user whenever a form is shown modally. A scripted showing returns mrNone
    // whatever the step did, so the hook itself does not say which button was pressed.
    forms::ModalHookScope hook{[this](forms::Form& form) {
        shown.push_back({form.objectName(), &form});
        // Taking the front of an empty queue is undefined, so a form too many is recorded as a
        // failure and answered with cancel, which lets the command end instead of looping.
        if (script.empty()) {
            ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
            return int(forms::mrCancel);
        }
        // The step is copied out before the pop, since the pop destroys the queue's own copy while
        // the step has still to run.
        auto [name, step] = script.front();
        script.pop_front();
        EXPECT_EQ(form.objectName(), name);
        // The cast is unchecked and holds because every form shown here comes from Factory. A real
        // form passed to a shape in these tests would break it.
        step(static_cast<FakeForm&>(form));
        return int(forms::mrNone);
    }};
    int printed = 0;
    shared::Step print = [this] { ++printed; };
    shared::LoanPickers pickers{&fresh.dm->taLOANS, Factory("borrowerGrid"), Factory("searchGrid")};
    shared::CommandShapes shapes{fresh.dm->dbLOANS, vars, app, pickers};
};

// An add form that refuses "bad" and otherwise adds the account typed.
void AccountAddForm(FakeForm& f, MainVariables& vars, std::function<void(const QString&)> insert) {
    // The handler outlives this call, so insert is captured by value, while vars is a reference to
    // the fixture's own. A refused "bad" leaves EntryCancelled at 0 and writes nothing, so
    // RetryEntry alone tells it from a confirmed entry.
    f.onOK = [&vars, insert](FakeForm& form) {
        vars.EntryCancelled = 0;
        if (form.deValue->text() == "bad") {
            vars.RetryEntry = 1;
            return;
        }
        insert(form.deValue->text());
        vars.PrintAfterSave = 1;
    };
}

TEST_F(CommandShapes, AddShowsTheSameFormAgainWithItsEntriesThenCommits) {
    const int before = Accounts();
    forms::Form* first = nullptr;
    Then("add", [&](FakeForm& f) {
        // Kept to compare addresses at the second showing: equal text alone would not prove that
        // it is the same dialog.
        first = &f;
        EXPECT_TRUE(database().InTransaction());
        Press("OKBtn", "bad")(f);
    });
    Then("add", [&](FakeForm& f) {
        EXPECT_EQ(&f, first);
        EXPECT_EQ(f.deValue->text(), "bad");  // what the user typed is still there
        // The refused try left RetryEntry at 1 and EntryCancelled at 0. Seeing 0 and 1 here shows
        // both are reset before every showing, so a form closed without OK counts as cancelled.
        EXPECT_EQ(vars.RetryEntry, 0);
        EXPECT_EQ(vars.EntryCancelled, 1);
        Press("OKBtn", "A100")(f);
    });
    int opened = 0;
    shapes.Add({[&] { ++opened; },
                Factory("add", [this](FakeForm& f) {
                    AccountAddForm(f, vars, [this](const QString& c) { InsertAccount(c); });
                }),
                print});
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(created["add"], 1);
    // The opening step belongs to the command, not to the showing: two showings, one call.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(database().InTransaction());
    // "bad" was refused before its insert, so only A100 adds a row.
    EXPECT_EQ(Accounts(), before + 1);
    EXPECT_EQ(printed, 1);
}

TEST_F(CommandShapes, AddCancelRollsBackEverythingSinceTheCommandStarted) {
    const int before = Accounts();
    Then("add", [&](FakeForm& f) {
        InsertAccount("PARTIAL");  // written before the check failed
        vars.RetryEntry = 1;
        Press("OKBtn")(f);
        vars.RetryEntry = 1;
    });
    Then("add", Press("CancelBtn"));
    shapes.Add({{}, Factory("add"), print});
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(Accounts(), before);
    EXPECT_EQ(printed, 0);
}

TEST_F(CommandShapes, TransactionAlreadyOpenIsTakenOverAndEnded) {
    // The codes fit ACCOUNTCODE's ten characters, which PostgreSQL enforces.
    struct Case { const char* button; const char* code; int added; };
    // With OK, PREOK and NEWOK both stay, so the count grows by 2. With Cancel, PRECANCEL and
    // NEWCANCEL both go, so it grows by 0. The codes differ between rounds because the rows of the
    // first are still there in the second.
    for (const Case& c : {Case{"OKBtn", "OK", 2}, Case{"CancelBtn", "CANCEL", 0}}) {
        const int before = Accounts();
        // Opened before the command, so the PRE row is written outside the shape. Its fate shows
        // that the command ends the whole transaction and not just its own part.
        database().StartTransaction();
        InsertAccount(QString("PRE") + c.code);
        Then("edit", [&](FakeForm& f) {
            InsertAccount(QString("NEW") + c.code);
            Press(c.button)(f);
        });
        shapes.EditOnce({{}, Factory("edit"), {}});
        EXPECT_FALSE(database().InTransaction()) << c.button;
        EXPECT_EQ(Accounts(), before + c.added) << c.button;
    }
}

TEST_F(CommandShapes, ErrorWhileAFormIsShownRollsBackAndEndsTheCommand) {
    // The form confirms, writes a row and then fails: nothing may be committed.
    auto failing = [this](FakeForm& f) {
        // EntryCancelled is set to 0 before the throw, so the flags alone would call this a
        // confirmed entry. The rollback must therefore come from the error. RetryEntry stays 0, so
        // the form is not shown again.
        f.onOK = [this](FakeForm&) {
            vars.EntryCancelled = 0;
            InsertAccount("HALF");
            throw text::Exception("Field 'X' not found");
        };
    };
    const std::function<void()> commands[] = {
        [&] {
            Then("form", Press("OKBtn"));
            shapes.Add({{}, Factory("form", failing), print});
        },
        [&] {
            Then("form", Press("OKBtn"));
            shapes.EditOnce({{}, Factory("form", failing), print});
        },
        [&] {
            Then("select", Press("OKBtn"));
            Then("form", Press("OKBtn"));
            shapes.SelectAndEdit({{}, Factory("select"), false}, {{}, Factory("form", failing), print});
        },
    };
    for (const auto& command : commands) {
        const int before = Accounts();
        // Boxes and shown forms pile up over the loop. Without clearing, the second command would
        // find two error boxes instead of one.
        boxes.Clear();
        shown.clear();
        // No exception may reach this call: an error raised while a form is shown is reported in a
        // box and the command returns normally.
        command();
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(shown.back().first, "form");
        EXPECT_EQ(ErrorBoxes(), 1);
        // The report adds the final full stop that the thrown text lacks.
        EXPECT_EQ(boxes.Last().text, "Field 'X' not found.");
        EXPECT_FALSE(database().InTransaction());
        EXPECT_EQ(Accounts(), before);
        EXPECT_EQ(printed, 0);
    }
}

TEST_F(CommandShapes, AnEntryRefusedByAnErrorShowsTheSameFormAgain) {
    // Forms set RetryEntry before a conversion that can fail: the error then
    // counts as a refused entry, so the same form comes back with its text,
    // and what the failed try wrote is rolled back.
    auto refusing = [this](FakeForm& f) {
        f.onOK = [this](FakeForm& form) {
            // Set before the check so that it is still 1 when the throw leaves the handler. Only
            // an accepted entry gets as far as setting it back to 0.
            vars.RetryEntry = 1;
            if (form.deValue->text() == "12a") {
                // Only a shape with a transaction has something to roll back.
                if (database().InTransaction()) InsertAccount("HALF");
                throw text::Exception("Invalid Begin Date");
            }
            vars.RetryEntry = 0;
            vars.EntryCancelled = 0;
        };
    };
    auto retyped = [](FakeForm& f) {
        EXPECT_EQ(f.deValue->text(), "12a");  // the entry was kept
        Press("OKBtn", "01/02/2005")(f);
    };
    int reports = 0;
    const std::function<void()> commands[] = {
        [&] { shapes.MainWindowRun({}, Factory("form", refusing), [&] { ++reports; }); },
        [&] { shapes.Add({{}, Factory("form", refusing), {}}); },
        [&] {
            shapes.SelectAndEdit({{}, Factory("form", refusing), false}, {{}, Factory("editor"), {}});
        },
    };
    for (const auto& command : commands) {
        const int before = Accounts();
        boxes.Clear();
        Then("form", Press("OKBtn", "12a"));
        Then("form", retyped);
        // Only the third command goes on to a second form. The address comparison works because
        // the loop takes its elements by reference.
        if (&command == &commands[2]) Then("editor", Press("CancelBtn"));
        command();
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(ErrorBoxes(), 1);
        // The accepted entry writes nothing and the editor is cancelled, so any extra row would be
        // a HALF that was not rolled back.
        EXPECT_EQ(Accounts(), before);
        EXPECT_FALSE(database().InTransaction());
    }
    // Only the first command has a report, and it runs once: the refused try must not start it.
    EXPECT_EQ(reports, 1);
}

TEST_F(CommandShapes, AnAddFormAfterASelectionRetriesAFailedWriteInANewTransaction) {
    // The second form of "Add New Notes/Comments" is an add form: a write that
    // fails is rolled back and the form comes back inside a new transaction,
    // so a later cancel still undoes everything the command wrote.
    auto writing = [this](FakeForm& f) {
        f.onOK = [this](FakeForm& form) {
            // Never set back to 0 here, so both the throwing try with "DUP" and the quiet one with
            // "HALF" bring the form back. The cancel then has to undo the HALF row as well.
            vars.RetryEntry = 1;
            InsertAccount(form.deValue->text());
            if (form.deValue->text() == "DUP") throw text::Exception("duplicate key");
            vars.EntryCancelled = 0;  // written, then refused by a later check
        };
    };
    const int before = Accounts();
    Then("select", Press("OKBtn"));
    Then("form", Press("OKBtn", "DUP"));
    Then("form", Press("OKBtn", "HALF"));
    Then("form", Press("CancelBtn"));
    // The last argument, true, asks for the second form to be retried like an add form. The test
    // where the editor runs once passes false.
    shapes.SelectAndEdit({{}, Factory("select"), false}, {{}, Factory("form", writing), print}, true);
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(ErrorBoxes(), 1);
    EXPECT_EQ(Accounts(), before);
    EXPECT_FALSE(database().InTransaction());
}

// A wait for another desk that ran out is no fault of the entry: the add form
// comes back with what was typed, in a new transaction, and the posting form
// returns to its search, as after a refused entry.
TEST_F(CommandShapes, AWaitThatRanOutIsARefusedEntry) {
    const db::DatabaseError busy(db::DatabaseErrorKind::Busy, "database is locked");
    auto waiting = [this, busy](FakeForm& f) {
        // RetryEntry is not touched, unlike in the other retry tests: the Busy kind of the error
        // is enough to make this a refused entry.
        f.onOK = [this, busy](FakeForm& form) {
            vars.EntryCancelled = 0;
            InsertAccount(form.deValue->text());
            if (form.deValue->text() == "WAIT") throw busy;
        };
    };
    const int before = Accounts();
    Then("add", Press("OKBtn", "WAIT"));
    Then("add", [&](FakeForm& f) {
        EXPECT_EQ(f.deValue->text(), "WAIT");
        EXPECT_TRUE(database().InTransaction());
        Press("OKBtn", "DONE")(f);
    });
    shapes.Add({{}, Factory("add", waiting), {}});
    EXPECT_TRUE(script.empty());
    // ASSERT rather than EXPECT, because the next check reads the first message and there must be
    // one.
    ASSERT_EQ(ErrorBoxes(), 1);
    EXPECT_TRUE(boxes.Messages().front().text.startsWith(db::UserSentence(db::DatabaseErrorKind::Busy)))
        << boxes.Messages().front().text.toStdString();
    EXPECT_EQ(Accounts(), before + 1);  // the entry that waited in vain left nothing
    EXPECT_FALSE(database().InTransaction());

    shared::PostingCommand command{"01", {{}, Factory("search")}, {{}, Factory("posting", waiting), print}};
    Then("search", Press("OKBtn"));
    // The posting form is not shown again after the wait. The search comes next, and cancelling it
    // is what ends the command.
    Then("posting", Press("OKBtn", "WAIT"));
    Then("search", Press("CancelBtn"));
    shapes.Posting(command);
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(database().InTransaction());
}

TEST_F(CommandShapes, ErrorOfTheCommandItselfLeavesNoTransactionOpen) {
    auto failingOpen = [] { throw text::Exception("Table 'X' does not exist"); };
    // An error in the opening step comes before any form, so it passes through to the caller
    // instead of ending in an error box. The transaction must still be closed on the way out.
    EXPECT_THROW(shapes.Add({failingOpen, Factory("add"), print}), text::Exception);
    EXPECT_THROW(shapes.EditOnce({failingOpen, Factory("edit"), print}), text::Exception);
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(created["add"] + created["edit"], 0);
}

TEST_F(CommandShapes, EditOnceClosesARefusedEntryAndRollsBack) {
    const int before = Accounts();
    Then("edit", [&](FakeForm& f) {
        InsertAccount("REFUSED");
        Press("OKBtn")(f);
        // The same flag that makes Add show its form again only ends the command here. The row
        // goes although OK had set EntryCancelled to 0.
        vars.RetryEntry = 1;
    });
    shapes.EditOnce({{}, Factory("edit"), print});
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Accounts(), before);
    EXPECT_FALSE(database().InTransaction());
}

TEST_F(CommandShapes, CancelledSelectionEndsWithoutATransaction) {
    Then("select", [&](FakeForm& f) {
        // Selecting happens outside any transaction; one is opened only for the editor.
        EXPECT_FALSE(database().InTransaction());
        Press("CancelBtn")(f);
    });
    shapes.SelectAndEdit({{}, Factory("select")}, {{}, Factory("editor"), print});
    EXPECT_EQ(created["editor"], 0);
    EXPECT_FALSE(database().InTransaction());
}

TEST_F(CommandShapes, SelectionRetriesThenTheEditorRunsOnceInATransaction) {
    const int before = Accounts();
    Then("select", [&](FakeForm& f) {
        vars.SeveralByTaxID = 1;  // stale flags are cleared before each showing
        Press("OKBtn")(f);
        vars.RetryEntry = 1;
        vars.SeveralByTaxID = 0;
    });
    Then("select", [&](FakeForm& f) {
        EXPECT_EQ(vars.SeveralByTaxID, 0);
        vars.SelectedLoan = "L1";
        Press("OKBtn")(f);
    });
    Then("editor", [&](FakeForm& f) {
        EXPECT_TRUE(database().InTransaction());
        // The selection's OK left this at 0. It must be back at 1 for the editor, or an editor
        // closed without OK would pass as confirmed.
        EXPECT_EQ(vars.EntryCancelled, 1);
        InsertAccount("EDITED");
        Press("OKBtn")(f);
    });
    int afterEdit = 0;
    shapes.SelectAndEdit({{}, Factory("select")}, {{}, Factory("editor"), print}, false,
                         [&] { ++afterEdit; });
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(created["select"], 1);
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(Accounts(), before + 1);
    EXPECT_EQ(afterEdit, 1);
}

TEST_F(CommandShapes, PickerStepShowsTheLoansOfOneTaxNumberOrOneLastName) {
    // The same table object the pickers were given, so its state can be checked while a picker is
    // up and after it has closed.
    db::Table& loans = fresh.dm->taLOANS;
    // Several by social security number: the loans table filtered, then closed and unfiltered.
    Then("select", [&](FakeForm& f) {
        vars.SeveralByTaxID = 1;
        vars.SelectedTaxID = "123-45-6789";
        Press("OKBtn")(f);
    });
    Then("borrowerGrid", [&](FakeForm& f) {
        EXPECT_TRUE(loans.Active());
        EXPECT_TRUE(loans.Filtered());
        Press("CancelBtn")(f);  // leaves the picker
    });
    shapes.SelectAndEdit({{}, Factory("select")}, {{}, Factory("editor"), print});
    EXPECT_EQ(created["editor"], 0);
    // Leaving the picker by Cancel must also restore the table, or the next command would find it
    // open and filtered to one borrower.
    EXPECT_FALSE(loans.Active());
    EXPECT_FALSE(loans.Filtered());

    // Several by last name: the search picker over the open loans table picks one.
    Then("select", [&](FakeForm& f) {
        vars.SeveralByLastName = 1;
        Press("OKBtn")(f);
    });
    Then("searchGrid", [&](FakeForm& f) {
        EXPECT_TRUE(loans.Active());
        vars.SelectedLoan = "L2";
        Press("OKBtn")(f);
    });
    Then("editor", Press("OKBtn"));
    shapes.SelectAndEdit({{}, Factory("select")}, {{}, Factory("editor"), print});
    EXPECT_TRUE(script.empty());
    // The count covers both halves of the test: none from the abandoned picker, one from the
    // chosen loan.
    EXPECT_EQ(created["editor"], 1);
}

TEST_F(CommandShapes, PostingLoopsOverTheSearchUntilItIsLeft) {
    const int before = Accounts();
    shared::PostingCommand command{"01", {{}, Factory("search")}, {{}, Factory("posting"), print}};
    forms::Form* search = nullptr;
    Then("search", [&](FakeForm& f) {
        search = &f;
        vars.SelectedLoan = "L1";
        Press("OKBtn")(f);
    });
    Then("posting", [&](FakeForm& f) {
        EXPECT_EQ(QString(vars.ReceiptTransactionCode), "01");
        EXPECT_EQ(vars.ReceiptAmount, 0.0);
        database().StartTransaction();  // the posting form owns its transaction
        InsertAccount("PAID");
        database().Commit();
        Press("OKBtn")(f);
        // Asks for printing after the row is committed. The amount of 50 is left behind on
        // purpose, to be found at 0 when the search comes back.
        vars.PrintAfterSave = 1;
        vars.ReceiptAmount = 50.0;
    });
    Then("search", [&](FakeForm& f) {
        EXPECT_EQ(&f, search);  // one search dialog for the whole command
        EXPECT_EQ(vars.ReceiptAmount, 0.0);
        EXPECT_EQ(vars.PrintAfterSave, 0);
        Press("OKBtn")(f);
    });
    Then("posting", [&](FakeForm& f) {
        // A failed check: not shown again, back to the search. The form forgot
        // to end its transaction; the command does not keep it.
        database().StartTransaction();
        InsertAccount("LEFTOPEN");
        Press("OKBtn")(f);
        vars.RetryEntry = 1;
    });
    Then("search", Press("CancelBtn"));
    shapes.Posting(command);
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(created["search"], 1);
    // Unlike the search dialog, the posting form is made anew for each posting. Only the first
    // asked for printing, hence one print.
    EXPECT_EQ(created["posting"], 2);
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(database().InTransaction());
    // PAID was committed by the form itself and stays; LEFTOPEN was in the transaction left open
    // and is rolled back.
    EXPECT_EQ(Accounts(), before + 1);
}

TEST_F(CommandShapes, ViewOpensTheFamilyMemberForTheSelectionKind) {
    // A null member means that no form is opened, as in the cancelled case "9". Only kind "2" has
    // its tax number rewritten, from 123456789 to 123-45-6789; the others keep it as typed.
    struct Case { const char* kind; QChar member; const char* taxId; };
    const Case cases[] = {{"0", '0', "123456789"}, {"1", '1', "123456789"},
                          {"2", '2', "123-45-6789"}, {"3", '3', "123456789"},
                          {"9", QChar(), "123456789"}};
    for (const Case& c : cases) {
        QChar opened;
        int tables = 0;
        Then("viewDialog", [&](FakeForm& f) {
            // The round before left its own kind here, so finding "0" shows that the command sets
            // the default before the dialog appears.
            EXPECT_EQ(QString(vars.SelectionKind), "0");
            vars.SelectionKind = c.kind;
            vars.SelectedTaxID = "123456789";
            if (QString(c.kind) == "9")
                Press("CancelBtn")(f);
            else
                Press("OKBtn")(f);
        });
        if (!c.member.isNull()) Then("member", Press("OKBtn"));
        shapes.View(Factory("viewDialog"),
                    [&](QChar kind) {
                        opened = kind;
                        return Factory("member")();
                    },
                    [&] { ++tables; });
        EXPECT_TRUE(script.empty()) << c.kind;
        EXPECT_EQ(opened, c.member) << c.kind;
        // The tables callback runs once when a member form is opened and not at all when the
        // dialog is cancelled.
        EXPECT_EQ(tables, c.member.isNull() ? 0 : 1) << c.kind;
        EXPECT_EQ(QString(vars.SelectedTaxID), c.taxId) << c.kind;
    }
}

TEST_F(CommandShapes, ReportRunsRetryTheDialogAndRunOnlyWhenConfirmed) {
    int reports = 0;
    Then("dialog", [&](FakeForm& f) {
        Press("OKBtn")(f);
        vars.RetryEntry = 1;
    });
    Then("dialog", Press("OKBtn"));
    shapes.MainWindowRun({}, Factory("dialog"), [&] { ++reports; });
    // The first OK was refused through RetryEntry, so two presses give one report.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(created["dialog"], 1);

    Then("dialog", Press("CancelBtn"));
    shapes.MainWindowRun({}, Factory("dialog"), [&] { ++reports; });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(script.empty());
}

TEST_F(CommandShapes, LetterRunPrintsAndMailsAsTheDialogAsked) {
    struct Case { int print, email; const char* button; int printed, mailed; };
    // Each row gives what the dialog asks for, the button, and the runs expected. The last row
    // asks for both and cancels, so neither may run.
    const Case cases[] = {{1, 0, "OKBtn", 1, 0}, {0, 1, "OKBtn", 0, 1},
                          {1, 1, "OKBtn", 1, 1}, {1, 1, "CancelBtn", 0, 0}};
    for (const Case& c : cases) {
        int letters = 0, mails = 0;
        Then("letter", [&](FakeForm& f) {
            // The dialog starts with printing on and mail off in every round, whatever the round
            // before asked for.
            EXPECT_EQ(vars.PrintAfterSave, 1);
            EXPECT_EQ(vars.EmailRequested, 0);
            vars.PrintAfterSave = c.print;
            vars.EmailRequested = c.email;
            Press(c.button)(f);
        });
        shapes.LetterRun({}, Factory("letter"), [&] { ++letters; }, [&] { ++mails; });
        EXPECT_EQ(letters, c.printed);
        EXPECT_EQ(mails, c.mailed);
        if (QString(c.button) == "OKBtn") {
            EXPECT_EQ(vars.PrintAfterSave, 0);
            EXPECT_EQ(vars.EmailRequested, 0);
        }
    }
}

TEST(TaxId, IsRebuiltWithDashes) {
    EXPECT_EQ(shared::TaxIdWithDashes("123456789"), "123-45-6789");
    // The digits are cut as three, two and the rest, with both dashes put in regardless. Five
    // digits leave the last part empty, so the result ends in a dash.
    EXPECT_EQ(shared::TaxIdWithDashes("12345"), "123-45-");
}

} // namespace
