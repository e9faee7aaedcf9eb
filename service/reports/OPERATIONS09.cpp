/*
 * Lists the PROPERTY table in loan order as vehicle blocks. The vehicle view's lookups are
 * extended with two descriptions, the loan name fields are added, and the query is then opened.
 */
#include "service/reports/OPERATIONS09.h"
#include "service/reports/ColumnFit.h"

namespace {

std::vector<ViewLookup> Operations09Lookups()
{
    // A copy of the shared list, so the two descriptions added below do not appear in other users
    // of the vehicle lookups. Both find their text by the equal code in the named table.
    std::vector<ViewLookup> lookups = records::VehicleLookups();
    lookups.push_back({"PROPERTYSTATUSDESCRIPTION", 35, "PROPERTYSTATUSCODE", "PROPSTATUS", "PROPERTYSTATUSCODE",
                       "PROPERTYSTATUSDESCRIPTION"});
    lookups.push_back({"COLLATERALTYPEDESCRIPTION", 35, "COLLATERALTYPECODE", "COLLATERALTYPE", "COLLATERALTYPECODE",
                       "COLLATERALTYPEDESCRIPTION"});
    return lookups;
}

} // namespace

TrfOPERATIONS09::TrfOPERATIONS09(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDatabaseListing(
          [] {
              static const reports::ReportFamily f =
                  reports::ListingFamily("OPERATIONS09", "Vehicle Database Listing", "dbPROPERTYDBQUERY", "PROPERTY",
                                         {reports::Key::Loan}, {QStringLiteral("PROPERTY")});
              return std::cref(f);
          }(),
          app, dm, Operations09Lookups(), records::VehicleLines(), parent),
      dbPROPERTYDBQUERY(MainQuery())
{
    records::AddLoanNameFields(dbPROPERTYDBQUERY, true);
    Open();
    reports::FitColumns(qrAnyReport);
}
