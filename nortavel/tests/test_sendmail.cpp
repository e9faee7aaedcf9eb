// TMAPIMail on the recording binding: the message it builds, the flags, the
// logon and its errors, name resolution and the log-off.
#include "nortavel/SendMail.h"
#include "platform/mail/RecordingBinding.h"
#include "platform/text/Exception.h"

#include <gtest/gtest.h>

using namespace mail;
using nortavel::TMAPIMail;

namespace {

// EditDialog is the one property that starts on, so a plain Send() asks for the dialog unless the
// caller clears it first.
TEST(TMAPIMail, StartsWithTheDefaultsOfItsProperties)
{
    RecordingBinding binding;
    TMAPIMail m(nullptr, binding);
    EXPECT_TRUE(m.Subject.isEmpty());
    EXPECT_TRUE(m.Body.isEmpty());
    EXPECT_TRUE(m.Recipients.isEmpty());
    EXPECT_TRUE(m.Attachments.isEmpty());
    EXPECT_TRUE(m.AttachmentNames.isEmpty());
    EXPECT_TRUE(m.EditDialog);
    EXPECT_FALSE(m.ResolveNames);
    EXPECT_FALSE(m.RequestReceipt);
    EXPECT_TRUE(m.SenderName.isEmpty());
    EXPECT_TRUE(m.SenderAddress.isEmpty());
    EXPECT_EQ(m.LastResult, 0u);
}

TEST(TMAPIMail, PrefixesGiveTheRecipientClasses)
{
    RecordingBinding binding;
    TMAPIMail m(nullptr, binding);
    // The prefix is matched without regard to case, as "cc:" and "BCC:" show, and an entry without
    // one goes to MAPI_TO.
    m.Recipients = {"a@x", "cc:b@x", "BCC:c@x", "CC: d@x"};
    m.Subject = "Subject";
    m.Body = "Body";
    ASSERT_TRUE(m.Send());
    ASSERT_EQ(binding.sent.size(), 1u);
    const MapiMessage& sent = binding.sent[0];
    EXPECT_EQ(sent.lpszSubject, QStringLiteral("Subject"));
    EXPECT_EQ(sent.lpszNoteText, QStringLiteral("Body"));
    struct Want { ULONG cls; const char* text; };
    // Just the prefix is removed, nothing after it: "CC: d@x" keeps its blank and becomes " d@x".
    // Trimming the rest would break this expectation.
    const Want want[] = {{MAPI_TO, "a@x"}, {MAPI_CC, "b@x"}, {MAPI_BCC, "c@x"}, {MAPI_CC, " d@x"}};
    // This has to stop the test on a wrong count, because the loop below indexes lpRecips by the
    // positions of want.
    ASSERT_EQ(sent.lpRecips.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(sent.lpRecips[i].ulRecipClass, want[i].cls) << i;
        EXPECT_EQ(sent.lpRecips[i].lpszName, QLatin1String(want[i].text)) << i;
        // Without ResolveNames the same text serves as both name and address, hence one expected
        // text for two fields.
        EXPECT_EQ(sent.lpRecips[i].lpszAddress, QLatin1String(want[i].text)) << i;
    }
}

TEST(TMAPIMail, AttachmentsTakeTheirNamesByPosition)
{
    RecordingBinding binding;
    TMAPIMail m(nullptr, binding);
    m.Attachments = {"/home/loans/CustomerStatement.pdf", "C:\\LOANS\\Payoff.pdf"};
    // One name for two attachments: the first takes "Statement", the second has no entry at its
    // position and falls back to the last part of its path. "C:\LOANS\Payoff.pdf" gives
    // "Payoff.pdf", so a backslash must count as a separator on every platform.
    m.AttachmentNames = {"Statement"};
    ASSERT_TRUE(m.Send());
    const auto& files = binding.sent.at(0).lpFiles;
    ASSERT_EQ(files.size(), 2u);
    // MAPI reads -1 as an attachment without a place in the note text.
    EXPECT_EQ(files[0].nPosition, -1);
    EXPECT_EQ(files[0].lpszPathName, QStringLiteral("/home/loans/CustomerStatement.pdf"));
    EXPECT_EQ(files[0].lpszFileName, QStringLiteral("Statement"));
    EXPECT_EQ(files[1].lpszFileName, QStringLiteral("Payoff.pdf"));
}

TEST(TMAPIMail, TheSenderNeedsAnAddress)
{
    // The address decides: "Office" alone gives no originator at all, while "loans@x" alone gives
    // one whose name is the address again. With both, each keeps its own text.
    struct Case { const char* name; const char* address; bool originator; const char* shownName; };
    for (const Case c : {Case{"Office", "", false, ""}, Case{"", "loans@x", true, "loans@x"},
                         Case{"Office", "loans@x", true, "Office"}}) {
        RecordingBinding binding;
        TMAPIMail m(nullptr, binding);
        m.SenderName = QLatin1String(c.name);
        m.SenderAddress = QLatin1String(c.address);
        ASSERT_TRUE(m.Send());
        const auto& originator = binding.sent.at(0).lpOriginator;
        ASSERT_EQ(originator.has_value(), c.originator) << c.name << "/" << c.address;
        // The presence was compared just above; a case without an originator ends here, since
        // reading an empty optional is undefined.
        if (!originator) continue;
        EXPECT_EQ(originator->ulRecipClass, MAPI_ORIG);
        EXPECT_EQ(originator->lpszName, QLatin1String(c.shownName));
        EXPECT_EQ(originator->lpszAddress, QLatin1String(c.address));
    }
}

TEST(TMAPIMail, FlagsFollowTheProfileAndTheDialog)
{
    // The flags are those of the MAPISendMail call. With a profile and no dialog they are 1; the
    // dialog adds 8, giving 9; a missing profile adds 2, giving 3 without the dialog and 11 with
    // it. The profile is optional because an absent one and an empty one behave differently: only
    // the absent one skips the logon.
    struct Case { std::optional<QString> profile; bool dialog; bool receipt; ULONG flags; bool logon; };
    const Case cases[] = {
        {QStringLiteral("Office"), false, false, 1, true},
        {QStringLiteral("Office"), true, false, 9, true},
        {QString(), true, false, 9, true},  // a profile without a name still logs on
        {std::nullopt, true, false, 11, false},
        {std::nullopt, false, false, 3, false},
        {QStringLiteral("Office"), true, true, 11, true},
    };
    for (const Case& c : cases) {
        RecordingBinding binding;
        binding.profile = c.profile;
        TMAPIMail m(nullptr, binding);
        m.EditDialog = c.dialog;
        m.RequestReceipt = c.receipt;
        m.Recipients = {"a@x"};
        ASSERT_TRUE(m.Send());
        // The order matters as much as the names: the log-off may come only after the send.
        const QStringList expected = c.logon ? QStringList{"MAPILogon", "MAPISendMail", "MAPILogoff"}
                                             : QStringList{"MAPISendMail"};
        EXPECT_EQ(binding.Functions(), expected) << c.flags;
        for (const auto& call : binding.calls) {
            if (call.function == QLatin1String("MAPISendMail")) {
                EXPECT_EQ(call.flags, c.flags);
                EXPECT_EQ(call.session, 0u);
            }
            if (call.function == QLatin1String("MAPILogon")) {
                EXPECT_EQ(call.flags, MAPI_NEW_SESSION);
                EXPECT_EQ(call.text, *c.profile);
            }
            if (call.function == QLatin1String("MAPILogoff")) { EXPECT_EQ(call.session, 42u); }
        }
    }
}

TEST(TMAPIMail, LogonFailureRaisesItsTextAndSendsNothing)
{
    struct Case { ULONG code; const char* message; };
    // The message is "MAPI Error ", the code, a colon and the text of that code. Code 7 has no
    // text of its own, so its number shows twice.
    for (const Case c : {Case{3, "MAPI Error 3: Logon failure"}, Case{7, "MAPI Error 7: Unknown Error Code: 7"},
                         Case{18, "MAPI Error 18: Text too large."},
                         Case{1, "MAPI Error 1: User cancelled request"}}) {
        RecordingBinding binding;
        binding.profile = QStringLiteral("Office");
        binding.logonResult = c.code;
        TMAPIMail m(nullptr, binding);
        m.Recipients = {"a@x"};
        try {
            m.Send();
            // Reached only if Send() returns normally; without this line a missing exception would
            // go unnoticed.
            ADD_FAILURE() << "no exception for " << c.code;
        } catch (const text::Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.message));
        }
        EXPECT_TRUE(binding.sent.empty());
        // A failed logon opened no session, so no log-off may follow it.
        EXPECT_EQ(binding.Functions(), QStringList{"MAPILogon"});
    }
}

