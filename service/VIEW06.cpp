/*
 * Prints investors with their shares in loans, as a master and detail report. The investors come
 * from the table dbInvestors when the suffix is empty and from the query quInvestors otherwise;
 * Investors() makes that choice for the data source and the report alike. dbInvestorLoans is
 * linked to that source by INVESTORID, so its rows follow the investor being printed. The
 * constructor defines fields and layout, and FormCreate opens the data in order: lookup tables,
 * investors, then shares.
 */
#include "service/VIEW06.h"
#include "service/reports/ColumnFit.h"

#include "platform/db/Field.h"
#include "platform/report/DataSetCursor.h"
#include "platform/text/Strings.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/RecordSheet.h"
#include "shared/SelectionVariables.h"

namespace {

// The names must exist on both investor datasets. INVESTOR, LINE3 and COMPANYNAME are added in the
// constructor; the others are read from the investors table itself. Lines without a label continue
// the address above them.
const std::vector<sheet::Line>& InvestorLines() {
    static const std::vector<sheet::Line> lines = {
        {{.label = "Investor ID:", .field = "INVESTORID"}, {}},
        {{.label = "Investor Name:", .field = "INVESTOR"}, {}},
        {{.label = "Investor Company:", .field = "COMPANY"}, {}},
        {{.label = "Mailing Address:", .field = "ADDRESSLINE1"}, {}},
        {{.field = "ADDRESSLINE2"}, {}},
        {{.field = "LINE3"}, {}},
        {{.label = "Email Address:", .field = "EMAIL"}, {}},
        {{.label = "Phone Number:", .field = "PHONE"}, {}},
        {{.label = "Fax Number:", .field = "FAX"}, {}},
        {{.label = "Distribution Check Payee:", .field = "CHECKPAYEE"}, {}},
        {{.label = "Tax ID:", .field = "TAXID"}, {}},
        {{.label = "Internal Company:", .field = "COMPANYCODE", .second = "COMPANYNAME"}, {}},
    };
    return lines;
}

// The share columns: heading, field, left and width in design pixels, mask.
struct View06Column {
    const char* heading;
    const char* field;
    double left, width;
    const char* mask;
};
// Headings and data items are both placed from this table, which keeps them aligned. The last
// column ends at 530 + 110 = 640 design pixels; a wider column means moving those to its right. An
// empty mask is used for the text columns.
const View06Column kShareColumns[] = {
    {"Loan", "LOAN", 0, 90, ""},
    {"Borrower Name", "BORROWER", 100, 280, ""},
    {"Investment", "INVESTMENTAMOUNT", 390, 120, "$###,###,000.00"},
    {"Percent of Loan", "PERCENTOFLOAN", 530, 110, "##0.0000%"},
};

QString View06Trimmed(db::DataSet& d, const char* field) {
    return text::Trim(d.FieldByName(QLatin1String(field)).AsString());
}

} // namespace

const reports::ReportFamily& TvfVIEW06::Family() {
    using namespace reports::variants;
    static const reports::ReportFamily family = [] {
        reports::ReportFamily f;
        f.name = QStringLiteral("VIEW06");
        f.title = QStringLiteral("Investor Information");
        f.queryName = QStringLiteral("quInvestors");
        f.columns = {QStringLiteral("*")};
        f.from = QStringLiteral("investors");
        // The investor ID stands where other families have the loan, so SelectedLoan carries an
        // investor ID here.
        f.loanColumn = QStringLiteral("investorid");
        // The all member reads the table dbInvestors; its row only names it.
        f.variants = {Plain(), Selected(QStringLiteral("LN"), QStringLiteral("investorid  =  :investorid"), Unordered()),
                      Selected(QStringLiteral("SSN"), QStringLiteral("taxid  =  :taxid")),
                      Selected(QStringLiteral("BN"), QStringLiteral("UPPER( lastname  ) =   UPPER( :lastname )"))};
        return f;
    }();
    return family;
}

