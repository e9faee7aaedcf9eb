// The PostgreSQL server crashing under a desk: a server of the test's own,
// stopped at once (pg_ctl -m immediate) inside a posting and inside the
// login's catch-up. The error the user meets says the connection was lost,
// with text, and nothing of the posting or of the day under way is written.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "server/ProcedureSignatures.h"
#include "shared/JournalPosting.h"
#include "shared/LoanData.h"
#include "shared/LoginVariables.h"
#include "shared/Processing.h"
#include "testsupport/LoanFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

// A port nobody listens on now: the kernel's pick for a socket bound to 0.
int FreeLocalPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// A PostgreSQL server in a temporary folder, on a free local port; run as
// the postgres user when the test runs as root (as scripts/test does). It is
// always stopped when the object goes.
class OwnServer {
public:
    OwnServer()
    {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : versions)
            if (QFileInfo(QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(v)).isExecutable())
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        if (bin_.isEmpty()) {
            missing = QStringLiteral("the PostgreSQL server programs (no /usr/lib/postgresql/*/bin/pg_ctl; "
                                     "apt-get install postgresql)");
            return;
        }
        asRoot_ = ::geteuid() == 0;
        if (asRoot_ && Run(QStringLiteral("id"), {QStringLiteral("-u"), QStringLiteral("postgres")}) != 0) {
            missing = QStringLiteral("the OS user postgres, which runs the server when the test runs as root");
            return;
        }
        if (!folder_.isValid()) {
            missing = QStringLiteral("a temporary folder for the server");
            return;
        }
        if (asRoot_) Run(QStringLiteral("chown"), {QStringLiteral("postgres"), folder_.path()});
        port = FreeLocalPort();
        if (Server(QStringLiteral("initdb"),
                   {QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"),
                    QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-D"),
                    Data()}) != 0) {
            missing = QStringLiteral("a server made by initdb in %1").arg(Data());
            return;
        }
        if (!Start()) missing = QStringLiteral("a server started by pg_ctl on port %1").arg(port);
    }
    ~OwnServer()
    {
        if (running_) Stop();
    }

    bool Start()
    {
        running_ = Server(QStringLiteral("pg_ctl"),
                          {QStringLiteral("-D"), Data(), QStringLiteral("-l"), folder_.filePath(QStringLiteral("log")),
                           QStringLiteral("-w"), QStringLiteral("-o"),
                           QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                               .arg(port)
                               .arg(folder_.path()),
                           QStringLiteral("start")}) == 0;
        return running_;
    }
    // The crash: the server stops at once, without a word to its clients.
    void Stop()
    {
        Server(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Data(), QStringLiteral("-m"),
                                          QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
        running_ = false;
    }
    bool Running() const { return running_; }
    QByteArray Setting() const { return QStringLiteral("host=127.0.0.1 port=%1 user=postgres").arg(port).toUtf8(); }

    QString missing;  // what this machine lacks for a server; empty when it runs
    int port = 0;

private:
    QString Data() const { return folder_.filePath(QStringLiteral("data")); }
    static int Run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    int Server(const QString& tool, const QStringList& arguments) const
    {
        const QString program = QDir(bin_).filePath(tool);
        if (!asRoot_) return Run(program, arguments);
        return Run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                          QStringLiteral("--"), program} +
                                                  arguments);
    }

    QString bin_;
    bool asRoot_ = false;
    bool running_ = false;
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/loans-crash-XXXXXX")};
};

