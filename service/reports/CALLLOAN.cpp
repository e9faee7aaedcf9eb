/*
 * Builds and previews the balloon payment reports from one table row per report number. The
 * constructor takes its row, gives the query its statement and a calculated amount, and then lays
 * out either the summary's columns or the letter's text. It leaves the date parameters unset and
 * the query closed. RunBalloonReport does the rest: it works out the window from today, stores it
 * in the shared variables, opens the query, shows the preview and closes the query again.
 */
#include "service/reports/CALLLOAN.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/FormatDateTime.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace reports {

namespace {

using BalloonKind = reports::BalloonKind;

// The currency format amounts are written in within a letter's text.
constexpr const char* kBalloonCurrency = "$###,###,##0.00";

// Builds the statement for both layouts; both ends of the window are included. The summary selects
// no address columns and does not look at PAYOFFDATE, so it lists settled loans too.
QString BalloonSql(bool letter)
{
    // The three money and charge columns must stay in both variants, because the calculated
    // BALLOONPAYMENTAMOUNT reads them by name.
    QString sql = QStringLiteral(
        "SELECT LOAN, FIRSTNAME, LASTNAME, CURRENTPRINCIPALBALANCE$, CURRENTINTERESTACCRUED$, "
        "CUMULATIVELATEASSESSED$, BALLOONPAYMENTDATE");
    // Each added piece starts with its own comma or blank, which keeps the joined statement valid
    // whether or not the letter parts are present.
    if (letter) sql += QStringLiteral(", MIDDLEINITL, ADDRESSLINE1, ADDRESSLINE2, CITY, STATE, ZIPCODE");
    sql += QStringLiteral(" FROM LOANS WHERE BALLOONPAYMENTDATE >= :BEGINDATE AND BALLOONPAYMENTDATE <= :ENDDATE");
    // A settled loan owes no final payment and is offered no refinancing: a
    // loan is open while its PAYOFFDATE is empty.
    if (letter) sql += QStringLiteral(" AND PAYOFFDATE IS NULL");
    return sql + QStringLiteral(" ORDER BY BALLOONPAYMENTDATE, LOAN");
}

} // namespace

// Rows stand in report order and are found by position: 3 gives rows[2], CALLLOAN03, with a window
// from 2 to 4 months ahead. The number is not checked, so callers must pass 1 to 7. The table is
// static, which keeps the returned reference valid after the call.
const BalloonReportDescription& DescribeBalloonReport(int number)
{
    static const BalloonReportDescription rows[] = {
        {"CALLLOAN01", "30 Day Ballon Payment Summary", "db30DAYBALLOONQUERY", 0, 1, BalloonKind::Summary,
         "Customer ", {}},
        {"CALLLOAN02", "90 Day Balloon Payment Notification", "db90DayBalloonQuery", 2, 4,
         BalloonKind::Notification, {}, "Dear"},
        {"CALLLOAN03", "90 Day Solicitation Letter", "db90DAYSOLICITATIONQUERY", 2, 4, BalloonKind::Solicitation,
         {}, "Dear "},
        {"CALLLOAN04", "90 Day Balloon Payment Summary", "db90DAYBALLOONQUERY", 0, 3, BalloonKind::Summary,
         "Customer", {}},
        {"CALLLOAN05", "120 Day Balloon Payment Notification", "db120DAYBALLOONQUERY", 3, 5,
         BalloonKind::Notification, {}, "Dear"},
        {"CALLLOAN06", "120 Day Solicitation Letter", "db120DAYSOLICITATIONQUERY", 3, 5,
         BalloonKind::Solicitation, {}, "Dear "},
        {"CALLLOAN07", "120 Day Balloon Payment Summary", "db120DAYBALLOONQUERY", 0, 4, BalloonKind::Summary,
         "Customer", {}},
    };
    return rows[number - 1];
}

// For example, 10,000.00 principal, 50.00 interest and 25.00 late charges give 10,075.00. These
// are the balances on the loan now; nothing is projected to the balloon date.
double BalloonPaymentAmount(double principal, double accruedInterest, double lateCharges)
{
    return principal + accruedInterest + lateCharges;
}

} // namespace reports

