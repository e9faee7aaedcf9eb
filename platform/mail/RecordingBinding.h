#pragma once
// A binding that records every call and answers with the codes a test set:
// the mail API without a mail system, for the tests of its callers.
#include "platform/mail/MapiBinding.h"

#include <deque>
#include <memory>

namespace mail {

class RecordingBinding : public MapiBinding {
public:
    struct Call {
        QString function;   // "MAPILogon", "MAPISendMail", ...
        ULONG flags = 0;
        LHANDLE session = 0;
        QString text;       // the profile or the name to resolve
    };

    std::optional<QString> profile;       // the default profile
    ULONG logonResult = 0;
    ULONG sendResult = 0;
    ULONG logoffResult = 0;
    std::deque<ULONG> resolveResults;     // one per call; 0 when used up
    QString resolvedName = QStringLiteral("Resolved Name");
    QString resolvedAddress = QStringLiteral("resolved@example.com");
    QByteArray resolvedEntry = QByteArray("ID1");

    std::vector<Call> calls;
    std::vector<MapiMessage> sent;        // each message handed to MAPISendMail
    int buffersOut = 0;                   // resolved records not yet freed

    QStringList Functions() const {
        QStringList names;
        for (const Call& c : calls) names << c.function;
        return names;
    }

    std::optional<QString> DefaultProfile() const override { return profile; }
    ULONG MAPILogon(quintptr, const QString& profileName, const QString&, ULONG flags, LHANDLE& session) override {
        calls.push_back({QStringLiteral("MAPILogon"), flags, 0, profileName});
        if (logonResult == 0) session = 42;
        return logonResult;
    }
    ULONG MAPILogoff(LHANDLE session, quintptr, ULONG flags) override {
        calls.push_back({QStringLiteral("MAPILogoff"), flags, session, {}});
        return logoffResult;
    }
    ULONG MAPISendMail(LHANDLE session, quintptr, const MapiMessage& message, ULONG flags) override {
        calls.push_back({QStringLiteral("MAPISendMail"), flags, session, {}});
        sent.push_back(message);
        return sendResult;
    }
    ULONG MAPIResolveName(LHANDLE session, quintptr, const QString& name, ULONG flags,
                          MapiRecipDesc*& recip) override {
        calls.push_back({QStringLiteral("MAPIResolveName"), flags, session, name});
        const ULONG result = resolveResults.empty() ? 0 : resolveResults.front();
        if (!resolveResults.empty()) resolveResults.pop_front();
        if (result == 0) {
            recip = new MapiRecipDesc{MAPI_TO, resolvedName, resolvedAddress, resolvedEntry};
            ++buffersOut;
        }
        return result;
    }
    ULONG MAPIFreeBuffer(MapiRecipDesc* buffer) override {
        calls.push_back({QStringLiteral("MAPIFreeBuffer"), 0, 0, {}});
        if (buffer) --buffersOut;
        delete buffer;
        return 0;
    }
};

} // namespace mail
