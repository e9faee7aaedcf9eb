/*
 * Turns the properties of TMAPIMail into one MAPI message and sends it through the binding. Send
 * logs on if there is a default profile, fills in sender, attachments and recipients, and passes
 * the message on with flags that reflect the options. The outcome stays in LastResult, which
 * MapiErrorText puts into words; only a failed logon is thrown instead.
 */
#include "nortavel/SendMail.h"

#include "platform/text/Exception.h"

#include <algorithm>
#include <iterator>

namespace nortavel {

namespace {

// Each text in the API's 257-byte buffers: at most 256 characters.
QString SendMailCut(const QString& text) { return text.left(kMapiTextLimit); }

// The file-name part of a path: what follows the last separator.
QString SendMailFileName(const QString& path)
{
    // Without a separator this stays -1 and the whole path is returned. For "C:\docs\a.pdf" the
    // last backslash is at 7, so the name starts at 8: "a.pdf".
    qsizetype cut = -1;
    for (QChar separator : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('/')})
        cut = std::max(cut, path.lastIndexOf(separator));
    return path.mid(cut + 1);
}

} // namespace

QString MapiErrorText(mail::ULONG code)
{
    static const char* const texts[] = {
        nullptr,                      // 0
        "User cancelled request",     "General MAPI failure",     "Logon failure",
        "Disk full",                  "Insufficient memory",      "Access denied",
        nullptr,                      // 7
        "Too many sessions",          "Too many files open",      "Too many recipients",
        "Attachment not found",       "Failed to open attachment", "Failed to write attachment",
        "Unknown recipient",          "Invalid recipient type",   "No messages",
        "Invalid message",            "Text too large.",          "Invalid session",
        "Type not supported",         "Ambiguous recipient",      "Message in use",
        "Network failure",            "Invalid edit fields",      "Invalid recipients",
        "Not supported",
    };
    // The size test must come first, as it guards the index. Codes 0 and 7 have no text and fall
    // through like those above 26, so 7 gives "Unknown Error Code: 7".
    if (code < std::size(texts) && texts[code]) return QString::fromLatin1(texts[code]);
    return QStringLiteral("Unknown Error Code: ") + QString::number(code);
}

TMAPIMail::TMAPIMail(QObject* owner, mail::MapiBinding& binding) : QObject(owner), binding_(binding)
{
    setObjectName(QStringLiteral("MAPIMail"));
}

bool TMAPIMail::Send()
{
    using namespace mail;
    MapiMessage message;

    LHANDLE session = 0;
    bool loggedOn = false;
    // Without a default profile there is no logon here; the flags below then ask MAPISendMail for
    // a new session of its own. A failed logon throws and leaves LastResult as it was.
    if (const std::optional<QString> profile = binding_.DefaultProfile()) {
        const ULONG result = binding_.MAPILogon(0, *profile, QString(), MAPI_NEW_SESSION, session);
        if (result != SUCCESS_SUCCESS)
            throw text::Exception(QStringLiteral("MAPI Error %1: %2").arg(result).arg(MapiErrorText(result)));
        loggedOn = true;
    }
    // No logon outlives the call, whatever the send does.
    struct LogOff {
        MapiBinding& binding;
        bool on;
        LHANDLE session;
        ~LogOff() {
            if (on) binding.MAPILogoff(session, 0, 0);
        }
    } logOff{binding_, loggedOn, session};

    if (!SenderAddress.isEmpty())
        message.lpOriginator = MapiRecipDesc{MAPI_ORIG, SendMailCut(SenderName.isEmpty() ? SenderAddress : SenderName),
                                             SendMailCut(SenderAddress), {}};
    message.lpszSubject = Subject;
    message.lpszNoteText = Body;

    for (qsizetype i = 0; i < Attachments.size(); ++i) {
        // Names pair with attachments by index; an attachment beyond the end of the names gets its
        // own file name. The mailers set no names, so theirs take this way.
        const QString name = i < AttachmentNames.size() ? AttachmentNames[i] : SendMailFileName(Attachments[i]);
        message.lpFiles.push_back({-1, SendMailCut(Attachments[i]), SendMailCut(name)});
    }

    // A copy, so that removing the prefix leaves Recipients unchanged. "bcc:" in any case fails
    // the first test, as its first three characters are "bcc", and is caught by the second.
    for (QString entry : Recipients) {
        MapiRecipDesc recip;
        if (entry.left(3).compare(QLatin1String("CC:"), Qt::CaseInsensitive) == 0) {
            recip.ulRecipClass = MAPI_CC;
            entry.remove(0, 3);
        } else if (entry.left(4).compare(QLatin1String("BCC:"), Qt::CaseInsensitive) == 0) {
            recip.ulRecipClass = MAPI_BCC;
            entry.remove(0, 4);
        } else {
            recip.ulRecipClass = MAPI_TO;
        }
        if (ResolveNames) {
            MapiRecipDesc* resolved = nullptr;
            // Tried silently first; the dialog is brought up only when the name is unknown or
            // ambiguous, so the user can choose.
            ULONG result = binding_.MAPIResolveName(0, 0, entry, 0, resolved);
            if (result == MAPI_E_UNKNOWN_RECIPIENT || result == MAPI_E_AMBIGUOUS_RECIPIENT)
                result = binding_.MAPIResolveName(0, 0, entry, MAPI_DIALOG, resolved);
            if (result == SUCCESS_SUCCESS && resolved) {
                recip.lpszName = SendMailCut(resolved->lpszName);
                recip.lpszAddress =
                    SendMailCut(resolved->lpszAddress.isEmpty() ? resolved->lpszName : resolved->lpszAddress);
                recip.lpEntryID = resolved->lpEntryID;
                binding_.MAPIFreeBuffer(resolved);
            }
        } else {
            recip.lpszName = SendMailCut(entry);
            recip.lpszAddress = SendMailCut(entry);
        }
        message.lpRecips.push_back(recip);
    }

    ULONG flags = MAPI_LOGON_UI;
    if (EditDialog) flags |= MAPI_DIALOG;
    if (!loggedOn) flags |= MAPI_LOGON_UI | MAPI_NEW_SESSION;
    if (RequestReceipt) flags |= 2;
    // Kept for the caller, since the false returned for a user's cancel looks the same as for a
    // failure; MailerRun::Offer tells them apart by this value.
    LastResult = binding_.MAPISendMail(0, 0, message, flags);
    return LastResult == SUCCESS_SUCCESS;
}

} // namespace nortavel
