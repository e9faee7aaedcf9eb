/*
 * Prints reminder letters and follow-up lists for vehicle and credit life policies that expire
 * within a date range. A dialog's accept handler creates its report through a factory and calls
 * PreviewRange, which binds the two dates and shows the preview. Every report gets its query from
 * InsuranceFamily. The letters then switch off the list bands and place their text in the detail
 * band, while the follow-up reports keep the bands and add columns.
 */
#include "service/reports/INSURANCE.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/ReportMasks.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/FormatDateTime.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::masks;
using namespace reports::variants;
using A = report::Alignment;

// Paid-off loans get no reminder, whatever their policy dates.
reports::ReportFamily InsuranceFamily(const char* name, const char* title, const char* query, QStringList columns,
                                      bool vehicles)
{
    reports::ReportFamily f;
    f.name = QLatin1String(name);
    f.title = QLatin1String(title);
    f.queryName = QLatin1String(query);
    f.columns = std::move(columns);
    // VEHICLES chooses where the policy dates live. Vehicle policies are rows of PROPERTY joined
    // to their loan, so a loan with two expiring vehicles gives two rows; the credit life policy
    // sits in the LOANS row itself. Both ranges include their two limits, and a row with a null
    // expiry date fails the comparison and stays out.
    if (vehicles) {
        f.from = QStringLiteral("PROPERTY INNER JOIN LOANS ON LOANS.LOAN = PROPERTY.LOAN");
        f.where = QStringLiteral("PROPERTY.INSURANCEEXPIRE >= :BEGINDATE AND PROPERTY.INSURANCEEXPIRE <= :ENDDATE "
                                 "AND LOANS.PAYOFFDATE IS NULL");
        // Vehicles of one loan come together, the earliest expiry first, with the street to settle
        // equal dates.
        f.rowOrder = {"PROPERTY.LOAN", "PROPERTY.INSURANCEEXPIRE", "PROPERTY.STREET"};
    } else {
        f.from = QStringLiteral("LOANS");
        f.where = QStringLiteral("POLICYENDDATE >= :BEGINDATE AND POLICYENDDATE <= :ENDDATE AND PAYOFFDATE IS NULL");
        f.rowOrder = {"LOAN"};
    }
    f.variants = {Plain({})};
    return f;
}

// The table prefix matters: PROPERTY also has CITY, STATE and ZIPCODE, and a letter must go to the
// borrower's address, not the vehicle's.
const QStringList kInsuranceBorrowerColumns = {"LOANS.FIRSTNAME", "LOANS.MIDDLEINITL", "LOANS.LASTNAME",
                                               "LOANS.ADDRESSLINE1", "LOANS.ADDRESSLINE2", "LOANS.CITY",
                                               "LOANS.STATE", "LOANS.ZIPCODE"};

const reports::ReportFamily& InsuranceVehicleLetterFamily()
{
    static const reports::ReportFamily f = InsuranceFamily(
        "INSURANCE01", "Vehicle Insurance Letter", "dbPROPERTYLETTERQUERY",
        QStringList{"PROPERTY.INSURANCEDATE", "PROPERTY.INSURANCETERM", "PROPERTY.INSURANCEEXPIRE", "PROPERTY.LOAN",
                    "PROPERTY.STREET"} +
            kInsuranceBorrowerColumns,
        true);
    return f;
}

// CITY, STATE and ZIPCODE are those of PROPERTY here, because the list shows where the vehicle is.
// Only the name comes from LOANS.
const reports::ReportFamily& InsuranceVehicleFollowupFamily()
{
    static const reports::ReportFamily f = InsuranceFamily(
        "INSURANCE02", "Vehicle Insurance Followup Report", "dbPROPERTYREPORTQUERY",
        {"PROPERTY.LOAN", "PROPERTY.STREET", "PROPERTY.CITY", "PROPERTY.STATE", "PROPERTY.ZIPCODE",
         "PROPERTY.INSURANCEDATE", "PROPERTY.INSURANCETERM", "PROPERTY.INSURANCEEXPIRE", "LOANS.FIRSTNAME",
         "LOANS.LASTNAME"},
        true);
    return f;
}

// LOANS is the only table read, so the column names need no prefix.
const reports::ReportFamily& InsuranceCreditLetterFamily()
{
    static const reports::ReportFamily f = InsuranceFamily(
        "INSURANCE03", "Credit Life Insurance Letter", "dbCREDITLIFEQUERY",
        {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "ADDRESSLINE1", "ADDRESSLINE2", "CITY", "STATE", "ZIPCODE",
         "PREMIUMAMOUNT$", "CANCELLAMOUNT$", "COVERAGEAMOUNT$", "POLICYDATE", "POLICYTERM", "POLICYENDDATE"},
        false);
    return f;
}

