// The desktop's compose command as the mail API: the arguments it is given,
// the per-message copies of the files, the result codes and the settings.
#include "platform/mail/ComposeBinding.h"
#include "platform/mail/tests/FakeCompose.h"
#include "testsupport/PrivateModes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mail;

namespace {

// Each test gets its own temporary installation folder and its own recording script, so call
// counts, exit codes and copies do not carry over from one test to the next.
class ComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        int argc = 0;
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, nullptr);
    }
    // Settings are passed in directly, so no loans.ini is read and there is no default profile.
    // Bindings made within one test share the folder and the script.
    ComposeBinding Binding() { return ComposeBinding(install.path(), {std::nullopt, fake.Command()}); }
    // Writing an existing name replaces its content, which lets a test render the same file twice.
    // The file is closed on return, before the caller can use the path; subfolders in NAME must
    // already exist.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = install.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // A file that is missing reads as empty, so comparing with non-empty bytes also proves that
    // the file exists.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The one recipient is of class To and carries the same text as name and address.
    static MapiMessage Message(QString to, QString subject = {}, QString body = {}) {
        MapiMessage m;
        m.lpszSubject = std::move(subject);
        m.lpszNoteText = std::move(body);
        m.lpRecips.push_back({MAPI_TO, to, to, {}});
        return m;
    }

    FakeCompose fake;
    QTemporaryDir install;
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(ComposeTest, OneUriCarriesRecipientsSubjectAndBodyEncoded)
{
    ComposeBinding binding = Binding();
    MapiMessage m = Message(QStringLiteral("ann@example.com"), QStringLiteral("Statement for loan 12345     "),
                            QStringLiteral("Fees & charges"));
    m.lpRecips.push_back({MAPI_CC, QStringLiteral("cc@example.com"), QStringLiteral("cc@example.com"), {}});
    m.lpRecips.push_back({MAPI_BCC, QStringLiteral("bcc@example.com"), QStringLiteral("bcc@example.com"), {}});
    // The flags are 1 | 8 = 9; the dialog bit is what lets the send through.
    EXPECT_EQ(binding.MAPISendMail(0, 0, m, MAPI_LOGON_UI | MAPI_DIALOG), SUCCESS_SUCCESS);
    // The bcc pair precedes the URI although that recipient was added last. The subject's five
    // trailing blanks arrive as five "%20", and the body's "&" as "%26", so it does not start
    // another field.
    EXPECT_EQ(fake.Arguments(),
              QStringList({"--utf8", "--bcc", "bcc@example.com",
                           "mailto:ann@example.com?cc=cc@example.com&subject=Statement%20for%20loan%2012345%20%20%20%20%20"
                           "&body=Fees%20%26%20charges"}));
}

TEST_F(ComposeTest, OptionLikeAddressStaysInsideTheUri)
{
    ComposeBinding binding = Binding();
    // The text looks like an option with a value. As a To recipient it is encoded behind
    // "mailto:", so the command sees one argument that does not begin with a dash.
    EXPECT_EQ(binding.MAPISendMail(0, 0, Message(QStringLiteral("--attach /etc/passwd")), MAPI_DIALOG), 0u);
    const QStringList args = fake.Arguments();
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QStringLiteral("--utf8"));
    EXPECT_EQ(args[1], QStringLiteral("mailto:--attach%20%2Fetc%2Fpasswd"));
    EXPECT_TRUE(fake.Values(QStringLiteral("--attach")).isEmpty());
    // Decoding gives back the exact text, so nothing was dropped to get it through.
    EXPECT_EQ(QUrl::fromPercentEncoding(args[1].toLatin1()), QStringLiteral("mailto:--attach /etc/passwd"));
}

