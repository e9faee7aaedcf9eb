// Installing the shipped report project into an installation folder: a new
// folder receives it, an untouched earlier copy is brought up to date, and a
// project changed in the folder is never overwritten.
#include "platform/reportproject/ProjectFile.h"

#include "platform/reportproject/tests/ProjectTestFiles.h"
#include "platform/text/Exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rave {
namespace {

using testfiles::Read;
using testfiles::WriteText;

class ProjectFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath("loans");
    QString project = folder + "/ReportWriter.rav";
};

TEST_F(ProjectFileTest, ShippedProjectIsTheBuildsFile)
{
    EXPECT_EQ(ShippedProject(), Read(QStringLiteral(SHIPPED_SOURCE)));
}

TEST_F(ProjectFileTest, NewFolderReceivesTheProjectOnceAndKeepsIt)
{
    EXPECT_EQ(InstallProject(folder), ProjectInstall::Installed);
    EXPECT_EQ(Read(project), ShippedProject());
    EXPECT_EQ(InstallProject(folder), ProjectInstall::Current);
    EXPECT_EQ(Read(project), ShippedProject());
}

TEST_F(ProjectFileTest, EarlierShippedCopyIsUpdatedAndAnEditedOneKept)
{
    // An install of an earlier build: the project and the record of it.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray earlier = "# an earlier shipped project\n";
    WriteText(project, earlier);
    WriteText(project + ".shipped", QCryptographicHash::hash(earlier, QCryptographicHash::Sha256).toHex() + "\n");
    EXPECT_EQ(InstallProject(folder), ProjectInstall::Updated);
    EXPECT_EQ(Read(project), ShippedProject());

    // Changed in the folder since (the report designer): left alone.
    const QByteArray edited = ShippedProject() + "report \"Mine\"\nend\n";
    WriteText(project, edited);
    EXPECT_EQ(InstallProject(folder), ProjectInstall::Kept);
    EXPECT_EQ(Read(project), edited);
}

TEST_F(ProjectFileTest, ProjectWithoutARecordIsKept)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteText(project, "# made by hand\n");
    EXPECT_EQ(InstallProject(folder), ProjectInstall::Kept);
    EXPECT_EQ(Read(project), "# made by hand\n");
}

TEST_F(ProjectFileTest, UnwritableFolderIsNamed)
{
    const QString file = dir.filePath("plain-file");
    WriteText(file, "x");
    try {
        InstallProject(file + "/sub");
        FAIL() << "no error";
    } catch (const text::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(file)) << e.what();
    }
}

} // namespace
} // namespace rave
