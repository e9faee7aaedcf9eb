/*
 * Builds the investor reports from two halves: a family, which holds the SQL as columns, source,
 * filter and row order, and a form constructor, which lays out columns and totals over that query.
 * Each form hands its family to TrfFamilyReport first and then works on MainQuery() and
 * qrAnyReport, so a field name in the layout has to match a column alias of the family or a field
 * added to the query. Where the user chooses a range, PreviewRange binds it to the query's
 * parameters and passes the criteria text along. The reports grouped by investor or loan depend on
 * the family's row order to keep each group's rows together.
 */
#include "service/reports/INVESTORS.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/Dates.h"
#include "platform/text/Rounding.h"
#include "shared/CheckText.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace reports {

// Counting months from year 0 makes December and the next January neighbours, so a range over a
// year end needs no special case. November 2023 to February 2024 gives 24286 to 24289, four months
// with both ends included. The day is dropped: any date in a month stands for the whole month. The
// formula must stay equal to kInvestorsMonthIndex, since the two are compared in SQL.
MonthSpan MonthsOf(const QDate& begin, const QDate& end)
{
    return {begin.year() * 12 + begin.month() - 1, end.year() * 12 + end.month() - 1};
}

// The percent is on a scale of 0 to 100, so 25 is a quarter of the loan. For example 1000.01 at
// 33.3333 percent is 333.33633... and is held as 333.3363.
double InvestorShare(double amount, double percentOfLoan)
{
    return text::RoundHalfEven(amount * percentOfLoan / 100.0, 4);
}

} // namespace reports