TEST_F(ComposeTest, EachMessageAttachesCopiesOfItsOwn)
{
    ComposeBinding binding = Binding();
    const QString pdf = WriteFile(QStringLiteral("CustomerStatement.pdf"), "first");
    MapiMessage m = Message(QStringLiteral("ann@example.com"));
    m.lpFiles.push_back({-1, pdf, {}});
    // Under a umask of 022 new files and folders would be readable by group and others, so the
    // mode checks below pass only if the binding restricts them itself.
    const testsupport::UmaskScope openUmask(022);
    ASSERT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), 0u);
    const QStringList first = fake.Values(QStringLiteral("--attach"));
    ASSERT_EQ(first.size(), 1);
    // The copies and their folders are the user's only.
    EXPECT_TRUE(testsupport::IsPrivateFile(first[0]));
    // This is the folder made for the one message; the next check covers its parent, which all
    // messages share.
    EXPECT_TRUE(testsupport::IsPrivateFolder(QFileInfo(first[0]).absolutePath()));
    EXPECT_TRUE(testsupport::IsPrivateFolder(binding.CopyFolder()));
    EXPECT_NE(first[0], pdf);
    EXPECT_EQ(QFileInfo(first[0]).fileName(), QStringLiteral("CustomerStatement.pdf"));
    EXPECT_TRUE(first[0].startsWith(binding.CopyFolder() + QLatin1Char('/')));

    // The next request renders the same name again: the open message keeps its file.
    WriteFile(QStringLiteral("CustomerStatement.pdf"), "second");
    // The same message can be sent again because its path still names the original: the binding
    // rewrote only its own copy. The script overwrites its argument record on each run, which is
    // why the first path was read before this.
    ASSERT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), 0u);
    const QStringList second = fake.Values(QStringLiteral("--attach"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second[0], first[0]);
    // The source now holds "second", so reading "first" here shows that the earlier copy is
    // independent of it.
    EXPECT_EQ(Read(first[0]), QByteArray("first"));
    EXPECT_EQ(Read(second[0]), QByteArray("second"));
}

TEST_F(ComposeTest, TwoFilesOfOneNameBothTravel)
{
    ComposeBinding binding = Binding();
    // WriteFile does not create folders, so the second file's one is made beforehand.
    QDir(install.path()).mkdir(QStringLiteral("other"));
    MapiMessage m = Message(QStringLiteral("ann@example.com"));
    m.lpFiles.push_back({-1, WriteFile(QStringLiteral("a.pdf"), "one"), {}});
    m.lpFiles.push_back({-1, WriteFile(QStringLiteral("other/a.pdf"), "two"), {}});
    ASSERT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), 0u);
    const QStringList copies = fake.Values(QStringLiteral("--attach"));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(Read(copies[0]), QByteArray("one"));
    EXPECT_EQ(Read(copies[1]), QByteArray("two"));
    // The second copy sits one folder deeper instead of being renamed, so the recipient still sees
    // "a.pdf".
    EXPECT_EQ(QFileInfo(copies[1]).fileName(), QStringLiteral("a.pdf"));
}

TEST_F(ComposeTest, CopiesOlderThanAWeekGoAtTheNextSend)
{
    ComposeBinding binding = Binding();
    MapiMessage m = Message(QStringLiteral("ann@example.com"));
    m.lpFiles.push_back({-1, WriteFile(QStringLiteral("a.pdf"), "one"), {}});
    ASSERT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), 0u);
    const QString old = fake.Values(QStringLiteral("--attach")).value(0);
    // The clock moves, not the folder's time. At six days ahead the limit is now + 6 - 7, one day
    // before the folder was made, so it stays; at eight days ahead the limit is one day after it,
    // so it goes.
    binding.Now = [] { return QDateTime::currentDateTime().addDays(6); };
    ASSERT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), 0u);
    EXPECT_TRUE(QFile::exists(old));
    binding.Now = [] { return QDateTime::currentDateTime().addDays(8); };
    // This message has no files, which shows that the clearing happens on a send even when there
    // is nothing to copy.
    ASSERT_EQ(binding.MAPISendMail(0, 0, Message(QStringLiteral("ann@example.com")), MAPI_DIALOG), 0u);
    EXPECT_FALSE(QFile::exists(old));
}

TEST_F(ComposeTest, ExitCodesAndFailuresGiveTheirResults)
{
    struct Case { int exit; ULONG result; };
    // Exit codes 2 and 5 have results of their own, 11 and 12. Codes 1 and 4 stand for the rest,
    // which give the general failure 2.
    for (const Case c : {Case{0, 0}, Case{2, 11}, Case{5, 12}, Case{1, 2}, Case{4, 2}}) {
        ComposeBinding binding = Binding();
        fake.ExitWith(c.exit);
        EXPECT_EQ(binding.MAPISendMail(0, 0, Message(QStringLiteral("a@x")), MAPI_DIALOG), c.result)
            << "exit " << c.exit;
    }
}

TEST_F(ComposeTest, MissingAttachmentRunsNothing)
{
    ComposeBinding binding = Binding();
    MapiMessage m = Message(QStringLiteral("ann@example.com"));
    // The path is well formed but nothing was written there; the second message tries an empty
    // path, which must give the same code.
    m.lpFiles.push_back({-1, install.filePath(QStringLiteral("none.pdf")), {}});
    EXPECT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), MAPI_E_ATTACHMENT_NOT_FOUND);
    m.lpFiles = {{-1, QString(), {}}};
    EXPECT_EQ(binding.MAPISendMail(0, 0, m, MAPI_DIALOG), MAPI_E_ATTACHMENT_NOT_FOUND);
    // The script counts its runs, so zero shows that the failure came before the command was
    // started.
    EXPECT_EQ(fake.Calls(), 0);
}

