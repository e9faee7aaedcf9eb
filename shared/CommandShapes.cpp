#include "shared/CommandShapes.h"

#include "platform/db/Database.h"
#include "platform/db/OpenFresh.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"

#include <optional>
#include <stdexcept>

namespace shared {

namespace {

void Run(const Step& step) {
    if (step) step();
}

std::unique_ptr<forms::Form> Create(const FormFactory& factory, const char* what) {
    if (!factory) throw std::logic_error(std::string("command has no ") + what);
    auto form = factory();
    if (!form) throw std::logic_error(std::string("command created no ") + what);
    return form;
}

// Notices the application's default error box (the stop icon under the
// application title) while a command's form is shown. Each box is passed on
// to the hook that was in place before, or to the real box.
class ErrorWatch {
public:
    ErrorWatch(const forms::Application& app, const db::Database& database) : app_(app), database_(database) {
        Install();
    }
    bool ErrorShown() const { return errorShown_ || BusyShown(); }
    // The error was a wait for another desk that ran out: nothing was wrong
    // with the entry, so it is refused like a failed check. A wait in vain
    // writes nothing, so when the form stayed open and a save went through
    // after it, the showing ended as if it had not happened.
    bool BusyShown() const { return busyShown_ && database_.WritesDone() == writesAtBusy_; }

private:
    void Install() {
        scope_.emplace([this](const forms::MessageBoxRequest& request) { return Pass(request); });
    }
    int Pass(const forms::MessageBoxRequest& request) {
        if (request.icon == forms::Icon::Stop && request.caption == app_.Title) {
            if (request.text.startsWith(db::UserSentence(db::DatabaseErrorKind::Busy))) {
                busyShown_ = true;
                writesAtBusy_ = database_.WritesDone();
            } else {
                errorShown_ = true;
            }
        }
        // Step aside so the box reaches the previous hook, then watch again.
        // The hook being run only forwards to this object, so ending its scope
        // here touches nothing it still needs.
        scope_.reset();
        const int answer = forms::ShowMessageBox(app_.MainForm(), request.text, request.caption,
                                                 request.buttons, request.icon);
        Install();
        return answer;
    }

