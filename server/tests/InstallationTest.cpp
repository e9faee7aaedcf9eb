// Creating an installation's database: the tool on an empty LOANS_HOME, and
// the library function on both databases.
#include "server/Installation.h"
#include "server/Passwords.h"

#include "testsupport/TestConnection.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

// What one run of the tool left behind. Standard output and standard error are kept apart because
// results go to the first, and errors and warnings to the second.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool with LOANS_HOME; LOANS_ADMIN_PASSWORD is left unset unless PASSWORD (even an empty one) is given.
ToolRun LoansDb(const QString& home, const QStringList& args, const QString& adminId = {},
                const std::optional<QString>& password = std::nullopt, const QString& workingFolder = {})
{
    QProcess p;
    if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
    // The tool inherits the environment of the tests, but both administrator variables are removed
    // first; otherwise a value set on the machine running the tests would change the outcome.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOANS_HOME"), home);
    env.remove(QStringLiteral("LOANS_ADMIN_ID"));
    env.remove(QStringLiteral("LOANS_ADMIN_PASSWORD"));
    if (!adminId.isEmpty()) env.insert(QStringLiteral("LOANS_ADMIN_ID"), adminId);
    // An optional keeps two cases apart: nullopt leaves the variable unset and the tool generates
    // a password, while an empty string sets it to nothing, which the tool refuses. An empty ID,
    // by contrast, just means unset.
    if (password) env.insert(QStringLiteral("LOANS_ADMIN_PASSWORD"), *password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LOANSDB_PATH), args);
    // Waits up to 60 seconds for the tool to end, so the exit code and the output below are those
    // of the whole run.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Reads one value over a connection of its own, opened through the alias LOANS in the folder. It
// therefore also checks that the loans.ini found there leads to a database that can be opened.
QVariant Scalar(const QString& home, const QString& sql, const QVariantList& params = {})
{
    db::Database database;
    database.SetSettings(db::LoadAlias(QStringLiteral("LOANS"), home));
    database.Open();
    db::Query q(database);
    q.SetSQL(sql);
    // Parameters are set by position, although the SQL gives them names; the values have to come
    // in the order in which the names appear.
    for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
    q.Open();
    // No row gives an invalid QVariant, which reads as 0 or as an empty string. A test expecting
    // one of these could not tell it from a missing row.
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Gives each test an empty temporary folder and, inside it, the path of an installation that does
// not exist yet.
class LoansDbTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TestConnection::EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        // Two levels are missing, home and loans, so the tool has to make the parent folder as
        // well.
        home_ = QDir(dir_.path()).filePath(QStringLiteral("home/loans"));  // not there yet
    }
    // Deletes the folder and all in it when the test object goes, so nothing is carried from one
    // test to the next.
    QTemporaryDir dir_;
    QString home_;
};

// The first run uses the defaults for ID and password; the second is given others, which must have
// no effect on an existing database.
TEST_F(LoansDbTool, InitCreatesTheDatabaseThenLeavesItAlone)
{
    const ToolRun first = LoansDb(home_, {QStringLiteral("init")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Created the loan database"))) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Administrator ID: ADMIN")));
    const QString marker = QStringLiteral("(shown only this once): ");
    const int at = first.out.indexOf(marker);
    ASSERT_GE(at, 0) << first.out.toStdString();
    // The password is the last thing the tool writes to standard output, so everything after the
    // marker, less the line end, is the password. A line printed after it would end up in this
    // string.
    const QString password = first.out.mid(at + marker.size()).trimmed();
    EXPECT_EQ(password.size(), server::kPasswordLength);

    const QFileInfo ini(QDir(home_).filePath(QStringLiteral("loans.ini")));
    ASSERT_TRUE(ini.exists());
    // The mask keeps the read bits of group and others; comparing with an empty set requires both
    // to be off.
    EXPECT_EQ(ini.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QFileInfo file(QDir(home_).filePath(QStringLiteral("LOANS.db")));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    const QString storedPassword = QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID");
    const QString hash = Scalar(home_, storedPassword, {"ADMIN"}).toString();
    // The stored value is a salted hash, so it cannot be compared with the printed password
    // directly; VerifyPassword does the check.
    EXPECT_TRUE(server::VerifyPassword(password, hash));
    EXPECT_EQ(Scalar(home_, QStringLiteral("SELECT SECURITYCODE FROM EMPLOYEES WHERE EMPLOYEEID = :ID"), {"ADMIN"}).toString(), "4");
    EXPECT_EQ(Scalar(home_, "SELECT NEXTNUMBER FROM SYSTEMPARAMETERS WHERE SYSTEMID = :ID", {"QVX"}).toInt(), 100000);

    // Another ID and password on an existing database: the run still succeeds, but neither is
    // taken over.
    const ToolRun second = LoansDb(home_, {QStringLiteral("init")}, QStringLiteral("OTHER"), QStringLiteral("x"));
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("already exists; nothing was changed"))) << second.out.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("password")));
    EXPECT_EQ(Scalar(home_, QStringLiteral("SELECT COUNT(*) FROM EMPLOYEES")).toInt(), 1);
    // Hashing again would bring a new salt and so another value, even for the same password. An
    // equal hash therefore means that the row was not rewritten.
    EXPECT_EQ(Scalar(home_, storedPassword, {"ADMIN"}).toString(), hash);
}

