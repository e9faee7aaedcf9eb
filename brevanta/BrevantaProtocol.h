#pragma once
// The protocol every command of Brevanta's main window follows, written
// once over the shared command shapes: the loan check, the grid bookmark
// and the return to it with the current loan re-read, the grid reopen, the
// end of the command's transaction, and the loan and posting tables. Each
// command is one row of a table (DisplayCommand).
//
// Transactions: the grid is read in a browse transaction that stays open
// while it is browsed. A command commits it before it begins, so its own
// work runs in a transaction it starts and ends itself on fresh reads, and
// the browse transaction is begun again once it has ended.
#include "shared/CommandShapes.h"

#include <functional>
#include <memory>
#include <span>

class QWidget;
class TdmLOANS;
struct MainVariables;
namespace db { class DataSet; }
namespace forms { class Application; class Form; }
namespace shell { class Launcher; }

namespace brevanta {

class TdmLOANSAdditions;

// The forms the commands open, each named after its class. A command whose
// form is empty here is shown disabled.
struct BrevantaForms {
    shared::FormFactory TrfBVFS0001;   // grid printout, in preview
    shared::FormFactory TfmBVFS0101;   // search
    shared::FormFactory TfmBVSF0101;   // new loan
    shared::FormFactory TfmBVSF0201;   // loan edit
    shared::FormFactory TfmBVSF0301;   // payment posting
    shared::FormFactory TvfBVSF0401;   // borrower view, in preview
    shared::FormFactory TfmBVSF0501;   // notes
    shared::FormFactory TvfBVSF0601;   // amortization schedule, in preview
    shared::FormFactory TfmBVSF0701;   // payment coupons (its creation prints them)
    shared::FormFactory TfmBVSF0800;   // customer statement
    shared::FormFactory TfmBVSF0900;   // ledger card
    shared::FormFactory TfmBVSF1000;   // payoff worksheet dialog
    shared::FormFactory TfmBVSF1001;   // payoff worksheet
    shared::FormFactory TfmBVSF1101;   // payoff posting
    shared::FormFactory TfmBVSF1201;   // loan balances
    shared::FormFactory TfmBVSF1301;   // transaction history posting
    shared::FormFactory TfmSELECTGRID; // statement marking grid
    shared::FormFactory TfmBVSF1401;   // multiple statements dialog
    shared::FormFactory TfmBVPO0101;   // daily processing
    shared::FormFactory TfmBVPO0201;   // month-end processing
    shared::FormFactory TfmBVPO0301;   // year-end processing
    shared::FormFactory TfmBVPO0401;   // loan history processing
    shared::FormFactory TfmBVEMAIL2;   // payoff worksheet hand-off
    shared::Step printBorrowerView;    // TvfBVSF0401 straight to the printer
    shared::Step printReceipt;         // TfmRVRECEIPTS, created and freed
    shared::Step previewLedgerCards;   // TrfBVSF0901 in preview
    // Before every showing of the ledger card: its ledger query for SelectedLoan.
    std::function<void(forms::Form&)> prepareLedgerCard;
};

enum class DisplayShape {
    WhileRetry,             // shown again while RetryEntry is 1, in a transaction
    Once,                   // shown once, in a transaction
    PostingOnce,            // a posting form, once; it owns its transaction
    PostingUntilCancelled,  // a new posting form until one is cancelled
    ShowOnce,               // shown once, no transaction (dialogs)
    Preview,                // a report form in the modal print preview, no transaction
    CreateAndFree,          // its creation does the work
};

enum class DisplayTables {
    None, Loan, LoanAndRateType, LoanFirstThirteen, Posting, Notes, Amortization, Coupons, Statement,
    Daily, Monthly, Loans, LoanHistory,
};

enum class DisplayLoanCheck {
    None,
    Check,          // a failed check still returns to the bookmark
    CheckOrEnd,     // a failed check ends the command there
};

// What runs once the form has closed, in this order.
enum DisplayAfter : unsigned {
    kAfterNothing = 0,
    kClearLoansFilter = 1,  // taLOANS unfiltered, a change still pending in it dropped
    kReopenGrid = 2,
    kEmailStatement = 4,    // with EmailRequested: TfmBVEMAIL1
};

struct DisplayCommand {
    const char* item;            // the menu item's name
    DisplayShape shape;
    DisplayTables tables;
    void (*flags)(MainVariables&);  // set before the form; null: none
    DisplayLoanCheck loanCheck;
    bool bookmark;
    shared::FormFactory BrevantaForms::*form;
    shared::Step BrevantaForms::*print;  // PrintAfterSave's step; null: none
    unsigned after;
};

class DisplayProtocol {
public:
    DisplayProtocol(forms::Application& app, TdmLOANS& dm, TdmLOANSAdditions& data, MainVariables& vars,
                    shared::CommandShapes& shapes, const BrevantaForms& forms, shell::Launcher& launcher,
                    QWidget* window);

    // The rows of the commands that follow the common table.
    static std::span<const DisplayCommand> Commands();
    static const DisplayCommand* Find(const QString& item);
    // Whether ITEM's forms are given.
    bool Available(const QString& item) const;

    void Run(const DisplayCommand& command);
    void LedgerCard();
    void PayoffWorksheet();
    void MultipleStatements();
    void Search();

    // The parts.
    bool LoanCheck();
    void SaveBookmark();
    void ReturnToBookmark();
    // The current loan from the grid's row, re-read by quBrevantaSelect.
    void RefreshCurrentLoan();
    void SetCurrentLoan(const QString& loan);
    void ReopenGrid();
    void EndTransaction();
    void OpenTables(DisplayTables tables);
    void OpenLoanTables(int count);
    void OpenPostingTables();
    // Commits the browse transaction before a command; begins it again after.
    void CommitBrowse();
    void ResumeBrowse();
    void EmailStatement();

private:
    forms::Application& app_;
    TdmLOANS& dm_;
    TdmLOANSAdditions& data_;
    MainVariables& vars_;
    shared::CommandShapes& shapes_;
    const BrevantaForms& forms_;
    shell::Launcher& launcher_;
    QWidget* window_;
    struct Saved;
    std::shared_ptr<Saved> bookmark_;
};

} // namespace brevanta
