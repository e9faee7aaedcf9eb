/*
 * Collects one company's payments for one date from a modal dialog. OK checks the date, the file
 * name and the company's bank data, posts the day through the stored procedure in a committed
 * write transaction, and reads the rows back in a separate read transaction into an AchFile. The
 * finished text goes to a file in the current folder and from there into "ACH Files". The checks
 * come before the posting, because a later stop does not undo it.
 */
#include "interfaces/sorbec/ACHDIALOG.h"

#include "interfaces/sorbec/ACHDATA.h"
#include "interfaces/sorbec/AchFile.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Values.h"
#include "platform/forms/Button.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/ValidationExceptions.h"
#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace sorbec {

TACHFORM::TACHFORM(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock, QWidget* parent)
    : interfaces::InterfaceDialog(app, &dm.dbLOANS, QStringLiteral("ACHFORM"), QStringLiteral("Sorbec"), parent),
      dm_(dm),
      clock_(clock)
{
    laCompany = new forms::Label(this, QStringLiteral("laCompany"), QStringLiteral("Company:"));
    laCompany->setGeometry(16, 16, 150, 21);
    // The picker creates both company controls and is owned by this form; deCompanyCode and
    // dcCompanyName only point to its controls.
    picker_ = std::make_unique<interfaces::CompanyPicker>(this, dm_.taCOMPANYS, dm_.dsCOMPANYS);
    deCompanyCode = picker_->deCompanyCode;
    dcCompanyName = picker_->dcCompanyName;
    deCompanyCode->setGeometry(170, 16, 70, 21);
    dcCompanyName->move(250, 16);
    laTransactionDate = new forms::Label(this, QStringLiteral("laTransactionDate"), QStringLiteral("ACH Transaction Date:"));
    laTransactionDate->setGeometry(16, 48, 150, 21);
    deTransactionDate = new forms::Edit(this, QStringLiteral("deTransactionDate"), 10);
    deTransactionDate->setGeometry(170, 48, 90, 21);
    deTransactionDate->setToolTip(QStringLiteral("(mm/dd/yyyy)"));
    laCreates = new forms::Label(this, QStringLiteral("laCreates"), QStringLiteral("Sorbec creates the following file:"));
    laCreates->setGeometry(16, 84, 500, 18);
    laFilePath = new forms::Label(
        this, QStringLiteral("laFilePath"),
        QDir::toNativeSeparators(QDir(QDir(app.InstallationFolder).filePath(QStringLiteral("ACH Files")))
                                     .filePath(QStringLiteral("ACHmmddyy_code.TXT"))));
    laFilePath->setGeometry(16, 104, 500, 18);
    laCredits = new forms::Label(this, QStringLiteral("laCredits"),
                                 QStringLiteral("with credit entries for loans funded on the transaction date and"));
    laCredits->setGeometry(16, 124, 500, 18);
    laDebits = new forms::Label(this, QStringLiteral("laDebits"),
                                QStringLiteral("debit entries for customer payments posted on the transaction date."));
    laDebits->setGeometry(16, 144, 500, 18);
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->setGeometry(340, 180, 75, 25);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->setGeometry(425, 180, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    setFixedSize(520, 220);
}

// For 03/15/2024 the name begins "ACH031524_". The company part comes from CompanyFileCode, so
// different codes can end in the same name; OKBtnClick checks for that before it uses the name.
QString TACHFORM::FileName(const QDate& achDate, const QString& companyCode)
{
    return QStringLiteral("ACH") + achDate.toString(QStringLiteral("MMddyy")) + QLatin1Char('_') +
           interfaces::CompanyFileCode(companyCode) + QStringLiteral(".TXT");
}

// The fields must be filled before ShowModal, since the whole run takes place inside that call.
void TACHFORM::FormCreate()
{
    deTransactionDate->setText(clock_.Today().toString(QStringLiteral("MM/dd/yyyy")));
    picker_->SetCompanyCode(QStringLiteral("MMM"));
    ShowModal();
}

void TACHFORM::CancelBtnClick() { EndProgram(); }

void TACHFORM::FormClose(forms::CloseAction&) { EndProgram(); }

void TACHFORM::OKBtnClick()
{
    // A date that does not convert leaves through the exception, before a file or the database has
    // been touched.
    const QDate achDate = ConvertOrRaise<EInvalidDate>(
        QStringLiteral("Invalid ACH Date"), [this] { return text::StrToDate(deTransactionDate->text()); });
    const QString code = picker_->CompanyCode();
    // Two companies under one name would take each other's file, in the
    // working folder and in "ACH Files" alike.
    if (const QString other = CompanyOfTheSameFileName(code); !other.isNull()) {
        ShowError(QStringLiteral("Companies %1 and %2 give the same ACH file name: rename one code.")
                      .arg(other.trimmed(), code.trimmed()));
        return;
    }
    const QString fileName = FileName(achDate, code);
    // The working file lies in the process's current folder, not the installation folder. Writing
    // it empty at this point also proves that the folder can be written before ACHPAY posts
    // anything.
    const QString workingPath = QDir::current().filePath(fileName);
    // The working file is made (empty) first; its records are written once
    // all are known, so a stop never leaves half a file.
    if (!WriteWorkingFile(workingPath, {})) return;

    if (!dm_.taCOMPANYS.Active()) dm_.taCOMPANYS.Open();
    db::Query& q = dm_.quCompanys;
    // The query is closed before its only parameter, COMPANYCODE, is changed, so Open fetches the
    // row of the company picked now.
    q.Close();
    q.Params(0).SetAsString(code);
    q.Open();
    // When no company row is found, every column reads as empty. The tax number then consists of
    // blanks only, and CheckCompany stops with the missing tax ID message.
    auto column = [&q](const char* name) { return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(name)).AsString(); };
    const AchCompany company = CompanyValues(code, column("COMPANYNAME"), column("TAXID"), column("BANKNAME"),
                                             column("ACHDESTINATIONABA"), column("ACHORIGINABA"));
    // The values have been taken into company, so the query is no longer needed for the checks.
    q.Close();
    // Must stay ahead of RunAchPay: bad company data then stops the run with nothing posted.
    if (!CheckCompany(code, company)) return;

    RunAchPay(achDate, code);
    // The time is read once, so the date and time in the file's records belong to the same moment.
    AchFile file(company, achDate, clock_.Now());
    // On a stop the entries gathered so far are dropped with the local AchFile; the posting made
    // by RunAchPay remains.
    if (const QString stop = ReadPayments(achDate, code, file); !stop.isEmpty()) {
        ShowError(stop);
        return;
    }
    // A batch without entries is no file the bank takes.
    if (file.EntryCount() == 0) {
        // Takes away the empty file made at the start of the run.
        QFile::remove(workingPath);
        ShowError(QStringLiteral("No ACH payments for company %1 on %2: no file was made.")
                      .arg(code.trimmed(), achDate.toString(QStringLiteral("MM/dd/yyyy"))));
        return;
    }
    if (!WriteWorkingFile(workingPath, file.Text())) return;
    // Deliver reports its own failures and returns nothing, so the program ends after it in either
    // case. After a failure the working file is still there, and the message names it.
    Deliver(workingPath, fileName);
    EndProgram();
}

