/*
 * Turns a year's journal rows into one printed sheet of counts and sums, and holds the dialog that
 * picks the period. The dialog's OK handler turns a month and a year into three dates in the
 * shared variables, and the report copies them when it is constructed. For each row read, the
 * query's OnCalcFields handler calls ClassifyOperationsRow and puts the nonzero figures into
 * calculated fields. The detail band is off, so paper shows only SUM expressions over those
 * fields, laid out by Operations02Sheet. Two tables tie field names to figure members; a figure
 * must appear under the same name in its table and in the layout. Fields, handler and labels have
 * to be in place before the query opens.
 */
#include "service/reports/OPERATIONS02.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/Numbers.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"

#include <iterator>
#include <memory>
#include <vector>

using reports::OperationsFigures;

// Works from its two arguments alone, so it can be checked without a database. A row passes three
// independent groups of tests, and one row can set figures in more than one of them. Whatever no
// test sets keeps its initial 0, which the caller leaves as a null field.
reports::OperationsFigures reports::ClassifyOperationsRow(const OperationsRow& row, const OperationsPeriod& period)
{
    OperationsFigures f;
    // Both ends count, so rows dated on the first or the last day are in. With the dialog's dates
    // the month lies inside the year: for March 2024, a row of March 5 sets both the month and the
    // year figure, one of February 5 the year figure alone.
    const bool year = row.date >= period.yearBegin && row.date <= period.end;
    const bool month = row.date >= period.monthBegin && row.date <= period.end;
    const double p = row.principal;
    const double b = row.balance;
    const QString& code = row.code;
    const bool newLoan = code == QLatin1String("00");
    // Steps 2 to 4: what the row moves in the portfolio.
    if (newLoan) {
        // The comma keeps the sum and its count under the one condition. Split into two statements
        // without braces, the count would be set for rows outside the period too.
        if (year) f.newLoansYTD = p, f.newLoanCountYTD = 1;
        if (month) f.newLoansMTD = p, f.newLoanCountMTD = 1;
    } else if (code == QLatin1String("99")) {
        if (year) f.payoffsYTD = p, f.payoffCountYTD = 1;
        if (month) f.payoffsMTD = p, f.payoffCountMTD = 1;
    } else {
        // The late-charge codes tested below pass through this branch as well. A "10" row of 25.00
        // therefore adds 25.00 to the add-ons and 25.00 to the late charges assessed. Add-ons have
        // no count, and their line on the sheet leaves the count columns empty.
        if (year) f.addOnsYTD = p;
        if (month) f.addOnsMTD = p;
    }
    // Steps 5 to 7: the late charges.
    if (code == QLatin1String("10")) {
        // Assessed and collected charges keep the sign they have in the journal; only the waived
        // ones below are reversed.
        if (year) f.lateAssessedYTD = p, f.lateAssessedCountYTD = 1;
        if (month) f.lateAssessedMTD = p, f.lateAssessedCountMTD = 1;
    } else if (code == QLatin1String("13")) {
        if (year) f.lateCollectedYTD = p, f.lateCollectedCountYTD = 1;
        if (month) f.lateCollectedMTD = p, f.lateCollectedCountMTD = 1;
    } else if (code == QLatin1String("11")) {
        // A waiver with a principal of -15.00 shows as 15.00 on the sheet; the count is 1 whatever
        // the amount.
        if (year) f.lateWaivedYTD = -p, f.lateWaivedCountYTD = 1;
        if (month) f.lateWaivedMTD = -p, f.lateWaivedCountMTD = 1;
    }
    // Steps 8 to 10: the loan itself, once, from its new-loan row.
    if (!newLoan) return f;
    // A loan with a zero or negative balance is not outstanding. It adds neither to the sum nor to
    // the count, so it does not pull down the average balance that the sheet divides out of the
    // two.
    if (b > 0) f.outstanding = b, f.outstandingCount = 1;
    // A loan marked "Y" for both is counted under bankruptcy alone. That keeps the two lines
    // apart, and the sheet's total can add them without counting a loan twice.
    if (row.foreclosure == QLatin1String("Y") && row.bankruptcy == QLatin1String("N"))
        f.foreclosure = b, f.foreclosureCount = 1;
    // The balance is not tested here: a bankrupt loan with a balance of 0 still adds 1 to the
    // count.
    if (row.bankruptcy == QLatin1String("Y")) f.bankruptcy = b, f.bankruptcyCount = 1;
    // Maturity must lie after the period's last day for the 30, 60 and 90 day lines. A loan
    // maturing on that very day goes to the matured line if it is late at all.
    if (row.maturity > period.end) {
        // Tested from the highest limit down, so a loan falls into one line only: 75 days late
        // fails the 90 test and lands in the 60 line. From 1 to 29 days, a loan not yet matured is
        // in no delinquency line.
        if (row.daysLate >= 90) f.delinquent90 = b, f.delinquent90Count = 1;
        else if (row.daysLate >= 60) f.delinquent60 = b, f.delinquent60Count = 1;
        else if (row.daysLate >= 30) f.delinquent30 = b, f.delinquent30Count = 1;
    } else if (row.daysLate > 0) {
        // One day late is enough here, and the number of days makes no further difference: a
        // matured loan 95 days late is in this line and not in the 90 day line.
        f.delinquentMature = b, f.delinquentMatureCount = 1;
    }
    return f;
}