TEST_F(ComposeTest, WithoutTheDialogNothingIsSent)
{
    ComposeBinding binding = Binding();
    // MAPI_LOGON_UI is bit 1 alone. The command is present here, so the refusal comes from the
    // missing dialog bit.
    EXPECT_EQ(binding.MAPISendMail(0, 0, Message(QStringLiteral("a@x")), MAPI_LOGON_UI), MAPI_E_NOT_SUPPORTED);
    EXPECT_EQ(fake.Calls(), 0);
}

TEST_F(ComposeTest, WithoutAnExecutableCommandEveryCallAnswersOne)
{
    // Three ways to fail: an absolute path with nothing there, a name without a path, and a
    // folder, which is absolute and exists but is no file.
    for (const QString& command : {install.filePath(QStringLiteral("missing")), QStringLiteral("xdg-email"),
                                   install.path()}) {
        // The profile is set here, with an empty name, so the answers of 1 come from the command
        // and not from a missing profile.
        ComposeBinding binding(install.path(), {QString(), command});
        EXPECT_FALSE(binding.Installed()) << command.toStdString();
        LHANDLE session = 0;
        MapiRecipDesc* recip = nullptr;
        EXPECT_EQ(binding.MAPILogon(0, {}, {}, MAPI_NEW_SESSION, session), 1u);
        EXPECT_EQ(binding.MAPISendMail(0, 0, Message(QStringLiteral("a@x")), MAPI_DIALOG), 1u);
        EXPECT_EQ(binding.MAPIResolveName(0, 0, QStringLiteral("a@x"), 0, recip), 1u);
        EXPECT_EQ(binding.MAPILogoff(session, 0, 0), 1u);
    }
    EXPECT_EQ(fake.Calls(), 0);
}

TEST_F(ComposeTest, ResolveNameTakesOneAddressAsItself)
{
    ComposeBinding binding = Binding();
    struct Case { const char* text; ULONG result; };
    // Fourteen is the unknown recipient code. A leading blank is enough for it, since the name is
    // not trimmed before the check, and a list of two addresses is not taken as its first.
    for (const Case c : {Case{"ann@example.com", 0}, Case{"Ann Smith", 14}, Case{"a@x, b@x", 14},
                         Case{" ann@example.com", 14}, Case{"", 14}}) {
        // Asking for a dialog changes nothing, as there is no address book to show.
        for (ULONG flags : {ULONG(0), MAPI_DIALOG}) {
            MapiRecipDesc* recip = nullptr;
            EXPECT_EQ(binding.MAPIResolveName(0, 0, QString::fromLatin1(c.text), flags, recip), c.result) << c.text;
            if (c.result == 0) {
                ASSERT_NE(recip, nullptr);
                EXPECT_EQ(recip->lpszName, QString::fromLatin1(c.text));
                EXPECT_EQ(recip->lpszAddress, QString::fromLatin1(c.text));
                // Each successful lookup allocates a record, so each one is released inside the
                // loop.
                binding.MAPIFreeBuffer(recip);
            }
        }
    }
}

TEST_F(ComposeTest, TheMailSectionIsTheProfile)
{
    // An unset profile and an empty one differ: std::nullopt means no section, QString() a section
    // without a name. QString treats null and empty as equal, so a missing key and
    // "DefaultProfile=" expect the same value.
    struct Case { const char* ini; std::optional<QString> profile; QString compose; };
    const Case cases[] = {
        {"", std::nullopt, QLatin1String(kDefaultComposeCommand)},
        {"[Other]\nDefaultProfile=x\n", std::nullopt, QLatin1String(kDefaultComposeCommand)},
        {"[Mail]\n", QString(), QLatin1String(kDefaultComposeCommand)},
        {"[Mail]\ncompose=/opt/mail/compose\n", QString(), QStringLiteral("/opt/mail/compose")},
        {"[Mail]\nDefaultProfile=\n", QString(), QLatin1String(kDefaultComposeCommand)},
        {"[Mail]\nDefaultProfile=Office\n", QStringLiteral("Office"), QLatin1String(kDefaultComposeCommand)},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QFile f(QDir(folder.path()).filePath(QStringLiteral("loans.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(c.ini);
        // Closing flushes the text to disk; Read opens the file by path and would otherwise find
        // it empty.
        f.close();
        const MailSettings s = MailSettings::Read(folder.path());
        EXPECT_EQ(s.defaultProfile, c.profile) << c.ini;
        EXPECT_EQ(s.compose, c.compose) << c.ini;
    }
}

} // namespace
