#pragma once
// Pellune's own data module: the connection and the loan table. Creating it
// connects dbLOANS without a prompt and opens the table; closing dbLOANS
// calls OnTerminate.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <functional>

namespace pellune {

class TPMDataModule {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TPMDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);
    ~TPMDataModule();
    TPMDataModule(const TPMDataModule&) = delete;
    TPMDataModule& operator=(const TPMDataModule&) = delete;

    std::function<void()> OnTerminate;

    db::Database dbLOANS;
    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};
    db::DataSource dsLOANS{&taLOANS};

    void dbLOANSAfterDisconnect();
};

} // namespace pellune
