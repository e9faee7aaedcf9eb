#pragma once
// Scalar functions of the program's own for statements on SQLite, which has
// no functions of its own kept in the database (PostgreSQL keeps them with
// CREATE FUNCTION). Each is registered on every SQLite connection the
// program opens, so a statement the program runs may call it; a trigger's or
// a view's body, which other programs also run, may not.
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

namespace db {

// One call: its arguments as SQLite holds them, and its result.
class FunctionCall {
public:
    virtual ~FunctionCall() = default;
    virtual bool IsNull(int argument) const = 0;
    // An argument as SQLite's CAST(... AS INTEGER) reads it.
    virtual qint64 Integer(int argument) const = 0;
    // An argument's text, UTF-8 (empty for NULL).
    virtual QByteArrayView Text(int argument) const = 0;
    virtual void ReturnNull() = 0;
    virtual void ReturnInteger(qint64 value) = 0;
    virtual void ReturnText(QByteArrayView text) = 0;
};

using ProgramFunction = void (*)(FunctionCall& call);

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
