#pragma once
// Scalar functions of the program's own for statements on SQLite, which has
// no functions of its own kept in the database (PostgreSQL keeps them with
// CREATE FUNCTION). Each is registered on every SQLite connection the
// program opens, so a statement the program runs may call it; a trigger's or
// a view's body, which other programs also run, may not.
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <limits>

namespace db {

// One call: its arguments as SQLite holds them, and its result.
class FunctionCall {
public:
    virtual ~FunctionCall() = default;
    virtual bool IsNull(int argument) const = 0;
    // An argument as SQLite's CAST(... AS INTEGER) reads it.
    virtual qint64 Integer(int argument) const = 0;
    // An argument as a double, as SQLite's arithmetic reads a number.
    virtual double Real(int argument) const = 0;
    // An argument's text, UTF-8 (empty for NULL).
    virtual QByteArrayView Text(int argument) const = 0;
    virtual void ReturnNull() = 0;
    virtual void ReturnInteger(qint64 value) = 0;
    virtual void ReturnReal(double value) = 0;
    virtual void ReturnText(QByteArrayView text) = 0;
};

using ProgramFunction = void (*)(FunctionCall& call);

// SQLite's CAST(real AS INTEGER): toward zero, held to the integers' range.
inline qint64 CastToInteger(double value)
{
    if (value <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    if (value >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(value);
}

// Adds NAME taking ARGUMENTS values, deterministic, to every SQLite
// connection opened after this call: made where the program starts (a
// static's initializer), before any connection. Returns true.
bool AddProgramFunction(const char* name, int arguments, ProgramFunction function);

struct ProgramFunctionEntry {
    const char* name;
    int arguments;
    ProgramFunction function;
};
// Those added so far, in the order added.
const QList<ProgramFunctionEntry>& ProgramFunctions();

} // namespace db