namespace {

using namespace reports::masks;
using namespace reports::variants;
using A = report::Alignment;

// A month of INVESTORBALANCES as year * 12 + month - 1, the index MonthsOf gives.
constexpr const char* kInvestorsMonthIndex = "(b.YEARNUMBER * 12 + b.MONTHNUMBER - 1)";

// A family over one derived table, in the order of its investors.
reports::ReportFamily InvestorsFamily(const char* name, const char* title, const char* query, QStringList columns,
                                      QString from, QStringList order)
{
    reports::ReportFamily f;
    f.name = QLatin1String(name);
    f.title = QLatin1String(title);
    f.queryName = QLatin1String(query);
    f.columns = std::move(columns);
    f.from = std::move(from);
    f.rowOrder = std::move(order);
    f.variants = {Plain({})};
    // The filter is left unset here; the check register is the one family that adds its own
    // afterwards.
    return f;
}

// The period's sums per investor of the summaries, with the investor's name parts.
QString InvestorsPeriodSums(const QStringList& sums, const QString& extra = {})
{
    // The rows are grouped by INVESTORID alone, so the name parts need an aggregate; MAX picks the
    // one value that the investor's rows share. A new column from INVESTORS has to be wrapped the
    // same way or the grouping is refused.
    QStringList select = {"b.INVESTORID", "MAX(i.FIRSTNAME) AS FIRSTNAME", "MAX(i.MIDDLEINITL) AS MIDDLEINITL",
                          "MAX(i.LASTNAME) AS LASTNAME", "MAX(i.COMPANY) AS COMPANY"};
    // Both %1 take the same column, so each sum keeps its source column's name and the layout can
    // refer to it unchanged.
    for (const QString& column : sums) select << QStringLiteral("SUM(b.%1) AS %1").arg(column);
    if (!extra.isEmpty()) select << extra;
    // The left join keeps the sums of an investor whose INVESTORS row is missing, with null name
    // parts. An investor without a balance row in the period has no group and so no line in the
    // report.
    return QStringLiteral("(SELECT %1 FROM INVESTORBALANCES b LEFT JOIN INVESTORS i ON i.INVESTORID = b.INVESTORID "
                          "WHERE %2 >= :FIRSTMONTH AND %2 <= :LASTMONTH GROUP BY b.INVESTORID) s")
        .arg(select.join(QStringLiteral(", ")), QLatin1String(kInvestorsMonthIndex));
}

// Flows and balances are taken differently: investments, withdrawals, fees and distributions are
// summed over every month of the period, while capital is read from a single month at each end.
// For March to May, BEGINBALANCE is March's BEGINNINGCAPITAL and ENDBALANCE is May's
// ENDINGCAPITAL; summing capital would count the same money three times. If an investor has no row
// for March, BEGINBALANCE is null even when April and May have rows.
const reports::ReportFamily& InvestorsSummaryFamily()
{
    static const reports::ReportFamily f = InvestorsFamily(
        "INVESTORS01", "Investor Summary Report", "quInvestorSummary",
        {"INVESTORID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "COMPANY", "BEGINBALANCE", "INVESTMENTS", "WITHDRAWALS",
         "ENDBALANCE", "DISTRIBUTIONPAYMENTS", "SERVICEFEES"},
        InvestorsPeriodSums({"INVESTMENTS", "WITHDRAWALS", "SERVICEFEES", "DISTRIBUTIONPAYMENTS"},
                            // The capital the period began and ended with: the
                            // begin month's opening and the end month's closing.
                            QStringLiteral("MAX(CASE WHEN %1 = :BEGINMONTH THEN b.BEGINNINGCAPITAL END) AS BEGINBALANCE, "
                                           "MAX(CASE WHEN %1 = :ENDMONTH THEN b.ENDINGCAPITAL END) AS ENDBALANCE")
                                .arg(QLatin1String(kInvestorsMonthIndex))),
        {"INVESTORID"});
    return f;
}

// All the amounts here are flows, so plain sums over the period are enough and the query has no
// BEGINMONTH or ENDMONTH parameter.
const reports::ReportFamily& InvestorsDistributionFamily()
{
    static const reports::ReportFamily f = InvestorsFamily(
        "INVESTORS02", "Distribution Summary Report", "quDistributionSummary",
        {"INVESTORID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "COMPANY", "PRINCIPALRECEIVED", "INTERESTRECEIVED",
         "OTHERRECEIVED", "SERVICEFEES", "DISTRIBUTIONPAYMENTS"},
        InvestorsPeriodSums({"PRINCIPALRECEIVED", "INTERESTRECEIVED", "OTHERRECEIVED", "SERVICEFEES",
                             "DISTRIBUTIONPAYMENTS"}),
        {"INVESTORID"});
    return f;
}

// Both sides are aggregated before they are joined. The left side has one row per investor and
// loan, with the percents of repeated INVESTORLOANS rows added up; the right side has one row per
// loan, with the receipts of all investors together. Joining the raw activity instead would
// multiply the percent by the number of activity rows. The totals are therefore the whole loan's,
// and the form's OnCalcFields cuts them down to the investor's share. A loan without activity in
// the range still gets a line, with zeros from COALESCE.
const reports::ReportFamily& InvestorsStatementFamily()
{
    static const reports::ReportFamily f = InvestorsFamily(
        "INVESTORS03", "Investor Distribution Statement", "quDistributionStatement",
        {"s.INVESTORID", "s.LOAN", "s.PERCENTOFLOAN", "s.FIRSTNAME", "s.MIDDLEINITL", "s.LASTNAME", "s.COMPANY",
         "s.ADDRESSLINE1", "s.ADDRESSLINE2", "s.CITY", "s.STATE", "s.ZIPCODE", "s.PHONE", "s.FAX", "s.EMAIL",
         "s.CHECKPAYEE", "s.TAXID", "s.BORROWERFIRSTNAME", "s.BORROWERMIDDLEINITL", "s.BORROWERLASTNAME",
         "COALESCE(t.PRTOTAL, 0) AS PRTOTAL", "COALESCE(t.IRTOTAL, 0) AS IRTOTAL",
         "COALESCE(t.ORTOTAL, 0) AS ORTOTAL", "COALESCE(t.SFTOTAL, 0) AS SFTOTAL"},
        QStringLiteral(
            "(SELECT il.INVESTORID, il.LOAN, SUM(il.PERCENTOFLOAN) AS PERCENTOFLOAN, MAX(i.FIRSTNAME) AS FIRSTNAME, "
            "MAX(i.MIDDLEINITL) AS MIDDLEINITL, MAX(i.LASTNAME) AS LASTNAME, MAX(i.COMPANY) AS COMPANY, "
            "MAX(i.ADDRESSLINE1) AS ADDRESSLINE1, MAX(i.ADDRESSLINE2) AS ADDRESSLINE2, MAX(i.CITY) AS CITY, "
            "MAX(i.STATE) AS STATE, MAX(i.ZIPCODE) AS ZIPCODE, MAX(i.PHONE) AS PHONE, MAX(i.FAX) AS FAX, "
            "MAX(i.EMAIL) AS EMAIL, MAX(i.CHECKPAYEE) AS CHECKPAYEE, MAX(i.TAXID) AS TAXID, "
            "MAX(l.FIRSTNAME) AS BORROWERFIRSTNAME, MAX(l.MIDDLEINITL) AS BORROWERMIDDLEINITL, "
            "MAX(l.LASTNAME) AS BORROWERLASTNAME "
            "FROM INVESTORLOANS il LEFT JOIN INVESTORS i ON i.INVESTORID = il.INVESTORID "
            "LEFT JOIN LOANS l ON l.LOAN = il.LOAN GROUP BY il.INVESTORID, il.LOAN) s "
            // A loan's receipts of the range by kind; a kind without rows counts 0.
            "LEFT JOIN (SELECT LOAN AS ACTIVITYLOAN, "
            "SUM(CASE WHEN ACTIVITYCODE = 'PR' THEN TRANSACTIONAMOUNT ELSE 0 END) AS PRTOTAL, "
            "SUM(CASE WHEN ACTIVITYCODE = 'IR' THEN TRANSACTIONAMOUNT ELSE 0 END) AS IRTOTAL, "
            "SUM(CASE WHEN ACTIVITYCODE = 'OR' THEN TRANSACTIONAMOUNT ELSE 0 END) AS ORTOTAL, "
            "SUM(CASE WHEN ACTIVITYCODE = 'SF' THEN TRANSACTIONAMOUNT ELSE 0 END) AS SFTOTAL "
            "FROM INVESTORACTIVITY WHERE TRANSACTIONDATE >= :BEGINDATE AND TRANSACTIONDATE <= :ENDDATE "
            "GROUP BY LOAN) t ON t.ACTIVITYLOAN = s.LOAN"),
        {"s.INVESTORID", "s.LOAN"});
    return f;
}

// The numeric CHECKNUMBER is worked out in the derived table so that the filter and the row order
// can both use it by name. Ordered as numbers, 99 comes before 100; ordered as text, "100" would
// come first.
const reports::ReportFamily& InvestorsRegisterFamily()
{
    // A reference is a check number when it is digits alone (at most 18, so
    // it fits the integer compared); any other text is left out, and is
    // never cast, which PostgreSQL would refuse.
    QString digits = QStringLiteral("TRIM(a.REFERENCE)");
    // Ten nested REPLACE calls take out one digit each, so what is left is empty only if the text
    // held nothing but digits. "1047" leaves nothing and is cast to 1047, while "10A7" leaves "A"
    // and gets a null CHECKNUMBER. An empty reference also leaves nothing, which is why the length
    // test starts at 1.
    for (char d = '0'; d <= '9'; ++d) digits = QStringLiteral("REPLACE(%1, '%2', '')").arg(digits).arg(QLatin1Char(d));
    static const reports::ReportFamily f = [&] {
        reports::ReportFamily family = InvestorsFamily(
            "INVESTORS05", "Investor Distribution Check Register", "quCheckRegister",
            {"REFERENCE", "CHECKNUMBER", "INVESTORID", "TRANSACTIONDATE", "ACTIVITYCODE", "LOAN", "TRANSACTIONAMOUNT",
             "CHECKPAYEE"},
            QStringLiteral("(SELECT a.REFERENCE, a.INVESTORID, a.TRANSACTIONDATE, a.ACTIVITYCODE, a.LOAN, "
                           "a.TRANSACTIONAMOUNT, i.CHECKPAYEE, "
                           "CASE WHEN LENGTH(TRIM(a.REFERENCE)) BETWEEN 1 AND 18 AND %1 = '' "
                           "THEN CAST(TRIM(a.REFERENCE) AS BIGINT) END AS CHECKNUMBER "
                           "FROM INVESTORACTIVITY a LEFT JOIN INVESTORS i ON i.INVESTORID = a.INVESTORID) r")
                .arg(digits),
            {"CHECKNUMBER", "INVESTORID", "TRANSACTIONDATE", "ACTIVITYCODE", "LOAN"});
        // A null CHECKNUMBER makes both comparisons unknown, so rows whose reference is no number
        // drop out here without a test of their own. Both ends of the range are included.
        family.where = QStringLiteral("CHECKNUMBER >= :BEGINNUMBER AND CHECKNUMBER <= :ENDNUMBER");
        return family;
    }();
    return f;
}

// The two amounts come from subqueries and not from a join, so each investor stays one row however
// many balance rows it has, and an investor without any still appears with nulls. ENDINGCAPITAL is
// December's figure alone; INTERESTRECEIVED adds up January to December. The year is two
// parameters, and both have to be set before the query opens.
const reports::ReportFamily& Investors1099Family()
{
    static const reports::ReportFamily f = InvestorsFamily(
        "INVESTORS08", "Form 1099 - Interest Payments Summary Report", "quForm1099Summary",
        {"i.INVESTORID", "i.FIRSTNAME", "i.MIDDLEINITL", "i.LASTNAME", "i.COMPANY", "i.TAXID",
         "(SELECT MAX(b.ENDINGCAPITAL) FROM INVESTORBALANCES b WHERE b.INVESTORID = i.INVESTORID "
         "AND b.YEARNUMBER = :DECEMBERYEAR AND b.MONTHNUMBER = 12) AS ENDINGCAPITAL",
         "(SELECT SUM(b.INTERESTRECEIVED) FROM INVESTORBALANCES b WHERE b.INVESTORID = i.INVESTORID "
         "AND b.YEARNUMBER = :TAXYEAR AND b.MONTHNUMBER >= 1 AND b.MONTHNUMBER <= 12) AS INTERESTRECEIVED"},
        QStringLiteral("INVESTORS i"), {"i.INVESTORID"});
    return f;
}

// INVESTORLOANS rows are taken as they stand, without grouping: two rows of one investor on one
// loan print as two lines, where the distribution statement adds them into one. LOAN leads the row
// order because the form groups on it.
const reports::ReportFamily& InvestorsFundingFamily()
{
    static const reports::ReportFamily f = InvestorsFamily(
        "INVESTORS09", "Investor Funding Percentages Report", "quFundingPercentages",
        {"il.LOAN", "il.INVESTORID", "il.SERVICINGRATE", "il.INVESTMENTAMOUNT", "il.PERCENTOFLOAN", "i.FIRSTNAME",
         "i.MIDDLEINITL", "i.LASTNAME", "i.COMPANY", "l.FIRSTNAME AS BORROWERFIRSTNAME",
         "l.MIDDLEINITL AS BORROWERMIDDLEINITL", "l.LASTNAME AS BORROWERLASTNAME"},
        QStringLiteral("INVESTORLOANS il LEFT JOIN INVESTORS i ON i.INVESTORID = il.INVESTORID "
                       "LEFT JOIN LOANS l ON l.LOAN = il.LOAN"),
        {"il.LOAN", "il.INVESTORID"});
    return f;
}

// CAPITAL: the query also takes the begin and end month of the capital columns.
void InvestorsSetMonths(db::Query& q, const QDate& begin, const QDate& end, bool capital)
{
    const reports::MonthSpan months = reports::MonthsOf(begin, end);
    q.ParamByName(QStringLiteral("FIRSTMONTH")).SetValue(months.first);
    q.ParamByName(QStringLiteral("LASTMONTH")).SetValue(months.last);
    // Only the Investor Summary query has these two parameters. They carry the same indexes as
    // FIRSTMONTH and LASTMONTH, but are compared for equality to pick the one month at each end.
    if (capital) {
        q.ParamByName(QStringLiteral("BEGINMONTH")).SetValue(months.first);
        q.ParamByName(QStringLiteral("ENDMONTH")).SetValue(months.last);
    }
}

// Positions in this file are written in design pixels and converted here to the report's
// millimetres, so group header items share one scale with each other.
report::MmRect InvestorsAt(double left, double top, double width, double height = 16)
{
    return {DesignPixels(left), DesignPixels(top), DesignPixels(width), DesignPixels(height)};
}

} // namespace

