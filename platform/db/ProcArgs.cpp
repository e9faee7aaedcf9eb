/*
 * Keeps a procedure's arguments in the order added, to be read by position or by name. Add
 * converts each value to its declared type, and the named readers go through Find, so they share
 * its match and its error.
 */
#include "platform/db/ProcArgs.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Values.h"

namespace db {

void ProcArgs::Add(QString name, FieldType type, QVariant value)
{
    args_.push_back({std::move(name), type, NormalizeValue(type, value)});
}

// The reference points into the vector, so a later Add may leave it dangling.
const ProcArg& ProcArgs::At(int index) const
{
    if (index < 0 || index >= Count())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return args_[size_t(index)];
}

// Lets a procedure test for an optional argument without the exception Find throws.
bool ProcArgs::Has(const QString& name) const
{
    for (const ProcArg& a : args_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// If a name was added twice, the first one is found; the second can be reached by At.
const ProcArg& ProcArgs::Find(const QString& name) const
{
    for (const ProcArg& a : args_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) return a;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QVariant ProcArgs::Value(const QString& name) const { return Find(name).value; }
bool ProcArgs::IsNull(const QString& name) const { return IsNullValue(Find(name).value); }
QString ProcArgs::AsString(const QString& name) const { return ValueAsString(Find(name).value); }
double ProcArgs::AsFloat(const QString& name) const { return ValueAsFloat(Find(name).value); }
int ProcArgs::AsInteger(const QString& name) const { return ValueAsInteger(Find(name).value); }
QDate ProcArgs::AsDate(const QString& name) const { return ValueAsDate(Find(name).value); }

} // namespace db
