#pragma once
// Mirrel's own data module: the connection and the loan table. Creating it
// connects dbLOANS without a prompt; closing dbLOANS calls OnTerminate.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <functional>

namespace mirrel {

class TdmXLDataModule {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TdmXLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);
    ~TdmXLDataModule();
    TdmXLDataModule(const TdmXLDataModule&) = delete;
    TdmXLDataModule& operator=(const TdmXLDataModule&) = delete;

    std::function<void()> OnTerminate;

    db::Database dbLOANS;
    // Every column of LOANS; the export opens it.
    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};

    void dbLOANSAfterDisconnect();
};

} // namespace mirrel
