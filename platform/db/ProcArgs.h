#pragma once
// The ordered, typed arguments a stored procedure receives.
#include "platform/db/Schema.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

struct ProcArg {
    QString name;
    FieldType type = FieldType::String;
    QVariant value;  // invalid when unset: null
};

class ProcArgs {
public:
    ProcArgs() = default;
    explicit ProcArgs(std::vector<ProcArg> args) : args_(std::move(args)) {}

    void Add(QString name, FieldType type, QVariant value = {});
    int Count() const { return int(args_.size()); }
    const ProcArg& At(int index) const;
    bool Has(const QString& name) const;

    // By name, without regard to case; an unknown name throws DatabaseError.
    QVariant Value(const QString& name) const;
    bool IsNull(const QString& name) const;
    QString AsString(const QString& name) const;
    double AsFloat(const QString& name) const;
    int AsInteger(const QString& name) const;
    QDate AsDate(const QString& name) const;  // null reads as 12/30/1899

private:
    const ProcArg& Find(const QString& name) const;
    std::vector<ProcArg> args_;
};

} // namespace db
