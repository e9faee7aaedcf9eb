#include "shared/JournalPosting.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"

#include <algorithm>
#include <utility>

JournalAmounts AmountSigns::Apply(double amount) const {
    // 0 * amount would give -0.0 for a negative amount; a column the member
    // does not use is a plain 0.
    auto part = [amount](int sign) { return sign == 0 ? 0.0 : sign * amount; };
    return {part(total), part(principal), part(interest), part(lateCharge)};
}

JournalAmounts JournalAmounts::Negated() const {
    auto back = [](double part) { return part == 0.0 ? 0.0 : -part; };
    return {back(total), back(principal), back(interest), back(lateCharge)};
}

namespace {
// The look-up of each JournalKey, in its order: one row read through the key.
const char* const kKeyLookups[] = {
    "SELECT LOAN FROM LOANS WHERE LOAN = :KEY",
    "SELECT TRANSACTIONCODE FROM TRANSACTIONS WHERE TRANSACTIONCODE = :KEY",
    "SELECT EMPLOYEEID FROM EMPLOYEES WHERE EMPLOYEEID = :KEY",
    "SELECT MONEYTYPECODE FROM MONEYTYPE WHERE MONEYTYPECODE = :KEY",
};

// Attempts at a colliding key before its error is let through: each retry
// has already seen a row with its number, so more than a few means the
// collisions do not come from other postings.
constexpr int kInsertAttempts = 10;
} // namespace

JournalPosting::JournalPosting(TdmLOANS& dm) : dm_(dm) {}

JournalPosting::~JournalPosting() = default;

bool JournalPosting::Holds(JournalKey table, const QString& key) {
    std::unique_ptr<db::Query>& q = keyQueries_.at(size_t(table));
    if (!q) {
        q = std::make_unique<db::Query>(dm_.dbLOANS);
        q->SetSQL(QString::fromLatin1(kKeyLookups[size_t(table)]));
    }
    q->Close();
    // Fixed-width text is stored without its trailing blanks.
    q->Params(0).SetAsString(db::TrimFixed(key));
    q->Open();
    const bool found = !q->IsEmpty();
    q->Close();
    return found;
}

QString JournalPosting::Post(JournalRow& row) {
    std::vector<JournalRow> rows{row};
    const QString refused = Post(rows);
    row = rows.front();
    return refused;
}

QString JournalPosting::Post(std::vector<JournalRow>& rows) {
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Write);
    // The keys found so far: many rows share their code and money type.
    std::vector<std::pair<JournalKey, QString>> found;
    QString locked;  // the loan of the previous row, locked till the commit
    for (JournalRow& row : rows) {
        // Read again inside the transaction: the checks before it were made
        // without the lock. The lock finds the loan by its key.
        if (row.loan != locked) {
            if (!LockLoan(row.loan)) return QStringLiteral("Invalid Loan ID");
            locked = row.loan;
        }
        const std::pair<JournalKey, const QString&> keys[] = {{JournalKey::TransactionCode, row.transactionCode},
                                                              {JournalKey::Employee, row.employeeID},
                                                              {JournalKey::MoneyType, row.moneyTypeCode}};
        for (const auto& [table, key] : keys) {
            if (table == JournalKey::Employee && !CheckEmployee) continue;
            if (std::find(found.begin(), found.end(), std::pair<JournalKey, QString>(table, key)) != found.end())
                continue;
            if (QString refused = KeyRefusal(table, key); !refused.isEmpty()) return refused;
            found.emplace_back(table, key);
        }
        Number(row);
    }
    if (AlongWith) AlongWith();
    if (BeforeCommit) BeforeCommit();
    transaction.Commit();
    return {};
}

void JournalPosting::Number(JournalRow& row) {
    row.transactionNumber = NextTransactionNumber(row.loan, row.transactionDate, row.transactionCode);
    for (int attempt = 1;; ++attempt) {
        if (BeforeInsert) BeforeInsert(row);
        // A taken key inserts nothing rather than failing, so the transaction
        // stays usable for the retry without a savepoint's two round trips.
        if (Insert(row)) return;
        if (attempt >= kInsertAttempts)
            throw db::DatabaseError(db::DatabaseErrorKind::DuplicateKey,
                                    QStringLiteral("Loan %1, code %2 of %3: %4 numbers in a row, up to %5, were "
                                                   "already taken in the journal.")
                                        .arg(row.loan, row.transactionCode,
                                             row.transactionDate.toString(QStringLiteral("MM/dd/yyyy")))
                                        .arg(kInsertAttempts)
                                        .arg(row.transactionNumber));
        row.transactionNumber =
            std::max(row.transactionNumber + 1,
                     NextTransactionNumber(row.loan, row.transactionDate, row.transactionCode));
    }
}

bool JournalPosting::LockLoan(const QString& loan) {
    // SQLite has no row locks; its write transaction already excludes every
    // other writer.
    const bool rowLock = dm_.dbLOANS.DriverName() == QLatin1String("postgres");
    db::Query q(dm_.dbLOANS);
    q.SetSQL(rowLock ? QStringLiteral("SELECT LOAN FROM LOANS WHERE LOAN = :LOAN FOR UPDATE")
                     : QStringLiteral("SELECT LOAN FROM LOANS WHERE LOAN = :LOAN"));
    q.Params(0).SetAsString(loan);
    q.Open();
    const bool found = !q.IsEmpty();
    q.Close();
    return found;
}

