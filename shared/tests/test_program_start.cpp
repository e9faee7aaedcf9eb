// The programs' start-up: the connect step (no program makes a database of
// its own, so an installation without one, or a loans.ini naming a file that
// is not there, is refused with the file named), a failure shown before the
// program ends, the shipped help book and reports brought in, then the
// program's own creation order.
#include "shared/ProgramStart.h"

#include "platform/forms/Application.h"
#include "platform/forms/MessageBox.h"
#include "server/Installation.h"
#include "platform/text/Exception.h"
#include "testsupport/FreshLoanDatabase.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using testing::HasSubstr;

namespace {

// Folds both outcomes into one string, so a test can match a refusal's message or the word
// "accepted" in the same way. Only text::Exception is caught; another exception type would escape
// and fail the test.
std::string Refusal(const QString& folder) {
    try {
        shared::RequireLoanDatabase(folder);
    } catch (const text::Exception& e) {
        return e.Message().toStdString();
    }
    return "accepted";
}

// Takes one folder through three states, in this order: no ini, an ini naming a file that does not
// exist, and an initialised database. Each step relies on what the previous one left in the
// folder.
TEST(StartUp, RefusesAnInstallationWithoutItsDatabaseNamingTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("loans.ini");

    EXPECT_THAT(Refusal(dir.path()), HasSubstr("has no loans.ini"));
    EXPECT_THAT(Refusal(dir.path()), HasSubstr("loansdb init"));
    EXPECT_FALSE(QFileInfo::exists(ini));

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The database name is relative, and the message has to show it resolved against the
    // installation folder, so LAONS.db is looked for as the folder's path plus LAONS.db.
    file.write("[LOANS]\ndriver=sqlite\ndatabase=LAONS.db\n");
    file.close();
    const std::string missing = Refusal(dir.path());
    EXPECT_THAT(missing, HasSubstr(dir.filePath("LAONS.db").toStdString()));
    EXPECT_THAT(missing, HasSubstr(("the setting database of " + ini).toStdString()));
    // SQLite ordinarily creates a missing file when it opens it, so the check must refuse without
    // leaving an empty LAONS.db behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("LAONS.db")));

    // Takes the folder back to having no ini, so that InitialiseDatabase does not start from the
    // one naming LAONS.db.
    QFile::remove(ini);
    server::InitialiseDatabase(dir.path(), "ADMIN", "Secret9");
    EXPECT_EQ(Refusal(dir.path()), "accepted");
}

// Creates the parent folders first, because opening a QFile for writing does not. The ASSERT needs
// a void function and on failure leaves only this helper, not the calling test. The text reaches
// the disk when the QFile is destroyed on return.
void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Adds nothing to ProgramParts: the tests only tell a null result from a non-null one.
struct Made : shared::ProgramParts {};

TEST(ProgramStart, AFailureBeforeTheLoopIsShownAndNothingIsCreated) {
    QTemporaryDir dir;
    forms::Application app;
    forms::MessageBoxRecorder boxes;
    int created = 0;
    // Counts its calls, which shows whether StartProgram got as far as the creation step.
    const auto count = [&](forms::Application&) {
        ++created;
        return std::make_unique<Made>();
    };
    EXPECT_EQ(shared::StartProgram(app, dir.path(), "SERVICE.HLP", count), nullptr);
    EXPECT_EQ(created, 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
    EXPECT_THAT(boxes.Last().text.toStdString(), HasSubstr("has no loans.ini. Run loansdb init"));
    EXPECT_TRUE(boxes.Last().text.endsWith("."));

    // The program's own order failing (its data module cannot connect) is shown the same way.
    FreshLoanDatabase fresh;
    // A skip raised inside the helper object does not stop this function, so the test has to look
    // for it and return itself.
    if (::testing::Test::IsSkipped()) return;
    boxes.Clear();
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void. The text is thrown without a full stop and is expected in the box with one.
    const auto refuse = [](forms::Application&) -> std::unique_ptr<shared::ProgramParts> {
        throw text::Exception("Cannot connect to the database");
    };
    EXPECT_EQ(shared::StartProgram(app, fresh.folder.path(), "SERVICE.HLP", refuse), nullptr);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Cannot connect to the database.");
    EXPECT_EQ(boxes.Last().caption, "Loan Servicing");
}

TEST(ProgramStart, BringsInTheShippedBookAndReportsThenRunsTheProgramsOrder) {
    FreshLoanDatabase fresh;
    if (::testing::Test::IsSkipped()) return;
    QTemporaryDir bin;
    WriteText(QDir(bin.path()).filePath("SERVICE.help/index.html"), "shipped contents");
    // Has to be set before StartProgram, which brings the book from this folder into the
    // installation. It is unset right after the call, since the environment is shared by the whole
    // test process.
    qputenv("LOANS_BIN", bin.path().toLocal8Bit());
    forms::Application app;
    forms::MessageBoxRecorder boxes;
    QString seenHelpFile;
    // The lambda runs inside StartProgram, so its checks see the state at the moment of creation;
    // the same checks after the call could not tell what came first.
    auto parts = shared::StartProgram(app, fresh.folder.path(), "SERVICE.HLP", [&](forms::Application& a) {
        seenHelpFile = a.HelpFile;
        // The book and the reports are in place before the program's first window.
        EXPECT_TRUE(QFileInfo::exists(QDir(fresh.folder.path()).filePath("SERVICE.help/index.html")));
        EXPECT_TRUE(QFileInfo::exists(QDir(fresh.folder.path()).filePath("ReportWriter.rav")));
        return std::make_unique<Made>();
    });
    qunsetenv("LOANS_BIN");
    EXPECT_NE(parts, nullptr);
    EXPECT_EQ(seenHelpFile, QDir(fresh.folder.path()).filePath("SERVICE.HLP"));
    EXPECT_EQ(app.InstallationFolder, fresh.folder.path());
    QFile book(QDir(fresh.folder.path()).filePath("SERVICE.help/index.html"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_EQ(book.readAll(), "shipped contents");
}

} // namespace

namespace {

TEST(StartUp, MakersNameStandsBeforeTheTitleOnlyWhenTheInstallationGivesOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(shared::MakerName(dir.path()), "");
    EXPECT_EQ(shared::MakerTitle(shared::MakerName(dir.path()), "Ornavel"), "Ornavel");

    QFile file(dir.filePath("loans.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The blanks inside the quotes belong to the stored value, yet the name is expected without
    // them: two in front and one behind are dropped, while the one between the words stays.
    file.write("[Product]\nmaker=\"  Acme Finance \"\n");
    file.close();
    EXPECT_EQ(shared::MakerName(dir.path()), "Acme Finance");
    EXPECT_EQ(shared::MakerTitle(shared::MakerName(dir.path()), "Lumetra"), "Acme Finance Lumetra");
}

} // namespace
