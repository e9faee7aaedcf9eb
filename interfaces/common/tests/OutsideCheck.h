#pragma once
// Every file a test writes for a bank, a bureau or an accounting package is
// also read by a reader from outside the suite (outside/): the NACHA files
// by the two npm readers and by a checker of the published rules, the
// Metro 2 file, the IIF and MYOB files and the comma-separated files by
// Python checkers of the published layouts. Each function gives the faults
// found, empty when the file passes:
//
//   EXPECT_EQ(outside::NachaFaults(path), "");  (std::string, so a fault prints)
//
// The npm readers are installed in the build tree at the first use: the
// package.json and package-lock.json of outside/ are copied there and
// "npm ci" run, once for all test programs (under a lock). Without node,
// npm, python3 or those files a check fails, naming what is missing.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <string>
#include <vector>

namespace outside {

inline QString Source() { return QStringLiteral(LOANS_OUTSIDE_SOURCE); }
inline QString Installed() { return QStringLiteral(LOANS_OUTSIDE_BUILD); }

// PROGRAM (found on the PATH) run with ARGS in FOLDER: empty when it ends
// with status 0, else what it printed or why it did not run.
inline QString Run(const QString& program, const QStringList& args, const QString& folder = {},
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 120000)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return program + QStringLiteral(" is not on the PATH (scripts/bootstrap installs it)");
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(found, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return program + QStringLiteral(" did not finish: ") + args.join(QLatin1Char(' '));
    }
    const QString said = QString::fromUtf8(p.readAll()).trimmed();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return said.isEmpty() ? program + QStringLiteral(" failed (status %1)").arg(p.exitCode()) : said;
}

// The npm readers in the build tree: empty when they are there, else what
// is missing.
inline QString NpmReaders()
{
    static const QString result = [] {
        const QDir source(Source());
        for (const char* name : {"package.json", "package-lock.json"})
            if (!QFileInfo(source.filePath(QLatin1String(name))).isFile())
                return QStringLiteral("%1 is missing: the npm readers cannot be installed")
                    .arg(source.filePath(QLatin1String(name)));
        for (const char* tool : {"node", "npm"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("%1 is not on the PATH (scripts/bootstrap installs Node.js): the NACHA "
                                      "readers of npm cannot run")
                    .arg(QLatin1String(tool));
        const QDir dir(Installed());
        if (!QDir().mkpath(dir.path())) return QStringLiteral("cannot make %1").arg(dir.path());
        QLockFile lock(dir.filePath(QStringLiteral(".install.lock")));
        lock.setStaleLockTime(0);
        if (!lock.lock()) return QStringLiteral("cannot lock %1").arg(lock.fileName());
        QByteArray wanted;
        for (const char* name : {"package.json", "package-lock.json"}) {
            QFile f(source.filePath(QLatin1String(name)));
            if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read %1").arg(f.fileName());
            wanted += f.readAll();
        }
        wanted = QCryptographicHash::hash(wanted, QCryptographicHash::Sha256).toHex();
        const QStringList modules = {QStringLiteral("node_modules/@ach/ach/lib/transforms"),
                                     QStringLiteral("node_modules/@midlandsbank/node-nacha/lib/transforms")};
        auto present = [&] {
            for (const QString& m : modules)
                if (!QFileInfo(dir.filePath(m)).isDir()) return m;
            return QString();
        };
        QFile stamp(dir.filePath(QStringLiteral("installed.stamp")));
        if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == wanted && present().isEmpty()) return QString();
        stamp.close();
        for (const char* name : {"package.json", "package-lock.json"}) {
            QFile::remove(dir.filePath(QLatin1String(name)));
            if (!QFile::copy(source.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name))))
                return QStringLiteral("cannot copy %1 into %2").arg(QLatin1String(name), dir.path());
        }
        if (const QString failed = Run(QStringLiteral("npm"),
                                       {QStringLiteral("ci"), QStringLiteral("--ignore-scripts"),
                                        QStringLiteral("--no-audit"), QStringLiteral("--no-fund")},
                                       dir.path(), QProcessEnvironment::systemEnvironment(), 600000);
            !failed.isEmpty())
            return QStringLiteral("npm ci in %1 failed: %2").arg(dir.path(), failed);
        if (const QString missing = present(); !missing.isEmpty())
            return QStringLiteral("%1 is missing from %2 after npm ci").arg(missing, dir.path());
        if (!stamp.open(QIODevice::WriteOnly) || stamp.write(wanted) != wanted.size())
            return QStringLiteral("cannot write %1").arg(stamp.fileName());
        return QString();
    }();
    return result;
}

inline QString Joined(const QStringList& parts)
{
    QStringList said;
    for (const QString& p : parts)
        if (!p.isEmpty()) said << p;
    return said.join(QLatin1Char('\n'));
}

inline QString Python(const QString& script, const QStringList& args)
{
    return Run(QStringLiteral("python3"), QStringList{QDir(Source()).filePath(script)} + args);
}

// The NACHA file PATH read by both npm readers (controls recalculated and
// the file written back equal, line for line) and checked against the
// published rules.
inline std::string NachaFaults(const QString& path)
{
    QString npm = NpmReaders();
    if (npm.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NODE_PATH"), QDir(Installed()).filePath(QStringLiteral("node_modules")));
        npm = Run(QStringLiteral("node"), {QDir(Source()).filePath(QStringLiteral("check_nacha.js")), path}, {}, env);
    }
    return Joined({npm, Python(QStringLiteral("check_nacha_rules.py"), {path})}).toStdString();
}

inline std::string Metro2Faults(const QString& path)
{
    return Python(QStringLiteral("check_metro2.py"), {path}).toStdString();
}

// BLANKACCOUNTS: a journal row whose account the chart lacks has a blank ACCNT.
inline std::string IifFaults(const QString& path, bool blankAccounts = false)
{
    QStringList args = {QStringLiteral("iif"), path};
    if (blankAccounts) args << QStringLiteral("--blank-accounts");
    return Python(QStringLiteral("check_ledger.py"), args).toStdString();
}

inline std::string MyobFaults(const QString& path)
{
    return Python(QStringLiteral("check_ledger.py"), {QStringLiteral("myob"), path}).toStdString();
}

// The comma-separated file PATH read back by Python's csv module: each row
// must be ROWS' as stored.
inline std::string CsvFaults(const QString& path, const std::vector<QStringList>& rows)
{
    QJsonArray all;
    for (const QStringList& row : rows) all.append(QJsonArray::fromStringList(row));
    QTemporaryFile expected;
    if (!expected.open()) return "cannot write the expected rows";
    expected.write(QJsonDocument(all).toJson());
    expected.flush();
    return Python(QStringLiteral("check_csv.py"), {path, expected.fileName()}).toStdString();
}

} // namespace outside
