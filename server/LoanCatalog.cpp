/*
 * Assembles the table catalog from four groups of tables on the first call, then hands every
 * caller that same object.
 */
#include "server/LoanSchema.h"
#include "server/schema/Columns.h"

namespace server {

const db::Catalog& LoanCatalog()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        schema::AddLoanRecordTables(c.tables);
        schema::AddJournalTables(c.tables);
        schema::AddCodeTables(c.tables);
        schema::AddReferenceTables(c.tables);
        return c;
    }();
    return catalog;
}

} // namespace server
