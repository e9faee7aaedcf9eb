#include "interfaces/mirrel/XLDATA.h"

#include "server/LoanSchema.h"

namespace mirrel {

TdmXLDataModule::TdmXLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : OnTerminate(std::move(onTerminate))
{
    dbLOANS.SetSettings(settings);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    taLOANS.IndexFieldNames = QStringLiteral("LOAN");
    dbLOANS.Open();
    dbLOANS.AfterDisconnect = [this] { dbLOANSAfterDisconnect(); };
}

TdmXLDataModule::~TdmXLDataModule()
{
    // Freed with the program: closing now ends nothing.
    dbLOANS.AfterDisconnect = nullptr;
    if (dbLOANS.Connected()) dbLOANS.Close();
}

void TdmXLDataModule::dbLOANSAfterDisconnect()
{
    if (OnTerminate) OnTerminate();
}

} // namespace mirrel
