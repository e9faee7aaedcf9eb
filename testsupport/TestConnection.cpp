#include "testsupport/TestConnection.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

// Drops the PostgreSQL databases of finished tests on a thread of its own: a
// drop waits for a checkpoint of the whole server (half a second and more on
// a busy machine), which the next case need not wait for. A case still gets a
// database of its own; only the old one goes later. The drops still queued
// when the program ends are done before it ends, unless the run says its
// server is thrown away afterwards (LOANS_TEST_PG_THROWAWAY=1, which
// scripts/test sets for the server it starts): then they are left to the
// server's removal.
class PostgresDropper {
public:
    // Never destroyed: the program's end finishes it (Finish()), and a drop
    // after that is done at once.
    static PostgresDropper& Instance()
    {
        static auto* dropper = new PostgresDropper;
        return *dropper;
    }

    void Drop(const db::ConnectionSettings& settings)
    {
        std::unique_lock lock(mutex_);
        if (finished_) {
            lock.unlock();
            DropNow(settings);
            return;
        }
        if (!worker_.joinable()) {
            // Qt SQL's globals exist before the exit handler, so they are
            // destroyed only after it ran; the handler ends the thread first.
            static_cast<void>(QSqlDatabase::drivers());
            static_cast<void>(QSqlDatabase::connectionNames());
            std::atexit([] { Instance().Finish(); });
            // Ends it at the end of the test run too, while Qt is whole.
            ::testing::AddGlobalTestEnvironment(new FinishAtTearDown);  // owned by GoogleTest
            worker_ = std::thread([this] { Run(); });
        }
        queue_.push_back(settings);
        wake_.notify_one();
    }

    // Ends the thread: after the queued drops, or, on a throwaway server,
    // after the one under way.
    void Finish()
    {
        {
            std::lock_guard lock(mutex_);
            if (finished_) return;
            finished_ = true;
            if (ThrowawayServer()) queue_.clear();
            wake_.notify_one();
        }
        if (worker_.joinable()) worker_.join();
    }

    static void DropNow(const db::ConnectionSettings& settings)
    {
        try {
            db::DialectFor(settings.driver).DropDatabase(settings);
        } catch (const std::exception&) {
            // The server may already be gone at the end of a run; nothing to keep.
        }
    }

private:
    class FinishAtTearDown : public ::testing::Environment {
    public:
        void TearDown() override { Instance().Finish(); }
    };

    static bool ThrowawayServer() { return qEnvironmentVariable("LOANS_TEST_PG_THROWAWAY").trimmed() == QLatin1String("1"); }

    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return finished_ || !queue_.empty(); });
            if (queue_.empty()) return;  // finished, nothing left
            const db::ConnectionSettings next = queue_.front();
            queue_.pop_front();
            lock.unlock();
            DropNow(next);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<db::ConnectionSettings> queue_;
    bool finished_ = false;
    std::thread worker_;
};

// Databases made by FreshSqlite()/FreshPostgres(). They are dropped when the
// test run ends, from a test environment's TearDown, while Qt and the database
// layer are still whole; what is kept after that (or in a program that never
// runs its tests) goes at exit. The list itself is never destroyed, so the
// exit-time clean-up cannot find it gone.
std::vector<std::unique_ptr<TestDatabase>>& Kept()
{
    static auto* kept = new std::vector<std::unique_ptr<TestDatabase>>();
    return *kept;
}

void DropKept()
{
    Kept().clear();
    PostgresDropper::Instance().Finish();
}

class DropKeptAtTearDown : public ::testing::Environment {
public:
    void TearDown() override { DropKept(); }
};

db::ConnectionSettings Keep(std::unique_ptr<TestDatabase> database)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        ::testing::AddGlobalTestEnvironment(new DropKeptAtTearDown);  // owned by GoogleTest
        // Qt SQL's globals exist before the first exit handler, so they are
        // destroyed only after it ran.
        static_cast<void>(QSqlDatabase::drivers());
        static_cast<void>(QSqlDatabase::connectionNames());
    });
    // Registered again after each creation: at exit it then runs before the
    // statics that creation brought to life are destroyed (the drop needs
    // them). The first run drops all; later ones find the list empty.
    std::atexit(DropKept);
    const db::ConnectionSettings settings = database->Settings();
    Kept().push_back(std::move(database));
    return settings;
}

QString NewFolder()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/loans-test-XXXXXX"));
    if (!dir.isValid()) throw db::DatabaseError(QStringLiteral("Cannot create a temporary folder: %1").arg(dir.errorString()));
    dir.setAutoRemove(false);  // TestDatabase removes it
    return dir.path();
}