// Goes through the companies in code order and stops at the first clash, so the lowest clashing
// code is the one reported. A null result means none was found.
QString TACHFORM::CompanyOfTheSameFileName(const QString& code)
{
    const QString name = interfaces::CompanyFileCode(code);
    db::Query q(dm_.dbLOANS);
    q.SetSQL(QStringLiteral("SELECT COMPANYCODE FROM COMPANYS ORDER BY COMPANYCODE"));
    q.Open();
    QString other;
    for (q.First(); !q.Eof() && other.isNull(); q.Next()) {
        const QString each = q.FieldByName(QStringLiteral("COMPANYCODE")).AsString();
        // Codes are compared trimmed, so padding does not make a company clash with itself.
        if (each.trimmed() != code.trimmed() && interfaces::CompanyFileCode(each) == name) other = each;
    }
    q.Close();
    return other;
}

// Reports only the first problem found, in the order tax number, origin, destination.
bool TACHFORM::CheckCompany(const QString& code, const AchCompany& company)
{
    if (company.taxNumber.trimmed().isEmpty()) {
        ShowError(QStringLiteral("Missing Tax ID for Company: ") + code);
        return false;
    }
    // The immediate origin and the ODFI identification need eight characters.
    if (company.origin.size() < 8) {
        ShowError(QStringLiteral("Invalid ACH Origin Routing Number for Company: ") + code);
        return false;
    }
    // The destination gets the full check of nine digits and check sum, because the file header
    // puts one blank and these nine digits into a field of ten. The origin above is checked for
    // length alone.
    if (!RoutingNumberValid(company.destination)) {
        ShowError(QStringLiteral("Invalid ACH Destination Routing Number for Company: ") + code);
        return false;
    }
    return true;
}

// Posts the day's payments for the company. If a call throws before Commit, the guard rolls the
// transaction back and nothing stays posted.
void TACHFORM::RunAchPay(const QDate& achDate, const QString& code)
{
    // Committed before the rows are read: the day's payments stay posted
    // whatever becomes of the file.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Write);
    dm_.taLOANS.Open();
    dm_.taDAILY.Open();
    dm_.spACHPayments.ParamByName(QStringLiteral("PROCESSDAY")).SetAsDateTime(achDate);
    dm_.spACHPayments.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(code);
    dm_.spACHPayments.ExecProc();
    // The tables are closed before the commit, and ReadPayments opens them again inside its own
    // read transaction.
    dm_.taLOANS.Close();
    dm_.taDAILY.Close();
    transaction.Commit();
}