const reports::ReportFamily& InsuranceCreditFollowupFamily()
{
    static const reports::ReportFamily f = InsuranceFamily(
        "INSURANCE04", "Credit Life Insurance Followup Report", "dbCREDITINSUREQUERY",
        {"LOAN", "LASTNAME", "FIRSTNAME", "PREMIUMAMOUNT$", "CANCELLAMOUNT$", "COVERAGEAMOUNT$", "POLICYDATE",
         "POLICYTERM", "POLICYENDDATE"},
        false);
    return f;
}

// The letters' name and address block: LINE1 the name with the middle initial, LINE2 to LINE4.
void InsuranceLetterAddress(db::Query& q)
{
    // The name goes into LINE1 because AddLetterBody reads it under that name, once for the
    // address and once for the salutation.
    names::AddNameAndAddressFields(q, {.form = names::NameForm::WithMiddleInitial,
                                       .nameWidth = 45,
                                       .lineWidth = 35,
                                       .nameField = QStringLiteral("LINE1")});
}

} // namespace

// Turns the list layout into one letter per row, each on a new page. The date label starts empty;
// PreviewRange fills it, and relies on letter_ to know that the label exists.
void TrfInsuranceReport::MakeLetter()
{
    letter_ = true;
    qbPageHeader.enabled = false;
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    qbDetail.forceNewPage = true;
    qbDetail.Add(report::Item::Label(QStringLiteral("qlLetterDate"), {},
                                     {DesignPixels(0), DesignPixels(40), DesignPixels(300), DesignPixels(18)}));
}

// Places an optional caption and an optional field on one line and returns the top of the next
// line, 20 design pixels lower. The items are named "ql" and "qt" plus NAME, so NAME must differ
// from line to line.
double TrfInsuranceReport::AddLetterLine(double top, const QString& name, const QString& caption, const QString& field,
                                         const QString& mask)
{
    double left = 0;
    if (!caption.isEmpty()) {
        qbDetail.Add(report::Item::Label(QStringLiteral("ql") + name, caption,
                                         {0, DesignPixels(top), 0, DesignPixels(18)}));
        // The field starts behind its caption, at an estimated 8 design pixels per character:
        // "Dear " has 5 characters, so the name begins at 40. Without a caption the field starts
        // at the left edge.
        left = 8.0 * caption.size();
    }
    if (!field.isEmpty())
        qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + name, field,
                                            {DesignPixels(left), DesignPixels(top), DesignPixels(400), DesignPixels(18)},
                                            mask));
    // The band only grows, so lines may be added in any order without cutting off a lower one.
    qbDetail.height = std::max(qbDetail.height, DesignPixels(top + 24));
    return top + 20;
}

void TrfInsuranceReport::PreviewRange(const QDate& begin, const QDate& end)
{
    // The letter is dated when it is previewed, by the application's clock, not when the report
    // was created.
    if (letter_)
        qrAnyReport.SetCaption(QStringLiteral("qlLetterDate"),
                               text::FormatDateTime(QStringLiteral("mmmm d, yyyy"), App().Clock.Today()));
    // The binder holds the dates by reference, so it has to run before this method returns.
    // Binding by name suits both families, whose filters share BEGINDATE and ENDDATE. Letters get
    // no criteria text, which would be meant for a list.
    PreviewWith(
        [&](db::Query& q) {
            q.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(begin);
            q.ParamByName(QStringLiteral("ENDDATE")).SetAsDateTime(end);
        },
        letter_ ? QString() : reports::RangeCriteria(begin, end));
}

// The address block, the loan, the salutation, the reminder with its date
// on a line of its own, the request and the closing.
void TrfInsuranceReport::AddLetterBody(const QString& loanCaption, const QString& reminder, const QString& dateField,
                                       const QString& dateMask, const QString& request)
{
    // Each top is the previous return value plus a gap. The address lines stand at 100, 120, 140
    // and 160 and return 180, so the loan line lands at 210, the salutation at 260, the reminder
    // at 300, the date at 330, the request at 360 and the closing at 420. The band thus becomes at
    // least 444 high. A gap changed here moves everything below it.
    double top = 100;
    for (const char* f : {"LINE1", "LINE2", "LINE3", "LINE4"}) top = AddLetterLine(top, QLatin1String(f), {}, QLatin1String(f));
    top = AddLetterLine(top + 30, QStringLiteral("Loan"), loanCaption, QStringLiteral("LOAN"));
    top = AddLetterLine(top + 30, QStringLiteral("Dear"), QStringLiteral("Dear "), QStringLiteral("LINE1"));
    top = AddLetterLine(top + 20, QStringLiteral("Reminder"), reminder);
    top = AddLetterLine(top + 10, QStringLiteral("ExpireDate"), {}, dateField, dateMask);
    top = AddLetterLine(top + 10, QStringLiteral("Request"), request);
    AddLetterLine(top + 40, QStringLiteral("Sincerely"), QStringLiteral("Sincerely,"));
}