// The name helper runs before the columns because INVESTORNAME is not in the family's query but is
// a field added to it. In the column list the two numbers are left edge and width, and each column
// starts 5 past the end of the one before: the name at 85 with width 220 ends at 305, and
// Beginning Capital starts at 310. Widening a column means moving those to its right.
TrfINVESTORS01::TrfINVESTORS01(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InvestorsSummaryFamily(), {}, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.orientation = report::Orientation::Landscape;
    names::AddInvestorFields(MainQuery(), {.lineWidth = 0});
    AddColumns({
        {"INVESTORID", {"Investor", "ID"}, 0, 80},
        {"INVESTORNAME", {"", "Investor Name"}, 85, 220},
        {"BEGINBALANCE", {"Beginning", "Capital"}, 310, 110, kSubtotal, A::Right},
        {"INVESTMENTS", {"Capital", "Investments"}, 425, 110, kSubtotal, A::Right},
        {"WITHDRAWALS", {"Capital", "Withdrawals"}, 540, 110, kSubtotal, A::Right},
        {"ENDBALANCE", {"Ending", "Capital"}, 655, 110, kSubtotal, A::Right},
        {"DISTRIBUTIONPAYMENTS", {"Distribution", "Payments"}, 770, 110, kSubtotal, A::Right},
        {"SERVICEFEES", {"Servicing", "Fees"}, 885, 110, kSubtotal, A::Right},
    });
    // Each total names the expression and then the column it belongs under, so the second name has
    // to be a column added above. The label starts at 85, the left edge of the investor's name.
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 85,
              {{"SUM(BEGINBALANCE)", "BEGINBALANCE", kTotal},
               {"SUM(INVESTMENTS)", "INVESTMENTS", kTotal},
               {"SUM(WITHDRAWALS)", "WITHDRAWALS", kTotal},
               {"SUM(ENDBALANCE)", "ENDBALANCE", kTotal},
               {"SUM(DISTRIBUTIONPAYMENTS)", "DISTRIBUTIONPAYMENTS", kTotal},
               {"SUM(SERVICEFEES)", "SERVICEFEES", kTotal}});
    reports::FitColumns(qrAnyReport);
}

