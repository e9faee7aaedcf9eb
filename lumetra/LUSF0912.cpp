/*
 * Prepares the queries behind the distribution checks and hands them to the report. The activity
 * query gives one row per check line; lookups add the payee, the activity description and the
 * borrower, and a calculated field adds the pay line. ChecksCursor stands between that query and
 * the report and answers for the company fields. The base runner drives the OnOpenQueries and
 * OnCloseQueries hooks set in the constructor, and the period end is read from the shared
 * variables only when the queries open.
 */
#include "lumetra/LUSF0912.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/DataSetCursor.h"
#include "shared/CheckText.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/ReportVariables.h"

namespace lumetra {

namespace {

// The company block of the shared checks layout, which Lumetra's checks do not carry.
const QStringList kLumetraCheckCompanyFields = {
    QStringLiteral("COMPANYCODE"),  QStringLiteral("COMPANYNAME"),    QStringLiteral("COMPANYSTREET"),
    QStringLiteral("COMPANYCITY"),  QStringLiteral("COMPANYSTATE"),   QStringLiteral("COMPANYZIPCODE"),
    QStringLiteral("COMPANYPHONE"), QStringLiteral("COMPANYCITYSTATEZIP"),
};

} // namespace

// The checks' rows for the report; the company fields of the layout read as
// empty, so the one "DistributionChecks" layout serves service and Lumetra.
class TfmLUSF0912::ChecksCursor : public report::Cursor {
public:
    explicit ChecksCursor(db::DataSet& checks) : rows_(checks) {}
    void Open() override { rows_.Open(); }
    void First() override { rows_.First(); }
    void Next() override { rows_.Next(); }
    bool Eof() const override { return rows_.Eof(); }
    QVariant Value(const QString& fieldName) const override {
        // Answered before rows_ is asked, as the activity query has no such fields. Case is
        // ignored, so "CompanyName" reads as empty too.
        if (kLumetraCheckCompanyFields.contains(fieldName, Qt::CaseInsensitive)) return {};
        return rows_.Value(fieldName);
    }
    // The company names are listed along with the real ones, to agree with what Value answers.
    QStringList FieldNames() const override { return rows_.FieldNames() + kLumetraCheckCompanyFields; }
    std::optional<QString> DisplayText(const QString& fieldName) const override {
        // An empty string, not an empty optional: the field has a display text, and that text is
        // blank.
        if (kLumetraCheckCompanyFields.contains(fieldName, Qt::CaseInsensitive)) return QString();
        return rows_.DisplayText(fieldName);
    }

private:
    report::DataSetCursor rows_;
};

TfmLUSF0912::TfmLUSF0912(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("DistributionChecks"), QStringLiteral("Print Investor Distribution Checks"),
                      parent, QStringLiteral("fmLUSF0912")),
      quInvestorActivity(dm.dbLOANS),
      quInvestors(dm.dbLOANS),
      quBorrowers(dm.dbLOANS) {
    using db::FieldType;
    // For the chosen date a "Q1" row of 125.00 is taken, while one of 0.00 or -125.00 is left out.
    quInvestorActivity.SetSQL(QStringLiteral(
        "select investorid, transactiondate, activitycode, loan, transactionamount, reference\n"
        "from investoractivity\n"
        "where transactiondate = :transactiondate\n"
        "and activitycode in ('AD', 'Q1', 'Q2', 'Q3', 'Q4', '01', '02', '03', '04', '05', '06', '07', '08', '09', "
        "'10', '11', '12', 'SD')\n"
        "and transactionamount > 0.00\n"
        "order by investorid, transactiondate, activitycode, loan"));
    quInvestors.SetSQL(QStringLiteral(
        "select investorid, lastname, firstname, middleinitl, company, addressline1, addressline2, city, state, "
        "zipcode, phone, fax, email, checkpayee, taxid, companycode, bankroutingnumber, bankaccountnumber\n"
        "from investors\n"
        "order by investorid"));
    quBorrowers.SetSQL(QStringLiteral("select loan, firstname, middleinitl, lastname\nfrom loans\norder by loan"));

    // INVESTORNAME and LINE2 to LINE4 are not in the select list of quInvestors, so they have to
    // be added before the lookups below name them.
    names::AddInvestorFields(quInvestors, {.rule = names::InvestorNameRule::Person});
    names::AddNameAndAddressFields(quBorrowers, {.form = names::NameForm::WithMiddleInitial,
                                                 .nameWidth = 45,
                                                 .nameField = QStringLiteral("BORROWERNAME")});

    const QString investor = QStringLiteral("INVESTORID");
    // Each lookup finds the quInvestors row with the same INVESTORID and takes the field of the
    // same name.
    for (const auto& [field, size] : {std::pair{"CHECKPAYEE", 35}, {"ADDRESSLINE1", 35}, {"ADDRESSLINE2", 35},
                                      {"INVESTORNAME", 45}, {"LINE2", 35}, {"LINE3", 35}, {"LINE4", 35}})
        quInvestorActivity.AddLookupField(QLatin1String(field), FieldType::String, size, investor, &quInvestors,
                                          investor, QLatin1String(field));
    quInvestorActivity.AddLookupField(QStringLiteral("ACTIVITYDESCRIPTION"), FieldType::String, 35,
                                      QStringLiteral("ACTIVITYCODE"), &dm.taACTIVITY, QStringLiteral("ACTIVITYCODE"),
                                      QStringLiteral("ACTIVITYDESCRIPTION"));
    // The size of 45 matches the nameWidth given to quBorrowers above; change the two together.
    quInvestorActivity.AddLookupField(QStringLiteral("BORROWERNAME"), FieldType::String, 45, QStringLiteral("LOAN"),
                                      &quBorrowers, QStringLiteral("LOAN"), QStringLiteral("BORROWERNAME"));
    quInvestorActivity.AddCalculatedField(QStringLiteral("PAYLINE"), FieldType::String, 40);
    quInvestorActivity.OnCalcFields = [](db::DataSet& ds) {
        // Cut to the field's 40 characters: a line of 46 would lose its last 6.
        ds.FieldByName(QStringLiteral("PAYLINE"))
            .SetValue(checks::PayLine(ds.FieldByName(QStringLiteral("TRANSACTIONAMOUNT")).AsFloat()).left(40));
    };

    checks_ = std::make_unique<ChecksCursor>(quInvestorActivity);
    // The connection gets a plain pointer; checks_ keeps the ownership, so the cursor must stay
    // alive as long as the report reads it.
    RvSystem.SetConnection(ConnectionName(QStringLiteral("quInvestorDistributionChecks")), checks_.get());
    // dm and vars are captured by reference and must outlive their use here. The lookup sources
    // are opened before the activity query that reads them, and closing each query first makes it
    // read its rows afresh.
    OnOpenQueries = [this, &dm, &vars] {
        // This table belongs to the data module, so it is opened only if needed and OnCloseQueries
        // leaves it open.
        if (!dm.taACTIVITY.Active()) dm.taACTIVITY.Open();
        quBorrowers.Close();
        quBorrowers.Open();
        quInvestors.Close();
        quInvestors.Open();
        quInvestorActivity.Close();
        // Fills :transactiondate while the query is closed, so that the Open below uses the new
        // date.
        quInvestorActivity.ParamByName(QStringLiteral("TRANSACTIONDATE")).SetAsDateTime(vars.RangeEndDate);
        quInvestorActivity.Open();
    };
    OnCloseQueries = [this] {
        // The activity query closes first, since its lookups read the other two.
        quInvestorActivity.Close();
        quInvestors.Close();
        quBorrowers.Close();
    };
}

// Defined here because ChecksCursor is complete only in this source file, and unique_ptr needs the
// complete type to delete it.
TfmLUSF0912::~TfmLUSF0912() = default;

} // namespace lumetra
