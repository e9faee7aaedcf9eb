/*
 * Sets up the rows behind the investor checks, the mailing labels and the 1099 forms, and connects
 * them to their named reports. The Define functions put the SQL and the added fields on queries
 * that the caller owns; the runner constructors call them or do the same work in place, then set
 * the open and close handlers. SQL and fields are fixed at construction, while the rows are read
 * when the open handler runs. The handlers close a query before opening it, so a repeated run
 * reads fresh rows.
 */
#include "service/reports/INVESTORSPRINT.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/forms/Application.h"
#include "shared/CheckText.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/ReportVariables.h"

namespace reports {

// Leaves TRANSACTIONDATE without a value: the caller sets it before opening, as TfmINVESTORS04
// does in its open handler.
void DefineDistributionChecks(db::Query& checks, db::Query& companys)
{
    // The outer joins keep a distribution row whose investor, activity or loan is gone, with nulls
    // in those columns, so its amount is not silently dropped. A null amount fails the test above
    // 0 just as zero and negative amounts do. The borrower's names need their aliases because the
    // investor's columns already use FIRSTNAME, MIDDLEINITL and LASTNAME.
    checks.SetSQL(QStringLiteral(
        "SELECT a.INVESTORID, a.TRANSACTIONDATE, a.ACTIVITYCODE, a.LOAN, a.TRANSACTIONAMOUNT, a.REFERENCE, "
        "i.CHECKPAYEE, i.FIRSTNAME, i.MIDDLEINITL, i.LASTNAME, i.COMPANY, i.ADDRESSLINE1, i.ADDRESSLINE2, i.CITY, "
        "i.STATE, i.ZIPCODE, i.COMPANYCODE, t.ACTIVITYDESCRIPTION, l.FIRSTNAME AS BORROWERFIRSTNAME, "
        "l.MIDDLEINITL AS BORROWERMIDDLEINITL, l.LASTNAME AS BORROWERLASTNAME "
        "FROM INVESTORACTIVITY a LEFT JOIN INVESTORS i ON i.INVESTORID = a.INVESTORID "
        "LEFT JOIN ACTIVITY t ON t.ACTIVITYCODE = a.ACTIVITYCODE LEFT JOIN LOANS l ON l.LOAN = a.LOAN "
        "WHERE a.TRANSACTIONDATE = :TRANSACTIONDATE AND a.ACTIVITYCODE IN ('AD', 'Q1', 'Q2', 'Q3', 'Q4', '01', "
        "'02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12', 'SD') AND a.TRANSACTIONAMOUNT > 0 "
        "ORDER BY a.INVESTORID, a.TRANSACTIONDATE, a.ACTIVITYCODE, a.LOAN"));
    companys.SetSQL(names::CompanysSql());
    checks.AddCalculatedField(QStringLiteral("PAYLINE"), db::FieldType::String, 40);
    // Runs for a row after the query has read it; the WHERE clause has already ruled out a null
    // amount. The text is cut to the 40 characters the field was declared with, so keep the two
    // numbers equal.
    checks.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("PAYLINE"))
            .SetValue(checks::PayLine(ds.FieldByName(QStringLiteral("TRANSACTIONAMOUNT")).AsFloat()).left(40));
    };
    names::AddInvestorFields(checks, {.rule = names::InvestorNameRule::Person});
    // The second set of name fields goes to BORROWERNAME and reads the aliased columns; with the
    // plain names it would print the investor as the borrower.
    names::AddNameAndAddressFields(checks, {.form = names::NameForm::WithMiddleInitial,
                                            .nameWidth = 45,
                                            .nameField = QStringLiteral("BORROWERNAME"),
                                            .columns = {.first = QStringLiteral("BORROWERFIRSTNAME"),
                                                        .middleInitial = QStringLiteral("BORROWERMIDDLEINITL"),
                                                        .last = QStringLiteral("BORROWERLASTNAME")}});
    names::AddCompanyFields(checks, companys);
}

