/*
 * Turns a send request into one run of an external compose program and maps how that run ended
 * onto mail API codes. The settings are read once at construction; later calls first ask
 * Installed(), except freeing a buffer. A send clears old attachment folders, copies the files
 * into a new one, builds the arguments from a message whose paths now point at those copies, then
 * waits for the program to exit. The copying has to come before the argument building, which takes
 * the paths as it finds them.
 */
#include "platform/mail/ComposeBinding.h"
#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

namespace mail {

namespace {

constexpr const char* kComposeSettingsFile = "loans.ini";

// Whether the settings file has a [Mail] section, keys or not (an empty
// section still stands for a profile).
bool ComposeHasMailSection(const QString& iniPath)
{
    // A file that cannot be opened counts as one without the section, so a new installation has no
    // profile. The text is scanned by hand because QSettings does not report a section that has no
    // keys.
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    static const QRegularExpression header(QStringLiteral("^\\s*\\[Mail\\]\\s*$"));
    while (!in.atEnd())
        if (header.match(in.readLine()).hasMatch()) return true;
    return false;
}

// A recipient given by name alone still gets through: the name stands in for an empty address.
// When both are empty the result is empty and ComposeArguments skips the recipient.
QString ComposeAddressOf(const MapiRecipDesc& r) { return r.lpszAddress.isEmpty() ? r.lpszName : r.lpszAddress; }

// Text is encoded as UTF-8 bytes, so "é" becomes "%C3%A9" and the result is plain ASCII.
// Characters in KEEP stay as they are; addresses keep "@", while a "," or "&" inside one is
// encoded and cannot split the list or begin another field.
QString ComposeEncoded(const QString& text, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

// The compose command's exit codes as the mail API's results.
ULONG ComposeResultOfExit(int exitCode)
{
    switch (exitCode) {
    case 0: return SUCCESS_SUCCESS;
    case 2: return MAPI_E_ATTACHMENT_NOT_FOUND;
    case 5: return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default: return MAPI_E_FAILURE;
    }
}

} // namespace

bool IsOneAddress(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[^\\s@,;<>\"()]+@[^\\s@,;<>\"()]+$"));
    return address.match(text).hasMatch();
}

MailSettings MailSettings::Read(const QString& installationFolder)
{
    // With no section the profile stays unset; with a section but no DefaultProfile key it is set
    // to an empty name. A compose value that is missing or blank gives the default command.
    const QString path = QDir(installationFolder).filePath(QLatin1String(kComposeSettingsFile));
    MailSettings s;
    QSettings ini(path, QSettings::IniFormat);
    if (ComposeHasMailSection(path))
        s.defaultProfile = ini.value(QStringLiteral("Mail/DefaultProfile")).toString();
    s.compose = ini.value(QStringLiteral("Mail/compose")).toString().trimmed();
    if (s.compose.isEmpty()) s.compose = QLatin1String(kDefaultComposeCommand);
    return s;
}

QStringList ComposeArguments(const MapiMessage& message)
{
    QStringList to;
    QStringList query;
    QStringList args{QStringLiteral("--utf8")};
    for (const MapiRecipDesc& r : message.lpRecips) {
        const QString address = ComposeAddressOf(r);
        if (address.isEmpty()) continue;
        // Bcc addresses go in unencoded, since they are arguments of their own and not part of the
        // URI.
        if (r.ulRecipClass == MAPI_BCC) {
            // A value of --bcc, never read as an option of its own.
            args << QStringLiteral("--bcc") << address;
        } else if (r.ulRecipClass == MAPI_CC) {
            query << QStringLiteral("cc=") + ComposeEncoded(address, "@");
        } else {
            // Every class other than cc and bcc lands here, MAPI_ORIG included. The commas that
            // join these addresses later are the only bare ones in the list.
            to << ComposeEncoded(address, "@");
        }
    }
    for (const MapiFileDesc& f : message.lpFiles) args << QStringLiteral("--attach") << f.lpszPathName;
    if (!message.lpszSubject.isEmpty()) query << QStringLiteral("subject=") + ComposeEncoded(message.lpszSubject);
    if (!message.lpszNoteText.isEmpty()) query << QStringLiteral("body=") + ComposeEncoded(message.lpszNoteText);
    QString uri = QStringLiteral("mailto:") + to.join(QLatin1Char(','));
    if (!query.isEmpty()) uri += QLatin1Char('?') + query.join(QLatin1Char('&'));
    // Last and whole: everything the message says stands inside the URI.
    args << uri;
    return args;
}

// The folder is copied, not moved, into the delegated call: the order in which arguments are
// evaluated is not fixed, so a move could empty the string before Read sees it.
ComposeBinding::ComposeBinding(QString installationFolder)
    : ComposeBinding(installationFolder, MailSettings::Read(installationFolder))
{
}

ComposeBinding::ComposeBinding(QString installationFolder, MailSettings settings)
    : folder_(std::move(installationFolder)), settings_(std::move(settings))
{
}

bool ComposeBinding::Installed() const
{
    // Looked up anew at each call, so a command installed or removed later is noticed. A bare
    // "xdg-email" fails because PATH is not searched, and a folder fails isFile() even with its
    // execute bit set.
    const QFileInfo command(settings_.compose);
    return command.isAbsolute() && command.isFile() && command.isExecutable();
}

QString ComposeBinding::CopyFolder() const { return QDir(folder_).filePath(QStringLiteral("Mail")); }

std::optional<QString> ComposeBinding::DefaultProfile() const { return settings_.defaultProfile; }

ULONG ComposeBinding::MAPILogon(quintptr, const QString&, const QString&, ULONG, LHANDLE& session)
{
    if (!Installed()) return MAPI_USER_ABORT;
    // Handles count up from 1 and are not stored; the other calls ignore the one they are given.
    // On failure SESSION keeps its old value.
    session = nextSession_++;
    return SUCCESS_SUCCESS;
}

ULONG ComposeBinding::MAPILogoff(LHANDLE, quintptr, ULONG)
{
    return Installed() ? SUCCESS_SUCCESS : MAPI_USER_ABORT;
}

void ComposeBinding::RemoveOldCopies() const
{
    QDir copies(CopyFolder());
    if (!copies.exists()) return;
    // Age is that of the per-message folder, not of the files in it, whose own times play no part.
    // A folder exactly at the limit stays.
    const QDateTime oldest = Now().addDays(-kAttachmentCopyDays);
    for (const QFileInfo& entry : copies.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.lastModified() < oldest) QDir(entry.absoluteFilePath()).removeRecursively();
}

ULONG ComposeBinding::CopyFiles(MapiMessage& message) const
{
    if (message.lpFiles.empty()) return SUCCESS_SUCCESS;
    // QTemporaryDir does not create missing parents, so the copy folder must exist first.
    if (!text::MakePrivateFolder(CopyFolder())) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    QTemporaryDir fresh(QDir(CopyFolder()).filePath(QStringLiteral("message-XXXXXX")));
    if (!fresh.isValid()) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    QStringList used;
    int n = 0;
    for (MapiFileDesc& f : message.lpFiles) {
        const QFileInfo source(f.lpszPathName);
        // Any early return from this loop destroys `fresh` and with it the copies made so far, so
        // a failed message leaves no partial folder.
        if (f.lpszPathName.isEmpty() || !source.isFile()) return MAPI_E_ATTACHMENT_NOT_FOUND;
        // The file keeps its name; a second of the same name goes a folder deeper.
        QDir target(fresh.path());
        // QFile::copy refuses to overwrite, so a repeated name needs another folder. For x/a.pdf,
        // y/a.pdf and z/a.pdf the copies are a.pdf, 1/a.pdf and 2/a.pdf.
        if (used.contains(source.fileName())) {
            const QString sub = QString::number(++n);
            if (!text::MakePrivateFolder(target.filePath(sub))) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
            target.cd(sub);
        }
        used << source.fileName();
        const QString copy = target.filePath(source.fileName());
        if (!QFile::copy(source.absoluteFilePath(), copy) || !text::MakePrivate(copy))
            return MAPI_E_ATTACHMENT_OPEN_FAILURE;
        f.lpszPathName = copy;
    }
    // The mail client reads the copies after the call has returned.
    fresh.setAutoRemove(false);
    return SUCCESS_SUCCESS;
}

ULONG ComposeBinding::MAPISendMail(LHANDLE, quintptr, const MapiMessage& message, ULONG flags)
{
    if (!Installed()) return MAPI_USER_ABORT;
    // Mail leaves only through the mail client's compose window.
    if (!(flags & MAPI_DIALOG)) return MAPI_E_NOT_SUPPORTED;
    RemoveOldCopies();
    // The caller's message is const and keeps its original paths; CopyFiles rewrites this one.
    MapiMessage copy = message;
    if (const ULONG copied = CopyFiles(copy); copied != SUCCESS_SUCCESS) return copied;

    QProcess compose;
    compose.setProgram(settings_.compose);
    compose.setArguments(ComposeArguments(copy));
    compose.setProcessChannelMode(QProcess::ForwardedChannels);
    {
        // A child process inherits the umask in force when it starts, so the guard's scope
        // encloses start() alone.
        const text::UserUmask usersOwn;  // the mail client is the user's program
        compose.start();
    }
    if (!compose.waitForStarted()) return MAPI_E_FAILURE;
    // Returns once the mail client holds the message.
    if (!compose.waitForFinished(-1) || compose.exitStatus() != QProcess::NormalExit) return MAPI_E_FAILURE;
    return ComposeResultOfExit(compose.exitCode());
}

ULONG ComposeBinding::MAPIResolveName(LHANDLE, quintptr, const QString& name, ULONG, MapiRecipDesc*& recip)
{
    if (!Installed()) return MAPI_USER_ABORT;
    // There is no address book: an address stands for itself.
    if (!IsOneAddress(name)) return MAPI_E_UNKNOWN_RECIPIENT;
    // The text fills both name and address. The record comes from new and belongs to the caller
    // until MAPIFreeBuffer; on the failures above RECIP is left untouched.
    recip = new MapiRecipDesc{MAPI_TO, name, name, {}};
    return SUCCESS_SUCCESS;
}

ULONG ComposeBinding::MAPIFreeBuffer(MapiRecipDesc* buffer)
{
    // Null is allowed, as delete ignores it. The command is not checked here, so a record can
    // still be released after it has disappeared.
    delete buffer;
    return SUCCESS_SUCCESS;
}

} // namespace mail
