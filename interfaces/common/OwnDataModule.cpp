/*
 * Ties a database connection to its program's life: the constructor configures it, Connect opens
 * it, and a disconnect after that runs OnTerminate until the destructor unhooks it.
 */
#include "interfaces/common/OwnDataModule.h"

#include "server/LoanSchema.h"

namespace interfaces {

OwnDataModule::OwnDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : OnTerminate(std::move(onTerminate))
{
    dbLOANS.SetSettings(settings);
    dbLOANS.SetCatalog(&server::LoanCatalog());
}

OwnDataModule::~OwnDataModule()
{
    // Freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    if (dbLOANS.Connected()) dbLOANS.Close();
}

void OwnDataModule::Connect()
{
    dbLOANS.Open();
    // Hooked up only once Open has returned, so when Open throws the handler stays unset.
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

void OwnDataModule::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

} // namespace interfaces
