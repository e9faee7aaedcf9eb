/*
 * Describes the comma-separated journal as data: one query with its two date parameters, the
 * columns with their formats, and the file name. The constructor hands this description and the
 * dialog to DateRangeFileForm, which holds the code that works with them.
 */
#include "interfaces/kestrum/GLFILE.h"

#include "interfaces/kestrum/GLDIALOG.h"

namespace kestrum {

// Static, because the constructor calls it for an argument of the base class, before the form
// exists. The items fix the columns and their order, not the SELECT list: TRANSACTIONNUMBER is
// selected and sorted by but is not an item.
interfaces::FileExportDescription TQRFILEFORM::Description()
{
    // Amounts from 1,000 up get a comma from this pattern, so 1250.00 becomes $1,250.00 and stands
    // in quotes in the file.
    const QString money = QStringLiteral("$###,###,##0.00");
    return {
        .formName = QStringLiteral("QRFILEFORM"),
        .caption = QStringLiteral("Quick Report File Form"),
        .sql = QStringLiteral(
            "SELECT GLJE.ACCOUNTCODE, GLJE.LOAN, GLJE.TRANSACTIONDATE, GLJE.TRANSACTIONCODE, GLJE.TRANSACTIONNUMBER, "
            "GLJE.DEBITAMOUNT$, GLJE.CREDITAMOUNT$, TRANSACTIONS.TRANSACTIONDESCRIPTION "
            "FROM GLJE JOIN TRANSACTIONS ON TRANSACTIONS.TRANSACTIONCODE = GLJE.TRANSACTIONCODE "
            "WHERE GLJE.TRANSACTIONDATE >= :BEGINDATE AND GLJE.TRANSACTIONDATE <= :ENDDATE "
            "ORDER BY GLJE.TRANSACTIONDATE, GLJE.LOAN, GLJE.TRANSACTIONCODE, GLJE.TRANSACTIONNUMBER, "
            "GLJE.ACCOUNTCODE"),
        .beginParam = QStringLiteral("BEGINDATE"),
        .endParam = QStringLiteral("ENDDATE"),
        .items = {{QStringLiteral("qrAccountCode"), QStringLiteral("ACCOUNTCODE"), {}, {}, true},
                  {QStringLiteral("qrLoan"), QStringLiteral("LOAN"), {}, {}, true},
                  {QStringLiteral("qrTransactionDate"), QStringLiteral("TRANSACTIONDATE"), QStringLiteral("mm/dd/yyyy")},
                  {QStringLiteral("qrTransactionCode"), QStringLiteral("TRANSACTIONCODE"), {}, {}, true},
                  {QStringLiteral("qrTransactionDescription"), QStringLiteral("TRANSACTIONDESCRIPTION"), {}, {}, true},
                  {QStringLiteral("qrDebitAmount"), QStringLiteral("DEBITAMOUNT$"), money, report::Alignment::Right},
                  {QStringLiteral("qrCreditAmount"), QStringLiteral("CREDITAMOUNT$"), money, report::Alignment::Right}},
        .fileName = QStringLiteral("kestrum.txt"),
    };
}

TQRFILEFORM::TQRFILEFORM(forms::Application& app, db::Database& database, const TGLFORM& dialog, QWidget* parent)
    : interfaces::DateRangeFileForm(app, database, Description(), dialog, parent)
{
}

} // namespace kestrum
