/*
 * Lists journal rows between two dates and sums their debits and credits at the end. The dialog
 * collects the dates and, once accepted, creates the report and hands it a function that fills the
 * query's two parameters. The query's text comes from one shared description, while the report
 * adds the transaction description as a lookup and sets out the columns.
 */
#include "service/reports/GL01.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;

using namespace reports::variants;

const reports::ReportFamily& JournalEntries()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for each report created later.
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("GL01");
        f.title = QStringLiteral("General Ledger Journal Entries Report");
        f.queryName = QStringLiteral("dbGLJEQUERY");
        f.columns = {"TRANSACTIONDATE", "ACCOUNTCODE", "LOAN", "TRANSACTIONCODE", "TRANSACTIONNUMBER",
                     "DEBITAMOUNT$", "CREDITAMOUNT$"};
        f.from = QStringLiteral("GLJE");
        // A blank account code is no account code: the day's ledger posting
        // writes "" where a transaction code names no account.
        f.where = QStringLiteral("TRANSACTIONDATE >= :BEGINDATE AND TRANSACTIONDATE <= :ENDDATE "
                                 "AND ACCOUNTCODE IS NOT NULL AND ACCOUNTCODE <> ''");
        f.dateColumn = QStringLiteral("TRANSACTIONDATE");
        // The transaction number comes after date, loan and transaction code, and settles the
        // order of rows that agree in all three.
        f.rowOrder = {"TRANSACTIONNUMBER"};
        f.variants = {Plain({reports::Key::Date, reports::Key::Loan, reports::Key::TransactionCode})};
        return f;
    }();
    return family;
}

} // namespace

TrfGL01::TrfGL01(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(JournalEntries(), {}, app, dm.dbLOANS, parent), dbGLJEQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The description is looked up by code rather than joined, so a row whose code is not in
    // TRANSACTIONS is still selected and counted in the sums.
    dbGLJEQUERY.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                               QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS,
                               QStringLiteral("TRANSACTIONCODE"), QStringLiteral("TRANSACTIONDESCRIPTION"));
    using A = report::Alignment;
    // The numbers are left edge and width, with 5 between columns: Loan starts at 85 and is 80
    // wide, so the date starts at 170. The last column ends at 780.
    AddColumns({
        {"ACCOUNTCODE", {"Account", "Code"}, 0, 80},
        {"LOAN", {"Loan"}, 85, 80},
        {"TRANSACTIONDATE", {"Transaction", "Date"}, 170, 75, "mm/dd/yyyy"},
        {"TRANSACTIONCODE", {"Transaction", "Code"}, 250, 65},
        {"TRANSACTIONDESCRIPTION", {"Transaction", "Description"}, 320, 230},
        {"DEBITAMOUNT$", {"Debit", "Amount"}, 555, 110, kMoney, A::Right},
        {"CREDITAMOUNT$", {"Credit", "Amount"}, 670, 110, kMoney, A::Right},
    });
    // The caption starts at 320, under the description column, and leaves the space from 555 on to
    // the two sums.
    AddTotals(qbSummary, QStringLiteral("TotalAmount"), QStringLiteral("Total Amount"), 320,
              {{"SUM(DEBITAMOUNT$)", "DEBITAMOUNT$", kMoney}, {"SUM(CREDITAMOUNT$)", "CREDITAMOUNT$", kMoney}});
    reports::FitColumns(qrAnyReport);
}

TfmGL01DIALOG::TfmGL01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmDateRangeDialog(app, vars,
                         {.caption = QStringLiteral("General Ledger Journal Entries Report Date Range"),
                          .headings = {QStringLiteral("Journal Entry"), QStringLiteral("Transaction Date Range:")}},
                         {.storeRange = false}, parent, QStringLiteral("fmGL01DIALOG")),
      dm_(dm)
{
    OnAccepted = [this] { RunReport(); };
}

void TfmGL01DIALOG::RunReport()
{
    auto report = forms::CreateForm<TrfGL01>(App(), dm_, parentWidget());
    report->PreviewWith(
        [this](db::Query& q) {
            // Parameters are set by position, 0 for BEGINDATE and 1 for ENDDATE, as they appear in
            // the family's condition. Reordering that condition means reordering these lines.
            q.Params(0).SetAsDateTime(BeginDate());
            q.Params(1).SetAsDateTime(EndDate());
        },
        reports::RangeCriteria(BeginDate(), EndDate()));
}
