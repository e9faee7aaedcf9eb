/*
 * Builds the dialog for a company and an activity date and, on OK, turns that company's loans into
 * one credit-bureau file. FormCreate fills in today's date and blocks in ShowModal; OKBtnClick
 * converts the date, calls WriteFile and ends the program. WriteFile steps through the queries in
 * queries_ and hands their rows to a MetroFile, which formats and counts them. The order header,
 * loans, trailer is required, since the trailer reports what the loan lines added up to.
 */
#include "interfaces/drovane/CRDIALOG.h"

#include "interfaces/drovane/MetroFile.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/LoanData.h"
#include "shared/ValidationExceptions.h"
#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QFile>

namespace drovane {

TCRFORM::TCRFORM(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock, QWidget* parent)
    : interfaces::InterfaceDialog(app, &dm.dbLOANS, QStringLiteral("CRFORM"), QStringLiteral("Drovane"), parent),
      dm_(dm),
      clock_(clock),
      queries_(dm)
{
    laCompany = new forms::Label(this, QStringLiteral("laCompany"), QStringLiteral("company:"));
    laCompany->setGeometry(16, 16, 120, 21);
    // The picker makes the two company controls and the form's pointers only refer to them, so it
    // has to exist before they are read or placed.
    picker_ = std::make_unique<interfaces::CompanyPicker>(this, dm_.taCOMPANYS, dm_.dsCOMPANYS);
    deCompanyCode = picker_->deCompanyCode;
    dcCompanyName = picker_->dcCompanyName;
    deCompanyCode->setGeometry(140, 16, 70, 21);
    dcCompanyName->move(220, 16);
    laActivityDate = new forms::Label(this, QStringLiteral("laActivityDate"), QStringLiteral("activity date:"));
    laActivityDate->setGeometry(16, 48, 120, 21);
    deActivityDate = new forms::Edit(this, QStringLiteral("deActivityDate"), 10);
    deActivityDate->setGeometry(140, 48, 90, 21);
    deActivityDate->setToolTip(QStringLiteral("(mm/dd/yyyy)"));
    laCreates = new forms::Label(this, QStringLiteral("laCreates"), QStringLiteral("Drovane creates the following file:"));
    laCreates->setGeometry(16, 84, 460, 18);
    laFilePath = new forms::Label(
        this, QStringLiteral("laFilePath"),
        QDir::toNativeSeparators(QDir(app.InstallationFolder).filePath(QStringLiteral("DVNmmddyy_code.TXT"))));
    laFilePath->setGeometry(16, 104, 460, 18);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->setGeometry(310, 140, 75, 25);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->setGeometry(395, 140, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    setFixedSize(490, 180);
}

QString TCRFORM::FileName(const QDate& activityDate, const QString& companyCode)
{
    // The year has two digits: 5 March 2024 gives a name starting DVN030524_.
    return QStringLiteral("DVN") + activityDate.toString(QStringLiteral("MMddyy")) + QLatin1Char('_') +
           interfaces::CompanyFileCode(companyCode) + QStringLiteral(".TXT");
}

void TCRFORM::FormCreate()
{
    deActivityDate->setText(clock_.Today().toString(QStringLiteral("MM/dd/yyyy")));
    ShowModal();
}

void TCRFORM::CancelBtnClick() { EndProgram(); }

void TCRFORM::FormClose(forms::CloseAction&) { EndProgram(); }

void TCRFORM::OKBtnClick()
{
    // A conversion that raises leaves the method here, before WriteFile has opened or truncated
    // anything and before EndProgram.
    const QDate activityDate = ConvertOrRaise<EInvalidDate>(
        QStringLiteral("Invalid Activity Date"), [this] { return text::StrToDate(deActivityDate->text()); });
    WriteFile(picker_->CompanyCode(), activityDate);
    // Reached also when WriteFile could not open its file: it shows the error and returns
    // normally.
    EndProgram();
}

void TCRFORM::WriteFile(const QString& companyCode, const QDate& activityDate)
{
    // Written as it goes: after a database error the file stays as far as
    // written, without its trailer.
    QFile out(QDir::current().filePath(FileName(activityDate, companyCode)));
    // The name depends only on the date and the company code, so a second run for the same pair in
    // the same folder replaces the earlier file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !text::MakePrivate(out)) {
        ShowError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(out.fileName()), out.errorString()));
        return;
    }
    MetroFile file(out, activityDate, clock_.Today());

    db::Query& company = queries_.quCompanys;
    company.Close();
    company.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(companyCode);
    company.Open();
    file.WriteHeader(MetroRow(company));
    // One portfolio type serves all the company's loans; it is copied out here because the query
    // is closed next.
    const QString portfolio = company.FieldByName(QStringLiteral("PORTFOLIOTYPECODE")).AsString();
    company.Close();

    db::Query& loans = queries_.quDrovane;
    db::Query& coborrowers = queries_.quCoborrowers;
    loans.Close();
    loans.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(companyCode);
    loans.Open();
    // Both rows are made once and read their query at each call, so they follow the loop: loan
    // sees the current loan, coborrower whatever the latest Open returned.
    const MetroRow loan(loans);
    const MetroRow coborrower(coborrowers);
    for (loans.First(); !loans.Eof(); loans.Next()) {
        coborrowers.Close();
        coborrowers.ParamByName(QStringLiteral("LOAN")).SetAsString(loans.FieldByName(QStringLiteral("LOAN")).AsString());
        coborrowers.Open();
        // Without a coborrower row the null pointer tells WriteLoan to leave out the J2 segment.
        file.WriteLoan(loan, portfolio, coborrowers.IsEmpty() ? nullptr : &coborrower);
    }
    coborrowers.Close();
    loans.Close();
    file.WriteTrailer();
}

} // namespace drovane