class ServerCrash : public ::testing::Test {
protected:
    // One server for the suite: the fixtures' template databases live on it.
    static void SetUpTestSuite()
    {
        server = new OwnServer;
        // The fixture's databases are made on this server, thrown away with it.
        qputenv("LOANS_TEST_PG", server->Setting());
        qputenv("LOANS_TEST_PG_THROWAWAY", "1");
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server->missing.isEmpty()) << "The server crash test needs " << server->missing.toStdString();
        if (!server->Running()) ASSERT_TRUE(server->Start());  // a test before failed while it was down
        fixture = std::make_unique<testsupport::LoanFixture>(QStringLiteral("postgres"));
        fixture->AddLoan({.loan = "1001"});
        fixture->AddEmployee({.id = "CLERK"});
        dm = std::make_unique<TdmLOANS>(fixture->Settings());
    }
    void TearDown() override
    {
        dm.reset();
        fixture.reset();
    }

    // What the database holds once the server is back, on a connection of its own.
    int Count(const QString& sql)
    {
        db::Database fresh(QStringLiteral("LOANS"));
        fresh.SetSettings(fixture->Settings());
        db::Query q(fresh);
        q.SetSQL(sql);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        fresh.Close();
        return n;
    }

    static void ExpectConnectionLost(const std::function<void()>& work)
    {
        try {
            work();
            ADD_FAILURE() << "the work went on after the server stopped";
        } catch (const db::DatabaseError& error) {
            EXPECT_EQ(error.Kind(), db::DatabaseErrorKind::ConnectionLost) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().startsWith(db::UserSentence(db::DatabaseErrorKind::ConnectionLost)))
                << error.Message().toStdString();
        }
    }

    static OwnServer* server;
    std::unique_ptr<testsupport::LoanFixture> fixture;
    std::unique_ptr<TdmLOANS> dm;
};

OwnServer* ServerCrash::server = nullptr;

TEST_F(ServerCrash, InsideAPostingNothingIsWritten)
{
    // Two rows in one transaction; the server goes between them.
    int numbered = 0;
    dm->dbTRANSNUMBER.AfterOpen = [&](db::DataSet&) {
        if (++numbered == 2) server->Stop();
    };
    const QDate day(2024, 3, 4);
    std::vector<JournalRow> rows;
    for (double amount : {-100.0, -25.0})
        rows.push_back({.loan = "1001", .transactionDate = day, .transactionCode = "01", .employeeID = "CLERK",
                        .moneyTypeCode = "C", .amounts = {.total = amount}, .entryDate = day});
    JournalPosting posting(*dm);
    ExpectConnectionLost([&] { posting.Post(rows); });
    EXPECT_EQ(numbered, 2);

    ASSERT_TRUE(server->Start());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE TRANSACTIONCODE = '01'"), 0);
}

TEST_F(ServerCrash, InsideTheCatchUpTheDayUnderWayIsNotWritten)
{
    // The catch-up runs three days; the server goes inside the second.
    fixture->Db().ExecSQL("DELETE FROM PROCESSINGLOG");
    fixture->Execute("LOG", {{"PROCESSINGTYPECODE", "D"}, {"PROCESSINGDATE", QDate(2024, 3, 1)}});
    for (const char* type : {"M", "Y"})
        fixture->Execute("LOG", {{"PROCESSINGTYPECODE", type}, {"PROCESSINGDATE", QDate(2024, 3, 1)}});
    db::ProcedureRegistry crashing;
    int days = 0;
    for (const QString& name : server::ProcedureCatalogue())
        crashing.Register(name, [&, name](db::Database& database, const db::ProcArgs& args) {
            if (name == QLatin1String("DAYALL") && ++days == 2) server->Stop();
            fixture->Procedures().Call(database, name, args);
        });
    dm->dbLOANS.SetProcedures(&crashing);
    LoginVariables vars;
    PeriodRuns runs(*dm, vars, [] { return QDate(2024, 3, 5); });
    ExpectConnectionLost([&] { CatchUpProcessing(runs); });
    EXPECT_EQ(days, 2);

    ASSERT_TRUE(server->Start());
    // The first day is done and logged; nothing of the second.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PROCESSINGLOG WHERE PROCESSINGTYPECODE = 'D' "
                    "AND PROCESSINGDATE > '2024-03-01'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PROCESSINGLOG WHERE PROCESSINGDATE = '2024-03-03'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAILY WHERE TRANSACTIONDATE = '2024-03-03'"), 0);
}

} // namespace