namespace {

using namespace reports::masks;
using namespace reports::variants;

// The join gives one row per journal entry, so a loan's balance and indicators repeat on each of
// its entries. This is why ClassifyOperationsRow takes them from the "00" row alone: a loan of
// 50,000 with three entries would otherwise add 150,000. It relies on a loan having a single "00"
// row in the period.
const reports::ReportFamily& Operations02Daily()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // base class stays valid.
    static const reports::ReportFamily f{
        .name = QStringLiteral("OPERATIONS02"),
        .title = QStringLiteral("Branch Operations Summary Report"),
        .queryName = QStringLiteral("dbDAILYQUERY"),
        .columns = {"LOANS.LOAN", "DAILY.TRANSACTIONDATE", "DAILY.TRANSACTIONCODE", "DAILY.PRINCIPAL$",
                    "DAILY.TOTALAMOUNT$", "LOANS.BRANCHCODE", "LOANS.CURRENTPRINCIPALBALANCE$",
                    "LOANS.FORECLOSUREINDICATOR", "LOANS.BANKRUPTCYINDICATOR", "LOANS.CURRENTDAYSLATE",
                    "LOANS.MATURITYDATE"},
        .from = QStringLiteral("LOANS JOIN DAILY ON DAILY.LOAN = LOANS.LOAN"),
        .where = QStringLiteral("DAILY.TRANSACTIONDATE >= :BEGINDATE AND DAILY.TRANSACTIONDATE <= :ENDDATE"),
        .loanColumn = QStringLiteral("LOANS.LOAN"),
        .branchColumn = QStringLiteral("LOANS.BRANCHCODE"),
        .variants = {Plain({reports::Key::Branch}), PlainTitle(ByBranch(Plain({})))},
    };
    return f;
}

// Ties a calculated field's name to the member it is filled from. The pointer to member lets one
// loop copy every amount, instead of a statement for each.
struct Operations02Money {
    const char* field;
    double OperationsFigures::*member;
};
// The same for the counts, apart because their members are int and their fields are created as
// Integer, not Money.
struct Operations02Count {
    const char* field;
    int OperationsFigures::*member;
};

