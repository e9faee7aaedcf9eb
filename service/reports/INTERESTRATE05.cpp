/*
 * Prepares one Form 1098 row for each loan with prior-year interest above zero and prints the rows
 * through a report runner. DefineForm1098 sets the SQL and the calculated fields, and
 * TfmForm1098Runner reopens that query whenever the report asks for its data. The two forms at the
 * end share all of this and differ only in report, caption and form name.
 */
#include "service/reports/INTERESTRATE05.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/forms/Application.h"
#include "shared/CheckText.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

namespace reports {

// Points count only in the year of the note: for tax year 2023, a note dated in May 2023 gives its
// points and one from 2022 gives 0. A missing date also gives 0.
double PriorYearPoints(double points, const QDate& noteDate, int taxYear)
{
    return noteDate.isValid() && noteDate.year() == taxYear ? points : 0.0;
}

void DefineForm1098(db::Query& form, const QDate& today)
{
    // The left join keeps a loan whose company code has no COMPANYS row; its company columns are
    // then null.
    form.SetSQL(QStringLiteral(
        "SELECT l.LOAN, l.FIRSTNAME, l.MIDDLEINITL, l.LASTNAME, l.ADDRESSLINE1, l.ADDRESSLINE2, l.CITY, l.STATE, "
        "l.ZIPCODE, l.SOCIALSECURITY, l.PRIORYTDINTERESTPAID$, l.POINTS, l.PREMIUMAMOUNT$, l.NOTEDATE, "
        "l.COMPANYCODE, c.COMPANYNAME, c.STREET, c.CITY AS COMPANYCITY, c.STATE AS COMPANYSTATE, "
        "c.ZIPCODE AS COMPANYZIPCODE, c.TAXID "
        "FROM LOANS l LEFT JOIN COMPANYS c ON c.COMPANYCODE = l.COMPANYCODE "
        "WHERE l.PRIORYTDINTERESTPAID$ > 0 ORDER BY l.LOAN"));
    // Worked out once and copied into the handler, so all rows carry the same year even if the
    // query is reopened later.
    const int year = taxforms::TaxYear(today);
    form.AddCalculatedField(QStringLiteral("LINE1"), db::FieldType::String, 35);
    form.AddCalculatedField(QStringLiteral("PRIORYEARPOINTS"), db::FieldType::Float);
    form.AddCalculatedField(QStringLiteral("TAXYEAR"), db::FieldType::Integer);
    names::AddNameAndAddressFields(form, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 35});
    // The handler present after the names helper is kept and run first. The new one then
    // overwrites LINE4, which would be lost in the opposite order.
    auto before = form.OnCalcFields;
    form.OnCalcFields = [before, year](db::DataSet& ds) {
        if (before) before(ds);
        auto text = [&](const char* f) { return ds.FieldByName(QLatin1String(f)).AsString(); };
        // The form's last borrower line is always the city line.
        ds.FieldByName(QStringLiteral("LINE4")).SetValue(names::CityLine(text("CITY"), text("STATE"), text("ZIPCODE")).left(35));
        // Cut to 35 characters, the width declared for LINE1 above.
        ds.FieldByName(QStringLiteral("LINE1"))
            .SetValue(names::CityLine(text("COMPANYCITY"), text("COMPANYSTATE"), text("COMPANYZIPCODE")).left(35));
        ds.FieldByName(QStringLiteral("PRIORYEARPOINTS"))
            .SetValue(PriorYearPoints(ds.FieldByName(QStringLiteral("POINTS")).AsFloat(),
                                      ds.FieldByName(QStringLiteral("NOTEDATE")).AsDateTime(), year));
        ds.FieldByName(QStringLiteral("TAXYEAR")).SetValue(year);
    };
}

} // namespace reports

TfmForm1098Runner::TfmForm1098Runner(forms::Application& app, TdmLOANS& dm, const QString& report,
                                     const QString& caption, const QString& name, QWidget* parent)
    : TfmReportRunner(app, report, caption, parent, name), quForm1098InterestExpense(dm.dbLOANS)
{
    reports::DefineForm1098(quForm1098InterestExpense, app.Clock.Today());
    Connect(QStringLiteral("quForm1098InterestExpense"), quForm1098InterestExpense);
    // Closing first makes each run read the loans again.
    OnOpenQueries = [this] {
        quForm1098InterestExpense.Close();
        quForm1098InterestExpense.Open();
    };
    OnCloseQueries = [this] { quForm1098InterestExpense.Close(); };
}

TfmINTERESTRATE05::TfmINTERESTRATE05(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmForm1098Runner(app, dm, QStringLiteral("Form1098InterestExpense"), QStringLiteral("Print Form 1098 Interest Expense"),
                        QStringLiteral("fmINTERESTRATE05"), parent)
{
}

TfmINTERESTRATE05IRS::TfmINTERESTRATE05IRS(forms::Application& app, TdmLOANS& dm, QWidget* parent)
    : TfmForm1098Runner(app, dm, QStringLiteral("Form1098IRS"), QStringLiteral("Print Form 1098 on IRS Preprinted Forms"),
                        QStringLiteral("fmINTERESTRATE05IRS"), parent)
{
}
