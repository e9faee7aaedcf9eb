#pragma once
// The selection dialogs in front of the commands that work on one existing
// loan (the loan variant) or investor (the investor variant): the user enters
// a number, a social security or tax number, or a last name; SEARCH turns it
// into SelectedLoan or, for loans, reports that several match so the caller
// shows a loan picker. The named dialogs (SelectDialogs.h) are this one
// form with their own caption and label.
//
// The caller opens taLOANS (taINVESTORS for investors) before showing it and
// looks at the flags afterwards: RetryEntry 1 = show it again; EntryCancelled
// 1 = the user left; SeveralByTaxID / SeveralByLastName = show a picker.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/forms/Form.h"
#include "shared/SelectionVariables.h"

class TdmLOANS;
namespace db { class Table; }
namespace forms { class Button; class Edit; class Label; }

// Loans: a number, a tax number or the beginning of a last name, with the
// pickers after it. Investors: the investor table. OneLoan: one loan for a
// letter (the returned check letter), the first found by number or by the
// whole last name in its exact case, never a picker. InvestorSearch: the
// investor table as Lumetra's search has it: the whole last name compared
// exactly as the server compares, and nothing entered closes the dialog
// with SelectedLoan empty instead of asking again.
enum class SelectionVariant { Loans, Investors, OneLoan, InvestorSearch };

// How a one-loan search ends beyond its variant (Brevanta's search): with
// nothing entered it closes with SelectedLoan blank instead of asking again;
// each showing presets the boxes with the current loan (SelectedLoan,
// SelectedTaxID, SelectedLastName) instead of emptying them. With
// loanBeforeEntries a member's own entries (EntryAccepted) are read only
// once the loan has been found and checked, and not at all when nothing was
// entered and the search closed with the loan blank (Brevanta's worksheet).
struct SelectDialogOptions {
    bool emptyLeavesLoanBlank = false;
    bool presetCurrentLoan = false;
    bool loanBeforeEntries = false;
};

// What a member of the family says of itself.
struct SelectDialogTexts {
    QString name;       // the form's component name ("fmSETUPDIALOG")
    QString caption;
    QString loanLabel;  // label of deLoan in the loan variant: "Loan Number" or "Loan Number:"
    // The group's heading and the last-name hint; empty: the variant's own.
    QString heading;
    QString lastNameHint;
};

class TfmSelectDialog : public forms::Form {
    Q_OBJECT
public:
    TfmSelectDialog(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                    SelectionVariant variant, const SelectDialogTexts& texts,
                    QWidget* parent = nullptr, SelectDialogOptions options = {});
    ~TfmSelectDialog() override;

    SelectionVariant Variant() const { return variant_; }
    // Whether the variant searches INVESTORS.
    bool SearchesInvestors() const;

    forms::Label* laHeading = nullptr;
    forms::Label* laLoan = nullptr;
    forms::Label* laSocialSecurity = nullptr;
    forms::Label* laSocialSecurityHint = nullptr;
    forms::Label* laLastName = nullptr;
    forms::Label* laLastNameHint = nullptr;  // Loans variant only
    forms::Edit* deLoan = nullptr;            // at most 10
    forms::Edit* deSocialSecurity = nullptr;  // at most 12
    forms::Edit* deLastName = nullptr;        // at most 20
    forms::Button* OKBtn = nullptr;           // "SEARCH": default, closes with OK
    forms::Button* CancelBtn = nullptr;       // "EXIT": cancel, closes with Cancel
    db::Query quSSN;
    db::Query quLastName;
    db::DataSource dsSSN;       // dsTaxID in the investor variant; feeds no control
    db::DataSource dsLastName;  // feeds no control

    void FormCreate();
    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    // The entries as OK takes them: RetryEntry and EntryCancelled 0 (and, for
    // loans, the picker flags), SelectedLoan, SelectedTaxID and
    // SelectedLastName the three boxes' texts.
    void TakeEntries();
    // A member's own entries, read by SEARCH once the boxes are copied and the
    // dialog's transaction has started, before the search (with
    // loanBeforeEntries: after the loan was found and checked). False refuses
    // the entry as a failed search does (the member has told the user why and
    // set RetryEntry): the transaction is rolled back and nothing is searched.
    virtual bool EntryAccepted() { return true; }
    // SEARCH ends only a transaction it started (the default, the service
    // dialogs and the worksheet's selector); false: it also ends the one its
    // caller holds, committed after a clean search, rolled back otherwise.
    void SetEndsOnlyOwnTransaction(bool only) { endsOnlyOwnTransaction_ = only; }

private:
    enum class Found { Check, Accepted, Retry };
    Found SearchLoans();
    // The investor and one-loan searches: the first row found wins; nothing
    // entered asks again without a message.
    Found SearchFirstMatch();
    // The first row's key of QUERY run with VALUE, or empty; its row count.
    QString FirstKey(db::Query& query, const QString& value, int& rows);
    // Locates SelectedLoan in the variant's table ignoring case; not found:
    // the "Invalid" box and RetryEntry.
    void Check();
    // RetryEntry 0, EntryCancelled as given and, for loans, the picker flags 0.
    void ResetFlags(int entryCancelled);
    // Empties the boxes, or presets them with the current loan.
    void ClearBoxes();
    db::Table& SearchedTable();
    QString KeyField() const;

    TdmLOANS& dm_;
    SelectionVariables& vars_;
    SelectionVariant variant_;
    SelectDialogOptions options_;
    bool endsOnlyOwnTransaction_ = true;
};

namespace shared {

// The loan search of the selection dialogs, for a form that runs it on its
// own and then shows the pickers (the amortization schedule, the history
// replay). QUSSN and QULASTNAME are the form's two search queries.
void SetLoanSearchQueries(db::Query& quSSN, db::Query& quLastName);
// From what the boxes put into SelectedLoan, SelectedTaxID and
// SelectedLastName: a number typed is the candidate; else the social security
// number (nine digits, searched as NNN-NN-NNNN, SelectedTaxID rebuilt so);
// else the last-name prefix in any case. The first loan found goes into
// SelectedLoan (empty when none), several set SeveralByTaxID or
// SeveralByLastName. True when the last-name search found a loan.
bool SearchLoan(SelectionVariables& vars, db::Query& quSSN, db::Query& quLastName);
// Locates SelectedLoan in LOANS ignoring case; when found, SelectedLoan
// becomes the number as stored and LOANS stands on its row.
bool LocateLoan(db::Table& loans, SelectionVariables& vars);

} // namespace shared
