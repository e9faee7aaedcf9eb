/*
 * Prints each investor on a page of its own with a list of the loans invested in. The investor
 * table drives the detail band, and a sub-detail reads INVESTORLOANS through a cursor, matched on
 * INVESTORID. Names and the city line are calculated fields, filled by handlers set before the
 * tables are opened. The constructor does all the work, so the report is ready to run once it
 * returns.
 */
#include "service/reports/OPERATIONS11.h"
#include "service/reports/ColumnFit.h"
#include "service/reports/RecordBlocks.h"

#include "platform/db/Field.h"
#include "platform/report/DataSetCursor.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using records::Shown;

// INVESTOR and LINE3 are calculated by the constructor's handler; the other names are read from
// INVESTORS. The two lines without a caption continue the mailing address.
const std::vector<sheet::Line>& Operations11InvestorLines()
{
    static const std::vector<sheet::Line> lines = {
        {Shown("Investor ID:", "INVESTORID"), {}},
        {Shown("Investor Name:", "INVESTOR"), {}},
        {Shown("Company:", "COMPANY"), {}},
        {Shown("Mailing Address:", "ADDRESSLINE1"), {}},
        {Shown(nullptr, "ADDRESSLINE2"), {}},
        {Shown(nullptr, "LINE3"), {}},
        {Shown("Phone Number:", "PHONE"), {}},
        {Shown("Fax Number:", "FAX"), {}},
        {Shown("Email Address:", "EMAIL"), {}},
        {Shown("Distribution Check Payee:", "CHECKPAYEE"), {}},
        {Shown("Tax ID:", "TAXID"), {}},
    };
    return lines;
}

QString Operations11Column(db::DataSet& d, const char* name) { return d.FieldByName(QLatin1String(name)).AsString(); }

} // namespace

TrfOPERATIONS11::TrfOPERATIONS11(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportForm(app, parent, QStringLiteral("rfOPERATIONS11")),
      dbInvestors(dm.dbLOANS, QStringLiteral("INVESTORS")),
      dbInvestorLoans(dm.dbLOANS, QStringLiteral("INVESTORLOANS"))
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    SetReportTitle(QStringLiteral("Investor Information"));
    // The investor block carries its own captions and the loan list its own headings, so the
    // common column header has no use here.
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;

    dbInvestors.AddCalculatedField(QStringLiteral("INVESTOR"), db::FieldType::String, 40);
    dbInvestors.AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 40);
    // Both results are cut to 40 characters, the size their fields were declared with.
    dbInvestors.OnCalcFields = [](db::DataSet& d) {
        const auto part = [&](const char* name) { return text::Trim(Operations11Column(d, name)); };
        d.FieldByName(QStringLiteral("INVESTOR"))
            .SetValue((part("FIRSTNAME") + QLatin1Char(' ') + part("MIDDLEINITL") + QLatin1Char(' ') + part("LASTNAME"))
                          .left(40));
        d.FieldByName(QStringLiteral("LINE3"))
            .SetValue(names::CityLine(Operations11Column(d, "CITY"), Operations11Column(d, "STATE"),
                                      Operations11Column(d, "ZIPCODE"))
                          .left(40));
    };
    // Brings in the borrower's name parts that the handler below joins into BORROWER, so it has to
    // come before the table is opened.
    AddViewLookups(dbInvestorLoans, dm, records::LoanNameLookups());
    dbInvestorLoans.AddCalculatedField(QStringLiteral("BORROWER"), db::FieldType::String, 40);
    dbInvestorLoans.OnCalcFields = [](db::DataSet& d) {
        d.FieldByName(QStringLiteral("BORROWER"))
            .SetValue(names::CustomerName(Operations11Column(d, "FIRSTNAME"), Operations11Column(d, "MIDDLEINITL"),
                                          Operations11Column(d, "LASTNAME"), names::NameForm::WithMiddleInitial)
                          .left(40));
    };
    SetDataSet(dbInvestors);
    qbDetail.forceNewPage = true;
    // AddLines returns the height its lines take up; the 4 added leave a little room below the
    // last one.
    qbDetail.height = sheet::AddLines(qbDetail, Operations11InvestorLines()) + 4;

    // The sub-detail gets a bare pointer, so the cursor is kept in a member to outlive the
    // constructor. That member is declared after dbInvestorLoans and is therefore destroyed before
    // the table it reads.
    loans_ = std::make_unique<report::DataSetCursor>(dbInvestorLoans);
    // The two INVESTORID names tie the investor to the loan rows, so each page lists only its own
    // investor's rows.
    report::SubDetail& sub = qrAnyReport.AddSubDetail(QStringLiteral("qbInvestorLoans"), loans_.get(),
                                                      QStringLiteral("INVESTORID"), QStringLiteral("INVESTORID"));
    struct Heading {
        const char* field;
        const char* caption;
        double left;
        double width;
        const char* mask;
        report::Alignment alignment;
    };
    using A = report::Alignment;
    const Heading headings[] = {
        {"LOAN", "Loan", 20, 80, "", A::Left},
        {"BORROWER", "Borrower Name", 105, 250, "", A::Left},
        {"INVESTMENTAMOUNT", "Investment", 360, 110, "$###,###,000.00", A::Right},
        {"PERCENTOFLOAN", "Percent of Loan", 475, 100, "##0.0000%", A::Right},
    };
    sub.header.height = DesignPixels(24);
    sub.detail.height = DesignPixels(18);
    // One entry makes both the heading and the value below it, with the same left edge, width and
    // alignment, so the two cannot drift apart.
    for (const Heading& h : headings) {
        const QString field = QLatin1String(h.field);
        sub.header.Add(report::Item::Label(QStringLiteral("qlHead") + field, QLatin1String(h.caption),
                                           {DesignPixels(h.left), DesignPixels(4), DesignPixels(h.width),
                                            DesignPixels(16)},
                                           h.alignment))
            .Bold();
        sub.detail.Add(report::Item::DataText(QStringLiteral("qt") + field, field,
                                              {DesignPixels(h.left), DesignPixels(1), DesignPixels(h.width),
                                               DesignPixels(16)},
                                              QLatin1String(h.mask), h.alignment));
    }

    // Opened from the inside out: the lookup tables, the loan rows that use them, then the
    // investors that drive the report.
    OpenViewLookups(dm, records::LoanNameLookups());
    dbInvestorLoans.Open();
    dbInvestors.Open();
    reports::FitColumns(qrAnyReport);
}

// Defined here because the header only declares DataSetCursor, and unique_ptr needs the complete
// type to delete it.
TrfOPERATIONS11::~TrfOPERATIONS11() = default;
