/*
 * Lists the loans of one branch that are not paid off and had a status change in a date range, one
 * row per loan, for one account status code or for all of them. A single dialog class serves both
 * cases: its oneCode flag decides the layout, the controls it binds and the report variant. On OK
 * the branch code is stored in the shared variables first, then the dates are handled, and the
 * accepted handler reads branch and range back from those variables to fill the query. The
 * captions come from the dialog's own controls.
 */
#include "service/reports/OPERATIONS15.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/LoanCustomerName.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "shared/LoanData.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;

// Tests the status the loan holds in LOANS when the report runs, not a value from the DAILY row
// that recorded the change.
const QString kOperations15OneCode = QStringLiteral("LOANS.ACCOUNTSTATUSCODE = :ACCOUNTSTATUSCODE");

// One row per loan: its status change in the range that no later change in
// the range follows.
const reports::ReportFamily& Operations15AccountStatus()
{
    // NOTEDATE and MATURITYDATE here are the ends of the status date range, not dates of the loan.
    // For 03/01 to 03/31 and changes on 03/05, 03/20 and 04/02, the 03/20 row is kept: 03/05 has a
    // later change and 04/02 is outside the range. Two changes on the same day are settled by
    // TRANSACTIONNUMBER, so of numbers 7 and 9 only 9 stays. LATER needs no lower bound, because
    // it can only match at or after a row already in the range.
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS15"),
        .title = QStringLiteral("Account Status Report"),
        .queryName = QStringLiteral("quLoanTrialBalance"),
        .columns = {"LOANS.LOAN", "LOANS.LASTNAME", "LOANS.FIRSTNAME", "LOANS.CURRENTPRINCIPALBALANCE$",
                    "LOANS.CURRENTINTERESTACCRUED$", "LOANS.CURRENTINTERESTRATE", "LOANS.CURRENTPAYMENTDUE$",
                    "LOANS.CURRENTDUEDATE", "LOANS.CURRENTDAYSLATE", "LOANS.ACCOUNTSTATUSCODE",
                    "LOANS.ACCOUNTTYPECODE", "DAILY.TRANSACTIONDATE"},
        .from = QStringLiteral("LOANS JOIN DAILY ON DAILY.LOAN = LOANS.LOAN"),
        .where = QStringLiteral(
            "LOANS.BRANCHCODE = :BRANCHCODE AND LOANS.PAYOFFDATE IS NULL AND DAILY.TRANSACTIONCODE = '26' "
            "AND DAILY.TRANSACTIONDATE >= :NOTEDATE AND DAILY.TRANSACTIONDATE <= :MATURITYDATE "
            "AND NOT EXISTS (SELECT 1 FROM DAILY LATER WHERE LATER.LOAN = DAILY.LOAN AND "
            "LATER.TRANSACTIONCODE = '26' AND LATER.TRANSACTIONDATE <= :MATURITYDATE AND "
            "(LATER.TRANSACTIONDATE > DAILY.TRANSACTIONDATE OR (LATER.TRANSACTIONDATE = DAILY.TRANSACTIONDATE "
            "AND LATER.TRANSACTIONNUMBER > DAILY.TRANSACTIONNUMBER)))"),
        .loanColumn = QStringLiteral("LOANS.LOAN"),
        .nameColumns = {QStringLiteral("LOANS.LASTNAME"), QStringLiteral("LOANS.FIRSTNAME")},
        .variants = {Selected(QStringLiteral("ONE"), kOperations15OneCode),
                     Selected(QStringLiteral("ONE"), kOperations15OneCode, ByBorrowerName()),
                     Named(QStringLiteral("ALL")), Named(QStringLiteral("ALL"), ByBorrowerName())},
    };
    return f;
}

// The sums use bare field names, without the LOANS prefix of the select list, as the printed
// columns do.
std::vector<reports::Total> Operations15Sums()
{
    return {{"SUM(CURRENTPRINCIPALBALANCE$)", "CURRENTPRINCIPALBALANCE$", kMoney},
            {"SUM(CURRENTINTERESTACCRUED$)", "CURRENTINTERESTACCRUED$", kMoney},
            {"SUM(CURRENTPAYMENTDUE$)", "CURRENTPAYMENTDUE$", kMoney}};
}

} // namespace

