#pragma once
// Errors of the database layer. DatabaseError carries the database's own
// message (or the layer's, naming the setting, file, field or procedure).
// The errors a user can meet while several desks work (a wait that ran out,
// a deadlock, a lost connection, a duplicate key) carry their kind, and their
// message is one sentence saying what happened and what to do, followed by
// the database's own text.
#include "platform/text/Exception.h"

namespace db {

enum class DatabaseErrorKind {
    Other,
    Busy,              // another desk holds the lock and the wait ran out (busy or lock timeout)
    StatementTimeout,  // a statement ran longer than the statement timeout
    Deadlock,          // two desks waited for each other; this one's work was undone
    Conflict,          // a concurrent change made this transaction fail (serialisation)
    ConnectionLost,
    DuplicateKey,
};

// What the user reads first for an error of KIND; empty for Other.
inline QString UserSentence(DatabaseErrorKind kind)
{
    switch (kind) {
    case DatabaseErrorKind::Other: break;
    case DatabaseErrorKind::Busy:
        return QStringLiteral("The loan database is busy (another desk is posting or running the day). Try again.");
    case DatabaseErrorKind::StatementTimeout:
        return QStringLiteral("The loan database stopped a statement that ran longer than its statement timeout "
                              "allows. Try again, or ask the administrator to raise statement_timeout in loans.ini.");
    case DatabaseErrorKind::Deadlock:
        return QStringLiteral("This desk and another one were waiting for each other, so the loan database undid "
                              "this desk's work. Try again.");
    case DatabaseErrorKind::Conflict:
        return QStringLiteral("Another desk changed the same records at the same moment, so the loan database "
                              "undid this desk's work. Try again.");
    case DatabaseErrorKind::ConnectionLost:
        return QStringLiteral("The connection to the loan database was lost. Check the network and the database "
                              "server, then start the program again.");
    case DatabaseErrorKind::DuplicateKey:
        return QStringLiteral("A record with this key is already there (perhaps just entered at another desk). "
                              "Check the entry and try again.");
    }
    return {};
}

class DatabaseError : public text::Exception {
public:
    // The layer's own message, or a database error of no particular kind.
    explicit DatabaseError(const QString& message) : text::Exception(message) {}
    // A database error of KIND: the user's sentence, then the database's text.
    DatabaseError(DatabaseErrorKind kind, const QString& databaseText)
        : text::Exception(Compose(kind, databaseText)), kind_(kind), databaseText_(databaseText)
    {
    }

    DatabaseErrorKind Kind() const { return kind_; }
    // The database's own text (empty for the layer's own messages).
    const QString& DatabaseText() const { return databaseText_; }

private:
    static QString Compose(DatabaseErrorKind kind, const QString& databaseText)
    {
        const QString sentence = UserSentence(kind);
        if (sentence.isEmpty()) return databaseText;
        if (databaseText.isEmpty()) return sentence;
        return sentence + QStringLiteral("\nThe database said: ") + databaseText;
    }

    DatabaseErrorKind kind_ = DatabaseErrorKind::Other;
    QString databaseText_;
};

// The silent exception: thrown by DataSet::Abort() from an event handler to
// stop the operation in progress without an error box.
class EAbort : public text::Exception {
public:
    EAbort() : text::Exception(QStringLiteral("Operation aborted")) {}
};

} // namespace db
