// Private files and folders whatever the umask, and the umask the programs
// run under and hand back to the programs they start.
#include "platform/text/PrivateFiles.h"

#include "testsupport/PrivateModes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// What a program started now reports as its umask.
QString ChildUmask()
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("umask")});
    sh.waitForFinished();
    return QString::fromLatin1(sh.readAllStandardOutput()).trimmed();
}

TEST(PrivateFiles, FilesAndTheFoldersMadeAreTheOwnersOnlyWhateverTheUmask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const testsupport::UmaskScope open(0);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);

    // Every folder made below the one there; the one there is left as it is.
    const QString deep = dir.filePath(QStringLiteral("a/b/c"));
    ASSERT_TRUE(text::MakePrivateFolder(deep));
    for (const char* made : {"a", "a/b", "a/b/c"}) EXPECT_TRUE(testsupport::IsPrivateFolder(dir.filePath(made)));
    EXPECT_TRUE(testsupport::HasMode(dir.path(), 0755));
    EXPECT_TRUE(text::MakePrivateFolder(deep));  // already there

    // A new file, and one others could read before, both written through a save file.
    const QString existing = QDir(deep).filePath(QStringLiteral("old.txt"));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(testsupport::HasMode(existing, 0666));
    for (const QString& path : {QDir(deep).filePath(QStringLiteral("new.txt")), existing}) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(text::MakePrivate(file));
        file.write("SSN 123-45-6789");
        ASSERT_TRUE(file.commit());
        EXPECT_TRUE(testsupport::IsPrivateFile(path));
    }

    // A folder that cannot be made: a file stands in its place.
    EXPECT_FALSE(text::MakePrivateFolder(QDir(existing).filePath(QStringLiteral("below"))));
}

TEST(PrivateFiles, TheProgramsUmaskIsHandedBackToTheProgramsTheyStart)
{
    const testsupport::UmaskScope user(022);
    text::UsePrivateUmask();
    EXPECT_EQ(CurrentUmask(), mode_t(077));
    EXPECT_EQ(ChildUmask(), QStringLiteral("0077"));
    {
        const text::UserUmask usersOwn;
        EXPECT_EQ(CurrentUmask(), mode_t(022));
        EXPECT_EQ(ChildUmask(), QStringLiteral("0022"));
    }
    EXPECT_EQ(CurrentUmask(), mode_t(077));
}

} // namespace
