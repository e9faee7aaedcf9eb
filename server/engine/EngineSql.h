#pragma once
// How the engine runs its statements: parameters bound by name, on the
// connection of the run; the expressions that differ per database are the
// dialect's (db::Dialect).
#include "platform/db/Dialect.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Database;
class ProcArgs;
class RunResult;
}

namespace engine {

// A named value for a `:NAME` parameter.
using Binding = std::pair<QString, QVariant>;
using Bindings = std::vector<Binding>;

class EngineSql {
public:
    explicit EngineSql(db::Database& database);

    bool Postgres() const { return postgres_; }

    // The database's own expressions (day arithmetic, month ends, floor,
    // least/greatest, typed parameters, cents).
    const db::Dialect& Dialect() const { return dialect_; }

    // Runs one statement with its parameters given by name; returns rows affected.
    int Exec(const QString& sql, const Bindings& bindings = {}) const;
    // The first column of the first row of a SELECT, or null.
    QVariant Scalar(const QString& sql, const Bindings& bindings = {}) const;
    // True when FROMWHERE ("TABLE t WHERE ...") has a row; reads at most one.
    bool AnyRow(const QString& fromWhere, const Bindings& bindings = {}) const;

    db::Database& GetDatabase() const { return database_; }

    // The one loan a step works on in a history replay (empty: every loan
    // the run may touch). Every statement then binds it as :SCOPELOAN.
    void SetLoan(const QString& loan) { loan_ = loan; }
    bool OneLoan() const { return !loan_.isEmpty(); }
    const QString& Loan() const { return loan_; }
    // " AND ALIAS.LOAN = :SCOPELOAN" for one loan, else nothing.
    QString LoanFilter(const QString& alias) const;
    // The ledger the steps book to: GLJE, or for one loan the replay's own
    // REPLAYGL, whose difference from GLJE REPGL books at the end.
    QString Ledger() const;
    // A join to TABLE as ALIAS whose rows are found by KEY from the tables
    // before it, in that order: PostgreSQL, which counts few rows in a table
    // just written until it is analyzed again, would start from all of
    // TABLE, so there each look-up is a lateral subquery of its own; SQLite
    // keeps a CROSS JOIN's order.
    QString JoinByKey(const QString& table, const QString& alias, const QString& key) const;

private:
    Bindings WithLoan(const Bindings& bindings) const;
    // SQL run with its parameters bound by name (and :SCOPELOAN for one loan).
    db::RunResult Run(const QString& sql, const Bindings& bindings) const;

    db::Database& database_;
    const db::Dialect& dialect_;
    bool postgres_ = false;
    QString loan_;
};

// A date as the engine binds it.
QVariant DateValue(const QDate& date);

// A procedure argument that must be a date; a missing one is an error naming
// the procedure and the parameter.
QDate RequiredDate(const db::ProcArgs& args, const QString& procedure, const QString& parameter);
int RequiredInteger(const db::ProcArgs& args, const QString& procedure, const QString& parameter);

} // namespace engine
