#pragma once
// The desktop's mail client as the mail API: a message sent with MAPI_DIALOG
// is handed to the compose command (xdg-email, or the absolute command that
// [Mail] compose of loans.ini names) without a shell: to, cc, subject and
// body in one percent-encoded mailto: URI, bcc as --bcc values, every file as
// --attach of a copy made for this message alone. The settings' [Mail]
// section stands for the default profile. Without an executable compose
// command every call answers 1.
#include "platform/mail/MapiBinding.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace mail {

inline constexpr const char* kDefaultComposeCommand = "/usr/bin/xdg-email";
// How long the copies of a message's files are kept for its mail client.
inline constexpr int kAttachmentCopyDays = 7;

// The [Mail] section of loans.ini in an installation folder.
struct MailSettings {
    std::optional<QString> defaultProfile;  // none without the section
    QString compose;                        // absolute; the default when unset
    static MailSettings Read(const QString& installationFolder);
};

// The arguments of the compose command for MESSAGE, whose files are already
// the copies to attach.
QStringList ComposeArguments(const MapiMessage& message);

class ComposeBinding : public MapiBinding {
public:
    explicit ComposeBinding(QString installationFolder);
    ComposeBinding(QString installationFolder, MailSettings settings);

    // Whether the compose command is executable ("MAPI installed").
    bool Installed() const;
    const MailSettings& Settings() const { return settings_; }
    // Where the per-message copies of the files go: "Mail" in the installation folder.
    QString CopyFolder() const;
    // Now, for the age of old copies (tests set it).
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    std::optional<QString> DefaultProfile() const override;
    ULONG MAPILogon(quintptr uiParam, const QString& profileName, const QString& password, ULONG flags,
                    LHANDLE& session) override;
    ULONG MAPILogoff(LHANDLE session, quintptr uiParam, ULONG flags) override;
    ULONG MAPISendMail(LHANDLE session, quintptr uiParam, const MapiMessage& message, ULONG flags) override;
    ULONG MAPIResolveName(LHANDLE session, quintptr uiParam, const QString& name, ULONG flags,
                          MapiRecipDesc*& recip) override;
    ULONG MAPIFreeBuffer(MapiRecipDesc* buffer) override;

private:
    void RemoveOldCopies() const;
    // Copies the message's files into a fresh folder; 0 or the failure's code.
    ULONG CopyFiles(MapiMessage& message) const;

    QString folder_;
    MailSettings settings_;
    LHANDLE nextSession_ = 1;
};

} // namespace mail
