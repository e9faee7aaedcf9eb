#include "platform/db/ProgramFunctions.h"

#include <QList>

namespace db {
namespace {

QList<ProgramFunctionEntry>& Entries()
{
    // Made on first use: the statics that add to it may run before this
    // file's own.
    static QList<ProgramFunctionEntry> entries;
    return entries;
}

} // namespace

bool AddProgramFunction(const char* name, int arguments, ProgramFunction function)
{
    Entries().append({name, arguments, function});
    return true;
}

const QList<ProgramFunctionEntry>& ProgramFunctions()
{
    return Entries();
}

} // namespace db