// The constructor creates one field per entry and the row handler uses the same index again, so
// the order is free but both must walk this table. A new amount needs a member in
// OperationsFigures, an entry here and a line in LayOutOperations02Sheet.
const Operations02Money kOperations02Money[] = {
    {"NEWLOANSMTD", &OperationsFigures::newLoansMTD}, {"NEWLOANSYTD", &OperationsFigures::newLoansYTD},
    {"PAYOFFSMTD", &OperationsFigures::payoffsMTD}, {"PAYOFFSYTD", &OperationsFigures::payoffsYTD},
    {"ADDONSMTD", &OperationsFigures::addOnsMTD}, {"ADDONSYTD", &OperationsFigures::addOnsYTD},
    {"LATEASSMTD", &OperationsFigures::lateAssessedMTD}, {"LATEASSYTD", &OperationsFigures::lateAssessedYTD},
    {"LATECHGMTD", &OperationsFigures::lateCollectedMTD}, {"LATECHGYTD", &OperationsFigures::lateCollectedYTD},
    {"LATEWAVEMTD", &OperationsFigures::lateWaivedMTD}, {"LATEWAVEYTD", &OperationsFigures::lateWaivedYTD},
    {"OUTSTANDING", &OperationsFigures::outstanding}, {"FORECLOSURE", &OperationsFigures::foreclosure},
    {"BANKRUPTCY", &OperationsFigures::bankruptcy}, {"DELINQUENT30", &OperationsFigures::delinquent30},
    {"DELINQUENT60", &OperationsFigures::delinquent60}, {"DELINQUENT90", &OperationsFigures::delinquent90},
    {"DELINQUENTMATURE", &OperationsFigures::delinquentMature},
};
// Walked in the same way as the amounts; each name must match the one the layout puts in its SUM
// expressions.
const Operations02Count kOperations02Counts[] = {
    {"NEWLOANCOUNTMTD", &OperationsFigures::newLoanCountMTD}, {"NEWLOANCOUNTYTD", &OperationsFigures::newLoanCountYTD},
    {"PAYOFFCOUNTMTD", &OperationsFigures::payoffCountMTD}, {"PAYOFFCOUNTYTD", &OperationsFigures::payoffCountYTD},
    {"LATEASSCOUNTMTD", &OperationsFigures::lateAssessedCountMTD},
    {"LATEASSCOUNTYTD", &OperationsFigures::lateAssessedCountYTD},
    {"LATECHGCOUNTMTD", &OperationsFigures::lateCollectedCountMTD},
    {"LATECHGCOUNTYTD", &OperationsFigures::lateCollectedCountYTD},
    {"LATEWAVECOUNTMTD", &OperationsFigures::lateWaivedCountMTD},
    {"LATEWAVECOUNTYTD", &OperationsFigures::lateWaivedCountYTD},
    {"OUTSTANDINGCOUNT", &OperationsFigures::outstandingCount},
    {"FORECLOSURECOUNT", &OperationsFigures::foreclosureCount},
    {"BANKRUPTCYCOUNT", &OperationsFigures::bankruptcyCount},
    {"DELINQUENT30COUNT", &OperationsFigures::delinquent30Count},
    {"DELINQUENT60COUNT", &OperationsFigures::delinquent60Count},
    {"DELINQUENT90COUNT", &OperationsFigures::delinquent90Count},
    {"DELINQUENTMATURECOUNT", &OperationsFigures::delinquentMatureCount},
};
// The order is tied to the array of dates in the OnCalcFields handler, which fills these fields by
// position. A change to one needs the same change to the other.
const char* const kOperations02Dates[] = {"MTDBEGINDATE", "MTDENDDATE", "YTDBEGINDATE", "YTDENDDATE"};

constexpr const char* kOperations02Count = "###,##0";
constexpr double kOperations02Label = 20;      // design pixels
// Two pairs of count and sum: 250 and 325 for the month, 470 and 545 for the year. An even index
// is therefore a count and an odd one a sum, which Line relies on for width and mask, and index
// times 2 is where a pair starts.
constexpr double kOperations02Columns[] = {250, 325, 470, 545};
constexpr double kOperations02Line = 18;