// The base class is constructed before description_ exists, so the form's name comes from a
// separate lookup, as in "rfCALLLOAN01". IsLetter may be used in the body because description_ is
// filled by then.
TrfBalloonReport::TrfBalloonReport(int number, forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmLetterForm(app, parent, QStringLiteral("rf") + reports::DescribeBalloonReport(number).name),
      description_(reports::DescribeBalloonReport(number)),
      query_(dm.dbLOANS)
{
    SetCaption(description_.caption);
    query_.SetSQL(reports::BalloonSql(IsLetter()));
    query_.AddCalculatedField(QStringLiteral("BALLOONPAYMENTAMOUNT"), db::FieldType::Money);
    // Runs for a row of the query and works only on the row it is given, so it holds no reference
    // to the form.
    query_.OnCalcFields = [](db::DataSet& row) {
        auto amount = [&row](const char* field) { return row.FieldByName(QLatin1String(field)).AsFloat(); };
        row.FieldByName(QStringLiteral("BALLOONPAYMENTAMOUNT"))
            .SetValue(reports::BalloonPaymentAmount(amount("CURRENTPRINCIPALBALANCE$"),
                                                    amount("CURRENTINTERESTACCRUED$"),
                                                    amount("CUMULATIVELATEASSESSED$")));
    };

    if (!IsLetter()) {
        // Supplies CUSTOMERNAME for the column below. The plain form fits here because the
        // summary's statement does not select MIDDLEINITL.
        names::AddNameAndAddressFields(query_, {.form = names::NameForm::Plain, .nameWidth = 45});
        SetDataSet(query_);
        SetReportTitle(description_.caption);
        using A = report::Alignment;
        AddColumns({
            {"LOAN", {"", "Loan", "Account"}, 0, 90},
            {"CUSTOMERNAME", {"", description_.customerHead, "Name"}, 100, 270},
            {"BALLOONPAYMENTAMOUNT", {"Balloon", "Payment", "Amount"}, 380, 130, reports::masks::kMoney, A::Right},
            {"BALLOONPAYMENTDATE", {"Balloon", "Payment", "Date"}, 530, 90, "mm/dd/yyyy"},
        });
        // The total names the same field as the amount column and uses the same mask, so sum and
        // amounts look alike.
        AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 100,
                  {{"SUM(BALLOONPAYMENTAMOUNT)", "BALLOONPAYMENTAMOUNT", reports::masks::kMoney}});
        reports::FitColumns(qrAnyReport);
        return;
    }

    // The middle initial and LINE2 to LINE4 need the columns that BalloonSql adds for letters
    // alone.
    names::AddNameAndAddressFields(query_, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 40,
                                            .lineWidth = 35});
    SetLetterDataSet(query_);
    qrLetter.title = description_.caption;
    // qlLetterDate stands at the top; the address block, the reference and the salutation below it.
    double top = 30;
    // Each call returns the position below the field it placed. Passing that on as the next top
    // stacks the four lines, and everything further down moves along if a line is added.
    for (const char* field : {"CUSTOMERNAME", "LINE2", "LINE3", "LINE4"})
        top = AddLetterField(QStringLiteral("qt") + QLatin1String(field), QLatin1String(field), 0, top);
    top += kLine;
    // The label's result is ignored, so label and loan number share one line: the label takes 38
    // from the left edge and the field starts at 38.
    AddLetterLabel(QStringLiteral("qlRe"), QStringLiteral("RE:  Loan Account "), 0, top, 38);
    top = AddLetterField(QStringLiteral("qtLoan"), QStringLiteral("LOAN"), 38, top, 40);
    top += kLine;
    AddLetterLabel(QStringLiteral("qlDear"), description_.dear, 0, top, 11);
    top = AddLetterField(QStringLiteral("qtDearName"), QStringLiteral("CUSTOMERNAME"), 12, top);
    top += kLine;

    top = AddLetterLines(QStringLiteral("qlDue"),
                         {QStringLiteral("Our records show that the final payment on the loan account named above "
                                         "falls due on the date below.")},
                         top);
    top += 2;
    // Both label and value pairs use the same measures: labels at 20 with width 60, values from 80
    // with width 35. Right alignment makes date and amount end at the same edge, 115.
    AddLetterLabel(QStringLiteral("qlFinalDate"), QStringLiteral("Final payment date:"), 20, top, 60);
    top = AddLetterField(QStringLiteral("qtBalloonDate"), QStringLiteral("BALLOONPAYMENTDATE"), 80, top, 35,
                         QStringLiteral("mm/dd/yyyy"), report::Alignment::Right);
    AddLetterLabel(QStringLiteral("qlEstimate"), QStringLiteral("Estimated amount due:"), 20, top, 60);
    top = AddLetterField(QStringLiteral("qtBalloonAmount"), QStringLiteral("BALLOONPAYMENTAMOUNT"), 80, top, 35,
                         QLatin1String(reports::kBalloonCurrency), report::Alignment::Right);
    top += 2;
    top = AddLetterLines(
        QStringLiteral("qlIncludes"),
        {QStringLiteral("The estimated amount due on that date includes the unpaid principal, interest and any other"),
         QStringLiteral("charges or credits to your account. It assumes that every installment due between the date"),
         QStringLiteral("of this letter and the final payment date is paid in full and on time.")},
        top);
    top += kLine;
    // Summaries have already returned above, so the other branch can only be a solicitation.
    if (description_.kind == reports::BalloonKind::Notification) {
        top = AddLetterLines(
            QStringLiteral("qlArrange"),
            {QStringLiteral("Please arrange to make the final payment on the scheduled date. If you have any"),
             QStringLiteral("questions, please call us.")},
            top);
    } else {
        top = AddLetterLines(
            QStringLiteral("qlRefinance"),
            {QStringLiteral("Although you have no contractual right to refinance the final payment, we value your"),
             QStringLiteral("business and would like to keep it. We still offer loans with a variety of terms and"),
             QStringLiteral("competitive rate options.")},
            top);
        top += kLine;
        top = AddLetterLines(QStringLiteral("qlContact"),
                             {QStringLiteral("If you are interested in refinancing, please contact one of our loan "
                                             "specialists as soon as possible.")},
                             top);
    }
    top += 2 * kLine;
    AddLetterLabel(QStringLiteral("qlSincerely"), QStringLiteral("Sincerely,"), 0, top, 60);
    // Placed four line steps below the closing, which leaves blank room between them. Nothing
    // follows, so top is not moved on.
    AddLetterLabel(QStringLiteral("qlDepartment"), QStringLiteral("Loan Servicing Department"), 0, top + 4 * kLine,
                   80);
    reports::FitColumns(qrAnyReport);
    reports::FitColumns(qrLetter);
}