TEST_F(LoansDbTool, AdministratorFromTheEnvironmentIsNeverPrinted)
{
    // The password has exactly nine characters, the longest the tool takes.
    const ToolRun run = LoansDb(home_, {QStringLiteral("init")}, QStringLiteral("BOSS"), QStringLiteral("Given-Pw9"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Administrator ID: BOSS")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Given-Pw9")));
    // The tool writes this word to standard output only with a generated password, so its absence
    // shows that none was made.
    EXPECT_FALSE(run.out.contains(QStringLiteral("password")));
    const QString hash = Scalar(home_, QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID"),
                                {"BOSS"}).toString();
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("Given-Pw9"), hash));
}

TEST_F(LoansDbTool, WrongCommandLineAndBrokenSettingsFailClearly)
{
    EXPECT_FALSE(server::HasLoanDatabase(home_));  // no folder, no loans.ini: nothing to open
    // Exit code 2 is for a command line the tool does not know, 1 for a failure while it works. No
    // arguments at all also count as the former.
    EXPECT_EQ(LoansDb(home_, {}).exitCode, 2);
    EXPECT_EQ(LoansDb(home_, {QStringLiteral("create")}).exitCode, 2);
    ASSERT_TRUE(QDir().mkpath(home_));
    QFile ini(QDir(home_).filePath(QStringLiteral("loans.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file exists and names a driver that is not supported, so the run must stop with an error
    // instead of making a new installation.
    ini.write("[LOANS]\ndriver=oracle\n");
    ini.close();
    const ToolRun run = LoansDb(home_, {QStringLiteral("init")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("loansdb: "))) << run.err.toStdString();
}

// A loans.ini whose database file is not there (mistyped, or the file moved)
// is an error naming the file and the setting; only --new makes a new file.
TEST_F(LoansDbTool, AMissingDatabaseFileIsRefusedUnlessNewIsAsked)
{
    ASSERT_TRUE(QDir().mkpath(home_));
    const QString ini = QDir(home_).filePath(QStringLiteral("loans.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name has two letters swapped, as a typing error would. It is relative and is looked for
    // in the folder of loans.ini, hence the full path in missing.
    file.write("[LOANS]\ndriver=sqlite\ndatabase=LAONS.db\n");
    file.close();
    const QString missing = QDir(home_).filePath(QStringLiteral("LAONS.db"));

    const ToolRun refused = LoansDb(home_, {QStringLiteral("init")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(missing)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("the setting database of ") + ini)) << refused.err.toStdString();
    // Checked because opening an SQLite file that does not exist normally creates it; a refusal
    // must come before that.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // With a loans.ini naming an absent file the function throws, whereas without any loans.ini it
    // returns false. Callers have to expect both.
    EXPECT_THROW(server::HasLoanDatabase(home_), db::DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(missing));

    const ToolRun created = LoansDb(home_, {QStringLiteral("init"), QStringLiteral("--new")});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("Created the loan database"))) << created.out.toStdString();
    EXPECT_TRUE(server::HasLoanDatabase(home_));
    // The arguments are compared as a whole, so a misspelt option gives the usage text and is not
    // ignored, even now that the database exists.
    EXPECT_EQ(LoansDb(home_, {QStringLiteral("init"), QStringLiteral("--now")}).exitCode, 2);
}

// A database file of 0 bytes counts as missing (the error names it and the
// setting; --new makes the database in it); an SQLite file of another
// program's tables is refused, with --new too, and left as it was.
TEST_F(LoansDbTool, AnEmptyOrForeignDatabaseFileIsRefusedAndLeftAsItIs)
{
    // newExit is the exit code expected with --new: 0 where the file is empty and can be filled, 1
    // where it holds tables of another program.
    struct Case { const char* what; bool foreign; int newExit; };
    const Case cases[] = {{"0 bytes", false, 0}, {"foreign tables", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, named after it, such as 0_bytes, so the second case does not
        // meet the files of the first.
        const QString home = QDir(dir_.path()).filePath(QString::fromLatin1(c.what).replace(' ', '_'));
        ASSERT_TRUE(QDir().mkpath(home));
        // Closed to group and others, so that the warning about an open folder does not mix with
        // the errors looked at below.
        QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString ini = QDir(home).filePath(QStringLiteral("loans.ini"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[LOANS]\ndriver=sqlite\ndatabase=LOANS.db\n");
        file.close();
        const QString dbFile = QDir(home).filePath(QStringLiteral("LOANS.db"));
        if (c.foreign) {
            db::ConnectionSettings other;
            other.file = dbFile;
            db::Database database(QStringLiteral("OTHER"));
            database.SetSettings(other);
            database.ExecSQL(QStringLiteral("CREATE TABLE CUSTOMERS (NAME TEXT)"));
            database.ExecSQL(QStringLiteral("INSERT INTO CUSTOMERS VALUES ('KEEP ME')"));
            // Closed before the bytes are read, so the comparison starts from a file that no
            // connection of the test is still writing.
            database.Close();
        } else {
            QFile empty(dbFile);
            // Opening for writing is enough to create a file of 0 bytes.
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        // Reads the whole file. The word returned on failure differs from empty contents, so a
        // deleted file is not taken for an untouched one of 0 bytes.
        auto contents = [&] {
            QFile f(dbFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        };
        const QByteArray before = contents();

        const ToolRun refused = LoansDb(home, {QStringLiteral("init")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(dbFile)) << refused.err.toStdString();
        if (!c.foreign)
            EXPECT_TRUE(refused.err.contains(QStringLiteral("the setting database of ") + ini)) << refused.err.toStdString();
        EXPECT_EQ(contents(), before);
        // The programs' start finds no database there either, and makes none.
        if (c.foreign)
            EXPECT_FALSE(server::HasLoanDatabase(home));
        else
            EXPECT_THROW(server::HasLoanDatabase(home), db::DatabaseError);
        // Compared again, because looking for a database opens the file too and must not write to
        // it.
        EXPECT_EQ(contents(), before);

        const ToolRun asNew = LoansDb(home, {QStringLiteral("init"), QStringLiteral("--new")});
        EXPECT_EQ(asNew.exitCode, c.newExit) << asNew.err.toStdString();
        // With --new the cases part: the foreign file is still refused, with advice in the message
        // and its bytes unchanged, while the empty one becomes a loan database.
        if (c.foreign) {
            EXPECT_TRUE(asNew.err.contains(dbFile)) << asNew.err.toStdString();
            EXPECT_TRUE(asNew.err.contains(QStringLiteral("move it away"))) << asNew.err.toStdString();
            EXPECT_EQ(contents(), before);
            EXPECT_FALSE(server::HasLoanDatabase(home));
        } else {
            EXPECT_TRUE(asNew.out.contains(QStringLiteral("Created the loan database"))) << asNew.out.toStdString();
            EXPECT_TRUE(server::HasLoanDatabase(home));
        }
    }
}

// What loansdb makes is its owner's only, whatever the umask; a folder that
// others can read is named in a warning and left as it is.
TEST_F(LoansDbTool, ItsFilesAreTheOwnersOnlyAndAnOpenFolderIsNamed)
{
    // On Unix Qt reports the rights of the current user beside those of the owner. The tests own
    // these files, so both sets have to be in the expected value for it to be equal.
    const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                          QFileDevice::WriteUser;
    const QFileDevice::Permissions folder = file | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    // The tool inherits this umask, under which new files would usually be readable by all (0666
    // less 022 is 0644). Owner-only files therefore show that the tool sets its own. The earlier
    // value is put back after the second run.
    const mode_t before = ::umask(022);
    const ToolRun made = LoansDb(home_, {QStringLiteral("init")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_FALSE(made.err.contains(QStringLiteral("warning"))) << made.err.toStdString();
    EXPECT_EQ(QFileInfo(home_).permissions(), folder);
    EXPECT_EQ(QFileInfo(QFileInfo(home_).absolutePath()).permissions(), folder);  // the folder above, made too
    // The report project is included because the tool installs it after the database, and it has
    // to be as private as the rest.
    for (const char* name : {"loans.ini", "LOANS.db", "ReportWriter.rav"})
        EXPECT_EQ(QFileInfo(QDir(home_).filePath(QLatin1String(name))).permissions(), file) << name;

    // The same as mode 0755: group and others may list and enter the folder.
    const QFileDevice::Permissions open = folder | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(home_, open));
    const ToolRun warned = LoansDb(home_, {QStringLiteral("init")});
    ::umask(before);
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    // The warning goes to standard error and leaves the exit code at 0, so a script calling the
    // tool does not take it for a failure.
    EXPECT_TRUE(warned.err.contains(QStringLiteral("loansdb: warning: The installation folder ") + home_))
        << warned.err.toStdString();
    EXPECT_EQ(QFileInfo(home_).permissions(), open);  // nothing changed there
}

// A relative LOANS_HOME is taken from the folder the tool starts in, and
// loans.ini then names a database that a start from anywhere else finds.
TEST_F(LoansDbTool, ARelativeHomeIsMadeAbsoluteBeforeAnythingIsWritten)
{
    // The tool starts in the temporary folder, so rel/loans has to end up below that and not below
    // the folder of the tests.
    const ToolRun run = LoansDb(QStringLiteral("rel/loans"), {QStringLiteral("init")}, {}, {}, dir_.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString home = QDir(dir_.path()).filePath(QStringLiteral("rel/loans"));
    EXPECT_TRUE(run.out.contains(QDir(home).filePath(QStringLiteral("LOANS.db")))) << run.out.toStdString();
    const db::ConnectionSettings settings = db::LoadAlias(QStringLiteral("LOANS"), home);
    // The setting read back must be the absolute path; a relative one would mean another file for
    // a program started elsewhere.
    EXPECT_EQ(settings.file, QDir(home).filePath(QStringLiteral("LOANS.db")));
    EXPECT_TRUE(server::HasLoanDatabase(home));
    // This run starts in the folder of the tests and still has to find the same database.
    const ToolRun again = LoansDb(home, {QStringLiteral("init")});
    EXPECT_TRUE(again.out.contains(QStringLiteral("already exists"))) << again.out.toStdString() << again.err.toStdString();
}

// The library function on each database, through an alias that names it.
class InitialiseDatabaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InitialiseDatabaseTest, CreatesOnceWithTheGivenAdministrator)
{
    // Has to come before a PostgreSQL database is asked for. The parameter is the name of the
    // database kind, sqlite or postgres.
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    // Writes the alias into the folder first, so that the call below works on this database and
    // does not set up a new installation of its own.
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    // Before: the empty PostgreSQL database holds none; the SQLite file named is not there at all.
    if (GetParam() == "sqlite")
        EXPECT_THROW(server::HasLoanDatabase(fresh->Folder()), db::DatabaseError);
    else
        EXPECT_FALSE(server::HasLoanDatabase(fresh->Folder()));

    // Create is needed for SQLite, where the file named by the alias does not exist yet.
    const server::Initialisation first =
        server::InitialiseDatabase(fresh->Folder(), QStringLiteral("CHIEF"), QStringLiteral("Qz8#Kw2!x"),
                                   server::MissingDatabase::Create);
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.adminId, QStringLiteral("CHIEF"));
    EXPECT_TRUE(first.generatedPassword.isEmpty());
    // The tool prints this description of the database, so the password must not be part of it.
    EXPECT_FALSE(first.database.contains(QStringLiteral("Qz8#Kw2!x")));
    EXPECT_TRUE(server::HasLoanDatabase(fresh->Folder()));

    // Called with the folder alone: for an existing database neither an administrator nor leave to
    // create is needed.
    const server::Initialisation second = server::InitialiseDatabase(fresh->Folder());
    EXPECT_FALSE(second.created);
    EXPECT_EQ(Scalar(fresh->Folder(), QStringLiteral("SELECT COUNT(*) FROM EMPLOYEES")).toInt(), 1);
}

TEST_P(InitialiseDatabaseTest, AnAdministratorIdTooLongLeavesNoDatabase)
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    constexpr auto create = server::MissingDatabase::Create;
    // The ID has eleven characters and EMPLOYEEID takes ten, so creation fails at the
    // administrator.
    EXPECT_THROW(server::InitialiseDatabase(fresh->Folder(), QStringLiteral("ELEVENCHARS"), QStringLiteral("pw"), create),
                 db::DatabaseError);
    // A plain false is expected here, and an exception would fail the test as well. The next call
    // then uses the same folder with an ID of exactly ten characters, which shows that the failed
    // attempt left nothing in its way.
    EXPECT_FALSE(server::HasLoanDatabase(fresh->Folder()));
    EXPECT_TRUE(
        server::InitialiseDatabase(fresh->Folder(), QStringLiteral("TENCHARSOK"), QStringLiteral("pw"), create).created);
}

// The administrator's password has to fit the login's box of nine: the tool,
// on each database, generates one that fits and refuses a setting that does not.
TEST_P(InitialiseDatabaseTest, TheToolsAdministratorPasswordFitsTheLogin)
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    const QString home = fresh->Folder();
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), home);
    const QString storedPassword = QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID");

    struct Refused { const char* what; QString password; const char* says; };
    // The first password has ten characters, one over the limit. The second is an empty string
    // inside the optional, so the variable is set, but to nothing.
    const Refused refusals[] = {
        {"one character too many", QStringLiteral("Ten-Chars0"), "longer than 9 characters"},
        {"set to nothing", QString(""), "is set but empty"},
    };
    for (const Refused& r : refusals) {
        // Run with --new, so that a missing SQLite file cannot be the reason for the failure; what
        // is left to refuse is the password.
        const ToolRun run = LoansDb(home, {QStringLiteral("init"), QStringLiteral("--new")}, {}, r.password);
        EXPECT_EQ(run.exitCode, 1) << r.what;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("loansdb: LOANS_ADMIN_PASSWORD "))) << r.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(r.says))) << r.what << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Created"))) << r.what;
        EXPECT_FALSE(server::HasLoanDatabase(home)) << r.what;
    }

    // Unset: a generated password of nine letters and digits, printed once, that the login accepts.
    const ToolRun generated = LoansDb(home, {QStringLiteral("init"), QStringLiteral("--new")});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    const QString marker = QStringLiteral("(shown only this once): ");
    const int at = generated.out.indexOf(marker);
    ASSERT_GE(at, 0) << generated.out.toStdString();
    const QString password = generated.out.mid(at + marker.size()).trimmed();
    // The number is written out rather than taken from kPasswordLength, so a change of that
    // constant beyond what the login takes is noticed here.
    EXPECT_EQ(password.size(), 9);
    // The digits start at 2: a 0 or 1 in a generated password fails the match, as does any sign.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z2-9]{9}$")).match(password).hasMatch()) << password.toStdString();
    EXPECT_TRUE(server::VerifyPassword(password, Scalar(home, storedPassword, {"ADMIN"}).toString()));
}

TEST_P(InitialiseDatabaseTest, APasswordOfNineIsTakenAndOneOfTenLeavesNoDatabase)
{
    if (GetParam() == "postgres") LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QString::fromStdString(GetParam()));
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    // Caught by hand because the text of the message is checked too. Without an exception the line
    // after the call reports the failure.
    try {
        server::InitialiseDatabase(fresh->Folder(), QStringLiteral("CHIEF"), QStringLiteral("Ten-Chars0"),
                                   server::MissingDatabase::Create);
        ADD_FAILURE() << "a password of ten was taken";
    } catch (const text::Exception& e) {
        // The message names the environment variable even when the password came as an argument,
        // so the tool can print it as it is.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("LOANS_ADMIN_PASSWORD "))) << e.Message().toStdString();
    }
    EXPECT_FALSE(server::HasLoanDatabase(fresh->Folder()));

    const server::Initialisation done =
        server::InitialiseDatabase(fresh->Folder(), QStringLiteral("CHIEF"), QStringLiteral("Nine-Pw99"),
                                   server::MissingDatabase::Create);
    EXPECT_TRUE(done.created);
    const QString hash = Scalar(fresh->Folder(), QStringLiteral("SELECT EMPLOYEEPASSWORD FROM EMPLOYEES WHERE EMPLOYEEID = :ID"),
                                {"CHIEF"}).toString();
    EXPECT_TRUE(server::VerifyPassword(QStringLiteral("Nine-Pw99"), hash));
}

