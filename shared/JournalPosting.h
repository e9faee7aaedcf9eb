#pragma once
// Posting one row of the transaction journal DAILY, with or without a form:
// the posting forms, an import or a one-window desk all post through here.
//
//   JournalPosting posting(dm);
//   JournalRow row{.loan = "1001", .transactionDate = today, .transactionCode = "01", ...};
//   if (const QString refused = posting.Post(row); !refused.isEmpty()) show(refused);
//
// Post() looks the loan, code, employee and money type up (in that order,
// stopping at the first missing one with its message), numbers the row
// within its loan, date and code, inserts it through dbTRANSACTIONS and
// commits, all in a write transaction of its own. The number is taken under
// a lock of the loan (PostgreSQL: its LOANS row FOR UPDATE; SQLite: the
// write transaction is IMMEDIATE and so already the only writer), so two
// desks never compute the same number; a key that still collides (a row
// written by other means) is retried with the next number.
//
// Transactions: it ends only the transaction it started. One already open
// belongs to its owner and is left open; an error or a refusal rolls back
// what it started.
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TdmLOANS;
namespace db {
class Query;
}

// The four amount columns of a journal row.
struct JournalAmounts {
    double total = 0.0;
    double principal = 0.0;
    double interest = 0.0;
    double lateCharge = 0.0;
    bool operator==(const JournalAmounts&) const = default;
    // Each column with its sign turned (a row taken back); 0 stays a plain 0.
    JournalAmounts Negated() const;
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

// One row of DAILY as the postings write it (BALANCE is never written).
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

// The tables a posting looks its keys up in, in the order Post() does.
enum class JournalKey { Loan, TransactionCode, Employee, MoneyType };

class JournalPosting {
public:
    explicit JournalPosting(TdmLOANS& dm);
    ~JournalPosting();

    // The whole posting of ROW, whose number it sets. Returns the refusal's
    // message ("Invalid Loan ID" ...), empty when the row is committed.
    // Database errors other than a colliding key are thrown, rolled back.
    QString Post(JournalRow& row);
    // ROWS posted together in one transaction: all committed or none.
    QString Post(std::vector<JournalRow>& rows);

    // The loan, code, employee and money type looked up in their tables, in
    // that order: the message of the first that is missing, or empty. Each
    // is one bound query on the table's key, never a walk of the table.
    QString KeyRefusal(const QString& loan, const QString& transactionCode, const QString& employeeID,
                       const QString& moneyTypeCode);
    // One key looked up: its message when it is missing ("Invalid Loan ID"), or empty.
    QString KeyRefusal(JournalKey table, const QString& key);
    // The next TRANSACTIONNUMBER of the loan, date and code: the largest so far plus 1.
    int NextTransactionNumber(const QString& loan, const QDate& date, const QString& code);
    // Inserts the row through dbTRANSACTIONS, parameters by position: true
    // when it went in, false when a row of its key is already there.
    bool Insert(const JournalRow& row);
    // The four amounts of the journal row of that loan, date, code and
    // number, read through dbTRANSDATA; 0 each when there is none.
    JournalAmounts RowAmounts(const QString& loan, const QDate& date, const QString& code, int number);
    // "FIRST LAST" of the loan's borrower and of the employee, each part
    // trimmed; the employee's also as stored (TRIMMED false), padded to the
    // columns' widths.
    QString BorrowerName(const QString& loan);
    QString EmployeeName(const QString& employeeID, bool trimmed = true);

    // Whether the employee must be on file. An import that posts as the
    // database's own user ("SYSDBA", no employee row) switches it off.
    bool CheckEmployee = true;

    // Run inside the transaction after the last insert: a write that must
    // be committed with the rows, or rolled back with them.
    std::function<void()> AlongWith;

    // Test hook: run inside the transaction after the number is taken and
    // before each insert.
    std::function<void(const JournalRow&)> BeforeInsert;
    // Test hook: run inside the transaction after the last insert, just
    // before the commit; what it raises fails the commit.
    std::function<void()> BeforeCommit;

private:
    // Takes the loan's lock inside the write transaction; false when the
    // loan is not there.
    bool LockLoan(const QString& loan);
    // Whether the row of that key is there; its amounts into AMOUNTS when given.
    bool ReadRow(const QString& loan, const QDate& date, const QString& code, int number, JournalAmounts* amounts);
    // Numbers and inserts ROW, retrying a colliding number.
    void Number(JournalRow& row);
    // Whether the table of KEYTABLE holds KEY.
    bool Holds(JournalKey table, const QString& key);

    TdmLOANS& dm_;
    // The key look-up of each JournalKey, prepared at its first use.
    std::array<std::unique_ptr<db::Query>, 4> keyQueries_;
};
