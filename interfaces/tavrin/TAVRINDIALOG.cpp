#include "interfaces/tavrin/TAVRINDIALOG.h"

#include "interfaces/tavrin/ReturnFile.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/JournalPosting.h"
#include "shared/LoanData.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace tavrin {

namespace {
// The employee the import posts as: the database's own user.
const char* const kImportEmployee = "SYSDBA";
} // namespace

TfmTAVRINDIALOG::TfmTAVRINDIALOG(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock,
                                 QWidget* parent)
    : interfaces::InterfaceDialog(app, &dm.dbLOANS, QStringLiteral("fmTAVRINDIALOG"), QStringLiteral("Tavrin"), parent),
      quLoanQuery(dm.dbLOANS),
      quBranchQuery(dm.dbLOANS),
      dm_(dm),
      clock_(clock)
{
    quLoanQuery.SetSQL(QStringLiteral("SELECT BRANCHCODE FROM LOANS WHERE LOAN = :LOAN"));
    quBranchQuery.SetSQL(QStringLiteral("SELECT NSFCHARGE FROM BRANCHS WHERE BRANCHCODE = :BRANCHCODE"));
    laPlease = new forms::Label(this, QStringLiteral("laPlease"),
                                QStringLiteral("Please click OK button to import data from the ACH Returns File"));
    laPlease->setGeometry(16, 16, 480, 18);
    laFilePath = new forms::Label(
        this, QStringLiteral("laFilePath"),
        QDir::toNativeSeparators(QDir(QDir(app.InstallationFolder).filePath(QStringLiteral("ACH Returns Files")))
                                     .filePath(QStringLiteral("Hyymmdd.TXT"))));
    laFilePath->setGeometry(16, 36, 480, 18);
    laFileDate = new forms::Label(this, QStringLiteral("laFileDate"), QStringLiteral("ACH Return File Date:"));
    laFileDate->setGeometry(16, 70, 150, 21);
    deFileDate = new forms::Edit(this, QStringLiteral("deFileDate"), 8);
    deFileDate->setGeometry(170, 70, 80, 21);
    deFileDate->setToolTip(QStringLiteral("(mm/dd/yy)"));
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    OKBtn->setGeometry(320, 110, 75, 25);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    CancelBtn->setGeometry(405, 110, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    setFixedSize(500, 150);
}

void TfmTAVRINDIALOG::FormCreate()
{
    deFileDate->setText(clock_.Today().toString(QStringLiteral("MM/dd/yy")));
}

void TfmTAVRINDIALOG::CancelBtnClick() { EndProgram(); }

void TfmTAVRINDIALOG::FormClose(forms::CloseAction&) { EndProgram(); }

QDate TfmTAVRINDIALOG::FileDate(const QString& typed, const QDate& today)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = twoDigitYear.match(typed);
    if (!m.hasMatch()) return text::StrToDate(typed);
    const QDate date(today.year() / 100 * 100 + m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid()) throw text::EConvertError(QStringLiteral("'%1' is not a valid date").arg(typed));
    return date;
}

QString TfmTAVRINDIALOG::FindReturnFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    // A bank's file may arrive in lower case.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

double TfmTAVRINDIALOG::BranchCharge(const QString& loan)
{
    quLoanQuery.Close();
    quLoanQuery.Params(0).SetAsString(loan);
    quLoanQuery.Open();
    const QString branch = quLoanQuery.IsEmpty() ? QString() : quLoanQuery.FieldByName(QStringLiteral("BRANCHCODE")).AsString();
    quLoanQuery.Close();
    quBranchQuery.Close();
    quBranchQuery.Params(0).SetAsString(branch);
    quBranchQuery.Open();
    const double charge = quBranchQuery.IsEmpty() ? 0.0 : quBranchQuery.FieldByName(QStringLiteral("NSFCHARGE")).AsFloat();
    quBranchQuery.Close();
    return charge;
}

void TfmTAVRINDIALOG::OKBtnClick()
{
    const QDate fileDate = FileDate(deFileDate->text(), clock_.Today());
    const QString day = fileDate.toString(QStringLiteral("yyMMdd"));
    const QString folder = QDir(App().InstallationFolder).filePath(QStringLiteral("ACH Returns Files"));
    const QString path = FindReturnFile(folder, QStringLiteral("H") + day + QStringLiteral(".TXT"));
    if (path.isEmpty()) {
        EndProgram();
        return;
    }
    const QString archive = QDir(folder).filePath(QStringLiteral("Tavrin") + day + QStringLiteral(".TXT"));
    // Read whole before anything is posted: a refused file posts nothing.
    const std::vector<ReturnEntry> entries = ReadReturnFile(path);

    const QDate today = clock_.Today();
    // One transaction for the whole file, ended on every way out.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Write);
    std::vector<JournalRow> rows;
    QStringList unknown;
    if (!dm_.taLOANS.Active()) dm_.taLOANS.Open();
    for (const ReturnEntry& entry : entries) {
        const QString amount = QString::number(entry.cents / 100.0, 'f', 2);
        if (!dm_.taLOANS.Locate(QStringLiteral("LOAN"), {entry.loan}, db::LocateOption::CaseInsensitive)) {
            unknown << QStringLiteral("line %1: loan %2, amount %3, reason %4")
                           .arg(entry.line)
                           .arg(entry.loan, amount, entry.reason);
            continue;
        }
        // The loan as stored: another letter case would belong to no loan.
        const QString loan = dm_.taLOANS.FieldByName(QStringLiteral("LOAN")).AsString().trimmed();
        const QString reference = QStringLiteral("ACH Code ") + entry.reason;
        const double returned = entry.cents / 100.0;
        rows.push_back({.loan = loan, .transactionDate = today, .transactionCode = QStringLiteral("23"),
                        .employeeID = QString::fromLatin1(kImportEmployee), .moneyTypeCode = QStringLiteral("J"),
                        .amounts = {returned, returned, 0.0, 0.0}, .entryDate = today, .reference = reference});
        // The fee follows the returned amount, not the charge: a branch
        // charge of 0 still gives a fee row.
        if (entry.cents > 10) {
            const double charge = BranchCharge(loan);
            rows.push_back({.loan = loan, .transactionDate = today, .transactionCode = QStringLiteral("20"),
                            .employeeID = QString::fromLatin1(kImportEmployee), .moneyTypeCode = QStringLiteral("J"),
                            .amounts = {charge, charge, 0.0, 0.0}, .entryDate = today, .reference = reference});
        }
    }
    JournalPosting posting(dm_);
    posting.CheckEmployee = false;
    if (const QString refused = posting.Post(rows); !refused.isEmpty()) {
        ShowError(refused);
        return;
    }
    transaction.Commit();

    // Moved only once its rows are committed; a rename replaces an older archive.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(path.toStdString()), std::filesystem::path(archive.toStdString()),
                            failed);
    if (failed)
        ShowError(QStringLiteral("The returns of %1 are posted, but the file could not be moved to %2 (%3). "
                                 "Move it before the next import, or its returns are posted again.")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(archive),
                           QString::fromStdString(failed.message())));
    if (!unknown.isEmpty())
        ShowNote(QStringLiteral("These returns of %1 were not posted: no loan has their number.\n")
                      .arg(QFileInfo(path).fileName()) +
                  unknown.join(QLatin1Char('\n')));
    EndProgram();
}

} // namespace tavrin
