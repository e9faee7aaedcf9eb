/*
 * Opens the module's database before its tables, then offers the connections to the designer by
 * name and pointer.
 */
#include "interfaces/tessary/dmReportWriterData.h"

#include "server/LoanSchema.h"

namespace tessary {

TReportWriterData::TReportWriterData(const db::ConnectionSettings& settings)
{
    db::ConnectionSettings readOnly = settings;
    readOnly.readOnly = true;
    readOnly.createIfMissing = false;
    dbLOANS.SetSettings(readOnly);
    dbLOANS.SetCatalog(&server::LoanCatalog());
    dbLOANS.Open();
    // Tables are reached through connections_, so one without an entry there would stay closed.
    for (rave::TRvTableConnection* connection : connections_) connection->Table().Open();
}

TReportWriterData::~TReportWriterData()
{
    // Not run if the constructor threw. The tables still exist here, as members are destroyed
    // after this body.
    if (dbLOANS.Connected()) dbLOANS.Close();
}

std::vector<rave::OfferedConnection> TReportWriterData::Offered() const
{
    std::vector<rave::OfferedConnection> offered;
    // The pointers are borrowed from the module, which must outlive the list.
    for (rave::TRvTableConnection* connection : connections_) offered.push_back({connection->Name(), connection});
    return offered;
}

} // namespace tessary