// UPPER on a PostgreSQL database of character type C changes ASCII letters
// only: loansdb names the setting. The tests' server is UTF-8 and says nothing.
TEST_P(InitialiseDatabaseTest, APostgresDatabaseOfCharacterTypeCIsNamed)
{
    if (GetParam() != "postgres") GTEST_SKIP() << "a PostgreSQL setting";
    LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), fresh->Folder());
    // No leave to create is given: on PostgreSQL the database itself is already there, only empty,
    // and is filled with the tables.
    const server::Initialisation utf8 = server::InitialiseDatabase(fresh->Folder(), QStringLiteral("CHIEF"),
                                                                   QStringLiteral("Nine-Pw99"));
    EXPECT_TRUE(utf8.created);
    EXPECT_TRUE(utf8.warnings.isEmpty()) << utf8.warnings.join(" | ").toStdString();

    // A second database on the same server, with a name derived from the first so that the two do
    // not collide.
    db::ConnectionSettings c = fresh->Settings();
    c.name += QStringLiteral("_c");
    // template0 is required: PostgreSQL refuses a locale that differs from that of the template
    // unless this one is copied.
    testsupport::TestConnection::OnServer(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 LC_CTYPE 'C' LC_COLLATE 'C'").arg(c.name));
    // A folder of its own, because the alias LOANS in the other one already names the UTF-8
    // database.
    QTemporaryDir folder;
    db::SaveAlias(c, QStringLiteral("LOANS"), folder.path());
    const server::Initialisation ascii = server::InitialiseDatabase(folder.path(), QStringLiteral("CHIEF"),
                                                                    QStringLiteral("Nine-Pw99"));
    EXPECT_TRUE(ascii.created);  // the warning changes nothing
    // Stops the test when there is no warning, since first() on an empty list is not allowed.
    ASSERT_EQ(ascii.warnings.size(), 1);
    EXPECT_TRUE(ascii.warnings.first().contains(QStringLiteral("LC_CTYPE C"))) << ascii.warnings.first().toStdString();
    // PostgreSQL does not drop a database that still has connections, so this works only once
    // InitialiseDatabase has ended its own.
    testsupport::TestConnection::OnServer(QStringLiteral("DROP DATABASE %1").arg(c.name));
}

