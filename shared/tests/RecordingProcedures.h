#pragma once
// A procedure registry for tests in which every stored procedure of the loan
// database records its call, as "NAME(arg, arg, ...)" with dates as
// mm/dd/yyyy and text in quotes. Optionally each call then goes on to the
// real procedure, and one procedure can be told to fail.
//
//   RecordingProcedures rec;
//   dm.dbLOANS.SetProcedures(&rec.Registry());
//   ... run ...
//   EXPECT_EQ(rec.Calls(), QStringList({"DAYREV(03/15/2024)", ...}));
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcArgs.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/text/Dates.h"
#include "server/ProcedureSignatures.h"

#include <QStringList>
#include <functional>

class RecordingProcedures {
public:
    // FORWARD, when given, runs each call after it is recorded.
    explicit RecordingProcedures(const db::ProcedureRegistry* forward = nullptr) : forward_(forward)
    {
        for (const QString& name : server::ProcedureCatalogue())
            registry_.Register(name, [this, name](db::Database& database, const db::ProcArgs& args) {
                calls_ << Describe(name, args);
                if (BeforeCall) BeforeCall(name);
                if (name.compare(failing_, Qt::CaseInsensitive) == 0 && --failAfter_ <= 0)
                    throw db::DatabaseError(QStringLiteral("%1 failed").arg(name));
                if (forward_) forward_->Call(database, name, args);
            });
    }

    db::ProcedureRegistry& Registry() { return registry_; }
    // Told the name of each call once it is recorded, before it runs.
    std::function<void(const QString& name)> BeforeCall;
    const QStringList& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    // The OCCURRENCE-th call of NAME (counted from now) throws
    // db::DatabaseError "NAME failed" after it is recorded, before it runs.
    void FailAt(const QString& name, int occurrence = 1)
    {
        failing_ = name;
        failAfter_ = occurrence;
    }

    // The calls of NAME only.
    QStringList CallsOf(const QString& name) const
    {
        QStringList of;
        for (const QString& call : calls_)
            if (call.startsWith(name + QLatin1Char('('))) of << call;
        return of;
    }

    static QString Describe(const QString& name, const db::ProcArgs& args)
    {
        QStringList values;
        for (int i = 0; i < args.Count(); ++i) {
            const db::ProcArg& a = args.At(i);
            if (!a.value.isValid() || a.value.isNull())
                values << QStringLiteral("null");
            else if (a.type == db::FieldType::Date)
                values << text::DateToStr(a.value.toDate());
            else if (a.type == db::FieldType::String)
                values << QLatin1Char('"') + a.value.toString() + QLatin1Char('"');
            else
                values << a.value.toString();
        }
        return name + QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

private:
    const db::ProcedureRegistry* forward_;
    db::ProcedureRegistry registry_;
    QStringList calls_;
    QString failing_;
    int failAfter_ = 0;
};
