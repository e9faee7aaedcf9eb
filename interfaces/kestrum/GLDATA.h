#pragma once
// Kestrum's own data module: the connection, the general-ledger journal with
// the transaction and account tables, the journal rows of a date range
// (quKestrum) and an account's description (quAccounts). Creating it
// connects dbLOANS without a prompt and opens the tables; closing dbLOANS
// calls OnTerminate.
#include "interfaces/common/OwnDataModule.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QHash>

namespace kestrum {

class TGLDataModule : public interfaces::OwnDataModule {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TGLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);

    db::Table taGLJE{dbLOANS, QStringLiteral("GLJE")};
    db::DataSource dsGLJE{&taGLJE};
    db::Table taTRANSACTIONS{dbLOANS, QStringLiteral("TRANSACTIONS")};
    db::DataSource dsTRANSACTIONS{&taTRANSACTIONS};
    db::Table taACCOUNTS{dbLOANS, QStringLiteral("ACCOUNTS")};
    db::DataSource dsACCOUNTS{&taACCOUNTS};
    // The GLJE rows from the parameter begindate through enddate, in date,
    // loan, code, number and account order.
    db::Query quKestrum{dbLOANS};
    // ACCOUNTDESCRIPTION of the account of the parameter AccountCode.
    db::Query quAccounts{dbLOANS};

    // The description of ACCOUNTCODE through quAccounts, blank when there is
    // no such account; each code is asked for once per module.
    QString AccountDescription(const QString& accountCode);

private:
    QHash<QString, QString> descriptions_;
};

} // namespace kestrum