TEST(TMAPIMail, ErrorTextsCoverEveryCode)
{
    EXPECT_EQ(nortavel::MapiErrorText(1), QStringLiteral("User cancelled request"));
    EXPECT_EQ(nortavel::MapiErrorText(11), QStringLiteral("Attachment not found"));
    EXPECT_EQ(nortavel::MapiErrorText(26), QStringLiteral("Not supported"));
    // The codes with a text run from 1 to 26 with a gap at 7. These four try the gap, both sides
    // of the range and a far value; 0, the success code, has no text either.
    for (ULONG code : {0u, 7u, 27u, 1000u})
        EXPECT_EQ(nortavel::MapiErrorText(code), QStringLiteral("Unknown Error Code: ") + QString::number(code));
    for (ULONG code = 1; code <= 26; ++code)
        if (code != 7) { EXPECT_FALSE(nortavel::MapiErrorText(code).startsWith(QLatin1String("Unknown Error Code"))) << code; }
}

TEST(TMAPIMail, UnresolvedNameIsAskedAgainWithTheDialog)
{
    RecordingBinding binding;
    // The results are used up call by call: 14 for the first, silent attempt and 0 for the second,
    // which carries MAPI_DIALOG. Both attempts ask for the name without its "cc:" prefix.
    binding.resolveResults = {14, 0};
    TMAPIMail m(nullptr, binding);
    m.ResolveNames = true;
    m.Recipients = {"cc:Ann Smith"};
    ASSERT_TRUE(m.Send());
    EXPECT_EQ(binding.Functions(), QStringList({"MAPIResolveName", "MAPIResolveName", "MAPIFreeBuffer", "MAPISendMail"}));
    EXPECT_EQ(binding.calls[0].flags, 0u);
    EXPECT_EQ(binding.calls[1].flags, MAPI_DIALOG);
    EXPECT_EQ(binding.calls[1].text, QStringLiteral("Ann Smith"));
    // Each buffer handed out must be given back. The free comes before MAPISendMail in the list
    // above, so the message must hold its own copies of the resolved name, address and entry ID by
    // then.
    EXPECT_EQ(binding.buffersOut, 0);
    const MapiRecipDesc& r = binding.sent.at(0).lpRecips.at(0);
    // The class still follows the prefix; the other three fields come from the resolved entry.
    EXPECT_EQ(r.ulRecipClass, MAPI_CC);
    EXPECT_EQ(r.lpszName, QStringLiteral("Resolved Name"));
    EXPECT_EQ(r.lpszAddress, QStringLiteral("resolved@example.com"));
    EXPECT_EQ(r.lpEntryID, QByteArray("ID1"));
}