// The base class is constructed first and owns the main query; quLoanTrialBalance only refers to
// it. The labels qlBranch and qlDates stay empty until the dialog sets them by name before the
// preview.
TrfOPERATIONS15::TrfOPERATIONS15(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Operations15AccountStatus(), suffix, app, dm.dbLOANS, parent),
      quLoanTrialBalance(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    reports::AddLoanCustomerName(quLoanTrialBalance);
    AddHeaderLabel(QStringLiteral("qlBranch"), {}, 200, 48);
    AddHeaderLabel(QStringLiteral("qlDates"), {}, 200, 70);
    // The dates label sits at 70, a line below the branch label at 48, so the band is made tall
    // enough for both and the column headings.
    qbPageHeader.height = DesignPixels(96);
    using A = report::Alignment;
    // Left edge and width again leave 5 between columns: Account Type Code starts at 260 and is 45
    // wide, so the principal balance starts at 310.
    AddColumns({
        {"LOAN", {"", "Loan", "Account"}, 0, 70},
        {"CUSTOMERNAME", {"", "", "Customer Name"}, 75, 180},
        {"ACCOUNTTYPECODE", {"Account", "Type", "Code"}, 260, 45},
        {"CURRENTPRINCIPALBALANCE$", {"Current", "Principal", "Balance"}, 310, 90, kMoney, A::Right},
        {"CURRENTINTERESTACCRUED$", {"Current", "Interest", "Accrued"}, 405, 80, kMoney, A::Right},
        {"CURRENTPAYMENTDUE$", {"Current", "Amount", "Due"}, 490, 80, kMoney, A::Right},
        {"CURRENTDUEDATE", {"", "Due", "Date"}, 575, 65, "mm/dd/yyyy", A::Right},
        {"CURRENTDAYSLATE", {"", "Days", "Late"}, 645, 35, {}, A::Right},
        {"ACCOUNTSTATUSCODE", {"Account", "Status", "Code"}, 685, 45},
        {"TRANSACTIONDATE", {}, 735, 65, "mm/dd/yyyy"},
    });
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 75, Operations15Sums());
    reports::FitColumns(qrAnyReport);
}

// Passes false for oneCode, so this dialog has no status code line and the status controls are not
// bound.
TfmOPERATIONS15ALLDIALOG::TfmOPERATIONS15ALLDIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                                   QWidget* parent)
    : TfmOPERATIONS15ALLDIALOG(false, app, dm, vars, parent, QStringLiteral("fmOPERATIONS15ALLDIALOG"))
{
}

namespace {

// A free function because its result goes to the base class constructor, before the dialog's own
// members exist. The order of the code lines matters: the constructor takes the status line from
// the front and the branch line from the back.
DateRangeLayout Operations15Layout(bool oneCode, TdmLOANS& dm)
{
    DateRangeLayout layout{
        .caption = oneCode ? QStringLiteral("Account Status Report For One Account Status Code")
                           : QStringLiteral("Account Status Report For All Account Status Codes"),
        .headings = {QStringLiteral("Status Date Range")},
        .endCaption = QStringLiteral("End Date"),
        .reportOptions = {QStringLiteral("Sort By Loan Number"), QStringLiteral("Sort By Borrower Name")}};
    if (oneCode)
        layout.codeLines.push_back({.caption = QStringLiteral("Account Status Code"),
                                    .boxName = QStringLiteral("deAccountStatusCode"),
                                    .listName = QStringLiteral("dcAccountStatusDescription"),
                                    .codeTable = &dm.taACCOUNTSTATUS,
                                    .codeField = QStringLiteral("ACCOUNTSTATUSCODE"),
                                    .descriptionField = QStringLiteral("ACCOUNTSTATUSDESCRIPTION")});
    // Added last in both cases. Without the status line it is the only entry, and so still the one
    // at the back.
    layout.codeLines.push_back({.caption = QStringLiteral("Branch"),
                                .boxName = QStringLiteral("deBranchCode"),
                                .listName = QStringLiteral("dcBranchName"),
                                .codeTable = &dm.taBRANCHS,
                                .codeField = QStringLiteral("BRANCHCODE"),
                                .descriptionField = QStringLiteral("BRANCHNAME")});
    return layout;
}

} // namespace

