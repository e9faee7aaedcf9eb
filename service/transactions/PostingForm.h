#pragma once
// The posting protocol: the one base of every posting form of service. A
// posting form shows a loan, a fixed transaction code and money type, the
// day and the logged-in employee in display labels set when it opens, takes
// an amount and a reference, and posts one row of the transaction journal
// DAILY: in a database transaction of its own it converts the amount, refuses
// an amount of 0, looks the loan, code, employee and money type up, numbers
// the row within its loan, date and code, inserts it through dbTRANSACTIONS
// and commits; a refusal rolls back. A member states only what differs
// (PostingMember): its code and money type with their texts, the amount's
// label and message, the signs of the four amount columns, and whether it
// hands the amount to the customer receipt.
//
//   class TfmINTEREST : public TfmPostingForm { ... : TfmPostingForm(app, dm, vars,
//       {.name = "fmINTEREST", .transactionCode = "05", ..., .signs = {-1, 0, -1, 0}}, parent) {} };
//
// Transactions: the form ends only the transaction it started. One already
// open when it posts belongs to its owner and is left open; an error or a
// refusal rolls back what the form started, so no half-written posting is
// committed later by another command.
#include "platform/forms/Form.h"
#include "service/MainVariables.h"
#include "shared/Processing.h"

#include <QDate>
#include <QString>

class TdmLOANS;
namespace forms { class Button; class CheckBox; class Edit; class Label; }

// The four amount columns of a journal row.
struct JournalAmounts {
    double total = 0.0;
    double principal = 0.0;
    double interest = 0.0;
    double lateCharge = 0.0;
    bool operator==(const JournalAmounts&) const = default;
};

// How a member spreads the amount typed over the amount columns: each
// column's factor, +1, -1 or 0. Money received is stored negative.
struct AmountSigns {
    int total = -1;
    int principal = 0;
    int interest = 0;
    int lateCharge = 0;
    JournalAmounts Apply(double amount) const;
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
};

// One row of DAILY as the posting forms write it (BALANCE is never written).
struct JournalRow {
    QString loan;
    QDate transactionDate;
    QString transactionCode;
    int transactionNumber = 0;
    QString employeeID;
    QString moneyTypeCode;
    JournalAmounts amounts;
    QDate entryDate;
    QString reference;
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
                   PostingMember member, QWidget* parent, Clock today = {});

    QDate Today() const { return today_(); }

    // Pieces of the protocol for members that post differently.

    // The amount typed in deTotalAmount; text that is not a number raises
    // EInvalidPayment with MESSAGE (RetryEntry set first).
    double TypedAmount(const QString& message);
    // A failed check: MESSAGE under "Invalid", RetryEntry set. Returns false.
    bool Refuse(const QString& message);
    // The loan, code, employee and money type looked up in their tables, in
    // that order, stopping at the first that is missing (refused).
    bool KeysFound(const QString& loan, const QString& transactionCode,
                   const QString& employeeID, const QString& moneyTypeCode);
    // The next TRANSACTIONNUMBER of the loan, date and code: the largest so far plus 1.
    int NextTransactionNumber(const QString& loan, const QDate& date, const QString& code);
    // Inserts the row through dbTRANSACTIONS, parameters by position.
    void Insert(const JournalRow& row);
    // "FIRST LAST" of the loan's borrower and of the employee, each trimmed.
    QString BorrowerName(const QString& loan);
    QString EmployeeName(const QString& employeeID);

    TdmLOANS& dm_;
    MainVariables& vars_;

private:
    void Build();

    PostingMember member_;
    Clock today_;
};
