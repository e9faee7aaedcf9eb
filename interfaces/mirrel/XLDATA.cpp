/*
 * Sets the LOAN order on the table before connecting, and leaves the table itself closed.
 */
#include "interfaces/mirrel/XLDATA.h"

namespace mirrel {

TdmXLDataModule::TdmXLDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : interfaces::OwnDataModule(settings, std::move(onTerminate))
{
    taLOANS.IndexFieldNames = QStringLiteral("LOAN");
    Connect();
}

} // namespace mirrel
