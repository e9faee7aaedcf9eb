#pragma once
// Pellune's own data module: the connection and the loan table. Creating it
// connects dbLOANS without a prompt and opens the table; closing dbLOANS
// calls OnTerminate.
#include "interfaces/common/OwnDataModule.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace pellune {

class TPMDataModule : public interfaces::OwnDataModule {
public:
    // Throws db::DatabaseError when the connection cannot be made.
    TPMDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);

    db::Table taLOANS{dbLOANS, QStringLiteral("LOANS")};
    db::DataSource dsLOANS{&taLOANS};
};

} // namespace pellune
