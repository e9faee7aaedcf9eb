/*
 * Computes each open loan's months to maturity, puts its balance into one of five buckets and
 * prints the sums per loan type. TrfMaturityReport does this for whichever family it is given: it
 * adds lookup and calculated fields to the main query, fills them row by row, and totals them in
 * the loan type, branch and summary bands. The loan type query has to be open while the main query
 * is read, so its opening and closing are tied to the main query's events. TrfPAYOFF04 supplies
 * the family that covers all open loans.
 */
#include "service/reports/PAYOFF04.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "shared/LoanData.h"

namespace reports {

// Every year counts as 365 days: 365 days ahead gives 12, 100 days about 3.29, and 30 days past
// maturity about -0.99. QDate::daysTo returns 0 for an invalid date, which then counts as 0
// months.
double MaturityMonths(const QDate& maturityDate, const QDate& today)
{
    return double(today.daysTo(maturityDate)) * 12.0 / 365.0;
}

// The limits apply to fractional months and are tested in rising order, each relying on the ones
// before. 121 days is 3.98 months and stays in balance03, while 122 days is 4.01 and goes to
// balance06. 1825 days is exactly 60 and still belongs to balance60; one day more falls into
// balance90.
MaturityBuckets BucketOf(double maturity, double balance)
{
    // All five start at zero and one is set, so the buckets of a loan add up to its balance and
    // the bucket totals to the principal total.
    MaturityBuckets b;
    if (maturity < 4)
        b.balance03 = balance;
    else if (maturity < 7)
        b.balance06 = balance;
    else if (maturity < 13)
        b.balance12 = balance;
    else if (maturity <= 60)
        b.balance60 = balance;
    else
        b.balance90 = balance;
    return b;
}

} // namespace reports

namespace {

using namespace reports::variants;
using reports::Key;

const reports::ReportFamily& AllLoansMaturity()
{
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("PAYOFF04");
        f.title = QStringLiteral("Maturity Report For All Loans");
        f.queryName = QStringLiteral("dbMATURITYQUERY");
        f.columns = {"LOAN", "LOANTYPECODE", "MATURITYDATE", "MATURITYTERM", "CURRENTPRINCIPALBALANCE$"};
        f.from = QStringLiteral("LOANS");
        // There are no date parameters, so this report can be opened without asking for a range.
        f.where = QStringLiteral("PAYOFFDATE IS NULL");
        f.branchHeading = QStringLiteral("For Branch ");
        f.variants = {Grouped(Key::LoanType, Plain({Key::Loan})),
                      ByBranch(Grouped(Key::LoanType, Plain({Key::Loan})))};
        return f;
    }();
    return family;
}

// Six sums and one average, with the expressions built from the field names, such as
// SUM(BALANCE03). The averaged field varies because one report averages MATURITY and the other
// MATURITYTERM.
std::vector<reports::Total> MaturityTotals(const QString& averaged, const char* money)
{
    std::vector<reports::Total> totals;
    for (const char* field :
         {"CURRENTPRINCIPALBALANCE$", "BALANCE03", "BALANCE06", "BALANCE12", "BALANCE60", "BALANCE90"})
        totals.push_back({QStringLiteral("SUM(%1)").arg(QLatin1String(field)), QLatin1String(field), money});
    totals.push_back({QStringLiteral("AVERAGE(%1)").arg(averaged), averaged, QStringLiteral("###0")});
    return totals;
}

} // namespace