TEST(TMAPIMail, ResolutionThatFailsLeavesTheClassAlone)
{
    RecordingBinding binding;
    // Unlike 14, code 2 is not asked again with the dialog: one attempt, no buffer to free, and
    // the send goes ahead.
    binding.resolveResults = {2};
    TMAPIMail m(nullptr, binding);
    m.ResolveNames = true;
    m.Recipients = {"BCC:nobody"};
    ASSERT_TRUE(m.Send());
    EXPECT_EQ(binding.Functions(), QStringList({"MAPIResolveName", "MAPISendMail"}));
    const MapiRecipDesc& r = binding.sent.at(0).lpRecips.at(0);
    EXPECT_EQ(r.ulRecipClass, MAPI_BCC);
    EXPECT_TRUE(r.lpszName.isEmpty());
    EXPECT_TRUE(r.lpszAddress.isEmpty());
}

TEST(TMAPIMail, FailedSendKeepsItsCodeAndStillLogsOff)
{
    RecordingBinding binding;
    binding.profile = QStringLiteral("Office");
    // A failed send is reported by the return value and LastResult, not by an exception as a
    // failed logon is. The log-off's own 2 must not replace the 11.
    binding.sendResult = 11;
    binding.logoffResult = 2;  // ignored
    TMAPIMail m(nullptr, binding);
    m.Recipients = {"a@x"};
    EXPECT_FALSE(m.Send());
    EXPECT_EQ(m.LastResult, 11u);
    EXPECT_EQ(binding.Functions(), QStringList({"MAPILogon", "MAPISendMail", "MAPILogoff"}));
}

TEST(TMAPIMail, LongTextsAreCutTo256)
{
    RecordingBinding binding;
    TMAPIMail m(nullptr, binding);
    const QString longAddress = QString(300, QLatin1Char('a')) + QStringLiteral("@x");
    m.Recipients = {longAddress};
    // The path has 301 characters and its file name 300. The name must be taken from the full path
    // and cut afterwards: taken from the path already cut to 256, it would have only 255.
    m.Attachments = {QStringLiteral("/") + QString(300, QLatin1Char('p'))};
    m.Subject = QString(300, QLatin1Char('s'));
    ASSERT_TRUE(m.Send());
    const MapiMessage& sent = binding.sent.at(0);
    EXPECT_EQ(sent.lpRecips.at(0).lpszAddress.size(), 256);
    EXPECT_EQ(sent.lpRecips.at(0).lpszName.size(), 256);
    EXPECT_EQ(sent.lpFiles.at(0).lpszPathName.size(), 256);
    EXPECT_EQ(sent.lpFiles.at(0).lpszFileName.size(), 256);
    EXPECT_EQ(sent.lpszSubject.size(), 300);  // the subject has no such buffer
}

} // namespace
