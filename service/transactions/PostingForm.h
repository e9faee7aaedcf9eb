#pragma once
// The posting protocol: the one base of every posting form of service. A
// posting form shows a loan, a fixed transaction code and money type, the
// day and the logged-in employee in display labels set when it opens, takes
// an amount and a reference, and posts one row of the transaction journal
// DAILY: it converts the amount, refuses an amount of 0, looks the loan,
// code, employee and money type up, and only then hands the row to
// JournalPosting (shared/JournalPosting.h), which posts it in a write
// transaction of its own; so no refusal box is shown while the database's
// write lock is held. A member states only what differs (PostingMember): its
// code and money type with their texts, the amount's label and message, the
// signs of the four amount columns, and whether it hands the amount to the
// customer receipt. A member with other entry boxes describes them (boxes:
// no amount box, several named amounts, a typed date or number, the picker
// of transaction codes, a combo box, headings and hints; entry::
// EntryDescription, the one description of entry boxes) and which display
// labels it shows, and overrides ReadRows() to read them into its rows.
//
//   class TfmINTEREST : public TfmPostingForm { ... : TfmPostingForm(app, dm, vars,
//       {.name = "fmINTEREST", .transactionCode = "05", ..., .signs = {-1, 0, -1, 0}}, parent) {} };
//
// Transactions: the form ends only the transaction it started. One already
// open when it posts belongs to its owner and is left open; an error or a
// refusal rolls back what the form started, so no half-written posting is
// committed later by another command.
#include "platform/forms/Form.h"
#include "shared/EntryDescription.h"
#include "shared/JournalPosting.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class TdmLOANS;
namespace forms {
class Button; class CheckBox; class CodePicker; class ComboBox; class DBLookupComboBox; class Edit; class Label;
class LabelledRows;
}

// The display labels a member shows above its entries (the loan, its
// borrower, the employee and the entry date always).
struct PostingLabels {
    bool transactionCode = true;    // dlTransactionCode with the member's code and its text
    bool transactionDate = true;    // dlTransactionDate: today
    bool transactionNumber = true;  // dlTransactionNumber: "1"
    bool moneyType = true;          // dlMoneyTypeCode with the money type and its text
    QString entryDate = QStringLiteral("Entry Date");  // the caption of dlEntryDate's row
    // When set, the caption of dlTotalAmount's row; the label stays empty (a
    // posting whose amounts are read from the row it names).
    QString totalAmount;
};

// The entry boxes a member describes, built on entry::EntryDescription.
namespace posting {
// An edit box typed as an amount or a number (NAME, its label, a hint after
// it, the text it starts with).
entry::EntryDescription TypedBox(const QString& name, const QString& label, const QString& hint = {},
                                 const QString& start = {});
// An edit box typed as a month-first date; it starts with today.
entry::EntryDescription DateBox(const QString& name, const QString& label, const QString& hint = {});
// deTransactionCode beside dcTransactionDescription over taTRANSACTIONS,
// starting on PRESET.
entry::EntryDescription TransactionCodePicker(const QString& preset = QStringLiteral("01"),
                                              const QString& label = QStringLiteral("Transaction Code"));
// A combo box offering ITEMS (other text may be typed), starting with START.
entry::EntryDescription Combo(const QString& name, const QString& label, const QStringList& items,
                              const QString& start = {});
// deReference, at most 20 characters, empty.
entry::EntryDescription ReferenceBox();
// A heading over the boxes that follow ("Payoff Adjustments:").
entry::EntryDescription Heading(const QString& name, const QString& text);
} // namespace posting

// How a member shows its loan.
enum class PostingLoanBoxes {
    Plain,      // deLoan, a read-only edit, beside dlBorrowerName (the borrower by dbLOANQUERY)
    OpenLoans,  // deLoan, read-only on LOAN of dsquLoans, beside cbBorrowerName, the read-only
                // lookup combo box of quLoans' BORROWERNAME keyed by LOAN
};

