/*
 * Imports one day's ACH return file into the loan journal when OK is clicked. The typed date gives
 * the file's name; the file is read and parsed whole, and only then does a write transaction
 * begin. Inside it the hash of the bytes is looked up, the entries become journal rows with the
 * help of FindLoan and BranchCharge, and the rows are posted and the hash recorded together. The
 * move to the archive name follows the commit, so the recorded hash, not the file's place, decides
 * whether a file was imported.
 */
#include "interfaces/tavrin/TAVRINDIALOG.h"

#include "interfaces/tavrin/ReturnFile.h"
#include "server/AchImports.h"
#include "platform/db/TransactionGuard.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/text/Dates.h"
#include "shared/JournalPosting.h"
#include "shared/LoanData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace tavrin {

namespace {
// The employee the import posts as: the database's own user.
const char* const kImportEmployee = "SYSDBA";
} // namespace

// The queries are bound to dm's database, and dm and clock are kept by reference, so both must
// outlive the dialog.
TfmTAVRINDIALOG::TfmTAVRINDIALOG(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock,
                                 QWidget* parent)
    : interfaces::InterfaceDialog(app, &dm.dbLOANS, QStringLiteral("fmTAVRINDIALOG"), QStringLiteral("Tavrin"), parent),
      quLoanQuery(dm.dbLOANS),
      quBranchQuery(dm.dbLOANS),
      loanAnyCase_(dm.dbLOANS),
      dm_(dm),
      clock_(clock)
{
    quLoanQuery.SetSQL(QStringLiteral("SELECT LOAN, BRANCHCODE FROM LOANS WHERE LOAN = :LOAN"));
    // Several loans can match when their numbers differ only in case; the order makes FindLoan's
    // pick of the first row the same each time.
    loanAnyCase_.SetSQL(QStringLiteral("SELECT LOAN, BRANCHCODE FROM LOANS WHERE UPPER(LOAN) = UPPER(:LOAN) "
                                       "ORDER BY LOAN"));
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

// The pattern checks only the shape, so 02/30/24 matches and then fails as a date. With today in
// 2024, 2024 / 100 * 100 is 2000 and "03/15/24" becomes 15 March 2024. A four-digit year does not
// match and goes to StrToDate.
QDate TfmTAVRINDIALOG::FileDate(const QString& typed, const QDate& today)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = twoDigitYear.match(typed);
    if (!m.hasMatch()) return text::StrToDate(typed);
    const QDate date(today.year() / 100 * 100 + m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid()) throw text::EConvertError(QStringLiteral("'%1' is not a valid date").arg(typed));
    return date;
}

// Tries the name as given, then scans the folder. A match of the scan is returned as the folder
// spells it, so that the open and the later rename meet the real file. A missing folder gives an
// empty path too.
QString TfmTAVRINDIALOG::FindReturnFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    // A bank's file may arrive in lower case.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

bool TfmTAVRINDIALOG::FindLoan(const QString& number, QString& loan, QString& branch)
{
    for (db::Query* q : {&quLoanQuery, &loanAnyCase_}) {
        q->Close();
        q->Params(0).SetAsString(number);
        q->Open();
        // Taken before Close, so that both ways out leave the query closed and ready for the next
        // entry.
        const bool found = !q->IsEmpty();
        if (found) {
            loan = q->FieldByName(QStringLiteral("LOAN")).AsString().trimmed();
            branch = q->FieldByName(QStringLiteral("BRANCHCODE")).AsString();
        }
        q->Close();
        if (found) return true;
    }
    return false;
}

// A branch without a row counts as a charge of 0, and that answer is kept as well, so a branch is
// queried once per import.
double TfmTAVRINDIALOG::BranchCharge(const QString& branch)
{
    if (const auto known = charges_.find(branch); known != charges_.end()) return known->second;
    quBranchQuery.Close();
    quBranchQuery.Params(0).SetAsString(branch);
    quBranchQuery.Open();
    const double charge = quBranchQuery.IsEmpty() ? 0.0 : quBranchQuery.FieldByName(QStringLiteral("NSFCHARGE")).AsFloat();
    quBranchQuery.Close();
    charges_[branch] = charge;
    return charge;
}