QString UniqueName()
{
    return QStringLiteral("loans_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

} // namespace

TestDatabase::TestDatabase(db::ConnectionSettings settings, QString folder)
    : settings_(std::move(settings)), folder_(std::move(folder))
{
}

TestDatabase::~TestDatabase()
{
    if (settings_.driver == QLatin1String("postgres")) PostgresDropper::Instance().Drop(settings_);
    else PostgresDropper::DropNow(settings_);
    if (!folder_.isEmpty()) QDir(folder_).removeRecursively();
}

void TestConnection::EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "loans-test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    static_cast<void>(app);
}

bool TestConnection::PostgresConfigured() { return !qEnvironmentVariable("LOANS_TEST_PG").trimmed().isEmpty(); }

db::ConnectionSettings TestConnection::PostgresServer()
{
    const QString setting = qEnvironmentVariable("LOANS_TEST_PG").trimmed();
    if (setting.isEmpty()) throw db::DatabaseError(QStringLiteral("PostgreSQL is not configured: LOANS_TEST_PG is not set"));
    db::ConnectionSettings s;
    s.driver = QStringLiteral("postgres");
    s.host = QStringLiteral("127.0.0.1");
    s.user = QStringLiteral("postgres");
    s.name = QStringLiteral("postgres");
    for (const QString& pair : setting.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(eq).trimmed().toLower();
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1).trimmed();
        if (key == "host") s.host = value;
        else if (key == "port") s.port = value.toInt();
        else if (key == "user") s.user = value;
        else if (key == "password") s.password = value;
        else if (key == "dbname" || key == "name") s.name = value;
    }
    return s;
}

std::unique_ptr<TestDatabase> TestConnection::Fresh(const QString& driver)
{
    EnsureApplication();
    const QString folder = NewFolder();
    if (driver == QStringLiteral("sqlite")) {
        db::ConnectionSettings s;
        s.driver = driver;
        s.file = QDir(folder).filePath(QStringLiteral("LOANS.db"));
        return std::make_unique<TestDatabase>(s, folder);
    }
    if (driver == QStringLiteral("postgres")) {
        try {
            const db::ConnectionSettings s = db::DialectFor(driver).CreateDatabase(PostgresServer(), UniqueName());
            return std::make_unique<TestDatabase>(s, folder);
        } catch (...) {
            QDir(folder).removeRecursively();
            throw;
        }
    }
    QDir(folder).removeRecursively();
    throw db::DatabaseError(QStringLiteral("Unknown test database driver \"%1\"").arg(driver));
}

QString TestConnection::Driver()
{
    const QString driver = qEnvironmentVariable("LOANS_TEST_DRIVER").trimmed().toLower();
    return driver.isEmpty() ? QStringLiteral("sqlite") : driver;
}

QVariant TestConnection::OnServer(const QString& sql)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("loans-test-server-%1").arg(++counter);
    QVariant value;
    QString error;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db::ConnectionSettings maintenance = PostgresServer();
        maintenance.name = QStringLiteral("postgres");
        db::DialectFor(QStringLiteral("postgres")).Configure(c, maintenance);
        if (!c.open()) {
            error = c.lastError().text();
        } else {
            QSqlQuery q(c);
            if (!q.exec(sql)) error = q.lastError().text();
            else if (q.next()) value = q.value(0);
            q.finish();
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty()) throw db::DatabaseError(error);
    return value;
}

std::unique_ptr<TestDatabase> TestConnection::FreshCopy(const QString& templateName, bool withFolder)
{
    EnsureApplication();
    db::ConnectionSettings s = PostgresServer();
    s.name = UniqueName();
    // Both names are made by the test support (letters, digits, underscores).
    // From PostgreSQL 15 a copy is logged block by block unless it is made as
    // a file copy, which for databases this small costs a third as much.
    static const bool fileCopy = OnServer(QStringLiteral("SHOW server_version_num")).toInt() >= 150000;
    OnServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                 .arg(s.name, templateName, fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
    return std::make_unique<TestDatabase>(s, withFolder ? NewFolder() : QString());
}

db::ConnectionSettings TestConnection::FreshSqlite() { return Keep(Fresh(QStringLiteral("sqlite"))); }

db::ConnectionSettings TestConnection::FreshPostgres() { return Keep(Fresh(QStringLiteral("postgres"))); }

} // namespace testsupport
