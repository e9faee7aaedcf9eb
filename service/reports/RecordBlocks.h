#pragma once
// The blocks a loan's records print in, one piece for the record views
// (service's TvfVIEW01LN to TvfVIEW04) and the database listings
// (TrfOPERATIONS07 to TrfOPERATIONS10): the lines of each block (a caption
// and a value, a code beside its description, in one or two columns; laid
// out by shared/RecordSheet.h), the lookups whose descriptions they print and
// the calculated fields they show. Where a listing pairs its lines apart
// from the view, each has its own table.
#include "platform/db/Query.h"
#include "shared/RecordSheet.h"
#include "shared/RecordView.h"

#include <functional>
#include <vector>

namespace records {

// The print formats of a block's values.
enum class Mask { None, Date, Rate, Money, Term, Count, Fraction };
QString MaskText(Mask mask);

// A value with its caption (none: the value alone, under the line above),
// its format and a unit after it ("months").
sheet::Side Shown(const char* label, const char* field, Mask mask = Mask::None, const char* unit = nullptr);
// A code and its description beside it.
sheet::Side Coded(const char* label, const char* code, const char* description);

// The borrower: every column of LOANS, the code descriptions, SPOUSENAME,
// EMPLOYERADDRESSLINE3, CUSTOMERNAME (with the middle initial) and LINE2 to LINE4.
// CALCULATE computes SPOUSENAME and EMPLOYERADDRESSLINE3 (SetBorrowerFields
// unless given); the name and address follow it.
const std::vector<ViewLookup>& BorrowerLookups();
void AddBorrowerFields(db::Query& query, std::function<void(db::DataSet&)> calculate = {});
void SetBorrowerFields(db::DataSet& dataSet);
// The lines of the borrower view and those of the listing, which ends on
// the balances and the counters side by side.
const std::vector<sheet::Line>& BorrowerViewLines();
const std::vector<sheet::Line>& BorrowerListingLines();

// The captions of the two fee lines (GROSSFEES$ and NETFEES$), which each
// program names in its own words.
struct FeeLabels {
    QString gross = QStringLiteral("Note Discount:");
    QString net = QStringLiteral("GAP Coverage:");
};
// LINES with their fee lines captioned by LABELS.
std::vector<sheet::Line> WithFeeLabels(std::vector<sheet::Line> lines, const FeeLabels& labels);

// The vehicle and the payment schedule: the view and the listing print the
// same lines. The coborrower listing has its own.
const std::vector<sheet::Line>& VehicleLines();
const std::vector<sheet::Line>& ScheduleLines();
const std::vector<sheet::Line>& CoborrowerListingLines();

// FIRSTNAME, MIDDLEINITL and LASTNAME of a record's loan, by LOAN; a
// vehicle's also APPRAISERNAME, COUNTYNAME and LOANPOSITIONDESCRIPTION.
const std::vector<ViewLookup>& LoanNameLookups();
std::vector<ViewLookup> VehicleLookups();
// A record of a loan: CUSTOMERNAME (with the middle initial) from those
// names and, with CITYLINE, LINE3 from the record's CITY, STATE and ZIPCODE.
void AddLoanNameFields(db::Query& query, bool cityLine, std::function<void(db::DataSet&)> calculate = {});
void SetLoanNameFields(db::DataSet& dataSet, bool cityLine);
// A coborrower: COBORROWERNAME (the whole name, no test for a blank first
// name), LINE3 and EMPLOYERADDRESSLINE3, the city lines.
void AddCoborrowerFields(db::Query& query, std::function<void(db::DataSet&)> calculate = {});
void SetCoborrowerFields(db::DataSet& dataSet);

} // namespace records
