/*
 * Carries out one journal export when OK is pressed. The dates are checked, a TQRFILEFORM writes
 * the comma-separated journal, and only after that succeeds does WriteJournalFiles query the same
 * range through quKestrum. One loop there turns each row into its IIF lines and its MYOB line in
 * memory, so both files hold the same rows in the same order, and both are written after the loop
 * has ended.
 */
#include "interfaces/kestrum/GLDIALOG.h"

#include "interfaces/common/WholeFile.h"
#include "interfaces/kestrum/GLDATA.h"
#include "interfaces/kestrum/GLFILE.h"
#include "interfaces/kestrum/JournalFiles.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace kestrum {

namespace {

// Pairs label names with their texts. The constructor looks the labels up by these same names, so
// a renamed label has to change in both places.
std::vector<interfaces::DialogText> GlDialogNotes(const QString& installationFolder)
{
    auto working = [](const QString& name) { return QDir::toNativeSeparators(QDir::current().filePath(name)); };
    return {{QStringLiteral("laCreates"), QStringLiteral("Kestrum creates the following files")},
            {QStringLiteral("laRange"),
             QStringLiteral("with general ledger transactions for the requested date range:")},
            {QStringLiteral("laKestrumFile"),
             QDir::toNativeSeparators(QDir(installationFolder).filePath(QStringLiteral("kestrum.txt")))},
            {QStringLiteral("laQuickBooksFile"), working(QStringLiteral("QBmmddyy.IIF"))},
            {QStringLiteral("laMyobFile"), working(QStringLiteral("MYOBmmdd.txt"))}};
}

// The last line gets its CR LF too, and an empty list gives an empty text and so a file of 0
// bytes.
QByteArray GlFileText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines) text += line.toLatin1() + "\r\n";
    return text;
}

} // namespace

// The base class gets the database from the dm parameter, because dm_ is not yet initialised while
// the base is being built.
TGLFORM::TGLFORM(forms::Application& app, TGLDataModule& dm, const interfaces::Clock& clock, QWidget* parent)
    : interfaces::DateRangeExportDialog(app, &dm.dbLOANS, QStringLiteral("GLFORM"), QStringLiteral("Kestrum"), clock,
                                        {}, GlDialogNotes(app.InstallationFolder), parent),
      dm_(dm)
{
    laCreates = FindChild<forms::Label>(QStringLiteral("laCreates"));
    laRange = FindChild<forms::Label>(QStringLiteral("laRange"));
    laKestrumFile = FindChild<forms::Label>(QStringLiteral("laKestrumFile"));
    laQuickBooksFile = FindChild<forms::Label>(QStringLiteral("laQuickBooksFile"));
    laMyobFile = FindChild<forms::Label>(QStringLiteral("laMyobFile"));
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

void TGLFORM::OKBtnClick()
{
    interfaces::DateRange range;
    // A rejected range ends the program instead of returning to the dialog, so other dates need a
    // new run.
    if (!CheckedDates(range)) {
        EndProgram();
        return;
    }
    bool exported = false;
    {
        auto fileForm = std::make_unique<TQRFILEFORM>(App(), dm_.dbLOANS, *this);
        fileForm->DoCreate();
        // Read while the form still exists: the block destroys it before the journal files are
        // begun.
        exported = fileForm->Exported() && QFileInfo::exists(fileForm->FilePath());
    }
    // The journal files follow only a journal written whole by this run.
    if (exported) WriteJournalFiles(range.begin, range.end);
    EndProgram();
}

void TGLFORM::WriteJournalFiles(const QDate& begin, const QDate& end)
{
    QStringList iif = IifHeader();
    QStringList myob;
    db::Query& q = dm_.quKestrum;
    q.Close();
    q.ParamByName(QStringLiteral("begindate")).SetAsDateTime(begin);
    q.ParamByName(QStringLiteral("enddate")).SetAsDateTime(end);
    q.Open();
    db::Field& date = q.FieldByName(QStringLiteral("TRANSACTIONDATE"));
    db::Field& account = q.FieldByName(QStringLiteral("ACCOUNTCODE"));
    db::Field& loan = q.FieldByName(QStringLiteral("LOAN"));
    db::Field& debit = q.FieldByName(QStringLiteral("DEBITAMOUNT$"));
    db::Field& credit = q.FieldByName(QStringLiteral("CREDITAMOUNT$"));
    db::Field& code = q.FieldByName(QStringLiteral("TRANSACTIONCODE"));
    db::Field& number = q.FieldByName(QStringLiteral("TRANSACTIONNUMBER"));
    // Only neighbouring rows are compared, so quKestrum has to deliver the rows of one transaction
    // together.
    std::optional<JournalRow> previous;
    for (q.First(); !q.Eof(); q.Next()) {
        JournalRow row;
        row.date = date.AsDateTime();
        row.accountCode = account.AsString();
        // Looked up by the cut code, while the row keeps the stored one: "1010203" is looked up as
        // "101020".
        row.accountDescription = dm_.AccountDescription(JournalAccountCode(row.accountCode));
        row.loan = loan.AsString();
        row.debit = debit.AsFloat();
        row.credit = credit.AsFloat();
        row.transactionCode = code.AsString();
        row.transactionNumber = number.AsInteger();
        iif << IifTransactions(row);
        // A blank line ends each transaction's entry: without it MYOB takes
        // the whole range as one entry on its first date.
        if (previous && !SameJournalTransaction(*previous, row)) myob << QString();
        myob << MyobLine(row);
        previous = row;
    }
    // Ends the last entry, which no later row does. Rows A, A, B give A, A, blank, B, blank;
    // without rows the file stays empty.
    if (previous) myob << QString();
    q.Close();
    // Each file replaces an earlier one of the same name only once it is whole.
    interfaces::WriteWholeFile(QDir::current().filePath(IifFileName(end)), GlFileText(iif));
    interfaces::WriteWholeFile(QDir::current().filePath(MyobFileName(end)), GlFileText(myob));
}

} // namespace kestrum
