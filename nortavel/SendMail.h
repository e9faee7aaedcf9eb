#pragma once
// TMAPIMail: Nortavel's mail component. It collects one message in its
// properties and hands it to the mail system in one call, Send, through the
// mail API binding it is given (platform/mail). Every mailer owns one,
// named MAPIMail, set to show the mail client's compose window.
#include "platform/mail/MapiBinding.h"

#include <QObject>
#include <QStringList>

namespace nortavel {

// The mail API's text of a result code; "Unknown Error Code: " and the code
// for one it does not name.
QString MapiErrorText(mail::ULONG code);

// What a name, address, path or file name may hold (the API's buffers of 257 bytes).
inline constexpr int kMapiTextLimit = 256;

class TMAPIMail : public QObject {
    Q_OBJECT
public:
    TMAPIMail(QObject* owner, mail::MapiBinding& binding);

    // The properties, in their order.
    QString Subject;
    QString Body;
    QStringList Recipients;       // "CC:" or "BCC:" in front (any case) makes a copy or a blind copy
    QStringList Attachments;      // full paths
    QStringList AttachmentNames;  // display names by position; missing: the path's file name
    bool EditDialog = true;
    bool ResolveNames = false;
    bool RequestReceipt = false;
    QString SenderName;
    QString SenderAddress;        // the message has a sender only when this is set

    // The result code of the last send (0: sent).
    mail::ULONG LastResult = 0;

    // Logs on to the default profile when there is one (a failure raises
    // text::Exception "MAPI Error %d: %s" and sends nothing), sends, logs off
    // again; true when the send answered 0.
    bool Send();

private:
    mail::MapiBinding& binding_;
};

} // namespace nortavel