// Unlike the checks, the form is ready to open when this returns, since the tax year is bound
// here.
void DefineForm1099(db::Query& form, const QDate& today)
{
    // The inner join to the yearly sums drops investors with no balance rows in that year, and the
    // last condition drops sums of zero or less. The company is an outer join, so an investor
    // without one still gets a form, with the payer's columns null.
    form.SetSQL(QStringLiteral(
        "SELECT i.INVESTORID, i.FIRSTNAME, i.MIDDLEINITL, i.LASTNAME, i.COMPANY, i.COMPANYCODE, i.ADDRESSLINE1, "
        "i.ADDRESSLINE2, i.CITY, i.STATE, i.ZIPCODE, i.TAXID, y.PRIORYTDINTEREST, c.COMPANYNAME, c.STREET, "
        "c.CITY AS COMPANYCITY, c.STATE AS COMPANYSTATE, c.ZIPCODE AS COMPANYZIPCODE, c.TAXID AS INTERNALTAXID "
        "FROM INVESTORS i JOIN (SELECT INVESTORID, SUM(INTERESTRECEIVED) AS PRIORYTDINTEREST FROM INVESTORBALANCES "
        "WHERE YEARNUMBER = :TAXYEAR AND MONTHNUMBER >= 1 AND MONTHNUMBER <= 12 GROUP BY INVESTORID) y "
        "ON y.INVESTORID = i.INVESTORID LEFT JOIN COMPANYS c ON c.COMPANYCODE = i.COMPANYCODE "
        "WHERE y.PRIORYTDINTEREST > 0 ORDER BY i.INVESTORID"));
    const int year = taxforms::TaxYear(today);
    form.ParamByName(QStringLiteral("TAXYEAR")).SetValue(year);
    form.AddCalculatedField(QStringLiteral("LINE1"), db::FieldType::String, 35);
    form.AddCalculatedField(QStringLiteral("TAXYEAR"), db::FieldType::Integer);
    // The year is captured by value because the handler outlives this function. It is the same
    // number as the parameter, so the year printed always matches the year summed.
    form.OnCalcFields = [year](db::DataSet& ds) {
        // Uses the COMPANY aliases because CITY, STATE and ZIPCODE in this row are the investor's.
        ds.FieldByName(QStringLiteral("LINE1"))
            .SetValue(names::CityLine(ds.FieldByName(QStringLiteral("COMPANYCITY")).AsString(),
                                      ds.FieldByName(QStringLiteral("COMPANYSTATE")).AsString(),
                                      ds.FieldByName(QStringLiteral("COMPANYZIPCODE")).AsString())
                          .left(35));
        ds.FieldByName(QStringLiteral("TAXYEAR")).SetValue(year);
    };
    names::AddInvestorFields(form, {.address = names::InvestorAddressForm::Form1099});
}

} // namespace reports

// Keeps a reference to vars in its open handler, so vars must outlive the form.
TfmINVESTORS04::TfmINVESTORS04(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("DistributionChecks"), QStringLiteral("Print Investor Distribution Checks"),
                      parent, QStringLiteral("fmINVESTORS04")),
      quCompanys(dm.dbLOANS),
      quInvestorActivity(dm.dbLOANS)
{
    reports::DefineDistributionChecks(quInvestorActivity, quCompanys);
    Connect(QStringLiteral("quInvestorDistributionChecks"), quInvestorActivity);
    // The companies open first because the check rows take their company fields from them. The
    // date is read from vars here and not at construction, so a RangeEndDate changed in between
    // counts; only rows dated exactly that day match.
    OnOpenQueries = [this, &vars] {
        quCompanys.Close();
        quCompanys.Open();
        quInvestorActivity.Close();
        quInvestorActivity.ParamByName(QStringLiteral("TRANSACTIONDATE")).SetAsDateTime(vars.RangeEndDate);
        quInvestorActivity.Open();
    };
    OnCloseQueries = [this] {
        quInvestorActivity.Close();
        quCompanys.Close();
    };
}

// The query has no WHERE and no ORDER BY: every investor gets a row, in whatever order the
// database returns them.
TfmINVESTORS06::TfmINVESTORS06(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("InvestorMailingLabels"), QStringLiteral("Print Mailing Labels For Investors"),
                      parent, QStringLiteral("fmINVESTORS06")),
      quInvestorMailingLabels(dm.dbLOANS)
{
    quInvestorMailingLabels.SetSQL(QStringLiteral("SELECT * FROM INVESTORS"));
    names::AddInvestorFields(quInvestorMailingLabels, {});
    Connect(QStringLiteral("quInvestorMailingLabels"), quInvestorMailingLabels);
    OnOpenQueries = [this] {
        quInvestorMailingLabels.Close();
        quInvestorMailingLabels.Open();
    };
    OnCloseQueries = [this] { quInvestorMailingLabels.Close(); };
}

// Takes the tax year from the application's clock once, at construction; opening again rereads the
// rows but keeps that year.
TfmForm1099Runner::TfmForm1099Runner(forms::Application& app, TdmLOANS& dm, const QString& report,
                                     const QString& caption, const QString& name, QWidget* parent)
    : TfmReportRunner(app, report, caption, parent, name), quForm1099InterestIncome(dm.dbLOANS)
{
    reports::DefineForm1099(quForm1099InterestIncome, app.Clock.Today());
    Connect(QStringLiteral("quForm1099InterestIncome"), quForm1099InterestIncome);
    OnOpenQueries = [this] {
        quForm1099InterestIncome.Close();
        quForm1099InterestIncome.Open();
    };
    OnCloseQueries = [this] { quForm1099InterestIncome.Close(); };
}

// Differs from the preprinted version only in report, caption and form name; a change to the rows
// in DefineForm1099 reaches both.
TfmINVESTORS07::TfmINVESTORS07(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmForm1099Runner(app, dm, QStringLiteral("Form1099InterestIncome"), QStringLiteral("Print Form 1099 Interest Income"),
                        QStringLiteral("fmINVESTORS07"), parent)
{
}

TfmINVESTORS07IRS::TfmINVESTORS07IRS(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmForm1099Runner(app, dm, QStringLiteral("Form1099IRS"), QStringLiteral("Print Form 1099 on IRS Preprinted Forms"),
                        QStringLiteral("fmINVESTORS07IRS"), parent)
{
}
