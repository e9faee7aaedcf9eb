#pragma once
// The base of an interface program's own small data module (Kestrum,
// Pellune, Mirrel): the connection dbLOANS over the installation's
// settings and the loan catalog, and its after-disconnect event, which
// calls OnTerminate. The module adds its tables and queries and calls
// Connect() once they are set up.
#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"

#include <functional>

namespace interfaces {

class OwnDataModule {
public:
    OwnDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate);
    ~OwnDataModule();
    OwnDataModule(const OwnDataModule&) = delete;
    OwnDataModule& operator=(const OwnDataModule&) = delete;

    std::function<void()> OnTerminate;
    db::Database dbLOANS;

    void dbLOANSAfterDisconnect();

protected:
    // Connects dbLOANS without a prompt (throws db::DatabaseError when it
    // cannot) and from then on ends the program when it is disconnected.
    void Connect();
};

} // namespace interfaces
