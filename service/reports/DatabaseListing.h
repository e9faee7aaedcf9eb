#pragma once
// TrfDatabaseListing: a database listing of the Operations menu, every
// record of a table in its block (service/reports/RecordBlocks.h), one after
// the other, without column header or totals. The heir adds its calculated
// fields and calls Open().
#include "service/reports/RecordBlocks.h"
#include "shared/FamilyReport.h"

class TdmLOANS;

class TrfDatabaseListing : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfDatabaseListing(const reports::ReportFamily& family, forms::Application& app, TdmLOANS& dm,
                       std::vector<ViewLookup> lookups, const std::vector<sheet::Line>& lines, QWidget* parent);

protected:
    // The lookups' tables opened where closed, then the query.
    void Open();

private:
    TdmLOANS& dm_;
    std::vector<ViewLookup> lookups_;
};

namespace reports {
// A listing's family: every column of TABLE in the order of ORDER (empty:
// the database's), then ROWORDER.
ReportFamily ListingFamily(const char* name, const char* title, const char* queryName, const char* table,
                           std::vector<Key> order, QStringList rowOrder = {});
} // namespace reports
