#pragma once
// The shapes of the main window's commands, written once. A command states
// only what differs: its dialog, its form, the tables it opens and its print
// step; the shape runs the dialog protocol (RetryEntry, EntryCancelled), the
// loan picker step and the database transaction around the form.
//
// Transactions: the add, select-and-edit and edit-once shapes start one unless
// one is open (an open one is taken over) and always end it: committed after a
// confirmed form, rolled back after a cancel, a refused entry or an error. An
// error raised while a modal form of a command is shown rolls back whatever
// transaction is open, never commits it. When the form had set RetryEntry
// before the step that failed (text that is no date or number, a record-add
// that failed), the entry counts as refused: the form is shown again with its
// entries (in a new transaction where the shape has one); any other error
// ends the command. A posting command returns to its search dialog after any
// error while posting, as after a failed check.
#include "shared/MainVariables.h"

#include <QChar>
#include <functional>
#include <memory>
#include <vector>

namespace db { class Database; class DataSet; class Table; }
namespace forms { class Application; class Form; }

namespace shared {

using FormFactory = std::function<std::unique_ptr<forms::Form>()>;
using Step = std::function<void()>;

// What a command needs before its form opens, checked once its tables are
// open (Lumetra's selected investor). When it is not met its message shows
// under "Invalid", RetryEntry is 1, the command's transaction is rolled back
// and no form opens. An empty one is always met.
struct Requirement {
    std::function<bool()> met;
    QString message;
};

// A form a command shows: the tables opened just before it, the form itself,
// and the print step run once it has closed with PrintAfterSave set.
struct FormStep {
    Step openTables;
    FormFactory create;
    Step print;
    // Ornavel's loops: after a print the add form is shown again (the same
    // form, in a new transaction) for the next record, and an editor is made
    // again for the same loan; the command ends when the form closes without
    // its print button.
    bool againAfterPrint = false;
    Requirement required;
    // The tables the form writes: read again once the command's transaction
    // has ended (add and edit-once shapes), so every list and lookup offers
    // what was committed and drops what was rolled back.
    std::vector<db::DataSet*> reread;
};

// A chooser in front of a command (Lumetra's Add/Modify dialogs): shown once
// after beforeShowing, with RetryEntry 0 and EntryCancelled 1; left, the
// command ends there; else choice() names what was chosen.
struct ChooserStep {
    FormFactory create;
    Step beforeShowing;
    std::function<QString()> choice;
};

// A selection dialog, shown again while it leaves RetryEntry at 1.
struct SelectionStep {
    Step openTables;
    FormFactory create;
    // Loan selection clears SeveralByTaxID and SeveralByLastName before each
    // showing and is followed by the picker step; the investor dialogs are not.
    bool loanSelection = true;
    // Run before each showing too (the worksheet clears EmailRequested).
    Step beforeEachShowing;
};

// The two loan pickers and the loans table they show.
struct LoanPickers {
    db::Table* loans = nullptr;  // the data module's taLOANS
    FormFactory borrowerGrid;    // the loans of one social security number
    FormFactory searchGrid;      // the loans whose last name begins with the text entered
};

struct PostingCommand {
    // The receipt's transaction code set before every search ("01", "05",
    // "13", "99"), with ReceiptAmount and PrintAfterSave cleared; empty for
    // the postings whose command prints no receipt, which touch none of them.
    QString receiptCode;
    SelectionStep search;        // the posting search dialog (one instance for the whole command)
    FormStep posting;            // the posting form owns its transaction; print = the receipt
};

// The ledger-card hub: a form that ends with OK or cancel, or asks for a
// side trip (print, notes, a new posting) after which it is made and shown
// again.
struct HubCommand {
    Step openTables;                              // before every showing
    FormFactory create;                           // made anew after each side trip
    std::function<void(forms::Form&)> prepare;    // before every showing (the loan's rows)
    Step print;                                   // PrintAfterSave: the report in preview
    Step viewProperty;                            // ViewPropertyRequested: a view in preview
    FormStep notes;                               // PostNotesRequested: shown as an add form
    FormStep posting;                             // PostTransactionRequested: until cancelled
};

class CommandShapes {
public:
    CommandShapes(db::Database& database, MainVariables& vars, forms::Application& app,
                  LoanPickers pickers = {});

    // Add: the form is shown again while RetryEntry is 1, with its entries kept.
    void Add(const FormStep& form);
    // Select-and-edit: selection dialog, picker step, then the editor once in a
    // transaction. With editorRetries the editor is an add form and is shown
    // again like one; without, it is shown again only after a wait for
    // another desk ran out. afterEdit runs last (the editor's filter switched off).
    void SelectAndEdit(const SelectionStep& selection, const FormStep& editor,
                       bool editorRetries = false, const Step& afterEdit = {});
    // Edit-once: the form once in a transaction, no retry loop.
    void EditOnce(const FormStep& form);
    // Posting: search, picker, posting form, receipt; again until the search is left.
    void Posting(const PostingCommand& command);
    // View: the view dialog records SelectionKind; the family member for it
    // ('0' all, '1' one loan, '2' tax number, '3' last name) is created,
    // its tables opened, and shown by `show` (the modal preview for reports).
    void View(const FormFactory& dialog,
              const std::function<std::unique_ptr<forms::Form>(QChar kind)>& member,
              const Step& openTables, const std::function<void(forms::Form&)>& show = {});

