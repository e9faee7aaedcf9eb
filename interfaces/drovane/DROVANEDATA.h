#pragma once
// Drovane's three queries, beside the shared TdmLOANS over its connection
// (dm.dbLOANS): the company, the company's loans (open and paid off, in the
// server's order) and a loan's coborrower number 1, every key a bound
// parameter. Their calculated fields give the digits of the SSNs and
// telephone numbers as the credit-bureau file writes them.
#include "platform/db/Query.h"

class TdmLOANS;
namespace db {
class DataSet;
}

namespace drovane {

class DrovaneQueries {
public:
    explicit DrovaneQueries(TdmLOANS& dm);

    // Every column of the COMPANYS row of the parameter COMPANYCODE; TELEPHONENUMBER (10).
    db::Query quCompanys;
    // Every column of the LOANS rows of the parameter COMPANYCODE;
    // SOCIALSECURITYNUMBER (9), TELEPHONENUMBER (10), SPOUSESOCIALSECURITY (9).
    db::Query quDrovane;
    // Every column of the COBORROWERS row 1 of the parameter LOAN;
    // SOCIALSECURITYNUMBER (9), TELEPHONENUMBER (10).
    db::Query quCoborrowers;

    void quCompanysCalcFields(db::DataSet& DataSet);
    void quDrovaneCalcFields(db::DataSet& DataSet);
    void quCoborrowersCalcFields(db::DataSet& DataSet);
};

} // namespace drovane
