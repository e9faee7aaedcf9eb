/*
 * Prints the directories of people, branches and companies, each from a description that holds its
 * query, its columns and, for investors, a second line. A description is built once, on the first
 * call of its function; the numbered report classes only pick one and hand it to
 * TrfDirectoryReport. That constructor lays out the form but leaves the query to FormCreate, which
 * opens it when OnCreate runs. The choice about blank identifiers made in Query decides whether
 * FormCreate has a parameter to fill.
 */
#include "service/reports/DIRECTORIES.h"
#include "service/reports/ColumnFit.h"

#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace {

using namespace reports::variants;
using reports::Column;
using reports::Key;

// LeftOut adds a condition with one parameter to the query, Printed adds none; FormCreate relies
// on that difference.
enum class BlankIds { Printed, LeftOut };

// A directory over TABLE, ordered by ORDER and then by its identifier ID;
// the identifiers of six blanks left out or not.
reports::ReportFamily Query(const char* name, const char* title, const char* table, QStringList columns,
                            QStringList order, const char* id, BlankIds blank)
{
    reports::ReportFamily f;
    f.name = QString::fromLatin1(name);
    f.title = QString::fromLatin1(title);
    f.queryName = QStringLiteral("quDirectory");
    f.columns = std::move(columns);
    f.from = QString::fromLatin1(table);
    // The sort keys are named for loans, but they work through nameColumns and loanColumn, so any
    // table can be sorted by putting its own name and identifier columns there.
    f.nameColumns = std::move(order);
    f.loanColumn = QString::fromLatin1(id);
    // Both places of %1 are filled: APPRAISERID gives "APPRAISERID <> :APPRAISERID". In SQL a null
    // identifier does not satisfy this comparison either, so such rows drop out too.
    if (blank == BlankIds::LeftOut) f.where = QStringLiteral("%1 <> :%1").arg(f.loanColumn);
    f.variants = {Plain({Key::BorrowerName, Key::Loan})};
    return f;
}

const QStringList kPersonOrder = {"LASTNAME", "FIRSTNAME", "MIDDLEINITL"};

// A person's name as its three stored fields at fixed places from LEFT, the heading over the first.
std::vector<Column> NameColumns(const char* heading, double left)
{
    // With LEFT at 85 the first name takes 85 to 200, the initial 205 to 225 and the last name 230
    // to 390, which is why the column after a name starts at 400.
    return {{"FIRSTNAME", {heading}, left, 115},
            {"MIDDLEINITL", {}, left + 120, 20},
            {"LASTNAME", {}, left + 145, 160}};
}

std::vector<Column> Join(std::vector<std::vector<Column>> parts)
{
    std::vector<Column> all;
    // The parts keep the order they are given in, so the callers pass the identifier, then the
    // name columns, then the rest.
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const reports::DirectoryDescription& Appraisers()
{
    // The static record lives until the program ends, so the reference returned stays valid for
    // the report built from it. The other description functions work the same way.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES01", "Appraisers Directory", "APPRAISERS",
                       {"APPRAISERID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "HOMEPHONE", "WORKPHONE"},
                       kPersonOrder, "APPRAISERID", BlankIds::LeftOut),
        .columns = Join({{{"APPRAISERID", {"Appraiser ID"}, 0, 80}},
                         NameColumns("Appraiser Name", 85),
                         {{"HOMEPHONE", {"Home Phone"}, 400, 95}, {"WORKPHONE", {"Work Phone"}, 500, 95}}}),
    };
    return d;
}

const reports::DirectoryDescription& Borrowers()
{
    // CUSTOMERNAME is not among the selected columns: borrowerName makes the report add it as a
    // name field. The three stored name parts are fetched for that and for the sort, not to be
    // printed singly.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES02", "Borrowers Directory", "LOANS",
                       {"LOAN", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "HOMEPHONE", "WORKPHONE", "SOCIALSECURITY"},
                       kPersonOrder, "LOAN", BlankIds::Printed),
        .borrowerName = true,
        .columns = {{"LOAN", {"Loan Number"}, 0, 80},
                    {"CUSTOMERNAME", {"Borrower Name"}, 85, 300},
                    {"SOCIALSECURITY", {"SSN/Tax ID"}, 390, 95},
                    {"HOMEPHONE", {"Home Phone"}, 490, 95},
                    {"WORKPHONE", {"Work Phone"}, 590, 95}},
    };
    return d;
}

const reports::DirectoryDescription& Branches()
{
    // The name is a single column here, so the sort is by BRANCHNAME and then by code; two
    // branches of the same name come in code order.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES03", "Branches Directory", "BRANCHS",
                       {"BRANCHCODE", "BRANCHNAME", "CITY", "PHONE"}, {"BRANCHNAME"}, "BRANCHCODE", BlankIds::LeftOut),
        .columns = {{"BRANCHCODE", {"Branch Code"}, 0, 80},
                    {"BRANCHNAME", {"Branch Name"}, 85, 260},
                    {"CITY", {"City"}, 350, 150},
                    {"PHONE", {"Phone"}, 505, 95}},
    };
    return d;
}

const reports::DirectoryDescription& Brokers()
{
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES04", "Brokers Directory", "BROKERS",
                       {"BROKERID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "TAXID", "PHONE"}, kPersonOrder,
                       "BROKERID", BlankIds::LeftOut),
        .columns = Join({{{"BROKERID", {"Broker ID"}, 0, 80}},
                         NameColumns("Broker Name", 85),
                         {{"TAXID", {"Tax ID"}, 400, 95}, {"PHONE", {"Phone"}, 500, 95}}}),
    };
    return d;
}

