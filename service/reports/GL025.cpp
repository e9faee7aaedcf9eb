/*
 * Sums the daily transactions of a date range into one printed line per transaction code, for all
 * branches together or branch by branch. A suffix chosen by the dialog decides which: it travels
 * from the dialog's constructor to the report, where it picks one of two query descriptions. Both
 * share their columns and date condition, and differ in table prefix, join and grouping. The
 * single rows are read but not printed, as the code's group footer carries the sums.
 */
#include "service/reports/GL025.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;

using namespace reports::variants;
using reports::Key;

// The journal's columns, of DAILY alone or of DAILY joined to its loans.
QStringList DailyColumns(const QString& table)
{
    // The argument is a prefix that includes its dot: "DAILY." gives "DAILY.LOAN", and an empty
    // one gives "LOAN". The join needs the prefix because LOAN is a column of both tables.
    QStringList columns;
    for (const char* c : {"LOAN", "TRANSACTIONDATE", "TRANSACTIONCODE", "TRANSACTIONNUMBER", "EMPLOYEEID",
                          "MONEYTYPECODE", "TOTALAMOUNT$", "PRINCIPAL$", "INTEREST$", "LATECHARGE$",
                          "ENTRYDATE", "REFERENCE"})
        columns << table + QLatin1String(c);
    return columns;
}

reports::ReportFamily Summary(const QString& table)
{
    reports::ReportFamily f;
    f.name = QStringLiteral("GL025");
    f.title = QStringLiteral("G/L Transaction Summary Report");
    f.queryName = QStringLiteral("quDAILYBATCHQUERY");
    f.columns = DailyColumns(table);
    f.from = QStringLiteral("DAILY");
    // Both %1 take the same prefix. BEGINDATE comes before ENDDATE in either form, which the
    // dialog relies on when it sets them by position.
    f.where = QStringLiteral("%1TRANSACTIONDATE >= :BEGINDATE AND %1TRANSACTIONDATE <= :ENDDATE").arg(table);
    f.loanColumn = table + QStringLiteral("LOAN");
    f.transactionCodeColumn = table + QStringLiteral("TRANSACTIONCODE");
    f.rowOrder = {table + QStringLiteral("TRANSACTIONNUMBER"), table + QStringLiteral("TRANSACTIONDATE")};
    f.branchHeading = QStringLiteral("For Branch ");
    return f;
}

// All branches read DAILY alone; by branch the rows are joined to their loans.
const reports::ReportFamily& SummaryOf(const QString& suffix)
{
    static const reports::ReportFamily all = [] {
        reports::ReportFamily f = Summary({});
        // Grouping by transaction code keeps the rows of one code together, which the one line per
        // code depends on.
        f.variants = {Grouped(Key::TransactionCode, Plain({Key::Loan}))};
        return f;
    }();
    static const reports::ReportFamily byBranch = [] {
        reports::ReportFamily f = Summary(QStringLiteral("DAILY."));
        // This is an inner join: a daily row whose loan is not in LOANS is left out here but
        // counted in the report of all branches, so the two totals can differ.
        f.from = QStringLiteral("DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN");
        f.branchColumn = QStringLiteral("LOANS.BRANCHCODE");
        // The code group is nested inside the branch, so a code used in two branches prints a line
        // in each.
        f.variants = {PlainTitle(ByBranch(Grouped(Key::TransactionCode, Plain({Key::Loan}))))};
        return f;
    }();
    // Any suffix that is not empty selects the branch form.
    return suffix.isEmpty() ? all : byBranch;
}


} // namespace