TrfMaturityReport::TrfMaturityReport(const reports::ReportFamily& family, const QString& suffix,
                                     const QString& averaged, const QString& branchFooterCaption,
                                     forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(family, suffix, app, dm.dbLOANS, parent), quLoanTypes(dm.dbLOANS)
{
    using namespace reports::masks;
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    quLoanTypes.SetSQL(QStringLiteral("SELECT LOANTYPECODE, LOANTYPEDESCRIPTION FROM LOANTYPE ORDER BY LOANTYPECODE"));
    db::Query& q = MainQuery();
    // The description is looked up by code rather than joined in, so a loan whose code is not in
    // LOANTYPE still counts in the report.
    q.AddLookupField(QStringLiteral("LOANTYPEDESCRIPTION"), db::FieldType::String, 35, QStringLiteral("LOANTYPECODE"),
                     &quLoanTypes, QStringLiteral("LOANTYPECODE"), QStringLiteral("LOANTYPEDESCRIPTION"));
    // These fields are not in the SQL; OnCalcFields below supplies their values.
    q.AddCalculatedField(QStringLiteral("MATURITY"), db::FieldType::Float);
    for (const char* field : {"BALANCE03", "BALANCE06", "BALANCE12", "BALANCE60", "BALANCE90"})
        q.AddCalculatedField(QLatin1String(field), db::FieldType::Money);
    // Closing first makes each run read the loan types afresh, and the lookup has them ready
    // before the first loan row arrives.
    q.BeforeOpen = [this](db::DataSet&) {
        quLoanTypes.Close();
        quLoanTypes.Open();
    };
    q.AfterClose = [this](db::DataSet&) { quLoanTypes.Close(); };
    // With 50,000 due in 200 days, MATURITY is about 6.58, so BALANCE06 becomes 50,000 and the
    // other four 0. The handler holds a reference to the application, which must therefore outlive
    // the form.
    q.OnCalcFields = [&app](db::DataSet& row) {
        const double maturity =
            reports::MaturityMonths(row.FieldByName(QStringLiteral("MATURITYDATE")).AsDateTime(), app.Clock.Today());
        const reports::MaturityBuckets b =
            reports::BucketOf(maturity, row.FieldByName(QStringLiteral("CURRENTPRINCIPALBALANCE$")).AsFloat());
        row.FieldByName(QStringLiteral("MATURITY")).SetValue(maturity);
        row.FieldByName(QStringLiteral("BALANCE03")).SetValue(b.balance03);
        row.FieldByName(QStringLiteral("BALANCE06")).SetValue(b.balance06);
        row.FieldByName(QStringLiteral("BALANCE12")).SetValue(b.balance12);
        row.FieldByName(QStringLiteral("BALANCE60")).SetValue(b.balance60);
        row.FieldByName(QStringLiteral("BALANCE90")).SetValue(b.balance90);
    };

    using A = report::Alignment;
    AddColumns({
        {"LOANTYPECODE", {"Loan", "Type"}, 0, 40},
        {"LOANTYPEDESCRIPTION", {"", "Description"}, 45, 120},
        {"CURRENTPRINCIPALBALANCE$", {"Principal", "Balance"}, 170, 90, kSubtotal, A::Right},
        {"BALANCE03", {"1-3", "Months"}, 265, 80, kSubtotal, A::Right},
        {"BALANCE06", {"4-6", "Months"}, 350, 80, kSubtotal, A::Right},
        {"BALANCE12", {"7-12", "Months"}, 435, 80, kSubtotal, A::Right},
        {"BALANCE60", {"13-60", "Months"}, 520, 80, kSubtotal, A::Right},
        {"BALANCE90", {"Over 60", "Months"}, 605, 80, kSubtotal, A::Right},
        {averaged, {"Average", "Months"}, 690, 55, "###0", A::Right},
    });
    // One line per loan type: its group's footer; the loans themselves are not printed.
    qbDetail.enabled = false;
    // The group is used without a null test, so every family passed to this class must group by
    // loan type in all its variants.
    report::Band& type = GroupOf(Key::LoanType)->footer;
    AddTotals(type, QStringLiteral("LoanType"), {}, 0, MaturityTotals(averaged, kSubtotal));
    // All loans of the group share the code, so the footer can print it from the current row.
    type.Add(report::Item::DataText(QStringLiteral("qtLoanTypeCode"), QStringLiteral("LOANTYPECODE"),
                                    {0, DesignPixels(4), DesignPixels(40), DesignPixels(16)}));
    type.Add(report::Item::DataText(QStringLiteral("qtLoanTypeDescription"), QStringLiteral("LOANTYPEDESCRIPTION"),
                                    {DesignPixels(45), DesignPixels(4), DesignPixels(120), DesignPixels(16)}));
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 45, MaturityTotals(averaged, kTotal));
    if (report::Band* branch = qbGroupFooter()) {
        AddTotals(*branch, QStringLiteral("BranchTotal"), branchFooterCaption, 0, MaturityTotals(averaged, kSubtotal));
        // The second line starts at 22 and is 16 high, ending at 38, which the height of 44 has to
        // hold.
        branch->height = DesignPixels(44);
        // The branch's code and name on the line below its caption.
        branch->Add(report::Item::DataText(QStringLiteral("qtFooterBranchCode"), Family().GroupField(Key::Branch),
                                           {0, DesignPixels(22), DesignPixels(60), DesignPixels(16)}));
        branch->Add(report::Item::DataText(QStringLiteral("qtFooterBranchName"), QStringLiteral("BRANCHNAME"),
                                           {DesignPixels(65), DesignPixels(22), DesignPixels(200), DesignPixels(16)}));
    }
    reports::FitColumns(qrAnyReport);
}

TrfMaturityReport::~TrfMaturityReport() = default;

void TrfMaturityReport::PreviewAll()
{
    // The destructor closes the query even when opening or previewing throws. It is declared
    // before OpenQuery so that a failure there is covered too.
    struct Closing {
        TrfMaturityReport& form;
        ~Closing() { form.CloseQuery(); }
    } closing{*this};
    OpenQuery();
    Preview();
}

TrfPAYOFF04::TrfPAYOFF04(const QString& suffix, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfMaturityReport(AllLoansMaturity(), suffix, QStringLiteral("MATURITY"), QStringLiteral("Totals For Branch "),
                        app, dm, parent),
      dbMATURITYQUERY(MainQuery())
{
}