void TfmTAVRINDIALOG::OKBtnClick()
{
    const QDate fileDate = FileDate(deFileDate->text(), clock_.Today());
    // 15 March 2024 gives "240315": the file is H240315.TXT, its archive Tavrin240315.TXT.
    const QString day = fileDate.toString(QStringLiteral("yyMMdd"));
    const QString folder = QDir(App().InstallationFolder).filePath(QStringLiteral("ACH Returns Files"));
    const QString path = FindReturnFile(folder, QStringLiteral("H") + day + QStringLiteral(".TXT"));
    // No file for the day is no error: the program ends without a message.
    if (path.isEmpty()) {
        EndProgram();
        return;
    }
    const QString archive = QDir(folder).filePath(QStringLiteral("Tavrin") + day + QStringLiteral(".TXT"));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Cannot read the file %1: %2").arg(QDir::toNativeSeparators(path), in.errorString()));
        return;
    }
    const QByteArray bytes = in.readAll();
    // Windows can refuse to rename a file that is still open, and MoveToArchive renames this one.
    in.close();
    // Read whole before anything is posted: a refused file posts nothing.
    const std::vector<ReturnEntry> entries = ReadReturnFile(path, bytes);
    // Taken over the bytes alone: the same content under another name or date is known as
    // imported, and a file with one byte changed is new.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());

    // The rows carry the day of the import; the file's date only picks the file.
    const QDate today = clock_.Today();
    // One transaction for the whole file, ended on every way out.
    db::TransactionGuard transaction(dm_.dbLOANS, db::TransactionMode::Write);
    server::EnsureAchImports(dm_.dbLOANS);
    if (const QDate imported = server::AchImportDate(dm_.dbLOANS, hash); imported.isValid()) {
        transaction.Commit();
        // Tries the move again, so a file left behind by a failed move or a crash can still reach
        // its archive name.
        const QString moveFailed = MoveToArchive(path, archive);
        ShowNote(QStringLiteral("The ACH return file %1 was imported on %2; nothing was posted again.")
                     .arg(QDir::toNativeSeparators(path), imported.toString(QStringLiteral("MM/dd/yyyy"))) +
                 moveFailed);
        EndProgram();
        return;
    }
    // OK can be clicked again after a refusal, and charges read in the earlier try may have
    // changed since.
    charges_.clear();
    std::vector<JournalRow> rows;
    QStringList unposted;
    for (const ReturnEntry& entry : entries) {
        const QString amount = QString::number(entry.cents / 100.0, 'f', 2);
        // A notification of change moves no money: the bank asks for the
        // loan's bank data to be corrected.
        if (entry.change) {
            unposted << QStringLiteral("line %1: loan %2, notification of change %3, corrected data \"%4\"")
                            .arg(entry.line)
                            .arg(entry.loan, entry.reason, entry.correctedData);
            continue;
        }
        QString loan, branch;
        // An unknown loan does not stop the import: the entry is listed for the user and the loop
        // goes on.
        if (!FindLoan(entry.loan, loan, branch)) {
            unposted << QStringLiteral("line %1: loan %2, amount %3, reason %4: no loan has this number")
                            .arg(entry.line)
                            .arg(entry.loan, amount, entry.reason);
            continue;
        }
        const QString reference = QStringLiteral("ACH Code ") + entry.reason;
        const double returned = entry.cents / 100.0;
        rows.push_back({.loan = loan, .transactionDate = today, .transactionCode = QStringLiteral("23"),
                        .employeeID = QString::fromLatin1(kImportEmployee), .moneyTypeCode = QStringLiteral("J"),
                        .amounts = {returned, returned, 0.0, 0.0}, .entryDate = today, .reference = reference});
        // The fee follows the returned amount, not the charge: a branch
        // charge of 0 still gives a fee row.
        if (entry.cents > 10) {
            // A return of 0.10 has one row, one of 0.11 has two. For 332.14 and a branch charge of
            // 25.00 the rows are "23" with 332.14 and "20" with 25.00.
            const double charge = BranchCharge(branch);
            rows.push_back({.loan = loan, .transactionDate = today, .transactionCode = QStringLiteral("20"),
                            .employeeID = QString::fromLatin1(kImportEmployee), .moneyTypeCode = QStringLiteral("J"),
                            .amounts = {charge, charge, 0.0, 0.0}, .entryDate = today, .reference = reference});
        }
    }
    JournalPosting posting(dm_);
    posting.CheckEmployee = false;
    // Leaves before RecordAchImport and the commit, so the file keeps its name and is not marked
    // as imported.
    if (const QString refused = posting.Post(rows); !refused.isEmpty()) {
        ShowError(refused);
        return;
    }
    // Committed with the rows: the file is posted once, whatever becomes of
    // its move.
    server::RecordAchImport(dm_.dbLOANS, hash, QFileInfo(path).fileName(), today, int(rows.size()));
    transaction.Commit();
    if (AfterCommit) AfterCommit();

    if (const QString moveFailed = MoveToArchive(path, archive); !moveFailed.isEmpty())
        ShowError(QStringLiteral("The returns of %1 are posted.").arg(QDir::toNativeSeparators(path)) + moveFailed);
    // The one report of these entries: the file's hash is now recorded, so another run of it stops
    // before the list is built.
    if (!unposted.isEmpty())
        ShowNote(QStringLiteral("These entries of %1 were not posted:\n").arg(QFileInfo(path).fileName()) +
                 unposted.join(QLatin1Char('\n')));
    EndProgram();
}

// The error_code overload of rename reports instead of throwing, so a failed move does not look
// like a failed import. The text begins with a blank because callers append it to a sentence.
QString TfmTAVRINDIALOG::MoveToArchive(const QString& path, const QString& archive)
{
    // A rename replaces an older archive.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(path.toStdString()), std::filesystem::path(archive.toStdString()),
                            failed);
    if (!failed) return {};
    return QStringLiteral(" The file could not be moved to %1 (%2); its import is recorded, so a new import of it "
                          "posts nothing.")
        .arg(QDir::toNativeSeparators(archive), QString::fromStdString(failed.message()));
}

} // namespace tavrin