const reports::DirectoryDescription& Companies()
{
    // As with the branches, one name column serves both as sort key and as printed name, so
    // NameColumns and Join are not needed.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES05", "Companies Directory", "COMPANYS",
                       {"COMPANYCODE", "COMPANYNAME", "TAXID", "PHONE"}, {"COMPANYNAME"}, "COMPANYCODE", BlankIds::LeftOut),
        .columns = {{"COMPANYCODE", {"Company Code"}, 0, 80},
                    {"COMPANYNAME", {"Company Name"}, 85, 260},
                    {"TAXID", {"Tax ID"}, 350, 95},
                    {"PHONE", {"Phone"}, 450, 95}},
    };
    return d;
}

const reports::DirectoryDescription& Employees()
{
    // Employees with a blank identifier are listed too, so this query has neither condition nor
    // parameter.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES06", "Employees Directory", "EMPLOYEES",
                       {"EMPLOYEEID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "BRANCHCODE", "PHONE"},
                       kPersonOrder, "EMPLOYEEID", BlankIds::Printed),
        .columns = Join({{{"EMPLOYEEID", {"Employee ID"}, 0, 80}},
                         NameColumns("Employee Name", 85),
                         {{"BRANCHCODE", {"Branch"}, 400, 60}, {"PHONE", {"Phone"}, 465, 95}}}),
    };
    return d;
}

const reports::DirectoryDescription& Investors()
{
    // COMPANY sorts after the three name parts, so investors whose person names are equal fall in
    // company order. It is printed through secondLine at 85, under the name, and not as a column
    // of its own.
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES07", "Investors Directory", "INVESTORS",
                       {"INVESTORID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "COMPANY", "TAXID", "PHONE", "FAX"},
                       {"LASTNAME", "FIRSTNAME", "MIDDLEINITL", "COMPANY"}, "INVESTORID", BlankIds::Printed),
        .columns = Join({{{"INVESTORID", {"Investor ID"}, 0, 80}},
                         NameColumns("Investor Name", 85),
                         {{"TAXID", {"Tax ID"}, 400, 95}, {"PHONE", {"Phone"}, 500, 95}, {"FAX", {"Fax"}, 600, 95}}}),
        .secondLine = {"COMPANY", {}, 85, 300},
    };
    return d;
}

const reports::DirectoryDescription& LoanReps()
{
    static const reports::DirectoryDescription d{
        .query = Query("DIRECTORIES08", "Loan Reps Directory", "LOANREPS",
                       {"LOANREPID", "FIRSTNAME", "MIDDLEINITL", "LASTNAME", "BRANCHCODE", "PHONE"}, kPersonOrder,
                       "LOANREPID", BlankIds::LeftOut),
        .columns = Join({{{"LOANREPID", {"Loan Rep ID"}, 0, 80}},
                         NameColumns("Loan Rep Name", 85),
                         {{"BRANCHCODE", {"Branch"}, 400, 60}, {"PHONE", {"Phone"}, 465, 95}}}),
    };
    return d;
}

} // namespace

TrfDirectoryReport::TrfDirectoryReport(const reports::DirectoryDescription& description,
                                       forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfFamilyReport(description.query, {}, app, dm.dbLOANS, parent)
{
    qrAnyReport.page.SetMargins(6.35, 12.7, 6.35, 12.7);
    // Only the borrowers ask for this field; the other directories print stored columns alone.
    if (description.borrowerName)
        names::AddNameAndAddressFields(MainQuery(), {.form = names::NameForm::WithMiddleInitial});
    AddColumns(description.columns);
    // An empty field name means the directory has no second line. Where there is one, it takes 17
    // to 33 in design pixels, and the detail band is set to 36 to hold it.
    if (!description.secondLine.field.isEmpty()) {
        const Column& c = description.secondLine;
        qbDetail.Add(report::Item::DataText(QStringLiteral("qt") + c.field, c.field,
                                            {DesignPixels(c.left), DesignPixels(17), DesignPixels(c.width),
                                             DesignPixels(16)}));
        qbDetail.height = DesignPixels(36);
    }
    // No totals are added to a directory, so the summary band has nothing to print.
    qbSummary.enabled = false;
    // The query is opened when OnCreate runs and not in this constructor, unlike in the collection
    // reports; FitColumns below is therefore called before FormCreate has opened it.
    OnCreate = [this] { FormCreate(); };
    reports::FitColumns(qrAnyReport);
}

void TrfDirectoryReport::FormCreate()
{
    // The count is 0 for a directory built with BlankIds::Printed, such as the borrowers; without
    // the test, the code would address a parameter that the query does not have.
    OpenQuery([](db::Query& q) {
        // The identifier that is six blanks.
        if (q.ParamCount() > 0) q.Params(0).SetAsString(QStringLiteral("      "));
    });
}

// This constructor and those below differ only in the description they pass on; the layout and the
// opening of the query are the base class's work.
TrfDIRECTORIES01::TrfDIRECTORIES01(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Appraisers(), app, dm, parent) {}
TrfDIRECTORIES02::TrfDIRECTORIES02(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Borrowers(), app, dm, parent) {}
TrfDIRECTORIES03::TrfDIRECTORIES03(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Branches(), app, dm, parent) {}
TrfDIRECTORIES04::TrfDIRECTORIES04(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Brokers(), app, dm, parent) {}
TrfDIRECTORIES05::TrfDIRECTORIES05(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Companies(), app, dm, parent) {}
TrfDIRECTORIES06::TrfDIRECTORIES06(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Employees(), app, dm, parent) {}
TrfDIRECTORIES07::TrfDIRECTORIES07(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(Investors(), app, dm, parent) {}
TrfDIRECTORIES08::TrfDIRECTORIES08(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TrfDirectoryReport(LoanReps(), app, dm, parent) {}