// The initializers depend on order: Investors() asks the base for its variant and returns
// quInvestors or dbInvestors, so dsInvestors has to be declared after both.
TvfVIEW06::TvfVIEW06(const QString& suffix, forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                     QWidget* parent)
    : TrfFamilyReport(Family(), suffix, app, dm.dbLOANS, parent),
      quInvestors(MainQuery()),
      dbInvestors(dm.dbLOANS, QStringLiteral("INVESTORS")),
      dsInvestors(&Investors()),
      dbInvestorLoans(dm.dbLOANS, QStringLiteral("INVESTORLOANS")),
      dm_(dm),
      vars_(vars) {
    setObjectName(QStringLiteral("vfVIEW06") + suffix);
    SetCaption(Family().title);
    // Both datasets get the same extra fields and the same handler, although a form reads just one
    // of them. The sheet can then use one list of lines for all members.
    for (db::DataSet* investors : {static_cast<db::DataSet*>(&quInvestors), static_cast<db::DataSet*>(&dbInvestors)}) {
        investors->AddCalculatedField(QStringLiteral("INVESTOR"), db::FieldType::String, 40);
        investors->AddCalculatedField(QStringLiteral("LINE3"), db::FieldType::String, 35);
        investors->AddLookupField(QStringLiteral("COMPANYNAME"), db::FieldType::String, 35,
                                  QStringLiteral("COMPANYCODE"), &dm.taCOMPANYS, QStringLiteral("COMPANYCODE"),
                                  QStringLiteral("COMPANYNAME"));
        investors->OnCalcFields = [this](db::DataSet& d) { quInvestorsCalcFields(d); };
    }
    // The detail is indexed on the same column that links it to its master below.
    dbInvestorLoans.IndexFieldNames = QStringLiteral("INVESTORID");
    // The share rows hold the loan number but not the borrower, so the name parts are looked up in
    // taLOANS and joined in dbInvestorLoansCalcFields.
    dbInvestorLoans.AddLookupField(QStringLiteral("FIRSTNAME"), db::FieldType::String, 15, QStringLiteral("LOAN"),
                                   &dm.taLOANS, QStringLiteral("LOAN"), QStringLiteral("FIRSTNAME"));
    dbInvestorLoans.AddLookupField(QStringLiteral("MIDDLEINITL"), db::FieldType::String, 2, QStringLiteral("LOAN"),
                                   &dm.taLOANS, QStringLiteral("LOAN"), QStringLiteral("MIDDLEINITL"));
    dbInvestorLoans.AddLookupField(QStringLiteral("LASTNAME"), db::FieldType::String, 20, QStringLiteral("LOAN"),
                                   &dm.taLOANS, QStringLiteral("LOAN"), QStringLiteral("LASTNAME"));
    dbInvestorLoans.AddCalculatedField(QStringLiteral("BORROWER"), db::FieldType::String, 40);
    dbInvestorLoans.OnCalcFields = [this](db::DataSet& d) { dbInvestorLoansCalcFields(d); };
    // Moving to another investor narrows the detail to the rows with that INVESTORID.
    dbInvestorLoans.SetMasterSource(&dsInvestors, QStringLiteral("INVESTORID"));

    SetDataSet(Investors());
    qbColumnHeader.enabled = false;
    qbSummary.enabled = false;
    // The returned value serves as the lower edge of the sheet's lines, and the headings are
    // placed 16 design pixels below it.
    const double lines = sheet::AddLines(qbDetail, InvestorLines());
    // The share headings close the investor's block; a page each.
    const double top = lines + DesignPixels(16);
    report::Font bold;
    bold.bold = true;
    for (const View06Column& c : kShareColumns)
        qbDetail.Add(report::Item::Label(QStringLiteral("qlHead%1").arg(QLatin1String(c.field)),
                                         QString::fromLatin1(c.heading),
                                         {DesignPixels(c.left), top, DesignPixels(c.width), DesignPixels(16)}))
            .WithFont(bold);
    // The headings take 16 of these 20 design pixels, which leaves 4 before the first share line.
    qbDetail.height = top + DesignPixels(20);

    // The report is given a plain pointer, so loans_ must own the cursor for as long as the form
    // lives.
    loans_ = std::make_unique<report::DataSetCursor>(dbInvestorLoans);
    report::SubDetail& shares = qrAnyReport.AddSubDetail(QStringLiteral("qsInvestorLoans"), loans_.get());
    for (const View06Column& c : kShareColumns)
        shares.detail.Add(report::Item::DataText("qt" + QString::fromLatin1(c.field), QString::fromLatin1(c.field),
                                                 {DesignPixels(c.left), 0, DesignPixels(c.width), DesignPixels(16)},
                                                 QString::fromLatin1(c.mask)));
    shares.detail.height = DesignPixels(18);
    qbDetail.forceNewPage = true;  // each investor on a page of its own
    OnCreate = [this] { FormCreate(); };
    reports::FitColumns(qrAnyReport);
}

// Defined here because the header just declares DataSetCursor, and destroying loans_ needs the
// complete type.
TvfVIEW06::~TvfVIEW06() = default;

// The empty suffix marks the all member. Code that needs the current investors should go through
// this method, or it may read the dataset that was never opened.
db::DataSet& TvfVIEW06::Investors() {
    if (Variant().suffix.isEmpty()) return dbInvestors;
    return quInvestors;
}

// Can run again: tables already open are left as they are, while the query is closed and reopened
// to take up a new selection.
void TvfVIEW06::FormCreate() {
    // Opened first because COMPANYNAME and the borrower's name parts are looked up in these
    // tables.
    for (db::Table* table : {&dm_.taCOMPANYS, &dm_.taLOANS})
        if (!table->Active()) table->Open();
    if (Variant().suffix.isEmpty()) {
        if (!dbInvestors.Active()) dbInvestors.Open();
    } else {
        quInvestors.Close();
        sheet::BindSelection(quInvestors, vars_);
        quInvestors.Open();
    }
    if (!dbInvestorLoans.Active()) dbInvestorLoans.Open();
}

// Serves quInvestors and dbInvestors alike. The cuts to 40 and 35 match the widths given to
// INVESTOR and LINE3 in the constructor. An empty middle initial leaves two blanks between first
// and last name.
void TvfVIEW06::quInvestorsCalcFields(db::DataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("INVESTOR"))
        .SetValue((View06Trimmed(DataSet, "FIRSTNAME") + QLatin1Char(' ') + View06Trimmed(DataSet, "MIDDLEINITL") +
                   QLatin1Char(' ') + View06Trimmed(DataSet, "LASTNAME"))
                      .left(40));
    DataSet.FieldByName(QStringLiteral("LINE3"))
        .SetValue(names::CityLine(DataSet.FieldByName(QStringLiteral("CITY")).AsString(),
                                  DataSet.FieldByName(QStringLiteral("STATE")).AsString(),
                                  DataSet.FieldByName(QStringLiteral("ZIPCODE")).AsString())
                      .left(35));
}

// Unlike the investor's name, the borrower's goes through names::CustomerName, so the two may
// differ in form.
void TvfVIEW06::dbInvestorLoansCalcFields(db::DataSet& DataSet) {
    const auto column = [&](const char* name) { return DataSet.FieldByName(QLatin1String(name)).AsString(); };
    DataSet.FieldByName(QStringLiteral("BORROWER"))
        .SetValue(names::CustomerName(column("FIRSTNAME"), column("MIDDLEINITL"), column("LASTNAME"),
                                      names::NameForm::WithMiddleInitial)
                      .left(40));
}