// The letter follows the vehicle, not the borrower: two vehicles expiring in the range give two
// letters, each with its own date.
TrfINSURANCE01::TrfINSURANCE01(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfInsuranceReport(InsuranceVehicleLetterFamily(), {}, app, dm.dbLOANS, parent), dbPROPERTYLETTERQUERY(MainQuery())
{
    InsuranceLetterAddress(dbPROPERTYLETTERQUERY);
    MakeLetter();
    AddLetterBody(QStringLiteral("Re Loan Account "),
        QStringLiteral("This is a reminder that the insurance policy on your vehicle expires on"),
        QStringLiteral("INSURANCEEXPIRE"), QStringLiteral("MM/DD/YYYY"),
        QStringLiteral("Please contact us as soon as possible to renew your coverage."));
}

TrfINSURANCE02::TrfINSURANCE02(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfInsuranceReport(InsuranceVehicleFollowupFamily(), {}, app, dm.dbLOANS, parent), dbPROPERTYREPORTQUERY(MainQuery())
{
    names::AddNameAndAddressFields(dbPROPERTYREPORTQUERY, {.form = names::NameForm::Plain, .nameWidth = 45});
    dbPROPERTYREPORTQUERY.AddCalculatedField(QStringLiteral("CITYSTATEZIP"), db::FieldType::String, 35);
    // A handler already set on the query is kept and run first; replacing it outright would lose
    // the fields it calculates. It is captured by value, since this local variable ends with the
    // constructor.
    auto before = dbPROPERTYREPORTQUERY.OnCalcFields;
    dbPROPERTYREPORTQUERY.OnCalcFields = [before](db::DataSet& ds) {
        if (before) before(ds);
        auto text = [&](const char* f) { return ds.FieldByName(QLatin1String(f)).AsString(); };
        // The line is cut to 35 characters, the width declared for CITYSTATEZIP above. The two
        // numbers have to change together.
        ds.FieldByName(QStringLiteral("CITYSTATEZIP"))
            .SetValue(names::CityLine(text("CITY"), text("STATE"), text("ZIPCODE")).left(35));
    };
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 80},
        {"CUSTOMERNAME", {"Customer", "Name"}, 85, 200},
        {"STREET", {"Vehicle", "Address"}, 290, 220},
        {"INSURANCEDATE", {"Policy", "Date"}, 515, 80, "MM/DD/YYYY"},
        {"INSURANCETERM", {"Policy", "Term"}, 600, 50, {}, A::Right},
        {"INSURANCEEXPIRE", {"Expiration", "Date"}, 660, 80, "MM/DD/YYYY"},
    });
    // The vehicle's city line under its street.
    qbDetail.Add(report::Item::DataText(QStringLiteral("qtCITYSTATEZIP"), QStringLiteral("CITYSTATEZIP"),
                                        {DesignPixels(290), DesignPixels(20), DesignPixels(220), DesignPixels(16)}));
    // The city line starts at 20 and is 16 high, so it ends at 36 and needs a band taller than a
    // single line.
    qbDetail.height = DesignPixels(40);
    qbSummary.enabled = false;
    reports::FitColumns(qrAnyReport);
}

