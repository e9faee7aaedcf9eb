/*
 * Lists the LOANS table by loan number as borrower blocks, adding the borrower fields to the query
 * before opening it.
 */
#include "service/reports/OPERATIONS07.h"
#include "service/reports/ColumnFit.h"

TrfOPERATIONS07::TrfOPERATIONS07(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDatabaseListing(
          [] {
              static const reports::ReportFamily f = reports::ListingFamily(
                  "OPERATIONS07", "Borrower Database Listing", "dbBORROWERDBQUERY", "LOANS", {reports::Key::Loan});
              // A plain return would copy the family, and the copy would die with this
              // initializer; the reference wrapper passes on the static itself.
              return std::cref(f);
          }(),
          app, dm, records::BorrowerLookups(), records::BorrowerListingLines(), parent),
      dbBORROWERDBQUERY(MainQuery())
{
    qbDetail.forceNewPage = true;
    records::AddBorrowerFields(dbBORROWERDBQUERY);
    Open();
    reports::FitColumns(qrAnyReport);
}