TrfGL025::TrfGL025(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(SummaryOf(suffix), suffix, app, dm.dbLOANS, parent), quDAILYBATCHQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The description is not a column of DAILY; it is looked up by code, and the footer below
    // prints it like a stored field.
    quDAILYBATCHQUERY.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                                     QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS,
                                     QStringLiteral("TRANSACTIONCODE"),
                                     QStringLiteral("TRANSACTIONDESCRIPTION"));
    using A = report::Alignment;
    AddColumns({
        {"TRANSACTIONCODE", {"Transaction", "Code"}, 0, 75},
        {"TRANSACTIONDESCRIPTION", {}, 80, 230},
        {"TOTALAMOUNT$", {"Total", "Amount"}, 315, 110, kSubtotal, A::Right},
        {"PRINCIPAL$", {"Principal", "Amount"}, 430, 110, kSubtotal, A::Right},
        {"INTEREST$", {"Interest", "Amount"}, 545, 110, kSubtotal, A::Right},
        {"LATECHARGE$", {"Late ", "Amount"}, 660, 110, kSubtotal, A::Right},
    });
    // One line per code: its group's footer; the rows themselves are not printed.
    qbDetail.enabled = false;
    // The group exists because both families are grouped by transaction code. A family without
    // that group would leave nothing to point at here.
    report::Band& code = GroupOf(Key::TransactionCode)->footer;
    // The sums get no caption, since the code at 0-75 and its description at 80-310 take that
    // place. They stand under the same headings as the columns above, and the amounts start at
    // 315.
    AddTotals(code, QStringLiteral("TransactionCode"), {}, 0, reports::JournalAmountSums(kSubtotal));
    code.Add(report::Item::DataText(QStringLiteral("qtCode"), QStringLiteral("TRANSACTIONCODE"),
                                    {0, DesignPixels(4), DesignPixels(75), DesignPixels(16)}));
    code.Add(report::Item::DataText(QStringLiteral("qtDescription"), QStringLiteral("TRANSACTIONDESCRIPTION"),
                                    {DesignPixels(80), DesignPixels(4), DesignPixels(230), DesignPixels(16)}));
    AddTotals(qbSummary, QStringLiteral("TotalAmount"), QStringLiteral("Total Amount"), 80, reports::JournalAmountSums(kTotal));
    // Only the branch form has this footer; for all branches the pointer is null and the branch
    // totals are skipped.
    if (report::Band* branch = qbGroupFooter())
        AddTotals(*branch, QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 80,
                  reports::JournalAmountSums(kSubtotal));
    reports::FitColumns(qrAnyReport);
}

TfmGL025DIALOG::TfmGL025DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmGL025DIALOG(QStringLiteral("General Ledger Transaction Summary Report - All Branches"), {}, app, dm,
                     vars, parent, QStringLiteral("fmGL025DIALOG"))
{
}

// Both dialogs end up in this constructor and differ only in caption, suffix and form name, so a
// change to the range handling here reaches both.
TfmGL025DIALOG::TfmGL025DIALOG(const QString& caption, const QString& suffix, forms::Application& app,
                               TdmLOANS& dm, MainVariables& vars, QWidget* parent, const QString& name)
    : TfmDateRangeDialog(app, vars,
                         {.caption = caption, .headings = {QStringLiteral("Transaction Date Range:")}},
                         {.storeRange = false}, parent, name),
      dm_(dm),
      suffix_(suffix)
{
    OnAccepted = [this] { RunReport(); };
}

void TfmGL025DIALOG::RunReport()
{
    // The suffix must be given at creation, as the report chooses its query in its constructor.
    auto report = forms::CreateForm<TrfGL025>(suffix_, App(), dm_, parentWidget());
    report->PreviewWith(
        [this](db::Query& q) {
            q.Params(0).SetAsDateTime(BeginDate());
            q.Params(1).SetAsDateTime(EndDate());
        },
        reports::RangeCriteria(BeginDate(), EndDate()));
}

// The suffix "BB" is what turns the inherited dialog into the branch report; it needs no code of
// its own to run it.
TfmGL025DIALOGBB::TfmGL025DIALOGBB(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                   QWidget* parent)
    : TfmGL025DIALOG(QStringLiteral("General Ledger Transaction Summary Report - By Branch"),
                     QStringLiteral("BB"), app, dm, vars, parent, QStringLiteral("fmGL025DIALOGBB"))
{
}
