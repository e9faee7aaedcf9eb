/*
 * Supplies what the shared date-range form needs for this export: the loan query, the columns with
 * their formats, and the output file name. The constructor hands that description to the base
 * class together with the dialog, whose two dates fill the query's parameters.
 */
#include "interfaces/pellune/PMFILE.h"

#include "interfaces/pellune/PMDIALOG.h"

namespace pellune {

// Both bounds are inclusive, so equal dates select a single day. The order of the items is the
// order of the columns in the file; the query itself sets no row order.
interfaces::FileExportDescription TQRFILEFORM::Description()
{
    const QString date = QStringLiteral("mm/dd/yyyy");
    // Amounts without a mask: the general number format.
    return {
        .formName = QStringLiteral("QRFILEFORM"),
        .caption = QStringLiteral("Pellune"),
        .sql = QStringLiteral(
            "SELECT LOAN, LASTNAME, NOTEDATE, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, CURRENTDAYSLATE, "
            "MATURITYDATE FROM LOANS WHERE NOTEDATE >= :begindate AND NOTEDATE <= :enddate"),
        .beginParam = QStringLiteral("begindate"),
        .endParam = QStringLiteral("enddate"),
        .items = {{QStringLiteral("qrLoan"), QStringLiteral("LOAN"), {}, {}, true},
                  {QStringLiteral("qrLastName"), QStringLiteral("LASTNAME"), {}, {}, true},
                  {QStringLiteral("qrNoteDate"), QStringLiteral("NOTEDATE"), date},
                  {QStringLiteral("qrPrincipalBalance"), QStringLiteral("CURRENTPRINCIPALBALANCE$")},
                  {QStringLiteral("qrInterestAccrued"), QStringLiteral("CURRENTINTERESTACCRUED$")},
                  {QStringLiteral("qrDaysLate"), QStringLiteral("CURRENTDAYSLATE")},
                  {QStringLiteral("qrMaturityDate"), QStringLiteral("MATURITYDATE"), date}},
        .fileName = QStringLiteral("pellune.txt"),
    };
}

// Description() is static, so it can be called here before the base class is constructed.
TQRFILEFORM::TQRFILEFORM(forms::Application& app, db::Database& database, const TPMFORM& dialog, QWidget* parent)
    : interfaces::DateRangeFileForm(app, database, Description(), dialog, parent)
{
}

} // namespace pellune
