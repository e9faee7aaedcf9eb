/*
 * Prints a welcome letter for the selected loan from its row in LOANS, extended with a written-out
 * date, the company block and the borrower's name and address. The constructor only defines these
 * fields; the loan is chosen and the data read when the runner calls the open handler.
 */
#include "service/reports/BILLING04.h"

#include "platform/db/Field.h"
#include "platform/forms/Application.h"
#include "platform/text/FormatDateTime.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"

TfmBILLING04::TfmBILLING04(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("WelcomeLetter"), QStringLiteral("Print Welcome Letter"), parent,
                      QStringLiteral("fmBILLING04")),
      quCompanys(dm.dbLOANS),
      quWelcomeLetter(dm.dbLOANS),
      vars_(vars)
{
    quCompanys.SetSQL(names::CompanysSql());
    quWelcomeLetter.SetSQL(QStringLiteral("SELECT * FROM LOANS\nWHERE LOAN = :LOAN"));
    // The letter's date is the clock's today written out, as on the other letters.
    quWelcomeLetter.AddCalculatedField(QStringLiteral("LETTERDATE"), db::FieldType::String, 18);
    const forms::Clock& clock = app.Clock;
    // The date is worked out when a row is calculated, so it is the day of reading, not of
    // construction. The handler keeps a reference to the application's clock, which must outlive
    // the query.
    quWelcomeLetter.OnCalcFields = [&clock](db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("LETTERDATE"))
            .SetValue(text::FormatDateTime(QStringLiteral("mmmm d, yyyy"), clock.Today()));
    };
    names::AddCompanyFields(quWelcomeLetter, quCompanys,
                            {.cityStateZipWidth = 45, .streetField = QStringLiteral("COMPANYADDRESS")});
    names::AddNameAndAddressFields(quWelcomeLetter,
                                   {.form = names::NameForm::WithMiddleInitial, .nameWidth = 35, .lineWidth = 35});
    names::AddCityLineField(quWelcomeLetter, QStringLiteral("ADDRESSLINE3"), 35);

    Connect(QStringLiteral("quWelcomeLetter"), quWelcomeLetter);
    // Companies open first, since the letter's row draws its company fields from them.
    OnOpenQueries = [this] {
        quCompanys.Close();
        quCompanys.Open();
        quWelcomeLetter.Close();
        quWelcomeLetter.ParamByName(QStringLiteral("LOAN")).SetAsString(vars_.SelectedLoan);
        quWelcomeLetter.Open();
    };
    OnCloseQueries = [this] {
        quWelcomeLetter.Close();
        quCompanys.Close();
    };
}
