#include "interfaces/pellune/PMDATA.h"

#include "server/LoanSchema.h"

namespace pellune {

TPMDataModule::TPMDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : OnTerminate(std::move(onTerminate))
{
    dbLOANS.SetSettings(settings);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    taLOANS.IndexFieldNames = QStringLiteral("LOAN");
    dbLOANS.Open();
    taLOANS.Open();
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

TPMDataModule::~TPMDataModule()
{
    // Freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    if (dbLOANS.Connected()) dbLOANS.Close();
}

void TPMDataModule::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

} // namespace pellune