// What a fixed-code member of the protocol says of itself.
struct PostingMember {
    QString name;           // component name of the form ("fmPAYMENT")
    QString caption;        // "Customer Payments"
    QString transactionCode;  // shown in dlTransactionCode and posted: "01"
    QString codeText;         // beside it: "Customer Payment"
    QString moneyTypeCode;    // shown in dlMoneyTypeCode and posted: "C"
    QString moneyTypeText;    // beside it: "Cash Received"
    QString amountLabel;      // label of deTotalAmount: "Payment Amount ($)"
    QString amountMessage;    // a bad amount: "Invalid Payment Amount"
    AmountSigns signs;
    // Has "Print Receipt" and hands the amount to the customer receipt.
    bool receipt = false;
    QString receiptCaption = QStringLiteral("Print Receipt");
    // The entry boxes, in tab order; none described: deTotalAmount with
    // amountLabel, then deReference.
    std::vector<entry::EntryDescription> boxes;
    PostingLabels labels;
    // "Post Transaction" posts and leaves the form open, and what was typed
    // stays while only a message box was over it.
    bool staysOpen = false;
    // The form prints its own receipt after the commit (no PrintAfterSave
    // hand-over: the flag is never touched), and "Print Receipt" comes last
    // in tab order, after deLoan.
    bool printsOwnReceipt = false;
    PostingLoanBoxes loanBoxes = PostingLoanBoxes::Plain;
    int loanListRows = 0;  // rows cbBorrowerName shows dropped down; 0: the platform's
    // dlEmployeeName: first name, a blank and last name each trimmed, or as stored.
    bool trimmedEmployeeName = true;
    // Creating or activating the form leaves PrintAfterSave as the opener set it.
    bool keepsPrintAfterSave = false;
};

class TfmPostingForm : public forms::Form {
    Q_OBJECT
public:
    ~TfmPostingForm() override;

    const PostingMember& Member() const { return member_; }

    // Controls, in tab order.
    forms::Edit* deTotalAmount = nullptr;
    forms::Edit* deReference = nullptr;      // at most 20 characters
    forms::CheckBox* CheckBox = nullptr;     // "Print Receipt"; members with a receipt only
    forms::Button* OKBtn = nullptr;          // "Post Transaction": default, closes with OK
    forms::Button* CancelBtn = nullptr;      // "Exit": cancel, closes with Cancel
    forms::Edit* deLoan = nullptr;           // read only
    forms::DBLookupComboBox* cbBorrowerName = nullptr;  // PostingLoanBoxes::OpenLoans only
    // Display labels.
    forms::Label* dlBorrowerName = nullptr;  // PostingLoanBoxes::Plain only
    forms::Label* dlTransactionCode = nullptr;
    forms::Label* dlTransactionDate = nullptr;
    forms::Label* dlTransactionNumber = nullptr;
    forms::Label* dlEmployeeID = nullptr;
    forms::Label* dlEmployeeName = nullptr;
    forms::Label* dlMoneyTypeCode = nullptr;
    forms::Label* dlEntryDate = nullptr;
    forms::Label* dlTotalAmount = nullptr;  // members that show it only

    // The create handler, also run each time the form becomes active: the
    // flags cleared, the entries emptied, the labels set again. The check box
    // keeps its state.
    void FormCreate();
    // "Post Transaction": the protocol, once.
    void OKBtnClick();
    // "Exit": nothing written, no transaction touched.
    void CancelBtnClick();

protected:
    TfmPostingForm(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                   PostingMember member, QWidget* parent);

    QDate Today() const;

    // The entry boxes under the display labels, in tab order, each placed
    // with AddRow(). Run once, before the form's create handler. The
    // default: deTotalAmount with the member's label, then deReference.
    virtual void BuildEntries();
    // The rows "Post Transaction" posts, read from the entry boxes; empty
    // when the entries are refused (the refusal already shown). The default:
    // the typed amount (0 refused with the member's message) spread by the
    // member's signs, in one row of the code and money type the form shows,
    // dated today, with the reference. The lookups and the numbering follow.
    virtual std::vector<JournalRow> ReadRows();

    // A row under the display labels: CAPTION, the VALUE box and what stands
    // BESIDE it. Boxes are in tab order in the order added.
    void AddRow(const QString& caption, QWidget* value, QWidget* beside = nullptr, const QString& hint = {});

