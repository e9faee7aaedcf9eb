#pragma once
// The mail API as the programs call it: logon to a profile, send one message
// (recipients, subject, note text, files), resolve a name, free what the mail
// system handed out. The structures are plain values; a binding answers each
// call with the mail API's result code. ComposeBinding (ComposeBinding.h) is
// the desktop's one, RecordingBinding (RecordingBinding.h) the tests'.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace mail {

using LHANDLE = quint64;
using ULONG = quint32;

// Recipient classes.
inline constexpr ULONG MAPI_ORIG = 0;
inline constexpr ULONG MAPI_TO = 1;
inline constexpr ULONG MAPI_CC = 2;
inline constexpr ULONG MAPI_BCC = 3;

// Flags of the calls.
inline constexpr ULONG MAPI_LOGON_UI = 1;
inline constexpr ULONG MAPI_NEW_SESSION = 2;
inline constexpr ULONG MAPI_DIALOG = 8;

// Result codes the bindings give (the others are named by their texts only).
inline constexpr ULONG SUCCESS_SUCCESS = 0;
inline constexpr ULONG MAPI_USER_ABORT = 1;
inline constexpr ULONG MAPI_E_FAILURE = 2;
inline constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;
inline constexpr ULONG MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
inline constexpr ULONG MAPI_E_UNKNOWN_RECIPIENT = 14;
inline constexpr ULONG MAPI_E_AMBIGUOUS_RECIPIENT = 21;
inline constexpr ULONG MAPI_E_NOT_SUPPORTED = 26;

struct MapiRecipDesc {
    ULONG ulRecipClass = MAPI_TO;
    QString lpszName;
    QString lpszAddress;
    QByteArray lpEntryID;  // its size is the entry identifier's
};

struct MapiFileDesc {
    qint32 nPosition = -1;  // -1: not placed in the text
    QString lpszPathName;
    QString lpszFileName;   // the name shown; empty: the path's file name
};

struct MapiMessage {
    QString lpszSubject;
    QString lpszNoteText;
    std::optional<MapiRecipDesc> lpOriginator;
    std::vector<MapiRecipDesc> lpRecips;
    std::vector<MapiFileDesc> lpFiles;
};

class MapiBinding {
public:
    virtual ~MapiBinding() = default;

    // The default profile's name as the settings hold it: none when there is
    // no profile, an empty name when one is set up without a name.
    virtual std::optional<QString> DefaultProfile() const = 0;

    virtual ULONG MAPILogon(quintptr uiParam, const QString& profileName, const QString& password, ULONG flags,
                            LHANDLE& session) = 0;
    virtual ULONG MAPILogoff(LHANDLE session, quintptr uiParam, ULONG flags) = 0;
    virtual ULONG MAPISendMail(LHANDLE session, quintptr uiParam, const MapiMessage& message, ULONG flags) = 0;
    // On 0, RECIP points at a record of the binding's, released with MAPIFreeBuffer.
    virtual ULONG MAPIResolveName(LHANDLE session, quintptr uiParam, const QString& name, ULONG flags,
                                  MapiRecipDesc*& recip) = 0;
    virtual ULONG MAPIFreeBuffer(MapiRecipDesc* buffer) = 0;
};

// Whether TEXT reads as one mail address (no blanks, one "@" between two
// non-empty parts, none of the separators of an address list).
bool IsOneAddress(const QString& text);

} // namespace mail