// The sheet on BAND, line by line: a section's heading framed by "=", then
// its lines of a caption and up to four figures (count and sum of the month,
// count and sum of the year; empty where the line has none).
class Operations02Sheet {
public:
    // Keeps a reference to the band, which must outlive this object. The sheet itself is only a
    // cursor used during layout; the items stay in the band.
    explicit Operations02Sheet(report::Band& band) : band_(band) {}

    // Takes three lines: frame, bold heading, frame. At 18 pixels a line, what follows starts 54
    // design pixels lower.
    void Section(const QString& heading) {
        Frame();
        Text(QStringLiteral("qlSection%1").arg(++sections_), heading, kOperations02Label, true);
        Next();
        Frame();
    }
    // Each text stands at the start of a pair of columns, the first at 250 and the second at 470.
    // The column table has room for two texts; a third would read past its end.
    void Headings(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            Text(QStringLiteral("qlHeading%1").arg(++labels_), texts.at(i), kOperations02Columns[i * 2], true);
        Next();
    }
    // Month-to-date or year-to-date: its dates at the column of its figures.
    void Period(int column, const QString& name) {
        // Created without text, under a fixed name by which the constructor sets the dates later.
        // It does not move down, so that both periods share a line; the caller calls Next after
        // the second.
        band_.Add(report::Item::Label(name, {}, At(kOperations02Columns[column * 2], 240)));
    }
    // Position in the list decides the column, so a line without counts passes empty strings to
    // hold their places: {empty, sum, empty, sum} prints at 325 and 545. At most four figures fit
    // the column table.
    void Line(const QString& caption, std::vector<QString> figures) {
        Text(QStringLiteral("qlLine%1").arg(++labels_), caption, kOperations02Label + 20, false);
        for (size_t i = 0; i < figures.size(); ++i) {
            if (figures[i].isEmpty()) continue;
            const bool count = i % 2 == 0;
            // The name joins the line's number and the figure's place, such as qeLine3_2. Headings
            // and lines share one counter, so the first line after two headings is number 3.
            band_.Add(report::Item::Expression(QStringLiteral("qeLine%1_%2").arg(labels_).arg(i + 1), figures[i],
                                               At(kOperations02Columns[i], count ? 74 : 130),
                                               count ? kOperations02Count : kSubtotal));
        }
        Next();
    }
    // The band grows with the cursor and keeps 6 pixels below the next line's top. After the first
    // call the top is 22 and the height 28, so the band ends up as tall as its content without a
    // total worked out beforehand.
    void Next() {
        top_ += kOperations02Line;
        band_.height = DesignPixels(top_ + 6);
    }

private:
    report::MmRect At(double left, double width) const {
        return {DesignPixels(left), DesignPixels(top_), DesignPixels(width), DesignPixels(16)};
    }
    // The width is given as 0, as captions differ in length; figures get a fixed width instead.
    void Text(const QString& name, const QString& text, double left, bool bold) {
        band_.Add(report::Item::Label(name, text, At(left, 0))).Bold(bold);
    }
    void Frame() {
        Text(QStringLiteral("qlFrame%1").arg(++frames_), QString(90, QLatin1Char('=')), kOperations02Label, false);
        Next();
    }

    report::Band& band_;
    // Top of the line being filled, in design pixels; At converts it when an item is placed.
    double top_ = 4;
    int sections_ = 0;
    int labels_ = 0;
    int frames_ = 0;
};

// Gives "SUM(NEWLOANSMTD)" for NEWLOANSMTD. The name is plain text to the compiler, so a misspelt
// one shows up only when the report runs.
QString Operations02Sum(const char* field) { return QStringLiteral("SUM(%1)").arg(QLatin1String(field)); }