TrfBalloonReport::~TrfBalloonReport() = default;

// Can be run again on the same form, since the query is closed before its parameters are set anew.
void RunBalloonReport(TrfBalloonReport& form, ReportVariables& vars)
{
    db::Query& query = form.BalloonQuery();
    query.Close();
    // Read once, so the window and the letter's date agree even if midnight passes during the run.
    const QDate today = form.App().Clock.Today();
    const reports::BalloonReportDescription& d = form.Description();
    // For CALLLOAN04, with 0 and 3 months, a run on March 15 covers March 15 to June 15;
    // CALLLOAN02, with 2 and 4, covers May 15 to July 15.
    vars.RangeBeginDate = TdmLOANS::AddTerm(d.beginMonths, today);
    vars.RangeEndDate = TdmLOANS::AddTerm(d.endMonths, today);
    query.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
    query.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(vars.RangeEndDate);
    query.Open();
    // Closes the query however the function is left, also when a preview throws. It is set up
    // after Open, so it acts only on a query that did open.
    struct Closing {
        db::Query& q;
        ~Closing() { q.Close(); }
    } closing{query};
    if (form.IsLetter()) {
        form.SetLetterDate(text::FormatDateTime(QStringLiteral("mmmm d, yyyy"), today));
        form.PreviewLetter();
    } else {
        form.Preview();
    }
}