// A search in any case on PostgreSQL reads an index of each folded text key;
// loansdb init adds those a database made by an earlier program lacks.
TEST_P(InitialiseDatabaseTest, AnOlderPostgresDatabaseGetsTheIndexesOfSearchesInAnyCase)
{
    if (GetParam() != "postgres") GTEST_SKIP() << "a PostgreSQL index";
    LOANS_REQUIRE_POSTGRES();
    auto fresh = testsupport::TestConnection::Fresh(QStringLiteral("postgres"));
    const QString home = fresh->Folder();
    db::SaveAlias(fresh->Settings(), QStringLiteral("LOANS"), home);
    ASSERT_TRUE(server::InitialiseDatabase(home, QStringLiteral("CHIEF"), QStringLiteral("Nine-Pw99")).created);
    // PostgreSQL stores unquoted names in small letters, so LOANS_KEYCASE is found as
    // loans_keycase. The schema condition leaves out indexes of other schemas in the same
    // database.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                         "AND indexname LIKE :PATTERN");
    // The number found now is the measure for the rest of the test, so a further code table does
    // not break it; the check below sets only a lower bound.
    const int made = Scalar(home, count, {"%_keycase"}).toInt();
    EXPECT_GE(made, 10);  // the loans, the employees, the code tables keyed by one code
    {
        // Dropping two of the indexes imitates an older database. The block ends the life of this
        // connection before the tool's function works on the tables.
        db::Database database;
        database.SetSettings(db::LoadAlias(QStringLiteral("LOANS"), home));
        database.Open();
        database.ExecSQL(QStringLiteral("DROP INDEX LOANS_KEYCASE"));
        database.ExecSQL(QStringLiteral("DROP INDEX EMPLOYEES_KEYCASE"));
    }
    ASSERT_EQ(Scalar(home, count, {"%_keycase"}).toInt(), made - 2);

    // Adding indexes does not count as creating: the result still says that the database was
    // there.
    EXPECT_FALSE(server::InitialiseDatabase(home).created);
    EXPECT_EQ(Scalar(home, count, {"%_keycase"}).toInt(), made);
    // The total alone would not tell which indexes came back, so one of the two dropped is looked
    // for by name.
    EXPECT_EQ(Scalar(home, count, {"loans_keycase"}).toInt(), 1);
    EXPECT_FALSE(server::InitialiseDatabase(home).created);  // and again changes nothing
    EXPECT_EQ(Scalar(home, count, {"%_keycase"}).toInt(), made);
}

// Supplies the kinds of database to run on, and a readable name for each in the test output.
INSTANTIATE_TEST_SUITE_P(Db, InitialiseDatabaseTest, ::testsupport::RunDatabase(), ::testsupport::RunDatabaseName);

} // namespace
