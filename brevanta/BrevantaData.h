#pragma once
// Brevanta's additions to the data module: the loan grid's query with its
// calculated fields, the re-read of the current loan's key columns, and the
// update that clears every loan's statement selection. They work over the
// module's own connection; the module itself (taLOANS with its
// taLOANSCalcFields, the code tables) is the suite's.
#include "platform/db/DataSource.h"
#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"

#include <QString>
#include <span>

class TdmLOANS;

namespace brevanta {

// The grid's sort orders, one per column title; no other text ever reaches
// the statement.
struct BrevantaOrder {
    const char* fieldName;
    const char* orderBy;
};
std::span<const BrevantaOrder> BrevantaOrders();
inline constexpr const char* kBrevantaDefaultOrder = "ORDER BY LOANSTATUSCODE,  LASTNAME,  FIRSTNAME,  LOAN";
// The order of the column showing FIELDNAME; null for a column that does not sort.
const char* BrevantaOrderOf(const QString& fieldName);


// CUSTOMERNAME: first and last name, or the last name alone when there is no first name.
QString BrevantaCustomerName(const QString& firstName, const QString& lastName);
// PAYOFFAMOUNT: principal plus accrued interest as currency values (four decimals).
double BrevantaPayoffAmount(double principal, double interest);
// BORROWERADDRESS: the five parts trimmed, one blank between each two.
QString BrevantaBorrowerAddress(const QString& line1, const QString& line2, const QString& city,
                                const QString& state, const QString& zip);

class TdmLOANSAdditions {
public:
    explicit TdmLOANSAdditions(TdmLOANS& dm);
    TdmLOANSAdditions(const TdmLOANSAdditions&) = delete;
    TdmLOANSAdditions& operator=(const TdmLOANSAdditions&) = delete;

    TdmLOANS& dm;
    // Every loan, read a page at a time as the grid shows them (each order
    // ends with LOAN, the key the pages are read on by).
    db::PagedQuery quBrevanta;
    db::DataSource dsBrevanta{&quBrevanta};
    db::Query quBrevantaSelect;
    db::DataSource dsBrevantaSelect{&quBrevantaSelect};
    db::Query quSelect;
    db::DataSource dsSelect{&quSelect};

    // The grid query's text in its five lines, in the default order.
    void DataModuleCreate();
    // The grid query's text with ORDERBY, one of BrevantaOrders() or the default.
    void SetBrevantaOrder(const char* orderBy);
    void quBrevantaCalcFields(db::DataSet& rows);
};

} // namespace brevanta
