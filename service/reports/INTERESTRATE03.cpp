/*
 * Finds the open variable-rate loans that a rate change reaches, works out each one's new rate and
 * feeds the rows to the notification letter. The dialog checks the index code and the date and
 * leaves them in its variables as SelectedRateIndex and RangeBeginDate. The runner reads variables
 * of the same names when its queries open, so they must be set by then. The SQL and the rate
 * calculation stand apart from both forms, so a letter for a single loan can share them.
 */
#include "service/reports/INTERESTRATE03.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Panel.h"
#include "platform/text/Dates.h"
#include "platform/text/Strings.h"
#include "shared/CompanyBlock.h"
#include "shared/LoanData.h"
#include "shared/NameAddress.h"
#include "shared/ReportVariables.h"
#include "shared/ValidationExceptions.h"

namespace reports {

// The result is the smallest of the three figures. An index rate of 7.5 with a margin of 2 gives
// 9.5; an annual cap of 9 lowers it to 9, and a lifetime cap of 8.5 then lowers it to 8.5. A cap
// of 0 counts as a limit, not as the absence of one.
double NewRate(double indexRate, double margin, double annualCap, double lifetimeCap)
{
    double rate = indexRate + margin;
    if (rate > annualCap) rate = annualCap;
    if (rate > lifetimeCap) rate = lifetimeCap;
    return rate;
}

// CONDITION is joined directly to ORDER BY, so it must end in a line break or a space. The inner
// join and the exact date match mean that an index with no rate row beginning on that very day
// yields no rows.
QString RateLetterSql(const QString& columns, const QString& condition)
{
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral("\nFROM LOANS\nINNER JOIN RATES ON RATES.RATEINDEXCODE = LOANS.RATEINDEXCODE\n"
                          "WHERE LOANS.RATEINDEXCODE = :RATEINDEXCODE\nAND RATES.BEGINDATE = :BEGINDATE\n"
                          "AND LOANS.RATETYPECODE = 'V'\nAND LOANS.PAYOFFDATE IS NULL\n") +
           condition + QStringLiteral("ORDER BY LOANS.LOAN");
}

void DefineRateLetter(db::Query& letter, db::Query& companys, bool oneLoan)
{
    const QString columns = QStringLiteral(
        "LOANS.LOAN, LOANS.FIRSTNAME, LOANS.MIDDLEINITL, LOANS.LASTNAME, LOANS.ADDRESSLINE1, LOANS.ADDRESSLINE2, "
        "LOANS.CITY, LOANS.STATE, LOANS.ZIPCODE, LOANS.CURRENTINTERESTRATE, LOANS.PRIMERATE, LOANS.RATEMARGIN, "
        "LOANS.CURRENTANNUALCAP, LOANS.CURRENTLIFETIMECAP, LOANS.COMPANYCODE, RATES.RATEINDEXCODE, RATES.BEGINDATE, "
        "RATES.ANNUALRATE, RATES.ENDDATE");
    // The :LOAN parameter exists only in the one-loan form, whose caller must set it along with
    // the index code and the date.
    letter.SetSQL(oneLoan ? RateLetterSql(columns + QStringLiteral(", LOANS.EMAIL"),
                                          QStringLiteral("AND LOANS.LOAN = :LOAN\n"))
                          : RateLetterSql(columns));
    companys.SetSQL(names::CompanysSql());
    letter.AddCalculatedField(QStringLiteral("NEWRATE"), db::FieldType::Float);
    // Assigned before the two names helpers run, because a plain assignment placed after them
    // would discard any handler they had installed.
    letter.OnCalcFields = [](db::DataSet& ds) {
        auto value = [&](const char* f) { return ds.FieldByName(QLatin1String(f)).AsFloat(); };
        ds.FieldByName(QStringLiteral("NEWRATE"))
            .SetValue(NewRate(value("ANNUALRATE"), value("RATEMARGIN"), value("CURRENTANNUALCAP"),
                              value("CURRENTLIFETIMECAP")));
    };
    names::AddCompanyFields(letter, companys);
    names::AddNameAndAddressFields(letter, {.form = names::NameForm::WithMiddleInitial, .nameWidth = 45, .lineWidth = 35});
}

} // namespace reports