// The query works in whole months while the criteria line is made from the dates themselves: March
// 15 to April 2 reports all of March and all of April. The binder holds both dates by reference,
// so it has to run before this call returns.
void TrfINVESTORS01::PreviewRange(const QDate& begin, const QDate& end)
{
    PreviewWith([&](db::Query& q) { InvestorsSetMonths(q, begin, end, true); }, reports::RangeCriteria(begin, end));
}

// Same arrangement as TrfINVESTORS01, without capital columns; the last column ends at 960, which
// is why the page is landscape here too.
TrfINVESTORS02::TrfINVESTORS02(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InvestorsDistributionFamily(), {}, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.orientation = report::Orientation::Landscape;
    names::AddInvestorFields(MainQuery(), {.lineWidth = 0});
    AddColumns({
        {"INVESTORID", {"Investor", "ID"}, 0, 80},
        {"INVESTORNAME", {"", "Investor Name"}, 85, 250},
        {"PRINCIPALRECEIVED", {"Principal", "Received"}, 340, 120, kSubtotal, A::Right},
        {"INTERESTRECEIVED", {"Interest", "Received"}, 465, 120, kSubtotal, A::Right},
        {"OTHERRECEIVED", {"Other", "Received"}, 590, 120, kSubtotal, A::Right},
        {"SERVICEFEES", {"Servicing", "Fees"}, 715, 120, kSubtotal, A::Right},
        {"DISTRIBUTIONPAYMENTS", {"Distribution", "Payment"}, 840, 120, kSubtotal, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 85,
              {{"SUM(PRINCIPALRECEIVED)", "PRINCIPALRECEIVED", kTotal},
               {"SUM(INTERESTRECEIVED)", "INTERESTRECEIVED", kTotal},
               {"SUM(OTHERRECEIVED)", "OTHERRECEIVED", kTotal},
               {"SUM(SERVICEFEES)", "SERVICEFEES", kTotal},
               {"SUM(DISTRIBUTIONPAYMENTS)", "DISTRIBUTIONPAYMENTS", kTotal}});
    reports::FitColumns(qrAnyReport);
}

// Passes false because this query has no parameters for the capital months. The dates again count
// as whole months.
void TrfINVESTORS02::PreviewRange(const QDate& begin, const QDate& end)
{
    PreviewWith([&](db::Query& q) { InvestorsSetMonths(q, begin, end, false); }, reports::RangeCriteria(begin, end));
}

// The query delivers loan totals and a percent; the amounts that print are calculated fields,
// filled in row by row. They have to be added before the columns and footer totals name them.
TrfINVESTORS03::TrfINVESTORS03(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InvestorsStatementFamily(), {}, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.orientation = report::Orientation::Landscape;
    db::Query& q = MainQuery();
    using db::FieldType;
    for (const char* field : {"PRINCIPALRECEIVED", "INTERESTRECEIVED", "OTHERRECEIVED", "SERVICEFEES",
                              "DISTRIBUTIONPAYMENTS"})
        q.AddCalculatedField(QLatin1String(field), FieldType::Money);
    q.AddCalculatedField(QStringLiteral("LINE3"), FieldType::String, 35);
    // The handler is assigned before the name helpers are applied to the same query. Assigning it
    // after them would replace any handler they had put there.
    q.OnCalcFields = [](db::DataSet& ds) {
        const double percent = ds.FieldByName(QStringLiteral("PERCENTOFLOAN")).AsFloat();
        // Stores the rounded share in its field and also returns it, so the payment below is built
        // from the very figures the line shows.
        auto share = [&](const char* total, const char* field) {
            const double value =
                reports::InvestorShare(ds.FieldByName(QLatin1String(total)).AsFloat(), percent);
            ds.FieldByName(QLatin1String(field)).SetValue(value);
            return value;
        };
        const double principal = share("PRTOTAL", "PRINCIPALRECEIVED");
        const double interest = share("IRTOTAL", "INTERESTRECEIVED");
        const double other = share("ORTOTAL", "OTHERRECEIVED");
        const double fees = share("SFTOTAL", "SERVICEFEES");
        // Fees are held as a positive amount and taken off here. At 25 percent, with 400.00
        // principal, 100.10 interest, nothing else received and 8.00 fees, the shares are 100,
        // 25.025, 0 and 2, and the payment is 123.025. Rounding the result again clears the binary
        // remainder that adding doubles can leave.
        ds.FieldByName(QStringLiteral("DISTRIBUTIONPAYMENTS"))
            .SetValue(text::RoundHalfEven(principal + interest + other - fees, 4));
        // City, state and ZIP code are joined for the last address line and cut to 35 characters,
        // the width the field was declared with.
        ds.FieldByName(QStringLiteral("LINE3"))
            .SetValue(names::CityLine(ds.FieldByName(QStringLiteral("CITY")).AsString(),
                                      ds.FieldByName(QStringLiteral("STATE")).AsString(),
                                      ds.FieldByName(QStringLiteral("ZIPCODE")).AsString())
                          .left(35));
    };
    // The company has a line of its own in the header block, so the name line is made by the rule
    // for the person.
    names::AddInvestorFields(q, {.rule = names::InvestorNameRule::Person, .lineWidth = 0});
    // The borrower's parts are mapped by name because plain FIRSTNAME, MIDDLEINITL and LASTNAME in
    // this query are the investor's. Without the mapping the loan lines could show the investor in
    // place of the borrower.
    names::AddNameAndAddressFields(q, {.form = names::NameForm::WithMiddleInitial,
                                       .nameWidth = 45,
                                       .columns = {.first = QStringLiteral("BORROWERFIRSTNAME"),
                                                   .middleInitial = QStringLiteral("BORROWERMIDDLEINITL"),
                                                   .last = QStringLiteral("BORROWERLASTNAME")}});

    // Each investor on pages of its own, its particulars above its loans.
    report::Group& investor = qrAnyReport.AddGroup(QStringLiteral("qbInvestorHeader"), QStringLiteral("INVESTORID"), true);
    // The group breaks where INVESTORID changes from one row to the next, so the family has to
    // keep INVESTORID first in its row order; otherwise one investor could be split over several
    // statements.
    investor.header.name = QStringLiteral("qbInvestorHeader");
    investor.footer.name = QStringLiteral("qbInvestorFooter");
    struct Particular {
        const char* caption;
        const char* field;
    };
    // A null caption marks a continuation line: the second address line and the city line stand
    // under "Mailing Address:" without a label. The field names also form the item names, so a
    // field can be listed only once if those are to stay distinct.
    const Particular particulars[] = {
        {"Investor ID:", "INVESTORID"},       {"Investor Name:", "INVESTORNAME"},
        {"Company:", "COMPANY"},              {"Mailing Address:", "ADDRESSLINE1"},
        {nullptr, "ADDRESSLINE2"},            {nullptr, "LINE3"},
        {"Phone Number:", "PHONE"},           {"Fax Number:", "FAX"},
        {"Email Address:", "EMAIL"},          {"Distribution Check Payee:", "CHECKPAYEE"},
        {"Tax ID:", "TAXID"},
    };
    // Lines are 18 design pixels apart. Eleven entries starting at 4 leave top at 202, and the
    // header height becomes 208. Adding an entry makes the header grow by itself. The places are
    // fixed here, before a row is read, so an empty second address line keeps its gap.
    double top = 4;
    for (const Particular& p : particulars) {
        const QString field = QLatin1String(p.field);
        if (p.caption)
            investor.header.Add(report::Item::Label(QStringLiteral("ql") + field, QLatin1String(p.caption),
                                                    InvestorsAt(0, top, 0)));
        investor.header.Add(report::Item::DataText(QStringLiteral("qtInvestor") + field, field, InvestorsAt(190, top, 400)));
        top += 18;
    }
    investor.header.height = DesignPixels(top + 6);

    AddColumns({
        {"LOAN", {"", "Loan"}, 0, 85},
        {"CUSTOMERNAME", {"", "Borrower Name"}, 90, 250},
        {"PRINCIPALRECEIVED", {"Principal", "Received"}, 345, 120, kSubtotal, A::Right},
        {"INTERESTRECEIVED", {"Interest", "Received"}, 470, 120, kSubtotal, A::Right},
        {"OTHERRECEIVED", {"Other", "Received"}, 595, 120, kSubtotal, A::Right},
        {"SERVICEFEES", {"Service", "Fees"}, 720, 120, kSubtotal, A::Right},
        {"DISTRIBUTIONPAYMENTS", {"Distribution", "Payment"}, 845, 120, kSubtotal, A::Right},
    });
    // The totals sit in the group footer and so cover one investor's loans. The label starts at
    // 90, the left edge of the borrower's name.
    AddTotals(investor.footer, QStringLiteral("InvestorTotals"), QStringLiteral("Totals"), 90,
              {{"SUM(PRINCIPALRECEIVED)", "PRINCIPALRECEIVED", kSubtotal},
               {"SUM(INTERESTRECEIVED)", "INTERESTRECEIVED", kSubtotal},
               {"SUM(OTHERRECEIVED)", "OTHERRECEIVED", kSubtotal},
               {"SUM(SERVICEFEES)", "SERVICEFEES", kSubtotal},
               {"SUM(DISTRIBUTIONPAYMENTS)", "DISTRIBUTIONPAYMENTS", kSubtotal}});
    // A statement is meant for one investor, so the summary band with totals over all of them is
    // switched off.
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}

// Unlike the two summaries, this report filters INVESTORACTIVITY by date, so the exact days count.
// March 15 to April 2 leaves out a receipt of March 14, and both end dates are included.
void TrfINVESTORS03::PreviewRange(const QDate& begin, const QDate& end)
{
    PreviewWith(
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(begin);
            q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(end);
        },
        QStringLiteral("from ") + text::DateToStr(begin) + QStringLiteral(" to ") + text::DateToStr(end));
}

// Prints a line per activity row, so a check that covers three rows shows three lines with the
// same number. The column shows REFERENCE as stored, while CHECKNUMBER serves only to select and
// order the rows.
TrfINVESTORS05::TrfINVESTORS05(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InvestorsRegisterFamily(), {}, app, dm.dbLOANS, parent)
{
    AddColumns({
        {"REFERENCE", {"Check", "Number"}, 0, 120},
        {"TRANSACTIONDATE", {"Check", "Date"}, 125, 85, "MM/DD/YYYY"},
        {"INVESTORID", {"Investor", "ID"}, 215, 85},
        {"CHECKPAYEE", {"Payee", "Name"}, 305, 280},
        {"TRANSACTIONAMOUNT", {"Distribution", "Amount"}, 590, 120, kSubtotal, A::Right},
    });
    AddTotals(qbSummary, QStringLiteral("Totals"), QStringLiteral("Totals"), 305,
              {{"SUM(TRANSACTIONAMOUNT)", "TRANSACTIONAMOUNT", kTotal}});
    reports::FitColumns(qrAnyReport);
}

// The numbers select the rows and the texts only appear in the header. If the user typed "0100",
// the query compares with 100 and the header still shows "0100".
void TrfINVESTORS05::PreviewRange(qint64 begin, qint64 end, const QString& beginText, const QString& endText)
{
    PreviewWith(
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("BEGINNUMBER")).SetValue(begin);
            q.ParamByName(QStringLiteral("ENDNUMBER")).SetValue(end);
        },
        QStringLiteral("beginning check number ") + beginText + QStringLiteral("    ending check number ") + endText);
}

