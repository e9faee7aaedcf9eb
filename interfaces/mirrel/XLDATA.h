#pragma once
// Mirrel's own data module: the connection and the loan table. Creating it
// connects dbLOANS without a prompt; closing dbLOANS calls OnTerminate.
#include "interfaces/common/OwnDataModule.h"
#include "platform/db/Table.h"

namespace mirrel {

class TdmXLDataModule : public interfaces::OwnDataModule {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TdmXLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);

    // Every column of LOANS; the export opens it.
    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};
};

} // namespace mirrel
