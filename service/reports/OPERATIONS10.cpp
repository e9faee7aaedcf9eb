/*
 * Lists the SCHEDULE table as payment schedule blocks, with loan names brought in through lookups
 * and name fields set up before the query is opened.
 */
#include "service/reports/OPERATIONS10.h"
#include "service/reports/ColumnFit.h"

TrfOPERATIONS10::TrfOPERATIONS10(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDatabaseListing(
          [] {
              static const reports::ReportFamily f = reports::ListingFamily(
                  "OPERATIONS10", "Payment Schedule Database Listing", "dbSCHEDULEDBQUERY", "SCHEDULE", {});
              return std::cref(f);
          }(),
          app, dm, records::LoanNameLookups(), records::ScheduleLines(), parent),
      dbSCHEDULEDBQUERY(MainQuery())
{
    records::AddLoanNameFields(dbSCHEDULEDBQUERY, false);
    Open();
    reports::FitColumns(qrAnyReport);
}