// The period follows from the clock and not from a dialog, so the parameters are bound here and
// the class has no PreviewRange. The year is fixed when the form is created.
TrfINVESTORS08::TrfINVESTORS08(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(Investors1099Family(), {}, app, dm.dbLOANS, parent)
{
    // Taking the date from the application's clock keeps the report on the same day as the rest of
    // the program. One year goes into both parameters, so the December capital and the interest
    // belong to the same tax year.
    const int year = taxforms::TaxYear(app.Clock.Today());
    MainQuery().ParamByName(QStringLiteral("DECEMBERYEAR")).SetValue(year);
    MainQuery().ParamByName(QStringLiteral("TAXYEAR")).SetValue(year);
    names::AddInvestorFields(MainQuery(), {.lineWidth = 0});
    AddColumns({
        {"INVESTORNAME", {"Investor", "Name"}, 0, 250},
        {"INVESTORID", {"Investor", "ID"}, 255, 85},
        {"TAXID", {"Tax", "ID"}, 345, 100},
        {"ENDINGCAPITAL", {"Ending Capital", "Balance"}, 450, 130, kMoney, A::Right},
        {"INTERESTRECEIVED", {"Interest", "Received"}, 585, 130, kMoney, A::Right},
    });
    // An investor without December capital or interest in the year has null there, which SUM
    // passes over.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 345,
              {{"SUM(ENDINGCAPITAL)", "ENDINGCAPITAL", kMoney}, {"SUM(INTERESTRECEIVED)", "INTERESTRECEIVED", kMoney}});
    reports::FitColumns(qrAnyReport);
}

