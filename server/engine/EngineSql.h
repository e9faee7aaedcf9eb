#pragma once
// What the engine's statements need of the two databases beyond plain SQL:
// typed parameters, date arithmetic, floor and min/max. Every value still
// travels as a bound parameter; these only shape the expressions around them.
#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Database;
class ProcArgs;
}

namespace engine {

// A named value for a `:NAME` parameter.
using Binding = std::pair<QString, QVariant>;
using Bindings = std::vector<Binding>;

class EngineSql {
public:
    explicit EngineSql(db::Database& database);

    bool Postgres() const { return postgres_; }

    // A parameter as an expression of its type (PostgreSQL cannot always
    // infer the type of a bare parameter inside arithmetic).
    QString DateArg(const QString& name) const;
    QString IntArg(const QString& name) const;
    QString FloatArg(const QString& name) const;

    // Whole days from EARLIER to LATER (both date expressions).
    QString DaysBetween(const QString& later, const QString& earlier) const;
    // DATE plus a whole number of days (negative goes back).
    QString AddDays(const QString& date, const QString& days) const;
    // DATE moved by a whole number of months, landing on day DAY of that
    // month, or on its last day when the month is shorter.
    QString AddMonths(const QString& date, const QString& months, const QString& day) const;
    // Day DAY (or the last day when the month is shorter) of the month of
    // MONTHINDEX (year * 12 + month - 1, as YearMonthIndex gives it).
    QString MonthDay(const QString& monthIndex, const QString& day) const;
    QString DayOf(const QString& date) const;
    QString YearMonthIndex(const QString& date) const;  // year * 12 + month - 1
    QString LastDayOfMonth(const QString& date) const;
    QString Floor(const QString& value) const;  // as an integer
    QString Min(const QString& a, const QString& b) const;
    QString Max(const QString& a, const QString& b) const;
    // VALUE rounded to cents as the text layer rounds money: half to even on
    // the decimal value it prints as (VALUE should be a column or an alias:
    // it is repeated).
    QString Cents(const QString& value) const;
    // True when A and B differ, nulls included.
    QString Differs(const QString& a, const QString& b) const;

    // Runs one statement with its parameters given by name; returns rows affected.
    int Exec(const QString& sql, const Bindings& bindings = {}) const;
    // The first column of the first row of a SELECT, or null.
    QVariant Scalar(const QString& sql, const Bindings& bindings = {}) const;

    db::Database& GetDatabase() const { return database_; }

private:
    db::Database& database_;
    bool postgres_ = false;
};

// A date as the engine binds it.
QVariant DateValue(const QDate& date);

// A procedure argument that must be a date; a missing one is an error naming
// the procedure and the parameter.
QDate RequiredDate(const db::ProcArgs& args, const QString& procedure, const QString& parameter);
int RequiredInteger(const db::ProcArgs& args, const QString& procedure, const QString& parameter);

} // namespace engine