// The order of the calls is the order on paper, since each one writes at the cursor and moves it.
// Both kinds of report get the same lines and figures.
void LayOutOperations02Sheet(report::Band& band, bool allBranches)
{
    Operations02Sheet s(band);
    s.Section(QStringLiteral("Portfolio Balance"));
    s.Headings({QStringLiteral("Month-To-Date"), QStringLiteral("Year-To-Date")});
    s.Period(0, QStringLiteral("qlMonthToDate"));
    s.Period(1, QStringLiteral("qlYearToDate"));
    s.Next();
    s.Line(QStringLiteral("new loans"),
           {Operations02Sum("NEWLOANCOUNTMTD"), Operations02Sum("NEWLOANSMTD"), Operations02Sum("NEWLOANCOUNTYTD"), Operations02Sum("NEWLOANSYTD")});
    s.Line(QStringLiteral("loan payoffs"),
           {Operations02Sum("PAYOFFCOUNTMTD"), Operations02Sum("PAYOFFSMTD"), Operations02Sum("PAYOFFCOUNTYTD"), Operations02Sum("PAYOFFSYTD")});
    s.Line(QStringLiteral("add ons/reductions"), {{}, Operations02Sum("ADDONSMTD"), {}, Operations02Sum("ADDONSYTD")});
    // A plain addition of the three sums above it, with the signs the journal rows carry: 200,000
    // of new loans, -150,000 of payoffs and 5,000 of add-ons give 55,000.
    s.Line(QStringLiteral("total gain/loss"),
           {{}, QStringLiteral("SUM(NEWLOANSMTD) + SUM(PAYOFFSMTD) + SUM(ADDONSMTD)"), {},
            QStringLiteral("SUM(NEWLOANSYTD) + SUM(PAYOFFSYTD) + SUM(ADDONSYTD)")});
    s.Line(QStringLiteral("outstanding loans"), {Operations02Sum("OUTSTANDINGCOUNT"), Operations02Sum("OUTSTANDING")});
    // Divided by 1 when no loan counted.
    s.Line(QStringLiteral("average balance"), {{}, QStringLiteral("SUM(OUTSTANDING) / MAX(SUM(OUTSTANDINGCOUNT), 1)")});
    // Uses the year's new loans although it prints in the first sum column: 600,000 over 4 loans
    // gives 150,000. The MAX keeps a year without new loans from dividing by zero.
    s.Line(QStringLiteral("average new loan balance"),
           {{}, QStringLiteral("SUM(NEWLOANSYTD) / MAX(SUM(NEWLOANCOUNTYTD), 1)")});

    s.Section(QStringLiteral("Late Charges"));
    s.Headings({QStringLiteral("Month-To-Date"), QStringLiteral("Year-To-Date")});
    s.Line(QStringLiteral("assessed"),
           {Operations02Sum("LATEASSCOUNTMTD"), Operations02Sum("LATEASSMTD"), Operations02Sum("LATEASSCOUNTYTD"), Operations02Sum("LATEASSYTD")});
    s.Line(QStringLiteral("collected"),
           {Operations02Sum("LATECHGCOUNTMTD"), Operations02Sum("LATECHGMTD"), Operations02Sum("LATECHGCOUNTYTD"), Operations02Sum("LATECHGYTD")});
    s.Line(QStringLiteral("waived"),
           {Operations02Sum("LATEWAVECOUNTMTD"), Operations02Sum("LATEWAVEMTD"), Operations02Sum("LATEWAVECOUNTYTD"), Operations02Sum("LATEWAVEYTD")});

    s.Section(QStringLiteral("Foreclosures/Bankruptcies"));
    s.Line(QStringLiteral("foreclosures"), {Operations02Sum("FORECLOSURECOUNT"), Operations02Sum("FORECLOSURE")});
    s.Line(QStringLiteral("bankruptcies"), {Operations02Sum("BANKRUPTCYCOUNT"), Operations02Sum("BANKRUPTCY")});
    s.Line(QStringLiteral("total"), {QStringLiteral("SUM(FORECLOSURECOUNT) + SUM(BANKRUPTCYCOUNT)"),
                                     QStringLiteral("SUM(FORECLOSURE) + SUM(BANKRUPTCY)")});

    s.Section(QStringLiteral("Delinquencies"));
    s.Line(QStringLiteral("30 days"), {Operations02Sum("DELINQUENT30COUNT"), Operations02Sum("DELINQUENT30")});
    s.Line(QStringLiteral("60 days"), {Operations02Sum("DELINQUENT60COUNT"), Operations02Sum("DELINQUENT60")});
    // The flag changes the spacing of this caption and nothing else.
    s.Line(allBranches ? QStringLiteral("90 days + +") : QStringLiteral("90 days ++"),
           {Operations02Sum("DELINQUENT90COUNT"), Operations02Sum("DELINQUENT90")});
    s.Line(QStringLiteral("matured"), {Operations02Sum("DELINQUENTMATURECOUNT"), Operations02Sum("DELINQUENTMATURE")});
    s.Line(QStringLiteral("total"),
           {QStringLiteral("SUM(DELINQUENT30COUNT) + SUM(DELINQUENT60COUNT) + SUM(DELINQUENT90COUNT) + "
                           "SUM(DELINQUENTMATURECOUNT)"),
            QStringLiteral("SUM(DELINQUENT30) + SUM(DELINQUENT60) + SUM(DELINQUENT90) + SUM(DELINQUENTMATURE)")});
}

} // namespace

