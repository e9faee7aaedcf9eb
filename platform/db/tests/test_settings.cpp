// The alias in loans.ini and what happens when it is wrong.
#include "LayerFixture.h"
#include "platform/db/Dialect.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

using testing::HasSubstr;

namespace {

// Tests how the alias settings in loans.ini are loaded, saved and turned into a connection. A test
// usually writes its own loans.ini into the fixture's temporary folder and passes that folder to
// LoadAlias or SaveAlias, so the user's real installation is not touched. Faults come back as text
// through ErrorOfLoad, or are caught from Database::Open when the settings load but cannot
// connect. Tests that change LOANS_HOME save it first and put it back at the end, because the
// environment is shared by the whole process.
class Settings : public testing::Test {
protected:
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing isNull keeps the two apart, so a variable that was unset is unset again
    // instead of being left empty.
    static void Restore(const char* name, const QByteArray& saved)
    {
        if (saved.isNull()) qunsetenv(name);
        else qputenv(name, saved);
    }
    // Opening with WriteOnly truncates, so each call replaces the whole file and a test can write
    // several versions in turn. The text is on disk on return because f closes as it goes out of
    // scope.
    void Write(const QByteArray& text)
    {
        QFile f(dir_.filePath("loans.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Gives the message of a failed load. A load that succeeds gives "no error", so the caller's
    // HasSubstr check then fails with a readable text.
    std::string ErrorOfLoad()
    {
        try {
            db::LoadAlias("LOANS", dir_.path());
        } catch (const db::DatabaseError& e) {
            return e.Message().toStdString();
        }
        return "no error";
    }
    QTemporaryDir dir_;
};

TEST_F(Settings, InstallationFolderComesFromLoansHome)
{
    const QByteArray saved = qgetenv("LOANS_HOME");
    qputenv("LOANS_HOME", "/srv/loans");
    EXPECT_EQ(db::InstallationFolder(), "/srv/loans");
    qunsetenv("LOANS_HOME");
    EXPECT_EQ(db::InstallationFolder(), QDir::homePath() + "/.local/share/loans");
    Restore("LOANS_HOME", saved);
}

TEST_F(Settings, ARelativeInstallationFolderIsMadeAbsolute)
{
    const QByteArray saved = qgetenv("LOANS_HOME");
    qputenv("LOANS_HOME", "rel/loans");
    EXPECT_EQ(db::InstallationFolder(), QDir::current().absoluteFilePath("rel/loans"));
    Restore("LOANS_HOME", saved);
}

TEST_F(Settings, TimeoutsAndSslSettingsAreReadAndWritten)
{
    // The file gives timeouts in seconds and the settings hold milliseconds: 2.5 becomes 2500. A
    // statement_timeout of 0 must stay 0 and not turn into a default.
    Write("[LOANS]\ndriver=postgres\nhost=h\nname=n\nlock_timeout=2.5\nstatement_timeout=0\n"
          "sslmode=verify-full\nsslrootcert=certs/root ca.crt\n");
    db::ConnectionSettings pg = db::LoadAlias("LOANS", dir_.path());
    EXPECT_EQ(pg.lockTimeoutMs, 2500);
    EXPECT_EQ(pg.statementTimeoutMs, 0);
    EXPECT_EQ(pg.ssl.value("sslmode"), "verify-full");
    EXPECT_EQ(pg.ssl.value("sslrootcert"), "certs/root ca.crt");  // as given, not resolved
    EXPECT_FALSE(pg.ssl.contains("sslcert"));
    // Saving converts milliseconds back to seconds, so the second load shows that the fraction in
    // 2.5 survives both directions.
    db::SaveAlias(pg, "LOANS", dir_.path());
    const db::ConnectionSettings again = db::LoadAlias("LOANS", dir_.path());
    EXPECT_EQ(again.lockTimeoutMs, 2500);
    EXPECT_EQ(again.statementTimeoutMs, 0);
    EXPECT_EQ(again.ssl, pg.ssl);

    Write("[LOANS]\ndriver=sqlite\ndatabase=LOANS.db\n");
    db::ConnectionSettings sqlite = db::LoadAlias("LOANS", dir_.path());
    // The file has no busy_timeout, so this is the default of ten seconds.
    EXPECT_EQ(sqlite.busyTimeoutMs, 10000);
    EXPECT_FALSE(sqlite.createIfMissing);
    EXPECT_EQ(sqlite.source, dir_.filePath("loans.ini"));
    Write("[LOANS]\ndriver=sqlite\ndatabase=LOANS.db\nbusy_timeout=0.25\n");
    EXPECT_EQ(db::LoadAlias("LOANS", dir_.path()).busyTimeoutMs, 250);

    // One value that is no number, one that is negative, and one with a semicolon, which separates
    // options in Qt's connect options. Each must be refused while loading, with the setting named.
    const std::pair<QByteArray, const char*> faults[] = {
        {"[LOANS]\ndriver=sqlite\ndatabase=x.db\nbusy_timeout=soon\n", "setting busy_timeout"},
        {"[LOANS]\ndriver=postgres\nhost=h\nname=n\nlock_timeout=-1\n", "setting lock_timeout"},
        {"[LOANS]\ndriver=postgres\nhost=h\nname=n\nsslkey=a;sslmode=disable\n", "setting sslkey"},
    };
    for (const auto& [ini, expected] : faults) {
        Write(ini);
        EXPECT_THAT(ErrorOfLoad(), HasSubstr(expected)) << ini.toStdString();
    }
}

// The SSL settings reach the driver as given, each quoted so that a value
// cannot add an option of its own.
TEST_F(Settings, SslSettingsArePassedToTheDriver)
{
    testsupport::TestConnection::EnsureApplication();
    db::ConnectionSettings pg;
    pg.driver = "postgres";
    pg.host = "127.0.0.1";
    pg.name = "loans";
    pg.ssl = {{"sslmode", "require"}, {"sslrootcert", "/etc/it's/root.crt"}};
    {
        // The inner block ends the life of c before removeDatabase, since Qt warns about a
        // connection still in use when a QSqlDatabase object for it remains. Nothing connects
        // here; only the option text is built.
        QSqlDatabase c = QSqlDatabase::addDatabase("QPSQL", "ssl-options");
        db::DialectFor("postgres").Configure(c, pg);
        // The C++ literal \\' stands for a backslash and a quote, so the apostrophe in the path
        // reaches the driver escaped and does not end the quoted value early. The connect_timeout
        // is added by Configure, not taken from pg.
        EXPECT_EQ(c.connectOptions(), "connect_timeout=10;sslmode='require';sslrootcert='/etc/it\\'s/root.crt'");
    }
    QSqlDatabase::removeDatabase("ssl-options");
    if (!testsupport::TestConnection::PostgresConfigured()) return;
    // The test server has no SSL, so a connection that requires it is refused.
    db::ConnectionSettings server = testsupport::TestConnection::PostgresServer();
    server.ssl.insert("sslmode", "require");
    db::Database database;
    database.SetSettings(server);
    try {
        database.Open();
        ADD_FAILURE() << "connected without SSL although sslmode=require";
    } catch (const db::DatabaseError& e) {
        EXPECT_THAT(e.Message().toStdString(), HasSubstr("SSL"));
    }
}

TEST_F(Settings, APasswordReadableByOthersIsWarnedAbout)
{
    const QString ini = dir_.filePath("loans.ini");
    struct Case {
        QByteArray text;
        mode_t mode;
        bool warned;
    };
    // Being readable by the group alone (0640) is enough for a warning. An empty password gives
    // none even at 0644, as there is nothing to disclose.
    const Case cases[] = {
        {"[LOANS]\ndriver=sqlite\ndatabase=x.db\npassword=secret\n", 0644, true},
        {"[LOANS]\ndriver=sqlite\ndatabase=x.db\npassword=secret\n", 0640, true},
        {"[LOANS]\ndriver=sqlite\ndatabase=x.db\npassword=secret\n", 0600, false},
        {"[LOANS]\ndriver=sqlite\ndatabase=x.db\npassword=\n", 0644, false},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // The mode is set after each Write because a new file gets its mode from the umask, while
        // rewriting an existing one keeps the mode of the previous case.
        ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), c.mode), 0);
        const QStringList warnings = db::LoadAlias("LOANS", dir_.path()).warnings;
        ASSERT_EQ(warnings.size(), c.warned ? 1 : 0) << std::oct << c.mode;
        if (!c.warned) continue;
        EXPECT_THAT(warnings[0].toStdString(), HasSubstr(ini.toStdString()));
        // Base 8 prints the mode as chmod takes it: 0644 is 420 in decimal and must appear as
        // "mode 0644".
        EXPECT_THAT(warnings[0].toStdString(), HasSubstr(QString("mode 0%1").arg(c.mode, 0, 8).toStdString()));
        EXPECT_THAT(warnings[0].toStdString(), testing::Not(HasSubstr("secret")));
    }
}

// Settings read from loans.ini never create the database file they name.
TEST_F(Settings, AMissingDatabaseFileIsNamedAndNotCreated)
{
    testsupport::TestConnection::EnsureApplication();
    Write("[LOANS]\ndriver=sqlite\ndatabase=LAONS.db\n");
    db::Database database;
    database.SetSettings(db::LoadAlias("LOANS", dir_.path()));
    try {
        database.Open();
        ADD_FAILURE() << "opened a missing database file";
    } catch (const db::DatabaseError& e) {
        // The relative name in the file is resolved against the folder of loans.ini, and the
        // message must show the full path.
        EXPECT_THAT(e.Message().toStdString(), HasSubstr(dir_.filePath("LAONS.db").toStdString()));
        EXPECT_THAT(e.Message().toStdString(),
                    HasSubstr(("the setting database of " + dir_.filePath("loans.ini")).toStdString()));
    }
    // SQLite by default creates a missing file on opening, which would turn a misspelt name into
    // an empty database.
    EXPECT_FALSE(QFile::exists(dir_.filePath("LAONS.db")));
}

TEST_F(Settings, SaveThenLoadRoundTripsAndKeepsOtherSections)
{
    Write("[OTHER]\nkey=value\n\n[LOANS]\ndriver=sqlite\ndatabase=old.db\n");
    db::ConnectionSettings pg;
    pg.driver = "postgres";
    pg.host = "db.example";
    pg.port = 6543;
    pg.name = "loans";
    pg.user = "clerk";
    // These characters have a meaning in ini files or in quoting, so the password comes back
    // unchanged only if saving and loading escape them alike.
    pg.password = "s3cret;=#,\\\"";
    db::SaveAlias(pg, "LOANS", dir_.path());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(dir_.filePath("loans.ini")).constData(), &st), 0);
    // The mask drops the file type bits. The file already existed with the default mode from
    // Write, so SaveAlias has to narrow it to the owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const db::ConnectionSettings back = db::LoadAlias("LOANS", dir_.path());
    EXPECT_EQ(back.driver, "postgres");
    EXPECT_EQ(back.host, "db.example");
    EXPECT_EQ(back.port, 6543);
    EXPECT_EQ(back.name, "loans");
    EXPECT_EQ(back.user, "clerk");
    EXPECT_EQ(back.password, pg.password);
    QFile f(dir_.filePath("loans.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_THAT(f.readAll().toStdString(), HasSubstr("[OTHER]\nkey=value"));

    // Only file is set, so driver and user are defaults. Getting SYSDBA back also shows that the
    // clerk saved before does not linger in the section.
    db::ConnectionSettings lite;
    lite.file = dir_.filePath("LOANS.db");
    db::SaveAlias(lite, "LOANS", dir_.path());
    const db::ConnectionSettings l = db::LoadAlias("LOANS", dir_.path());
    EXPECT_EQ(l.driver, "sqlite");
    EXPECT_EQ(l.file, dir_.filePath("LOANS.db"));
    EXPECT_EQ(l.user, "SYSDBA");
}

TEST_F(Settings, EachFaultNamesTheFileOrTheSetting)
{
    // These two checks must come before any Write, while the folder still has no loans.ini.
    EXPECT_THAT(ErrorOfLoad(), HasSubstr(dir_.filePath("loans.ini").toStdString()));
    EXPECT_THAT(ErrorOfLoad(), HasSubstr("does not exist"));

    struct Case {
        QByteArray ini;
        const char* expected;
    };
    const Case cases[] = {
        {"[OTHER]\ndriver=sqlite\n", "no section [LOANS]"},
        {"[LOANS]\ndatabase=x.db\n", "setting driver"},
        {"[LOANS]\ndriver=oracle\n", "unknown driver \"oracle\""},
        {"[LOANS]\ndriver=sqlite\n", "setting database"},
        {"[LOANS]\ndriver=postgres\nname=x\n", "setting host"},
        {"[LOANS]\ndriver=postgres\nhost=h\n", "setting name"},
        {"[LOANS]\ndriver=postgres\nhost=h\nname=n\nport=abc\n", "setting port"},
    };
    for (const Case& c : cases) {
        Write(c.ini);
        const std::string error = ErrorOfLoad();
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.ini.toStdString();
        EXPECT_THAT(error, HasSubstr("loans.ini")) << c.ini.toStdString();
    }

    QFile::remove(dir_.filePath("loans.ini"));
    // A folder of that name passes a test for existence but cannot be opened for reading, which
    // needs a message other than "does not exist". The file has to be removed first, or mkdir
    // would fail.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("loans.ini"));  // there, but no file to read
    EXPECT_THAT(ErrorOfLoad(), HasSubstr("cannot be read"));
}

TEST_F(Settings, DatabasesThatCannotBeOpenedAreNamed)
{
    testsupport::TestConnection::EnsureApplication();
    struct Case {
        db::ConnectionSettings settings;
        std::string named;
    };
    db::ConnectionSettings noFolder;
    noFolder.file = dir_.filePath("missing/LOANS.db");
    db::ConnectionSettings notADatabase;
    notADatabase.file = dir_.filePath("garbage.db");
    QFile g(notADatabase.file);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The file must have content: SQLite takes an empty file as a new database, but rejects these
    // bytes once it reads the header.
    g.write(QByteArray(4096, 'x'));
    g.close();
    db::ConnectionSettings badDriver;
    badDriver.driver = "dbase";
    db::ConnectionSettings noServer;
    noServer.driver = "postgres";
    noServer.host = "127.0.0.1";
    noServer.port = 1;  // nothing listens there
    noServer.name = "loans";
    noServer.password = "topsecret";
    const Case cases[] = {
        {noFolder, noFolder.file.toStdString()},
        {notADatabase, notADatabase.file.toStdString()},
        {badDriver, "dbase"},
        {noServer, "127.0.0.1:1"},
    };
    for (const Case& c : cases) {
        db::Database database;
        database.SetSettings(c.settings);
        try {
            database.Open();
            ADD_FAILURE() << "opened " << c.named;
        } catch (const db::DatabaseError& e) {
            EXPECT_THAT(e.Message().toStdString(), HasSubstr(c.named));
            // Checked for all cases, though only noServer carries this password.
            EXPECT_THAT(e.Message().toStdString(), testing::Not(HasSubstr("topsecret")));
        }
        EXPECT_FALSE(database.Connected());
    }
}

TEST_F(Settings, OpenWithoutSettingsReadsTheAliasOfTheInstallation)
{
    testsupport::TestConnection::EnsureApplication();
    const QByteArray saved = qgetenv("LOANS_HOME");
    qputenv("LOANS_HOME", QFile::encodeName(dir_.path()));
    Write("[LOANS]\ndriver=sqlite\ndatabase=LOANS.db\n");
    {
        // A database file made beforehand (one of 0 bytes counts as missing).
        db::ConnectionSettings made;
        // Settings built by hand may create the file, unlike those from LoadAlias, so the maker
        // can prepare what the second block opens.
        made.file = dir_.filePath("LOANS.db");
        db::Database maker("MAKER");
        maker.SetSettings(made);
        maker.Open();
        maker.Close();
    }
    {
        db::Database database;
        // No SetSettings before this: Open itself loads the alias from the folder in LOANS_HOME.
        database.Open();
        EXPECT_TRUE(database.Connected());
        EXPECT_EQ(database.DriverName(), "sqlite");
        db::Query q(database);
        q.SetSQL("PRAGMA journal_mode");
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), "wal");
    }
    EXPECT_TRUE(QFile::exists(dir_.filePath("LOANS.db")));
    Restore("LOANS_HOME", saved);
}

} // namespace
