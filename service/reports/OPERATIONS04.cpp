/*
 * Builds the waived late charges report and the dialog that asks for its date range. The suffix
 * chosen by the dialog picks one of two query families, and the constructor lays the same columns
 * over either result. Accepting the dialog creates the report with that suffix and previews it
 * over the stored begin and end dates, which reach the query as BEGINDATE and ENDDATE. Both
 * families therefore have to keep the same parameter names and deliver the fields that the columns
 * and the description lookup name.
 */
#include "service/reports/OPERATIONS04.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using reports::Key;

// All branches read DAILY alone, by employee and code; by branch the rows
// are joined to their loans and ordered by entry date.
const reports::ReportFamily& Operations04WaiversOf(const QString& suffix)
{
    // Both ends of the range are included, so a range from the 1st to the 31st takes waivers
    // entered on either day. The family is a function-local static: it is built on first use and
    // the reference returned stays valid for later reports.
    static const reports::ReportFamily all{
        .name = QStringLiteral("OPERATIONS04"),
        .title = QStringLiteral("Waived Late Charges Report"),
        .queryName = QStringLiteral("dbWAIVERSQUERY"),
        .columns = {"*"},
        .from = QStringLiteral("DAILY"),
        .where = QStringLiteral("TRANSACTIONCODE IN ('11', '91') AND ENTRYDATE >= :BEGINDATE AND "
                                "ENTRYDATE <= :ENDDATE"),
        .dateColumn = QStringLiteral("TRANSACTIONDATE"),
        .rowOrder = {QStringLiteral("TRANSACTIONNUMBER")},
        .variants = {Plain({Key::Employee, Key::TransactionCode, Key::Date})},
    };
    // The columns carry their table's name because LOAN exists in both joined tables and would be
    // ambiguous alone. The join is an inner one, so a waiver whose loan is not in LOANS is left
    // out here, though the all-branches family still lists it.
    static const reports::ReportFamily byBranch{
        .name = QStringLiteral("OPERATIONS04"),
        .title = QStringLiteral("Waived Late Charges Report"),
        .queryName = QStringLiteral("dbWAIVERSQUERY"),
        .columns = {"LOANS.BRANCHCODE", "DAILY.LOAN", "DAILY.TRANSACTIONDATE", "DAILY.TRANSACTIONCODE",
                    "DAILY.TRANSACTIONNUMBER", "DAILY.ENTRYDATE", "DAILY.EMPLOYEEID", "DAILY.TOTALAMOUNT$",
                    "DAILY.PRINCIPAL$", "DAILY.INTEREST$", "DAILY.LATECHARGE$"},
        .from = QStringLiteral("DAILY JOIN LOANS ON LOANS.LOAN = DAILY.LOAN"),
        .where = QStringLiteral("DAILY.TRANSACTIONCODE IN ('11', '91') AND DAILY.ENTRYDATE >= :BEGINDATE AND "
                                "DAILY.ENTRYDATE <= :ENDDATE"),
        .loanColumn = QStringLiteral("DAILY.LOAN"),
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .dateColumn = QStringLiteral("DAILY.ENTRYDATE"),
        .transactionCodeColumn = QStringLiteral("DAILY.TRANSACTIONCODE"),
        .rowOrder = {QStringLiteral("DAILY.TRANSACTIONNUMBER")},
        .variants = {ByBranch(Plain({Key::Date, Key::Loan, Key::TransactionCode}))},
    };
    // Anything but an empty suffix takes the joined family, so a new suffix that needs no branch
    // would have to be told apart here.
    return suffix.isEmpty() ? all : byBranch;
}


} // namespace

TrfOPERATIONS04::TrfOPERATIONS04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations04WaiversOf(suffix), suffix, app, dm.dbLOANS, parent), dbWAIVERSQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // A waiver row holds only the transaction code; its description is found in taTRANSACTIONS
    // through the equal code.
    dbWAIVERSQUERY.AddLookupField(QStringLiteral("TRANSACTIONDESCRIPTION"), db::FieldType::String, 35,
                                  QStringLiteral("TRANSACTIONCODE"), &dm.taTRANSACTIONS,
                                  QStringLiteral("TRANSACTIONCODE"), QStringLiteral("TRANSACTIONDESCRIPTION"));
    // The description lookup reads this table, so it is opened before the report runs.
    dm.taTRANSACTIONS.Open();
    using A = report::Alignment;
    // The two numbers are the left edge and the width. The code column starts at 80 and is 65
    // wide, so it ends at 145, 5 short of the description at 150; a wider column means moving
    // those to its right.
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"TRANSACTIONCODE", {"Transaction", "Code"}, 80, 65},
        {"TRANSACTIONDESCRIPTION", {"Transaction", "Description"}, 150, 180},
        {"EMPLOYEEID", {"Employee", "ID"}, 335, 65},
        {"TOTALAMOUNT$", {"Total", "Amount"}, 405, 90, kMoney, A::Right},
        {"PRINCIPAL$", {"Principal", "Amount"}, 500, 90, kMoney, A::Right},
        {"INTEREST$", {"Interest", "Amount"}, 595, 90, kMoney, A::Right},
        {"LATECHARGE$", {"Late Charge", "Amount"}, 690, 90, kMoney, A::Right},
    });
    // The label starts at 150, under the description, which leaves the amount columns from 405 on
    // free for the sums.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 150, reports::JournalAmountSums(kMoney));
    AddBranchTotals(QStringLiteral("BranchTotal"), QStringLiteral("Totals For Branch"), 150,
                    reports::JournalAmountSums(kSubtotal));
    // Comes last so that the columns and both sets of totals are already in place when the report
    // is fitted.
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS04DIALOG::TfmOPERATIONS04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent)
    : TfmOPERATIONS04DIALOG(QStringLiteral("Waived Late Charges Report"), {}, app, dm, vars, parent,
                            QStringLiteral("fmOPERATIONS04DIALOG"))
{
}

// Shared by the plain and the by-branch dialog, which differ in caption, suffix and form name.
// With checkOrder off, an inverted range is not refused: no entry date can satisfy both
// conditions, so the query finds no rows.
TfmOPERATIONS04DIALOG::TfmOPERATIONS04DIALOG(const QString& caption, const QString& branchSuffix,
                                             forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmOperationsRangeDialog(app, dm, vars,
                               {.caption = caption,
                                .headings = {QStringLiteral("Waiver Entry"), QStringLiteral("Date Range:")},
                                .beginCaption = QStringLiteral("begin date:"),
                                .endCaption = QStringLiteral("end date:")},
                               {.beginMessage = QStringLiteral("Invalid BeginDate"), .endFirst = true,
                                .checkOrder = false},
                               branchSuffix, parent, name)
{
    OnAccepted = [this] {
        // The report gets the dialog's own parent, not the dialog, so it is not a child that Qt
        // would delete along with the dialog.
        auto report = forms::CreateForm<TrfOPERATIONS04>(MemberSuffix(), App(), dm_, parentWidget());
        PreviewOver(*report, reports::ShortRangeCriteria(BeginDate(), EndDate()));
    };
}