JournalAmounts JournalPosting::RowAmounts(const QString& loan, const QDate& date, const QString& code, int number) {
    JournalAmounts amounts;
    ReadRow(loan, date, code, number, &amounts);
    return amounts;
}

bool JournalPosting::ReadRow(const QString& loan, const QDate& date, const QString& code, int number,
                             JournalAmounts* amounts) {
    db::Query& q = dm_.dbTRANSDATA;
    q.Close();
    q.Params(0).SetAsString(loan);
    q.Params(1).SetAsDateTime(date);
    q.Params(2).SetAsString(code);
    q.Params(3).SetAsInteger(number);
    q.Open();
    const bool found = !q.IsEmpty();
    if (found && amounts)
        *amounts = {q.FieldByName(QStringLiteral("TOTALAMOUNT$")).AsFloat(),
                    q.FieldByName(QStringLiteral("PRINCIPAL$")).AsFloat(),
                    q.FieldByName(QStringLiteral("INTEREST$")).AsFloat(),
                    q.FieldByName(QStringLiteral("LATECHARGE$")).AsFloat()};
    q.Close();
    return found;
}

QString JournalPosting::KeyRefusal(const QString& loan, const QString& transactionCode,
                                   const QString& employeeID, const QString& moneyTypeCode) {
    const std::pair<JournalKey, const QString&> keys[] = {{JournalKey::Loan, loan},
                                                          {JournalKey::TransactionCode, transactionCode},
                                                          {JournalKey::Employee, employeeID},
                                                          {JournalKey::MoneyType, moneyTypeCode}};
    for (const auto& [table, key] : keys) {
        if (table == JournalKey::Employee && !CheckEmployee) continue;
        if (QString refused = KeyRefusal(table, key); !refused.isEmpty()) return refused;
    }
    return {};
}

QString JournalPosting::KeyRefusal(JournalKey table, const QString& key) {
    switch (table) {
    case JournalKey::Loan:
        return Holds(table, key) ? QString() : QStringLiteral("Invalid Loan ID");
    case JournalKey::TransactionCode:
        return Holds(table, key) ? QString() : QStringLiteral("Invalid Transaction Code");
    case JournalKey::Employee:
        return Holds(table, key) ? QString() : QStringLiteral("Invalid Employee ID");
    case JournalKey::MoneyType:
        return Holds(table, key) ? QString() : QStringLiteral("Invalid Money Type Code");
    }
    return {};
}

int JournalPosting::NextTransactionNumber(const QString& loan, const QDate& date, const QString& code) {
    db::Query& q = dm_.dbTRANSNUMBER;
    q.Close();
    q.Params(0).SetAsString(loan);
    q.Params(1).SetAsDateTime(date);
    q.Params(2).SetAsString(code);
    q.Open();
    const int last = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TRANSACTIONNUMBER")).AsInteger();
    q.Close();
    return last + 1;
}

bool JournalPosting::Insert(const JournalRow& row) {
    db::Query& q = dm_.dbTRANSACTIONS;
    q.Close();
    q.Params(0).SetAsString(row.loan);
    q.Params(1).SetAsDateTime(row.transactionDate);
    q.Params(2).SetAsString(row.transactionCode);
    q.Params(3).SetAsInteger(row.transactionNumber);
    q.Params(4).SetAsString(row.employeeID);
    q.Params(5).SetAsString(row.moneyTypeCode);
    q.Params(6).SetAsFloat(row.amounts.total);
    q.Params(7).SetAsFloat(row.amounts.principal);
    q.Params(8).SetAsFloat(row.amounts.interest);
    q.Params(9).SetAsFloat(row.amounts.lateCharge);
    q.Params(10).SetAsDateTime(row.entryDate);
    // An empty reference is written as empty text, not left null.
    q.Params(11).SetAsString(row.reference.isNull() ? QStringLiteral("") : row.reference);
    q.ExecSQL();
    return q.RowsAffected() == 1;
}

namespace {
// "FIRST LAST" of the first row of QUERY run for KEY, each part trimmed
// unless TRIMMED is false.
QString FirstAndLast(db::Query& query, const QString& key, bool trimmed = true) {
    query.Close();
    query.Params(0).SetAsString(key);
    query.Open();
    QString name;
    if (!query.IsEmpty()) {
        const auto part = [&](const char* field) {
            const QString value = query.FieldByName(QLatin1String(field)).AsString();
            return trimmed ? text::Trim(value) : value;
        };
        name = part("FIRSTNAME") + QLatin1Char(' ') + part("LASTNAME");
    }
    query.Close();
    return name;
}
} // namespace

QString JournalPosting::BorrowerName(const QString& loan) { return FirstAndLast(dm_.dbLOANQUERY, loan); }

QString JournalPosting::EmployeeName(const QString& employeeID, bool trimmed) {
    return FirstAndLast(dm_.dbEMPLOYEE, employeeID, trimmed);
}