    // The amount typed in deTotalAmount; text that is not a number raises
    // EInvalidPayment with MESSAGE (RetryEntry set first).
    double TypedAmount(const QString& message);
    // The conversions of any box's TEXT, each setting RetryEntry and raising
    // its validation exception with the field's MESSAGE when the text is not
    // one: a decimal number (TypedAmount's rule; EInvalidPayment), a
    // month-first date (EInvalidDate), an integer (EInvalidDate, as the
    // postings that name a row by its date and number raise it).
    double TypedNumber(const QString& text, const QString& message);
    QDate TypedDate(const QString& text, const QString& message);
    int TypedInteger(const QString& text, const QString& message);
    // The same of the box named BOX: refused, the form comes back with the
    // focus in it.
    double TypedNumberIn(const QString& box, const QString& message);
    QDate TypedDateIn(const QString& box, const QString& message);
    int TypedIntegerIn(const QString& box, const QString& message);
    // One key looked up (refused with its message when missing).
    bool KeyFound(JournalKey table, const QString& key);
    // CODE refused with MESSAGE when it is one of BARRED (compared exactly).
    bool CodeNotBarred(const QString& code, const QStringList& barred, const QString& message);
    // The earlier row a member names in deTransactionDate and
    // deTransactionNumber: the date read and refused with PRIORMESSAGE unless
    // it is before today, the loan looked up, then the number read, in that
    // order. False when refused.
    bool EarlierRowNamed(const QString& priorMessage, QDate& date, int& number);
    // The picker's code (deTransactionCode), as the box shows it.
    QString PickedCode() const;
    // The four amounts of the named journal row; 0 each when there is none.
    JournalAmounts RowAmounts(const QString& loan, const QDate& date, const QString& code, int number);
    // A row of the loan on the form, the logged-in employee, entered today,
    // with the reference typed.
    JournalRow Row(const QString& code, const QString& moneyType, const JournalAmounts& amounts,
                   const QDate& transactionDate);

    // The boxes described, by name (built with the entries).
    forms::Edit* EntryBox(const QString& name) const;
    forms::ComboBox* ComboBox(const QString& name) const;
    // The code picker of a described code box (null when none).
    forms::CodePicker* Picker(const QString& codeBoxName) const;

    // At the end of the create handler, each time the entries are set back.
    virtual void EntriesStarted() {}

    // After the rows are committed. The default: the receipt hand-over of a
    // member with a receipt (PrintAfterSave from "Print Receipt", the amount
    // and the reference).
    virtual void Committed();

    // Set just before the form shows another form over itself (a receipt's
    // preview): becoming active again afterwards sets the entries back. A
    // form that stays open is not set back when only a message box was over it.
    bool coveredByForm_ = false;
    // A failed check: MESSAGE under "Invalid", RetryEntry set. Returns false.
    bool Refuse(const QString& message);
    // The same, naming the box the form comes back with the focus in.
    bool Refuse(const QString& message, const QString& box);
    // The loan, code, employee and money type looked up in their tables, in
    // that order, stopping at the first that is missing (refused).
    bool KeysFound(const QString& loan, const QString& transactionCode,
                   const QString& employeeID, const QString& moneyTypeCode);

    // The amount handed to the customer receipt once the rows are committed
    // (members with a receipt): the default ReadRows() sets it to the amount typed.
    double receiptAmount_ = 0.0;

    JournalPosting posting_;
    TdmLOANS& dm_;
    MainVariables& vars_;

private:
    // A member whose receipt its opener prints, through PrintAfterSave.
    bool HandsReceipt() const { return member_.receipt && !member_.printsOwnReceipt; }
    void Build();
    void BuildOnce();
    void Activated();
    const std::vector<entry::EntryDescription>& Boxes() const;

    std::unique_ptr<forms::LabelledRows> rows_;
    std::vector<QWidget*> tabOrder_;
    bool built_ = false;
    bool activated_ = false;
    std::vector<entry::EntryDescription> defaultBoxes_;

    PostingMember member_;
};