// The query reads LOANS without a join, so each matching loan row gives one letter.
TrfINSURANCE03::TrfINSURANCE03(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfInsuranceReport(InsuranceCreditLetterFamily(), {}, app, dm.dbLOANS, parent), dbCREDITLIFEQUERY(MainQuery())
{
    InsuranceLetterAddress(dbCREDITLIFEQUERY);
    MakeLetter();
    AddLetterBody(QStringLiteral("RE:  Loan Account "),
        QStringLiteral("This is a reminder that your credit life insurance policy is due to expire on"),
        QStringLiteral("POLICYENDDATE"), QStringLiteral("mm/dd/yyyy"),
        QStringLiteral("Please contact us as soon as possible to renew your policy."));
}

TrfINSURANCE04::TrfINSURANCE04(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfInsuranceReport(InsuranceCreditFollowupFamily(), {}, app, dm.dbLOANS, parent), dbCREDITINSUREQUERY(MainQuery())
{
    names::AddNameAndAddressFields(dbCREDITINSUREQUERY, {.form = names::NameForm::Plain, .nameWidth = 45});
    AddColumns({
        {"LOAN", {"Loan", "Account"}, 0, 75},
        {"CUSTOMERNAME", {"Customer", "Name"}, 80, 170},
        {"PREMIUMAMOUNT$", {"Premium", "Amount"}, 255, 95, kMoney, A::Right},
        {"CANCELLAMOUNT$", {"Cancel", "Amount"}, 355, 95, kMoney, A::Right},
        {"COVERAGEAMOUNT$", {"Coverage", "Amount"}, 455, 95, kMoney, A::Right},
        {"POLICYDATE", {"Policy", "Date"}, 555, 75, "mm/dd/yyyy"},
        {"POLICYTERM", {"Policy", "Term"}, 635, 40, {}, A::Right},
        {"POLICYENDDATE", {"Policy", "Expiration"}, 680, 80, "mm/dd/yyyy"},
    });
    // The caption starts at 80, under the customer name, which leaves the three sums free to stand
    // under their amounts.
    AddTotals(qbSummary, QStringLiteral("Total"), QStringLiteral("Total"), 80,
              {{"SUM(PREMIUMAMOUNT$)", "PREMIUMAMOUNT$", kMoney},
               {"SUM(CANCELLAMOUNT$)", "CANCELLAMOUNT$", kMoney},
               {"SUM(COVERAGEAMOUNT$)", "COVERAGEAMOUNT$", kMoney}});
    reports::FitColumns(qrAnyReport);
}

// REPORT is a factory, not a finished report: each accept creates a new one. The temporary pointer
// lives until PreviewRange returns and then destroys the report, so the preview must be over by
// that time.
TfmInsuranceDialog::TfmInsuranceDialog(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                       const QString& caption, const QString& kind, const QString& range,
                                       const QString& name, Report report, QWidget* parent)
    : TfmDateRangeDialog(app, vars, {.caption = caption, .headings = {kind, range}}, {.storeRange = false}, parent,
                         name),
      dm_(dm),
      report_(std::move(report))
{
    OnAccepted = [this] { report_(App(), dm_, parentWidget())->PreviewRange(BeginDate(), EndDate()); };
}

namespace {

// Wraps the creation of FORM in a function that returns it as a TrfInsuranceReport, the type the
// shared dialog works with. FORM must derive from that class and be constructible from the
// application, the data module and the parent.
template <class Form>
TfmInsuranceDialog::Report InsuranceReportOf()
{
    return [](forms::Application& app, TdmLOANS& dm, QWidget* parent) -> std::unique_ptr<TrfInsuranceReport> {
        return forms::CreateForm<Form>(app, dm, parent);
    };
}

} // namespace

// The four dialogs differ only in their texts, their form name and the report type handed to the
// factory; the behaviour is that of TfmInsuranceDialog.
TfmINSURANCE01DIALOG::TfmINSURANCE01DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmInsuranceDialog(app, dm, vars, QStringLiteral("Vehicle Insurance Letter"), QStringLiteral("Vehicle Insurance"),
                         QStringLiteral("Policy Expiration Date"), QStringLiteral("fmINSURANCE01DIALOG"),
                         InsuranceReportOf<TrfINSURANCE01>(), parent)
{
}

TfmINSURANCE02DIALOG::TfmINSURANCE02DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmInsuranceDialog(app, dm, vars, QStringLiteral("Vehicle Insurance Followup Report Date Range"),
                         QStringLiteral("Vehicle Insurance"), QStringLiteral("Policy Expiration Date Range"),
                         QStringLiteral("fmINSURANCE02DIALOG"), InsuranceReportOf<TrfINSURANCE02>(), parent)
{
}

TfmINSURANCE03DIALOG::TfmINSURANCE03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmInsuranceDialog(app, dm, vars, QStringLiteral("Credit Life Insurance Letter"),
                         QStringLiteral("Credit Life Insurance"), QStringLiteral("Policy Expiration Date Range"),
                         QStringLiteral("fmINSURANCE03DIALOG"), InsuranceReportOf<TrfINSURANCE03>(), parent)
{
}

TfmINSURANCE04DIALOG::TfmINSURANCE04DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent)
    : TfmInsuranceDialog(app, dm, vars, QStringLiteral("Credit Life Insurance Followup Report Date Range"),
                         QStringLiteral("Credit Life Insurance"), QStringLiteral("Policy Expiration Date Range"),
                         QStringLiteral("fmINSURANCE04DIALOG"), InsuranceReportOf<TrfINSURANCE04>(), parent)
{
}