// The layout is built from the parameter oneCode, since the member oneCode_ is not set until the
// base class has been constructed.
TfmOPERATIONS15ALLDIALOG::TfmOPERATIONS15ALLDIALOG(bool oneCode, forms::Application& app, TdmLOANS& dm,
                                                   MainVariables& vars, QWidget* parent, const QString& name)
    : TfmOperationsRangeDialog(app, dm, vars, Operations15Layout(oneCode, dm), {}, {}, parent, name),
      oneCode_(oneCode)
{
    // Only the one-code layout has a separate first line; for all codes the front line would be
    // the branch. The status box starts with code 11, which the user can change.
    if (oneCode_) {
        deAccountStatusCode = CodeLines.front().box;
        dcAccountStatusDescription = CodeLines.front().list;
        deAccountStatusCode->SetText(QStringLiteral("11"));
    }
    deBranchCode = CodeLines.back().box;
    dcBranchName = CodeLines.back().list;
    // The branch is taken before the dates are read, so it stays chosen
    // even when a date is refused.
    OKBtn->OnClick = [this] {
        vars_.CurrentBranchCode = deBranchCode->Text();
        // This handler is what the OK button runs, so it has to call OKBtnClick itself; without
        // that, a click would store the branch and do nothing more.
        OKBtnClick();
    };
    OnAccepted = [this] {
        // The texts are cut to fixed lengths: a status typed as 112 is used as 11. The cut branch
        // text goes only into the caption, while the query takes the stored CurrentBranchCode.
        const QString branch = deBranchCode->Text().left(6);
        const QString branchName = dcBranchName->currentText().left(35);
        const QString status = oneCode_ ? deAccountStatusCode->Text().left(2) : QString();
        // ONE or ALL plus the suffix of the chosen sort option must name one of the four variants
        // of the family.
        auto report = forms::CreateForm<TrfOPERATIONS15>((oneCode_ ? QStringLiteral("ONE") : QStringLiteral("ALL")) +
                                                             OptionSuffix(),
                                                         App(), dm_, parentWidget());
        report->qrAnyReport.SetCaption(QStringLiteral("qlBranch"),
                                       QStringLiteral("For Branch ") + branch.trimmed() + QLatin1Char(' ') + branchName);
        report->qrAnyReport.SetCaption(QStringLiteral("qlDates"), QStringLiteral("For Status Dates From ") +
                                                                      text::DateToStr(BeginDate()) +
                                                                      QStringLiteral(" To ") + text::DateToStr(EndDate()));
        // Declared before the query is opened, so the query is closed even if opening or
        // previewing throws, and before the report itself is released.
        struct Closer {
            TrfOPERATIONS15& form;
            ~Closer() { form.CloseQuery(); }
        } closer{*report};
        // The callback binds the parameters for OpenQuery. It captures locals such as status by
        // reference, so it must not be kept beyond this handler.
        report->OpenQuery([&](db::Query& q) {
            reports::SetEachParam(q, QStringLiteral("BRANCHCODE"), QString(vars_.CurrentBranchCode));
            // The range is read from the shared variables, which must already hold the accepted
            // dates here. MATURITYDATE occurs twice in the SQL, in the outer condition and in the
            // subquery, and both places need the same value.
            reports::SetEachParam(q, QStringLiteral("NOTEDATE"), vars_.RangeBeginDate);
            reports::SetEachParam(q, QStringLiteral("MATURITYDATE"), vars_.RangeEndDate);
            // Only the ONE variants contain this parameter, so it is left unset when all codes are
            // listed.
            if (oneCode_) reports::SetEachParam(q, QStringLiteral("ACCOUNTSTATUSCODE"), status);
        });
        report->Preview();
    };
}