    // The chooser, then the add shape with ADD when it answered ADDCHOICE, the
    // edit-once shape with MODIFY when it answered MODIFYCHOICE; any other
    // answer runs nothing.
    void ChooseThenEdit(const ChooserStep& chooser, const QString& addChoice, const FormStep& add,
                        const QString& modifyChoice, const FormStep& modify);

    // Report shapes (no transaction). Direct run: the report step alone,
    // when the requirement is met.
    void DirectRun(const Step& openTables, const Step& report, const Requirement& required = {});
    // Dialog run: the dialog once; its OK handler runs the report.
    void DialogRun(const Step& openTables, const FormFactory& dialog);
    // Main-window run: the dialog while RetryEntry is 1, then the report unless cancelled.
    void MainWindowRun(const Step& openTables, const FormFactory& dialog, const Step& report);
    // Letter run: as the main-window run with PrintAfterSave preset to 1 and
    // EmailRequested to 0; then print when asked, then hand to e-mail when asked.
    void LetterRun(const Step& openTables, const FormFactory& dialog, const Step& print,
                   const Step& email);
    // Statement run: as the letter run, but the dialog is shown once (its OK
    // prints); then the hand-off to e-mail when asked, and EmailRequested cleared.
    void StatementRun(const Step& openTables, const FormFactory& dialog, const Step& email);
    // One loan then a letter: the selection dialog while it leaves RetryEntry
    // at 1 (the picker flags cleared before each showing), the picker step,
    // then, unless the user left, the selection's tables again and the step.
    // No transaction: the step's stored procedure and runner work on their own.
    void OneLoanThenLetter(const SelectionStep& selection, const Step& letter);

    // Posting once: the posting form without a search, shown once. It owns its
    // transaction (one it left open is rolled back); the print step (the
    // receipt) runs when it closed cleanly with PrintAfterSave set and
    // RetryEntry clear.
    void PostingOnce(const FormStep& posting);
    // Posting until cancelled: a new posting form, its tables opened anew,
    // after every posting or refusal (an unreadable entry included), until one
    // ends with EntryCancelled set or another error.
    void PostingUntilCancelled(const FormStep& posting);
    // The hub: each showing in a transaction started unless open, committed
    // when the form leaves RetryEntry clear, rolled back otherwise (shown
    // again when it was not cancelled). An error ends the command, rolled back
    // (false). The side trips, by precedence: print, view, notes, posting.
    bool Hub(const HubCommand& hub);
    // The hub behind a loan search: the search dialog (one for the whole
    // command) shown as the posting shape shows it (RECEIPTCODE set, the
    // receipt variables cleared), the picker step, the hub; when the hub
    // ends, back to the picker that was used, until it is cancelled.
    void SearchedHub(const SelectionStep& search, const QString& receiptCode, const HubCommand& hub);

    // The picker step after a loan selection; leaving the picker sets EntryCancelled.
    void PickerStep();

private:
    class Transaction;
    void AddSteps(const FormStep& form);
    void EditOnceSteps(const FormStep& form);
    // Shows the form modally; false when an error was reported while it was
    // shown. BUSY, when given, tells whether that error was a wait that ran out.
    bool Show(forms::Form& form, bool* busy = nullptr);
    // Resets the flags and shows the dialog while it leaves RetryEntry at 1.
    bool ShowWhileRetry(forms::Form& form, const Step& beforeEach = {});
    // Shows an add form while it leaves RetryEntry at 1; a try that ended in
    // an error is rolled back and the next one runs in a new transaction.
    bool ShowAddForm(forms::Form& form, Transaction& transaction);
    bool RunSelection(const SelectionStep& selection);
    // Before each showing of a posting search: the picker flags and, with a
    // receipt code, the receipt variables.
    void ResetSearch(const QString& receiptCode);
    // The editor of the selected loan once; true when it is to be shown
    // again (printed, with againAfterPrint).
    bool EditOnceSelected(const FormStep& editor, bool editorRetries, const Step& afterEdit);
    // A posting form once, its flags reset; false when an error was shown.
    bool ShowPostingForm(const FormStep& step);
    void RollbackOpen();
    // False, with the requirement's message shown and RetryEntry 1, when it is not met.
    bool Meets(const Requirement& required);

    db::Database& database_;
    MainVariables& vars_;
    forms::Application& app_;
    LoanPickers pickers_;
};

} // namespace shared