// The query carries two people per row, the investor under the plain column names and the borrower
// under BORROWER aliases. The helper builds the investor's name, and a calculated field of its own
// builds the borrower's for the group header.
TrfINVESTORS09::TrfINVESTORS09(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(InvestorsFundingFamily(), {}, app, dm.dbLOANS, parent)
{
    db::Query& q = MainQuery();
    q.AddCalculatedField(QStringLiteral("BORROWERNAME"), db::FieldType::String, 45);
    // Assigned before AddInvestorFields for the same reason as in TrfINVESTORS03: a later
    // assignment would replace a handler already in place.
    q.OnCalcFields = [](db::DataSet& ds) {
        // The borrower's three parts as they stand, without the fallback to
        // the last name alone: the investor rule of the person's name.
        ds.FieldByName(QStringLiteral("BORROWERNAME"))
            .SetValue(names::InvestorName(ds.FieldByName(QStringLiteral("BORROWERFIRSTNAME")).AsString(),
                                          ds.FieldByName(QStringLiteral("BORROWERMIDDLEINITL")).AsString(),
                                          ds.FieldByName(QStringLiteral("BORROWERLASTNAME")).AsString(), {},
                                          names::InvestorNameRule::Person)
                          .left(45));
    };
    names::AddInvestorFields(q, {.lineWidth = 0});

    // Loan and borrower are printed once in the group header, and the lines below carry only
    // investors. The break comes where LOAN changes, so the rows have to arrive ordered by LOAN
    // first.
    report::Group& loan = qrAnyReport.AddGroup(QStringLiteral("qbLoanHeader"), QStringLiteral("LOAN"), true);
    loan.header.name = QStringLiteral("qbLoanHeader");
    loan.footer.name = QStringLiteral("qbLoanFooter");
    loan.header.Add(report::Item::Label(QStringLiteral("qlForLoan"), QStringLiteral("for loan"), InvestorsAt(0, 4, 0)).Bold());
    loan.header.Add(report::Item::DataText(QStringLiteral("qtForLoan"), QStringLiteral("LOAN"), InvestorsAt(70, 4, 90)).Bold());
    loan.header.Add(
        report::Item::DataText(QStringLiteral("qtBorrowerName"), QStringLiteral("BORROWERNAME"), InvestorsAt(165, 4, 350)).Bold());
    loan.header.height = DesignPixels(26);

    AddColumns({
        {"INVESTORNAME", {"Investor", "Name"}, 0, 250},
        {"INVESTORID", {"Investor", "ID"}, 255, 85},
        {"SERVICINGRATE", {"Servicing", "Rate"}, 345, 100, "##0.000000", A::Right},
        {"INVESTMENTAMOUNT", {"Investment", "Amount"}, 450, 130, kTotal, A::Right},
        {"PERCENTOFLOAN", {"Percent ", "of Loan"}, 585, 100, "##0.0000 %", A::Right},
    });
    // The footer adds up one loan's investors, which shows how far the loan is funded: shares of
    // 60 and 25 percent total 85, leaving 15 percent without an investor.
    AddTotals(loan.footer, QStringLiteral("LoanTotals"), {}, 0,
              {{"SUM(SERVICINGRATE)", "SERVICINGRATE", "##0.000000"},
               {"SUM(INVESTMENTAMOUNT)", "INVESTMENTAMOUNT", kTotal},
               {"SUM(PERCENTOFLOAN)", "PERCENTOFLOAN", "##0.0000 %"}});
    // Percents and rates added across different loans would mean nothing, so there is no summary
    // after the last loan.
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}
