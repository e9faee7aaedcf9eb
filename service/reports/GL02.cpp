/*
 * Prints the transaction code table straight from the data module's own data set, so it needs no
 * query, date range or dialog. The constructor does all the work: it binds the table, sets the
 * columns and adds a caption over the account columns.
 */
#include "service/reports/GL02.h"
#include "service/reports/ColumnFit.h"

#include "shared/LoanData.h"

TrfGL02::TrfGL02(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rfGL02"))
{
    SetReportTitle(QStringLiteral("General Ledger Transaction Code Listing"));
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    SetDataSet(dm.taTRANSACTIONS);
    AddColumns({
        {"TRANSACTIONCODE", {"", "Transaction", "Code"}, 0, 80},
        {"TRANSACTIONDESCRIPTION", {"", "", "Description"}, 85, 250},
        {"PRINCIPALDEBITACCOUNT", {"", "Principal", "Debit"}, 345, 95},
        {"PRINCIPALCREDITACCOUNT", {"", "Principal", "Credit"}, 445, 95},
        {"INTERESTDEBITACCOUNT", {"", "Interest", "Debit"}, 545, 95},
        {"INTERESTCREDITACCOUNT", {"", "Interest", "Credit"}, 645, 95},
    });
    // The caption spans the four account columns, from 345 to 645 + 95 = 740, hence the width of
    // 395. Their empty first heading line keeps the row free for it.
    qbColumnHeader.Add(report::Item::Label(QStringLiteral("qlAccountNumber"),
                                           QStringLiteral("[---------------G/L   Account   Number---------------]"),
                                           {DesignPixels(345), DesignPixels(4), DesignPixels(395), DesignPixels(14)},
                                           report::Alignment::Center))
        .Bold();
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}