// Turns each row into an entry, checks it and adds it to the file. The first bad row ends the
// reading, so a file is made from all of the day's rows or not at all.
QString TACHFORM::ReadPayments(const QDate& achDate, const QString& code, AchFile& file)
{
    // Ended on every way out: committed after the last row, rolled back on a stop.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Read);
    dm_.taLOANS.Open();
    dm_.taDAILY.Open();
    db::Query& q = dm_.quSorbec;
    q.Close();
    q.ParamByName(QStringLiteral("TRANSACTIONDATE")).SetAsDateTime(achDate);
    q.ParamByName(QStringLiteral("COMPANYCODE")).SetAsString(db::TrimFixed(code));
    q.Open();
    q.First();
    while (!q.Eof()) {
        AchEntry entry;
        entry.loan = q.FieldByName(QStringLiteral("LOAN")).AsString().trimmed();
        entry.lastName = q.FieldByName(QStringLiteral("LASTNAME")).AsString();
        // Blanks are removed from anywhere in the routing number, whereas the account is only
        // trimmed: inner blanks stay and count towards its length.
        entry.routing = WithoutBlanks(q.FieldByName(QStringLiteral("BANKROUTINGNUMBER")).AsString());
        entry.account = q.FieldByName(QStringLiteral("CHECKINGACCOUNT")).AsString().trimmed();
        // The sign is turned because a payment is stored as a negative total: -250.00 becomes
        // 250.00, which AchFile::Add writes as a debit.
        entry.amount = -q.FieldByName(QStringLiteral("TOTALAMOUNT$")).AsFloat();
        QString stop;
        // Missing values are tested before malformed ones, since an empty routing number would
        // also fail RoutingNumberValid and get the wrong message.
        if (entry.routing.isEmpty())
            stop = QStringLiteral("Missing Bank Routing Number for Loan: ");
        else if (entry.account.isEmpty())
            stop = QStringLiteral("Missing Checking Account Number for Loan: ");
        else if (!RoutingNumberValid(entry.routing))
            stop = QStringLiteral("Invalid Bank Routing Number for Loan: ");
        else if (entry.account.size() > kAccountWidth)
            stop = QStringLiteral("Invalid Checking Account Number for Loan: ");
        if (!stop.isEmpty()) {
            q.Close();
            return stop + entry.loan;
        }
        // Add splits the routing number without checking it, so it must come after the tests
        // above.
        file.Add(entry);
        q.Next();
    }
    q.Close();
    transaction.Commit();
    return {};
}

bool TACHFORM::WriteWorkingFile(const QString& path, const QByteArray& text)
{
    // QSaveFile writes to a temporary file and renames it on commit. Without the fallback, open
    // fails when that temporary file cannot be made, instead of writing over the existing file in
    // place.
    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    // The order matters: the file is made private before any bytes go in, and it is committed only
    // if all of them were written. For the empty first call, 0 bytes written equals size 0 and
    // counts as success. On failure the temporary file is dropped and an earlier file at this path
    // stays.
    if (out.open(QIODevice::WriteOnly) && ::text::MakePrivate(out) && out.write(text) == text.size() && out.commit())
        return true;
    ShowError(QStringLiteral("Cannot write the file %1: %2").arg(QDir::toNativeSeparators(path), out.errorString()));
    return false;
}

// Copies the finished file into "ACH Files", making the folder if needed. Each failure returns
// before the working file is removed, so the records can still be found at the path in the
// message.
void TACHFORM::Deliver(const QString& workingPath, const QString& fileName)
{
    const QString folder = QDir(App().InstallationFolder).filePath(QStringLiteral("ACH Files"));
    const QString target = QDir(folder).filePath(fileName);
    const QString working = QDir::toNativeSeparators(workingPath);
    if (!text::MakePrivateFolder(folder)) {
        ShowError(QStringLiteral("Cannot make the folder %1. The file %2 was not copied.")
                      .arg(QDir::toNativeSeparators(folder), working));
        return;
    }
    // An earlier file of the day is the bank's already: it is never replaced.
    if (QFileInfo::exists(target)) {
        ShowError(QStringLiteral("%1 already exists and was kept. The new file %2 repeats that day's entries "
                                 "and was not copied.")
                      .arg(QDir::toNativeSeparators(target), working));
        return;
    }
    // A copy that cannot be made private counts as failed and is taken away again.
    if (!QFile::copy(workingPath, target) || !text::MakePrivate(target)) {
        QFile::remove(target);
        ShowError(QStringLiteral("Cannot copy the file %1 to %2.").arg(working, QDir::toNativeSeparators(target)));
        return;
    }
    // Removed only once the copy is complete, so the records exist in at least one place
    // throughout.
    QFile::remove(workingPath);
}

} // namespace sorbec