TfmINTERESTRATE03DIALOG::TfmINTERESTRATE03DIALOG(forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                                                 QWidget* parent)
    : TfmReportDialog(app, vars, QStringLiteral("Print Interest Rate Change Notification Letter"), parent,
                      QStringLiteral("fmINTERESTRATE03DIALOG")),
      dm_(dm),
      quRateIndex(dm.dbLOANS)
{
    deRateIndexCode = AddEdit(QStringLiteral("deRateIndexCode"), QStringLiteral("Rate Index Code:"), 2);
    // The list beside the code box: choosing a description shows its code.
    QWidget* line = deRateIndexCode->parentWidget();
    // The list takes its height on the panel from the edit's line, so the edit has to be added
    // first.
    dcRateIndexDescription = new forms::ComboBox(Panel1, QStringLiteral("dcRateIndexDescription"));
    dcRateIndexDescription->setGeometry(200, line->y(), 168, 24);
    quRateIndex.SetSQL(QStringLiteral("SELECT RATEINDEXCODE, RATEINDEXDESCRIPTION FROM RATEINDEX ORDER BY RATEINDEXCODE"));
    // The query is opened before the picker receives it, and as a member it stays alive with the
    // dialog.
    quRateIndex.Open();
    picker_ = new forms::CodePicker(deRateIndexCode, dcRateIndexDescription, quRateIndex,
                                    QStringLiteral("RATEINDEXCODE"), QStringLiteral("RATEINDEXDESCRIPTION"));
    deBeginDate = AddDateBox(QStringLiteral("deBeginDate"), QStringLiteral("Change Effective Date:"));
    EmailCheckBox = AddCheckBox(QStringLiteral("EmailCheckBox"), QStringLiteral("Email Letter:"), false);
    PrintCheckBox = AddCheckBox(QStringLiteral("PrintCheckBox"), QStringLiteral("Print Letter"), true);
    FitPanel();
    OnCreate = [this] { FormCreate(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// The dialog starts out as cancelled, and only OKBtnClick clears that mark, so closing the window
// by other means does not count as OK.
void TfmINTERESTRATE03DIALOG::FormCreate()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

void TfmINTERESTRATE03DIALOG::OKBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 0;
    vars_.SelectedRateIndex = deRateIndexCode->Text();
    // The code as the table holds it, found whatever its case, so the
    // letters and their e-mail batch select the index's loans.
    db::Query find(dm_.dbLOANS);
    // Both sides are trimmed and upper-cased: " prime " finds a stored "Prime", and "Prime" is
    // what SelectedRateIndex then holds. The letter's own query compares the code as it stands.
    find.SetSQL(QStringLiteral("SELECT RATEINDEXCODE FROM RATEINDEX WHERE UPPER(TRIM(RATEINDEXCODE)) = :CODE"));
    find.ParamByName(QStringLiteral("CODE")).SetAsString(text::Trim(deRateIndexCode->Text()).toUpper());
    find.Open();
    // A blank entry is refused even if the table holds a blank code.
    const bool found = !text::IsBlank(deRateIndexCode->Text()) && !find.IsEmpty();
    if (found) vars_.SelectedRateIndex = find.FieldByName(QStringLiteral("RATEINDEXCODE")).AsString();
    find.Close();
    if (!found) {
        Refuse(QStringLiteral("Invalid Rate Index Code"));
        return;
    }
    // A date that does not convert brings the dialog back after the error box.
    vars_.RetryEntry = 1;
    vars_.RangeBeginDate = ConvertOrRaise<EInvalidDate>(QStringLiteral("Invalid Begin Date"),
                                                        [&] { return text::StrToDate(deBeginDate->Text()); });
    // Reached only when the date converted. A failed conversion leaves by exception with
    // RetryEntry still 1 and the two choices below not stored.
    vars_.RetryEntry = 0;
    vars_.EmailRequested = EmailCheckBox->Checked() ? 1 : 0;
    vars_.PrintAfterSave = PrintCheckBox->Checked() ? 1 : 0;
}

// Clears RetryEntry too, so that cancelling after a bad date does not bring the dialog back.
void TfmINTERESTRATE03DIALOG::CancelBtnClick()
{
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
}

TfmINTERESTRATE03::TfmINTERESTRATE03(forms::Application& app, TdmLOANS& dm, ReportVariables& vars, QWidget* parent)
    : TfmReportRunner(app, QStringLiteral("InterestRateLetter"),
                      QStringLiteral("Print Interest Rate Change Notification Letter"), parent,
                      QStringLiteral("fmINTERESTRATE03")),
      quCompanys(dm.dbLOANS),
      quInterestRateLetter(dm.dbLOANS)
{
    reports::DefineRateLetter(quInterestRateLetter, quCompanys);
    Connect(QStringLiteral("quInterestRateLetter"), quInterestRateLetter);
    // The variables are held by reference and must outlive the runner. They are read at each
    // opening, so a later run picks up new choices.
    OnOpenQueries = [this, &vars] {
        quCompanys.Close();
        quCompanys.Open();
        // Closed before the parameters change, so that Open runs the selection afresh with the new
        // values.
        quInterestRateLetter.Close();
        quInterestRateLetter.ParamByName(QStringLiteral("RATEINDEXCODE")).SetAsString(vars.SelectedRateIndex);
        quInterestRateLetter.ParamByName(QStringLiteral("BEGINDATE")).SetAsDateTime(vars.RangeBeginDate);
        quInterestRateLetter.Open();
    };
    // Closes in the reverse order, so the company rows stay open for as long as the letter rows
    // that were set up with them.
    OnCloseQueries = [this] {
        quInterestRateLetter.Close();
        quCompanys.Close();
    };
}