    const forms::Application& app_;
    const db::Database& database_;
    std::optional<forms::MessageBoxHookScope> scope_;
    bool errorShown_ = false;
    bool busyShown_ = false;
    quint64 writesAtBusy_ = 0;
};

// A form that reports its own errors and stays open after them (the
// reference tables' maintenance forms, which catch a failed write and keep
// the edits) carries this property; its errors leave the outcome to how the
// form is finally closed.
bool KeepsOpenOnError(const forms::Form& form) {
    return form.property("keepsOpenOnError").toBool();
}

} // namespace

// The command's transaction: started unless one is open (an open one is taken
// over), committed or rolled back by End, rolled back if the command leaves
// through an exception before that. It stays open while the user types, so it
// starts as Read: nothing is begun on the server until the form writes, and
// the write then begins its own write transaction, waiting for other desks
// and reading afresh (a lock taken at the start would keep every other desk
// from posting).
class CommandShapes::Transaction {
public:
    explicit Transaction(db::Database& database) : database_(database) {
        if (!database_.InTransaction()) database_.StartTransaction(db::TransactionMode::Read);
    }
    ~Transaction() {
        if (ended_ || !database_.InTransaction()) return;
        try {
            database_.Rollback();
        } catch (...) {
            // Already leaving through an error; that one is the one to report.
        }
    }
    // After a rollback within the command: the next try runs in a transaction of its own.
    void Restart() {
        if (!database_.InTransaction()) database_.StartTransaction(db::TransactionMode::Read);
        ended_ = false;
    }
    void End(bool commit) {
        ended_ = true;
        if (!database_.InTransaction()) return;
        if (commit)
            database_.Commit();
        else
            database_.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    db::Database& database_;
    bool ended_ = false;
};

CommandShapes::CommandShapes(db::Database& database, MainVariables& vars, forms::Application& app,
                             LoanPickers pickers)
    : database_(database), vars_(vars), app_(app), pickers_(std::move(pickers)) {}

// A wait for another desk that ran out refuses the entry as a failed check
// does, so the form follows what its shape does then (an add form comes back
// with its entries, a posting form returns to its search).
bool CommandShapes::Show(forms::Form& form, bool* busy) {
    ErrorWatch watch(app_, database_);
    form.ShowModal();
    if (watch.BusyShown()) vars_.RetryEntry = 1;
    if (busy) *busy = watch.BusyShown();
    return !watch.ErrorShown();
}

void CommandShapes::RollbackOpen() {
    if (database_.InTransaction()) database_.Rollback();
}

bool CommandShapes::Meets(const Requirement& required) {
    if (!required.met || required.met()) return true;
    forms::ShowMessageBox(app_.MainForm(), required.message, QStringLiteral("Invalid"), forms::Buttons::Ok);
    vars_.RetryEntry = 1;
    return false;
}

// An error shown while the dialog is up rolls back whatever is open. A dialog
// that had set RetryEntry before the step that failed (text that is no date
// or number) has refused the entry like any failed check, so it is shown
// again with its entries; any other error ends the command.
bool CommandShapes::ShowWhileRetry(forms::Form& form, const Step& beforeEach) {
    do {
        vars_.RetryEntry = 0;
        vars_.EntryCancelled = 1;
        Run(beforeEach);
        if (!Show(form)) {
            RollbackOpen();
            if (vars_.RetryEntry != 1) return false;
        }
    } while (vars_.RetryEntry == 1);
    return true;
}

// An error while the add form is shown (a conversion or a record-add
// procedure that failed) rolls back what the entry wrote. A form that left
// RetryEntry at 1 is then shown again, with its entries, in a new
// transaction, so the user corrects the entry instead of losing it; an error
// without RetryEntry ends the command.
bool CommandShapes::ShowAddForm(forms::Form& form, Transaction& transaction) {
    bool clean = true;
    do {
        vars_.RetryEntry = 0;
        vars_.EntryCancelled = 1;
        clean = Show(form);
        if (!clean) {
            RollbackOpen();
            if (vars_.RetryEntry == 1) transaction.Restart();
        }
    } while (vars_.RetryEntry == 1);
    return clean;
}

namespace {

// After a commit or a rollback: a set left open reads its rows again. An
// error on the way out of a command has been shown already; the sets are
// read again all the same.
void ReadAgain(const std::vector<db::DataSet*>& sets) {
    for (db::DataSet* set : sets)
        if (set) db::ReadAgain(*set);
}

template <class Body>
void ThenReadAgain(const std::vector<db::DataSet*>& sets, Body body) {
    try {
        body();
    } catch (...) {
        ReadAgain(sets);
        throw;
    }
    ReadAgain(sets);
}

} // namespace

void CommandShapes::Add(const FormStep& step) {
    ThenReadAgain(step.reread, [&] { AddSteps(step); });
}

void CommandShapes::AddSteps(const FormStep& step) {
    Transaction transaction(database_);
    Run(step.openTables);
    if (!Meets(step.required)) {
        transaction.End(false);
        return;
    }
    auto form = Create(step.create, "add form");
    for (;;) {
        if (step.againAfterPrint) vars_.PrintAfterSave = 0;
        const bool clean = ShowAddForm(*form, transaction);
        transaction.End(clean && vars_.EntryCancelled == 0);
        const bool print = clean && vars_.PrintAfterSave == 1;
        if (!print || !step.againAfterPrint) {
            form.reset();
            if (print) Run(step.print);
            return;
        }
        Run(step.print);
        transaction.Restart();
    }
}

void CommandShapes::PickerStep() {
    if (vars_.SeveralByTaxID == 1) {
        if (!pickers_.loans) throw std::logic_error("command has no loans table for the picker");
        db::Table& loans = *pickers_.loans;
        loans.Open();
        loans.SetFilter("SOCIALSECURITY", QString(vars_.SelectedTaxID));
        auto picker = Create(pickers_.borrowerGrid, "borrower picker");
        const bool clean = Show(*picker);
        picker.reset();
        loans.Close();
        loans.ClearFilter();
        if (!clean) {
            RollbackOpen();
            vars_.EntryCancelled = 1;
        }
    } else if (vars_.SeveralByLastName == 1) {
        if (!pickers_.loans) throw std::logic_error("command has no loans table for the picker");
        pickers_.loans->Open();
        auto picker = Create(pickers_.searchGrid, "last-name picker");
        if (!Show(*picker)) {
            RollbackOpen();
            vars_.EntryCancelled = 1;
        }
    }
}

bool CommandShapes::RunSelection(const SelectionStep& selection) {
    Run(selection.openTables);
    auto dialog = Create(selection.create, "selection dialog");
    const bool clean = ShowWhileRetry(*dialog, [&] {
        if (selection.loanSelection) {
            vars_.SeveralByTaxID = 0;
            vars_.SeveralByLastName = 0;
        }
        Run(selection.beforeEachShowing);
    });
    dialog.reset();
    if (!clean) return false;
    if (selection.loanSelection) PickerStep();
    return vars_.EntryCancelled != 1;
}

void CommandShapes::SelectAndEdit(const SelectionStep& selection, const FormStep& editor,
                                  bool editorRetries, const Step& afterEdit) {
    if (!RunSelection(selection)) return;
    while (EditOnceSelected(editor, editorRetries, afterEdit)) {
    }
}

bool CommandShapes::EditOnceSelected(const FormStep& editor, bool editorRetries, const Step& afterEdit) {
    Transaction transaction(database_);
    Run(editor.openTables);
    if (editor.againAfterPrint) vars_.PrintAfterSave = 0;
    auto form = Create(editor.create, "editor");
    bool clean;
    if (editorRetries) {
        clean = ShowAddForm(*form, transaction);
    } else {
        // A wait for another desk that ran out is no fault of the entries:
        // the editor comes back with them (a failed write leaves them in its
        // table), to be saved again in a transaction begun afresh.
        bool busy = false;
        do {
            vars_.RetryEntry = 0;
            vars_.EntryCancelled = 1;
            // An editor that reports its own failed writes and stays open
            // leaves the outcome to how it is finally closed.
            clean = Show(*form, &busy) || KeepsOpenOnError(*form);
            if (busy && !KeepsOpenOnError(*form)) {
                RollbackOpen();
                transaction.Restart();
            }
        } while (busy);
    }
    transaction.End(clean && vars_.EntryCancelled == 0 && vars_.RetryEntry == 0);
    form.reset();
    const bool print = clean && vars_.PrintAfterSave == 1;
    if (print && editor.againAfterPrint) {
        // The editor's filter goes before the print, and the editor comes
        // back for the same loan afterwards.
        Run(afterEdit);
        Run(editor.print);
        return vars_.EntryCancelled != 1;
    }
    if (print) Run(editor.print);
    Run(afterEdit);
    return false;
}

void CommandShapes::EditOnce(const FormStep& step) {
    ThenReadAgain(step.reread, [&] { EditOnceSteps(step); });
}

void CommandShapes::EditOnceSteps(const FormStep& step) {
    Transaction transaction(database_);
    Run(step.openTables);
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    if (!Meets(step.required)) {
        transaction.End(false);
        return;
    }
    auto form = Create(step.create, "form");
    const bool clean = Show(*form) || KeepsOpenOnError(*form);
    transaction.End(clean && vars_.EntryCancelled == 0 && vars_.RetryEntry == 0);
    form.reset();
    if (clean && vars_.PrintAfterSave == 1) Run(step.print);
}

void CommandShapes::ResetSearch(const QString& receiptCode) {
    vars_.SeveralByTaxID = 0;
    vars_.SeveralByLastName = 0;
    // The receipt variables are the members' with a receipt only.
    if (!receiptCode.isEmpty()) {
        vars_.PrintAfterSave = 0;
        vars_.ReceiptAmount = 0.0;
        vars_.ReceiptTransactionCode = receiptCode;
    }
}

void CommandShapes::Posting(const PostingCommand& command) {
    Run(command.search.openTables);
    auto search = Create(command.search.create, "search dialog");
    for (;;) {
        const bool clean = ShowWhileRetry(*search, [&] { ResetSearch(command.receiptCode); });
        if (!clean) return;
        PickerStep();
        if (vars_.EntryCancelled == 1) return;

        Run(command.posting.openTables);
        vars_.RetryEntry = 0;
        vars_.EntryCancelled = 1;
        auto form = Create(command.posting.create, "posting form");
        const bool posted = Show(*form);
        form.reset();
        // The posting form ends its own transaction; one it left open is never
        // kept for a later command to commit.
        RollbackOpen();
        // An error while posting (text that is no number, a database error)
        // has been shown; like a failed check it prints nothing and the
        // search dialog comes back for the next payment.
        if (!posted) continue;
        if (vars_.PrintAfterSave == 1) Run(command.posting.print);
    }
}

bool CommandShapes::ShowPostingForm(const FormStep& step) {
    Run(step.openTables);
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    auto form = Create(step.create, "posting form");
    const bool posted = Show(*form);
    form.reset();
    // The form owns its transaction; one it left open is never kept for a later command to commit.
    RollbackOpen();
    return posted;
}

void CommandShapes::PostingOnce(const FormStep& step) {
    if (ShowPostingForm(step) && vars_.RetryEntry != 1 && vars_.PrintAfterSave == 1) Run(step.print);
}

void CommandShapes::PostingUntilCancelled(const FormStep& step) {
    // An error that refused the entry (text that is no number or date: the
    // form set RetryEntry before it) is a failed check, and a fresh form
    // follows it as after one; any other error ends the round, since
    // offering the next form would hide it.
    for (;;) {
        const bool clean = ShowPostingForm(step);
        if (vars_.EntryCancelled == 1 || (!clean && vars_.RetryEntry != 1)) return;
    }
}

bool CommandShapes::Hub(const HubCommand& hub) {
    for (;;) {
        auto form = Create(hub.create, "hub form");
        for (;;) {
            Transaction transaction(database_);
            Run(hub.openTables);
            if (hub.prepare) hub.prepare(*form);
            vars_.RetryEntry = 0;
            vars_.EntryCancelled = 1;
            vars_.PostTransactionRequested = 0;
            vars_.PostNotesRequested = 0;
            vars_.PrintAfterSave = 0;
            vars_.ViewPropertyRequested = 0;
            if (!Show(*form)) {
                transaction.End(false);
                vars_.EntryCancelled = 1;
                return false;
            }
            if (vars_.RetryEntry == 1) {
                transaction.End(false);
                if (vars_.EntryCancelled == 0) continue;
                break;
            }
            transaction.End(true);
            break;
        }
        form.reset();
        if (vars_.EntryCancelled == 1) return true;
        if (vars_.PrintAfterSave == 1) {
            Run(hub.print);
        } else if (vars_.ViewPropertyRequested == 1 && hub.viewProperty) {
            Run(hub.viewProperty);
        } else if (vars_.PostNotesRequested == 1) {
            Add(hub.notes);
        } else if (vars_.PostTransactionRequested == 1) {
            PostingUntilCancelled(hub.posting);
        } else {
            return true;
        }
    }
}

void CommandShapes::SearchedHub(const SelectionStep& search, const QString& receiptCode, const HubCommand& hub) {
    Run(search.openTables);
    auto dialog = Create(search.create, "search dialog");
    if (!ShowWhileRetry(*dialog, [&] { ResetSearch(receiptCode); })) return;
    PickerStep();
    while (vars_.EntryCancelled != 1) {
        if (!Hub(hub)) return;
        if (vars_.SeveralByLastName != 1 && vars_.SeveralByTaxID != 1) return;
        vars_.EntryCancelled = 0;
        PickerStep();
    }
}

void CommandShapes::View(const FormFactory& dialogFactory,
                         const std::function<std::unique_ptr<forms::Form>(QChar kind)>& member,
                         const Step& openTables, const std::function<void(forms::Form&)>& show) {
    auto dialog = Create(dialogFactory, "view dialog");
    const bool clean = ShowWhileRetry(*dialog, [&] { vars_.SelectionKind = QStringLiteral("0"); });
    dialog.reset();
    if (!clean || vars_.EntryCancelled == 1) return;

    const QString kindText = vars_.SelectionKind;
    const QChar kind = kindText.isEmpty() ? QChar() : kindText.at(0);
    if (kind < QLatin1Char('0') || kind > QLatin1Char('3')) return;
    if (kind == QLatin1Char('2')) vars_.SelectedTaxID = TaxIdWithDashes(vars_.SelectedTaxID);

    auto form = member(kind);
    if (!form) return;
    Run(openTables);
    if (show)
        show(*form);
    else
        Show(*form);
}

void CommandShapes::ChooseThenEdit(const ChooserStep& chooser, const QString& addChoice, const FormStep& add,
                                   const QString& modifyChoice, const FormStep& modify) {
    Run(chooser.beforeShowing);
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    auto dialog = Create(chooser.create, "chooser");
    const bool clean = Show(*dialog);
    dialog.reset();
    if (!clean || vars_.EntryCancelled == 1) return;
    const QString chosen = chooser.choice ? chooser.choice() : QString();
    if (chosen == addChoice)
        Add(add);
    else if (chosen == modifyChoice)
        EditOnce(modify);
}

void CommandShapes::DirectRun(const Step& openTables, const Step& report, const Requirement& required) {
    Run(openTables);
    if (!Meets(required)) return;
    Run(report);
}

void CommandShapes::DialogRun(const Step& openTables, const FormFactory& dialogFactory) {
    Run(openTables);
    auto dialog = Create(dialogFactory, "report dialog");
    Show(*dialog);
}

void CommandShapes::MainWindowRun(const Step& openTables, const FormFactory& dialogFactory,
                                  const Step& report) {
    Run(openTables);
    auto dialog = Create(dialogFactory, "report dialog");
    const bool clean = ShowWhileRetry(*dialog);
    dialog.reset();
    if (!clean || vars_.EntryCancelled == 1) return;
    Run(report);
}

void CommandShapes::LetterRun(const Step& openTables, const FormFactory& dialogFactory,
                              const Step& print, const Step& email) {
    Run(openTables);
    auto dialog = Create(dialogFactory, "letter dialog");
    const bool clean = ShowWhileRetry(*dialog, [&] {
        vars_.EmailRequested = 0;
        vars_.PrintAfterSave = 1;
    });
    dialog.reset();
    if (!clean || vars_.EntryCancelled == 1) return;
    if (vars_.PrintAfterSave == 1) {
        Run(print);
        vars_.PrintAfterSave = 0;
    }
    if (vars_.EmailRequested == 1) {
        Run(email);
        vars_.EmailRequested = 0;
    }
}

void CommandShapes::StatementRun(const Step& openTables, const FormFactory& dialogFactory,
                                 const Step& email) {
    Run(openTables);
    vars_.EmailRequested = 0;
    vars_.PrintAfterSave = 1;
    auto dialog = Create(dialogFactory, "statement dialog");
    // A print that failed after the checks passed mails nothing either: the
    // user sees the error and runs the command again.
    const bool clean = Show(*dialog);
    dialog.reset();
    if (clean && vars_.EmailRequested == 1) Run(email);
    vars_.EmailRequested = 0;
}

void CommandShapes::OneLoanThenLetter(const SelectionStep& selection, const Step& letter) {
    if (!RunSelection(selection)) return;
    Run(selection.openTables);
    Run(letter);
}

} // namespace shared
