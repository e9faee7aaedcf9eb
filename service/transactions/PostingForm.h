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
// customer receipt. A member with other entry boxes (a date, a code picker,
// several amounts) overrides BuildEntries() and ReadRows().
//
//   class TfmINTEREST : public TfmPostingForm { ... : TfmPostingForm(app, dm, vars,
//       {.name = "fmINTEREST", .transactionCode = "05", ..., .signs = {-1, 0, -1, 0}}, parent) {} };
//
// Transactions: the form ends only the transaction it started. One already
// open when it posts belongs to its owner and is left open; an error or a
// refusal rolls back what the form started, so no half-written posting is
// committed later by another command.
#include "platform/forms/Form.h"
#include "shared/JournalPosting.h"
#include "shared/MainVariables.h"
#include "shared/Processing.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class TdmLOANS;
namespace forms { class Button; class CheckBox; class Edit; class Label; class LabelledRows; }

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
    // Display labels.
    forms::Label* dlBorrowerName = nullptr;
    forms::Label* dlTransactionCode = nullptr;
    forms::Label* dlTransactionDate = nullptr;
    forms::Label* dlTransactionNumber = nullptr;
    forms::Label* dlEmployeeID = nullptr;
    forms::Label* dlEmployeeName = nullptr;
    forms::Label* dlMoneyTypeCode = nullptr;
    forms::Label* dlEntryDate = nullptr;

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
    void AddRow(const QString& caption, QWidget* value, QWidget* beside = nullptr);

    // The amount typed in deTotalAmount; text that is not a number raises
    // EInvalidPayment with MESSAGE (RetryEntry set first).
    double TypedAmount(const QString& message);
    // A failed check: MESSAGE under "Invalid", RetryEntry set. Returns false.
    bool Refuse(const QString& message);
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
    void Build();
    void BuildOnce();

    std::unique_ptr<forms::LabelledRows> rows_;
    std::vector<QWidget*> tabOrder_;
    bool built_ = false;

    PostingMember member_;
};
