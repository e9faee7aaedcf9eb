/*
 * Lists the COBORROWERS table as coborrower blocks; the query needs no lookups, only the added
 * coborrower fields, before it is opened.
 */
#include "service/reports/OPERATIONS08.h"
#include "service/reports/ColumnFit.h"

TrfOPERATIONS08::TrfOPERATIONS08(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDatabaseListing(
          [] {
              static const reports::ReportFamily f = reports::ListingFamily(
                  "OPERATIONS08", "Coborrower Database Listing", "dbCOBORROWERDBQUERY", "COBORROWERS", {});
              // Wrapped so that the base receives the static family and not a short-lived copy.
              return std::cref(f);
          }(),
          app, dm, {}, records::CoborrowerListingLines(), parent),
      dbCOBORROWERDBQUERY(MainQuery())
{
    records::AddCoborrowerFields(dbCOBORROWERDBQUERY);
    Open();
    reports::FitColumns(qrAnyReport);
}
