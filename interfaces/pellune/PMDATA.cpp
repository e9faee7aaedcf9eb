/*
 * Sets the table's order, connects, and only then opens the table, which needs the connection.
 */
#include "interfaces/pellune/PMDATA.h"

namespace pellune {

TPMDataModule::TPMDataModule(const db::ConnectionSettings& settings, std::function<void()> onTerminate)
    : interfaces::OwnDataModule(settings, std::move(onTerminate))
{
    taLOANS.IndexFieldNames = QStringLiteral("LOAN");
    Connect();
    taLOANS.Open();
}

} // namespace pellune
