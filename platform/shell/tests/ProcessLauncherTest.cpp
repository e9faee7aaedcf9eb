/*
 * Starts small shell scripts through the real launcher and checks which file ran, in which folder,
 * and what is reported when nothing may run. A script writes its working folder to a marker file,
 * and as the start is detached, the test polls for that file. The environment and the current
 * folder belong to the whole process, so the tests that change them put them back.
 */
#include "platform/shell/ProcessLauncher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using shell::ProcessLauncher;

// A program folder with scripts that note where they ran in a marker file.
class ProcessLauncherTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    // These paths are built from root, which must therefore be declared before them.
    QString bin = root.filePath("bin");
    QString work = root.filePath("work folder");
    QString marker = root.filePath("ran");

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(bin);
        QDir().mkpath(work);
    }

    void MakeProgram(const QString& path, bool executable = true)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The marker path is quoted for the shell, in case the temporary folder has blanks in its
        // name.
        f.write(QStringLiteral("#!/bin/sh\npwd > '%1'\n").arg(marker).toUtf8());
        f.close();
        auto perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            perms |= QFile::ExeOwner;
        f.setPermissions(perms);
    }

    // What the started program wrote, once it has run (empty if it never did).
    QString WaitForMarker()
    {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QFile f(marker);
            if (f.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(f.readAll()).trimmed();
                // An empty file means that the shell has created it but pwd has not written yet,
                // so the wait goes on.
                if (!text.isEmpty())
                    return text;
            }
            QThread::msleep(20);
        }
        return {};
    }
};

TEST_F(ProcessLauncherTest, StartsTheLowerCaseFileByAbsolutePathInTheWorkingFolder)
{
    MakeProgram(bin + "/sorbec");
    ProcessLauncher launcher(bin);
    EXPECT_EQ(launcher.ProgramPath("SORBEC.EXE"), bin + "/sorbec");
    EXPECT_EQ(launcher.ProgramPath("Nortavel.exe"), bin + "/nortavel");

    ASSERT_TRUE(launcher.Start("SORBEC.EXE", work)) << launcher.ErrorText().toStdString();
    EXPECT_TRUE(launcher.ErrorText().isEmpty());
    EXPECT_EQ(WaitForMarker(), QFileInfo(work).canonicalFilePath());
}

TEST_F(ProcessLauncherTest, RefusesWhatCannotStartAndNamesTheProgram)
{
    MakeProgram(bin + "/tavrin", false);
    // A folder with a program's name: it exists and can be entered, so only the test for a plain
    // file refuses it.
    QDir().mkpath(bin + "/omblet");
    MakeProgram(root.filePath("sorbec")); // outside the program folder
    // This program could run, so only the missing working folder stops it.
    MakeProgram(bin + "/kestrum");
    const struct {
        const char* program;
        QString workingFolder;
        const char* why;
    } cases[] = {
        {"DROVANE.EXE", work, "was not found"},
        {"TAVRIN.EXE", work, "is not executable"},
        {"OMBLET.EXE", work, "is not executable"},
        {"../sorbec", work, "not a program file name"},
        {"..\\SORBEC.EXE", work, "not a program file name"},
        {"", work, "not a program file name"},
        {"KESTRUM.EXE", root.filePath("no such folder"), "does not exist"},
    };
    ProcessLauncher launcher(bin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_FALSE(launcher.Start(c.program, c.workingFolder));
        EXPECT_TRUE(launcher.ErrorText().startsWith(QStringLiteral("Cannot start %1:").arg(c.program)))
            << launcher.ErrorText().toStdString();
        EXPECT_TRUE(launcher.ErrorText().contains(c.why)) << launcher.ErrorText().toStdString();
    }
    // One check after the loop is enough, since all the scripts write to the same marker.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ProcessLauncherTest, NeverLooksInPathOrTheCurrentFolder)
{
    const QString other = root.filePath("elsewhere");
    QDir().mkpath(other);
    MakeProgram(other + "/pellune");
    const QByteArray savedPath = qgetenv("PATH");
    const QString savedCurrent = QDir::currentPath();
    // The program's folder is now both first in PATH and the current folder, so either kind of
    // search would find it.
    qputenv("PATH", other.toUtf8() + ":" + savedPath);
    QDir::setCurrent(other);

    ProcessLauncher launcher(bin);
    EXPECT_FALSE(launcher.Start("PELLUNE.EXE", QString()));
    EXPECT_TRUE(launcher.ErrorText().contains(bin + "/pellune was not found"));

    QDir::setCurrent(savedCurrent);
    qputenv("PATH", savedPath);
}

TEST_F(ProcessLauncherTest, ProgramFolderIsLoansBinElseTheExecutablesFolder)
{
    const QByteArray saved = qgetenv("LOANS_BIN");
    qputenv("LOANS_BIN", bin.toUtf8());
    EXPECT_EQ(ProcessLauncher::ProgramFolder(), bin);
    // The default argument is evaluated at each call, so it sees the variable just set.
    EXPECT_EQ(ProcessLauncher().Folder(), bin);
    qunsetenv("LOANS_BIN");
    EXPECT_EQ(ProcessLauncher::ProgramFolder(), QFileInfo("/proc/self/exe").canonicalPath());
    // A null value means the variable was not set before, so it stays unset.
    if (!saved.isNull())
        qputenv("LOANS_BIN", saved);
}

} // namespace
