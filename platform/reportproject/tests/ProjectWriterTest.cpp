// Writing the report project back: a project saved without changes is the
// same bytes; every report written anew reads back to the same layout;
// edits touch only their reports; names are checked; a failed save keeps the
// old file.
#include "platform/report/VectorCursor.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/reportproject/ProjectWriter.h"
#include "platform/reportproject/Runner.h"
#include "platform/reportproject/tests/ProjectTestFiles.h"
#include "platform/text/Exception.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/PrivateModes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rave {
namespace {

// Gives each test a temporary folder, removed afterwards, so that the tests save only to copies
// and leave the project files they start from alone.
class ProjectWriterTest : public ::testing::Test {
protected:
    // A copy of TEXT as the project in a folder of its own.
    QString Copy(const QByteArray& text)
    {
        // The name is fixed, so a second call in the same test overwrites the first copy.
        const QString file = dir.filePath("ReportWriter.rav");
        testfiles::WriteText(file, text);
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(ProjectWriterTest, AProjectSavedWithoutChangesIsTheSameBytes)
{
    // Besides the two real projects, these cover what a writer easily normalises: comments around
    // reports, runs of blank lines, a last line without an end, CRLF line ends, a file without
    // reports and an empty file.
    const QByteArray texts[] = {
        testfiles::Read(TEST_PROJECT),
        testfiles::Read(SHIPPED_SOURCE),
        // Comments between and after reports, no line end after the last.
        "# head\n\nreport A   # a's comment\n  data RvDSX\nend\n# between\n\n\nreport \"B b\"\n  data RvDSX\nend\n# tail",
        "report A\r\n  data RvDSX\r\nend\r\n",
        "# only a comment\n",
        "",
    };
    for (const QByteArray& text : texts) {
        const QString file = Copy(text);
        Project project(file);
        project.Open();
        project.Save();
        // The bytes are compared rather than the text, so a changed line end counts as a
        // difference. The first 60 characters tell which case failed.
        EXPECT_EQ(testfiles::Read(file), text) << text.left(60).toStdString();
    }
}

TEST_F(ProjectWriterTest, EveryReportWrittenAnewReadsBackToTheSameReport)
{
    for (const char* source : {TEST_PROJECT, SHIPPED_SOURCE}) {
        Project project(QString::fromLatin1(source));
        project.Open();
        for (const QString& name : project.ReportNames()) {
            // Works on a copy of the report; the project is never saved here, so the source files
            // stay as they are.
            ProjectReport report = project.ReportByName(name);
            const QString text = ProjectWriter::ReportText(report);
            const std::vector<ProjectReport> back = ReadProject(text, project.FileName());
            ASSERT_EQ(back.size(), 1u) << name.toStdString();
            EXPECT_EQ(back[0].name, report.name);
            // A report keeps the text it was read from, and a text holding one report must come
            // back complete.
            EXPECT_EQ(back[0].source, text);
            // Writing the report that was read back must give the same text again. This stands in
            // for comparing the two layouts field by field.
            EXPECT_EQ(ProjectWriter::ReportText(back[0]), text) << text.toStdString();
        }
    }
}

TEST_F(ProjectWriterTest, AReportWrittenAnewLaysOutTheSamePages)
{
    report::testing::EnsureApplication();
    Project original(QStringLiteral(TEST_PROJECT));
    original.Open();
    // The same project with every report written anew from its layout.
    const QString file = Copy(testfiles::Read(TEST_PROJECT));
    Project rewritten(file);
    rewritten.Open();
    // ChangeReport marks a report as changed even though nothing in it is edited, so Save writes
    // it from its layout instead of copying its old text.
    for (const QString& name : rewritten.ReportNames()) rewritten.ChangeReport(name);
    {
        // A project open to others before is its owner's only once saved.
        const testsupport::UmaskScope openUmask(022);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        rewritten.Save();
        EXPECT_TRUE(testsupport::IsPrivateFile(file));
    }
    // Reads the saved text, so the pages below come from what was written and not from the layouts
    // still in memory.
    rewritten.Open();
    EXPECT_NE(testfiles::Read(file), testfiles::Read(TEST_PROJECT)); // written anew, not copied

    report::VectorCursor loans{{"LOAN", "LASTNAME"}, {{"100001", "Adams"}, {"100002", "Baker"}}};
    report::VectorCursor payments{{"LOAN", "TRANSACTIONDATE", "AMOUNT$"},
                                  {{"100001", QDate(2024, 1, 15), 100.0}, {"100002", QDate(2024, 2, 1), 75.5}}};
    // Lays out one report with a new runner and joins its pages into one text. Dates such as
    // 01/15/2024 are cut out and take no part in the comparison.
    auto pages = [&](Project& project, const QString& name) {
        Runner runner(project);
        runner.SetConnection("RvDSLoans", &loans);
        runner.SetConnection("RvDSPayments", &payments);
        const report::Document doc = runner.Prepare(name);
        QStringList text;
        for (int p = 0; p < doc.PageCount(); ++p) text << doc.PageText(p);
        return text.join("\n--\n").remove(QRegularExpression("\\d\\d/\\d\\d/\\d{4}"));
    };
    for (const QString& name : original.ReportNames()) EXPECT_EQ(pages(rewritten, name), pages(original, name));
}

TEST_F(ProjectWriterTest, EditsChangeOnlyTheirReportsText)
{
    const QByteArray before = testfiles::Read(TEST_PROJECT);
    const QString file = Copy(before);
    Project project(file);
    project.Open();
    // Taken before the edits, to compare with the saved file later.
    const QString loanPayments = project.ReportByName("LoanPayments").source;
    project.RenameReport("EmptyTitle", "Renamed Report");
    // The new report is filled in through this reference, so the edits land in the project itself
    // and Save writes them.
    ProjectReport& added = project.AddReport("Added");
    added.layout.dataName = "RvDSLoans";
    added.layout.detail.height = 5;
    // The quotes must be doubled when written and the # must stay inside the quoted text, or the
    // reader would take the rest of the line for a comment.
    added.layout.detail.Add(report::Item::Label("qlHello", "Say \"hello\" # not a comment", {1.5, 0, 40, 5}));
    project.Save();

    const QString saved = QString::fromUtf8(testfiles::Read(file));
    // The heading and the untouched report must open the file unchanged, directly one after the
    // other.
    EXPECT_TRUE(saved.startsWith("# Reports the runner tests use.\n\n" + loanPayments)) << saved.toStdString();
    Project again(file);
    again.Open();
    EXPECT_EQ(again.ReportNames(), (QStringList{"LoanPayments", "Renamed Report", "Added"}));
    EXPECT_EQ(again.ReportByName("LoanPayments").source, loanPayments);
    // The title reads back as the new name, so no trace of EmptyTitle is left in it.
    EXPECT_EQ(again.ReportByName("Renamed Report").layout.title, "Renamed Report");
    EXPECT_EQ(again.ReportByName("Renamed Report").layout.dataName, "RvDSLoans");
    const report::Report& back = again.ReportByName("Added").layout;
    ASSERT_EQ(back.detail.items.size(), 1u);
    EXPECT_EQ(back.detail.items[0].caption, "Say \"hello\" # not a comment");
    // 1.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(back.detail.items[0].rect.left, 1.5);
}

TEST_F(ProjectWriterTest, ANameIsRefusedWhenEmptyOrTaken)
{
    const QString file = Copy(testfiles::Read(TEST_PROJECT));
    Project project(file);
    project.Open();
    struct Case {
        QString name;
        const char* message;
    };
    // The last case differs from the existing name only in case, and the message quotes the name
    // as the project spells it.
    const Case cases[] = {
        {"", "A report needs a name"},
        {"   ", "A report needs a name"},
        {" Padded", "cannot begin or end with a blank"},
        {"loanpayments", "There is a report \"LoanPayments\" already"},
    };
    for (const Case& c : cases) {
        // Each name is tried twice, first for a new report and then for renaming, as both must
        // refuse it with the same message.
        for (int rename = 0; rename < 2; ++rename) {
            try {
                if (rename) project.RenameReport("EmptyTitle", c.name);
                else project.AddReport(c.name);
                ADD_FAILURE() << "took " << c.name.toStdString();
            } catch (const text::Exception& e) {
                EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.message))) << e.Message().toStdString();
            }
        }
    }
    // A refused name must leave the list as it was, with nothing added or half renamed.
    EXPECT_EQ(project.ReportNames(), (QStringList{"LoanPayments", "EmptyTitle"}));
    // A report may take its own name in other letters.
    EXPECT_NO_THROW(project.RenameReport("EmptyTitle", "EMPTYTITLE"));
}