// The member dbDAILYQUERY is a reference to the base class's main query, not a second query, and
// can be bound only once the base is constructed. The dates in vars must be set before this runs,
// because the query opens here.
TrfOPERATIONS02::TrfOPERATIONS02(const QString& suffix, forms::Application& app, TdmLOANS& dm,
                                 const MainVariables& vars, QWidget* parent)
    : TrfFamilyReport(Operations02Daily(), suffix, app, dm.dbLOANS, parent), dbDAILYQUERY(MainQuery())
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // The sheet prints also when no row falls in the period: all zeros.
    qrAnyReport.printIfEmpty = true;
    // Journal rows are read for their sums only, so neither they nor column headings are printed.
    qbColumnHeader.enabled = false;
    qbDetail.enabled = false;

    // Copied out of the shared variables once. The handler keeps its own copy, so a later entry in
    // a dialog does not alter the rows of a report already open.
    const reports::OperationsPeriod period{vars.AuxiliaryDate, vars.RangeBeginDate, vars.RangeEndDate};
    auto& q = dbDAILYQUERY;
    if (!Variant().ByBranch())
        q.AddLookupField(QStringLiteral("BRANCHNAME"), db::FieldType::String, 35, QStringLiteral("BRANCHCODE"),
                         &dm.taBRANCHS, QStringLiteral("BRANCHCODE"), QStringLiteral("BRANCHNAME"));
    // The fields a row's figures are set in, found once: a row then costs no
    // look-up by name for them. Calculated fields keep their objects while
    // the query lives (an open redefines only its data fields).
    struct CalculatedFields {
        std::vector<db::Field*> dates, money, counts;
    };
    // Shared ownership, because the handler outlives this constructor; a reference to a local
    // would dangle when the next row is read.
    auto calculated = std::make_shared<CalculatedFields>();
    for (const char* field : kOperations02Dates)
        calculated->dates.push_back(&q.AddCalculatedField(QLatin1String(field), db::FieldType::Date));
    for (const auto& m : kOperations02Money)
        calculated->money.push_back(&q.AddCalculatedField(QLatin1String(m.field), db::FieldType::Money));
    for (const auto& c : kOperations02Counts)
        calculated->counts.push_back(&q.AddCalculatedField(QLatin1String(c.field), db::FieldType::Integer));
    q.OnCalcFields = [period, calculated](db::DataSet& ds) {
        // Static, so the names are built once and not again for each journal row.
        static const QString code = QStringLiteral("TRANSACTIONCODE"), date = QStringLiteral("TRANSACTIONDATE"),
                             principal = QStringLiteral("PRINCIPAL$"),
                             balance = QStringLiteral("CURRENTPRINCIPALBALANCE$"),
                             foreclosure = QStringLiteral("FORECLOSUREINDICATOR"),
                             bankruptcy = QStringLiteral("BANKRUPTCYINDICATOR"),
                             daysLate = QStringLiteral("CURRENTDAYSLATE"), maturity = QStringLiteral("MATURITYDATE");
        // In the order of kOperations02Dates. The month and the year end on the same day, hence
        // period.end twice.
        const QDate dates[] = {period.monthBegin, period.end, period.yearBegin, period.end};
        for (size_t i = 0; i < std::size(dates); ++i) calculated->dates[i]->SetAsDateTime(dates[i]);
        reports::OperationsRow row;
        // Codes and indicators are compared for exact equality, so padding has to go first: "00 "
        // would otherwise be taken for an add-on.
        row.code = ds.FieldByName(code).AsString().trimmed();
        row.date = ds.FieldByName(date).AsDateTime();
        row.principal = ds.FieldByName(principal).AsFloat();
        row.balance = ds.FieldByName(balance).AsFloat();
        row.foreclosure = ds.FieldByName(foreclosure).AsString().trimmed();
        row.bankruptcy = ds.FieldByName(bankruptcy).AsString().trimmed();
        row.daysLate = ds.FieldByName(daysLate).AsInteger();
        row.maturity = ds.FieldByName(maturity).AsDateTime();
        // A row adds to a few lines only; the others' fields stay null, which
        // their sums pass over as they would a 0.
        const OperationsFigures f = reports::ClassifyOperationsRow(row, period);
        for (size_t i = 0; i < std::size(kOperations02Money); ++i)
            if (const double v = f.*kOperations02Money[i].member; v != 0) calculated->money[i]->SetAsFloat(v);
        for (size_t i = 0; i < std::size(kOperations02Counts); ++i)
            if (const int v = f.*kOperations02Counts[i].member; v != 0) calculated->counts[i]->SetAsInteger(v);
    };

    AddHeaderLabel(QStringLiteral("qlReportMonthYear"), text::FormatDateTime(QStringLiteral("MMMM YYYY"), period.end),
                   200, 48);
    // Without a branch group there is no group footer, and the sheet goes on the summary band once
    // for the whole report. With one, it goes on the footer, which gives each branch its own.
    report::Band* sheet = &qbSummary;
    if (report::Band* branch = qbGroupFooter()) {
        sheet = branch;
    } else {
        AddHeaderLabel(QStringLiteral("qlForAllBranches"), QStringLiteral("For All Branches"), 200, 70);
        qbPageHeader.height = DesignPixels(96);
    }
    LayOutOperations02Sheet(*sheet, !Variant().ByBranch());
    const auto range = [](const QDate& from, const QDate& to) {
        return text::DateToStr(from) + QStringLiteral(" to ") + text::DateToStr(to);
    };
    // Must follow the layout, which creates the two labels these calls look for by name.
    qrAnyReport.SetCaption(QStringLiteral("qlMonthToDate"), range(period.monthBegin, period.end));
    qrAnyReport.SetCaption(QStringLiteral("qlYearToDate"), range(period.yearBegin, period.end));

    if (Variant().ByBranch()) dm.taBRANCHS.Open();
    // One query serves both periods: it reads from January 1 to the month's end, and the
    // classification picks the month's rows out of it.
    OpenQuery([&](db::Query& query) {
        query.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(period.yearBegin);
        query.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(period.end);
    });
    reports::FitColumns(qrAnyReport);
}