TEST_F(ProjectWriterTest, DeletingAReportTakesItsCommentAndKeepsTheHeading)
{
    // A blank line parts the heading from the comment on A, and that decides what belongs to the
    // report.
    const QString file = Copy("# Heading of the project.\n\n# About A.\nreport A\n  data RvDSX\nend\n\n"
                              "# About B.\nreport B\n  data RvDSX\nend\n");
    Project project(file);
    project.Open();
    project.DeleteReport("A");
    project.Save();
    // The comment directly above A goes with it, while the heading and one blank line stay in
    // front of B.
    EXPECT_EQ(testfiles::Read(file), "# Heading of the project.\n\n# About B.\nreport B\n  data RvDSX\nend\n");
    project.DeleteReport("B");
    project.Save();
    // With the last report gone, the blank line after the heading goes too.
    EXPECT_EQ(testfiles::Read(file), "# Heading of the project.\n");
}

TEST_F(ProjectWriterTest, AFailedSaveNamesTheFileAndKeepsTheOldOne)
{
    const QByteArray before = testfiles::Read(TEST_PROJECT);
    const QString file = Copy(before);
    Project project(file);
    project.Open();
    // Gives Save a change to write.
    project.AddReport("Added");
    testsupport::ReadOnlyFolder readOnly(dir.path());
    // Some users, such as root, can write whatever the folder's mode says, and then the save would
    // not fail.
    if (!readOnly.Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
    try {
        project.Save();
        ADD_FAILURE() << "saved into a read-only folder";
    } catch (const text::Exception& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
    }
    EXPECT_EQ(testfiles::Read(file), before);
    // Nothing else may be left in the folder, such as a half-written new file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ReportWriter.rav"});
}

} // namespace
} // namespace rave