TfmOPERATIONS02DIALOG::TfmOPERATIONS02DIALOG(forms::Application& app, MainVariables& vars, QWidget* parent)
    : TfmOPERATIONS02DIALOG(QStringLiteral("Branch Operations Summary"), app, vars, parent,
                            QStringLiteral("fmOPERATIONS02DIALOG"))
{
}

// Both dialogs come through here and differ in caption and object name. Neither opens a report;
// they leave only the period and the two flags in the shared variables.
TfmOPERATIONS02DIALOG::TfmOPERATIONS02DIALOG(const QString& caption, forms::Application& app, MainVariables& vars,
                                             QWidget* parent, const QString& name)
    : TfmReportDialog(app, vars, caption, parent, name)
{
    deMonth = AddEdit(QStringLiteral("deMonth"), QStringLiteral("Month:"), 2);
    deYear = AddEdit(QStringLiteral("deYear"), QStringLiteral("Year:"), 4);
    // Taken from the application's clock, read once so that month and year come from the same day
    // even around midnight.
    const QDate today = App().Clock.Today();
    deMonth->SetText(text::FormatDateTime(QStringLiteral("mm"), today));
    deYear->SetText(text::FormatDateTime(QStringLiteral("yyyy"), today));
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

void TfmOPERATIONS02DIALOG::FormCreate()
{
    // Starts as cancelled, so a dialog closed by any way other than OK counts as no entry.
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

// Both flags have to be reset here, as an earlier OK that failed leaves EntryCancelled at 0 and
// RetryEntry at 1.
void TfmOPERATIONS02DIALOG::CancelBtnClick()
{
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
}

// Builds each date as text, month first, and converts it, so that a bad year is caught by the
// conversion. Month 4 of 2024 gives January 1, April 1 and April 30, 2024. A failed step leaves
// before the range variables are written.
void TfmOPERATIONS02DIALOG::OKBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    // Until every step has passed the entry counts as failed, so text that
    // does not convert brings the dialog back after the error box.
    vars_.RetryEntry = 1;
    const QString monthText = deMonth->Text();
    const QString yearText = deYear->Text();
    const int month = ConvertOrRaise<EInvalidMonth>(QStringLiteral("Invalid Month"),
                                                    [&] { return text::StrToInt(monthText); });
    // Has to come before the month's length is looked up: QDate has no month 13 and would report 0
    // days for it.
    if (month < 1 || month > 12) return Refuse(QStringLiteral("Invalid Month"));
    const QDate yearBegin = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid YTD Begin Date"), [&] {
        return text::StrToDate(QStringLiteral("01/01/") + yearText);
    });
    // The month's days in that year: February has 29 in a leap year.
    const QString endText =
        monthText + QLatin1Char('/') + QString::number(QDate(yearBegin.year(), month, 1).daysInMonth()) +
        QLatin1Char('/') + yearText;
    // The year to date and the month end on the same day, so this and monthEnd are converted from
    // the same text; monthEnd is the one stored.
    const QDate yearEnd = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid YTD End Date"),
                                                       [&] { return text::StrToDate(endText); });
    if (yearEnd < yearBegin) return Refuse(QStringLiteral("YTD End Date Prior To Begin Date"));
    const QDate monthBegin = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid MTD Begin Date"), [&] {
        return text::StrToDate(monthText + QStringLiteral("/01/") + yearText);
    });
    const QDate monthEnd = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid MTD End Date"),
                                                        [&] { return text::StrToDate(endText); });
    if (monthEnd < monthBegin) return Refuse(QStringLiteral("MTD End Date Prior To Begin Date"));
    // Written together after the last check, so a refused entry leaves the previous period whole
    // instead of mixing old and new dates.
    vars_.AuxiliaryDate = monthBegin;
    vars_.RangeBeginDate = yearBegin;
    vars_.RangeEndDate = monthEnd;
    // Only here does the entry stop counting as failed, so this must stay the last statement.
    vars_.RetryEntry = 0;
}
