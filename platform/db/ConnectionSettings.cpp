/*
 * Turns one section of loans.ini into ConnectionSettings and writes such settings back. Reading
 * gathers the keys of the section named by the alias, then takes and checks those the chosen
 * driver uses, and throws DatabaseError at the first fault. Writing builds the section anew,
 * copies the lines of the other sections from the old file and puts the result in place by a
 * rename. Both ways find the section with the same test and ignore the case of its name, so a
 * section that can be read is also the one replaced.
 */
#include "platform/db/ConnectionSettings.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/text/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

const QString kIniName = QStringLiteral("loans.ini");

// The brackets must be the first and last characters once blanks are trimmed: "[ LOANS ]" gives
// the name LOANS, while "[LOANS] ; main" is no section line. The name is left untouched when the
// answer is false.
bool IsSection(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Blank lines count as comments. Only whole lines do: a ';' after a value stays part of the value.
bool IsComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(';') || t.startsWith('#');
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatabaseError(QStringLiteral("The settings file %1 cannot be read: %2")
                                .arg(path, file.errorString()));
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
    return lines;
}

// The key = value pairs of one section, keys in lower case.
QMap<QString, QString> ReadSection(const QStringList& lines, const QString& section, bool* found)
{
    // A key given twice keeps its last value, and two sections of the same name are read as one.
    QMap<QString, QString> values;
    bool inside = false;
    *found = false;
    for (const QString& line : lines) {
        QString name;
        if (IsSection(line, &name)) {
            inside = name.compare(section, Qt::CaseInsensitive) == 0;
            *found = *found || inside;
            continue;
        }
        if (!inside || IsComment(line)) continue;
        // Split at the first '=' only, so "password = a=b" gives the value "a=b". A line without
        // '=' is passed over without an error.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return values;
}

// A timeout in seconds (fractions allowed) as milliseconds.
int ReadTimeout(const QMap<QString, QString>& values, const char* key, int defaultMs, const QString& alias,
                const QString& path)
{
    const QString text = values.value(QString::fromLatin1(key));
    // A missing key and an empty value both mean the default.
    if (!values.contains(QString::fromLatin1(key)) || text.isEmpty()) return defaultMs;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // The upper bound also keeps the result within an int: 86400 seconds are 86400000
    // milliseconds.
    if (!ok || seconds < 0 || seconds > 86400)
        throw DatabaseError(QStringLiteral("The setting %1 of [%2] in %3 is not a number of seconds "
                                           "from 0 to 86400: \"%4\"")
                                .arg(QString::fromLatin1(key), alias, path, text));
    // The half rounds to the nearest millisecond, since the conversion to int cuts off the
    // fraction: 2.5 becomes 2500.5 and then 2500.
    return int(seconds * 1000 + 0.5);
}

QString SecondsText(int ms)
{
    // The reverse of ReadTimeout, without trailing zeros: 10000 gives "10" and 1500 gives "1.5".
    return QString::number(ms / 1000.0, 'g', 10);
}

// A password in a file that others can read: say so, naming the file and its mode.
void WarnIfReadableByOthers(ConnectionSettings& s, const QString& path)
{
    if (s.password.isEmpty()) return;
    struct stat st {};
    // A file whose mode cannot be read gives no warning and does not stop the loading.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
    // Keeps the permission bits and drops the file type. Any bit for group or others then gives
    // the warning: 0644 & 077 is 044, while 0600 & 077 is 0. The message shows the mode as four
    // octal digits.
    const unsigned mode = unsigned(st.st_mode) & 07777u;
    if ((mode & 077u) == 0) return;
    s.warnings << QStringLiteral("The settings file %1 holds a password and can be read by others (mode %2); "
                                 "make it private with: chmod 600 %1")
                      .arg(path, QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0')));
}

} // namespace

// Also the list of SSL keys that LoadAlias accepts; one not named here is ignored there.
const QStringList& SslSettingNames()
{
    static const QStringList names{QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                   QStringLiteral("sslcert"), QStringLiteral("sslkey"), QStringLiteral("sslcrl")};
    return names;
}

QString InstallationFolder()
{
    const QString home = qEnvironmentVariable("LOANS_HOME");
    // Made absolute before anything is written, so loans.ini never holds a
    // path that a start from another folder would resolve elsewhere.
    if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
    return QDir::homePath() + QStringLiteral("/.local/share/loans");
}

ConnectionSettings LoadAlias(const QString& alias, const QString& givenFolder)
{
    const QString folder = QDir(givenFolder).absolutePath();
    const QString path = QDir(folder).filePath(kIniName);
    const QFileInfo info(path);
    if (!info.exists())
        throw DatabaseError(QStringLiteral("The settings file %1 does not exist").arg(path));
    if (!info.isFile())
        throw DatabaseError(QStringLiteral("The settings file %1 cannot be read: it is not a file").arg(path));
    bool found = false;
    const auto values = ReadSection(ReadLines(path), alias, &found);
    // Asked separately from the values, because a section that is present but empty should fail on
    // its missing driver and not as an unknown alias.
    if (!found)
        throw DatabaseError(QStringLiteral("The settings file %1 has no section [%2] for the alias %2")
                                .arg(path, alias));
    auto setting = [&](const char* key) { return values.value(QString::fromLatin1(key)); };
    auto missing = [&](const char* key) {
        return DatabaseError(QStringLiteral("The setting %1 of [%2] in %3 is missing")
                                 .arg(QString::fromLatin1(key), alias, path));
    };

    ConnectionSettings s;
    s.driver = setting("driver").toLower();
    if (s.driver.isEmpty()) throw missing("driver");
    if (s.driver != "sqlite" && s.driver != "postgres")
        throw DatabaseError(QStringLiteral("The setting driver of [%1] in %2 names an unknown driver \"%3\" "
                                           "(sqlite or postgres)")
                                .arg(alias, path, s.driver));
    // Without a user line the default user stays, but a line with an empty value sets an empty
    // user.
    if (values.contains("user")) s.user = setting("user");
    s.password = setting("password");
    if (s.driver == "sqlite") {
        const QString file = setting("database");
        if (file.isEmpty()) throw missing("database");
        // A relative name is taken from the settings folder and not from the current one; an
        // absolute path stays as it is. With the folder /srv/loans, "data/l.db" gives
        // /srv/loans/data/l.db.
        s.file = QDir::cleanPath(QDir(folder).absoluteFilePath(file));
    } else {
        s.host = setting("host");
        if (s.host.isEmpty()) throw missing("host");
        s.name = setting("name");
        if (s.name.isEmpty()) throw missing("name");
        // Without the key the default port stays. Unlike the timeouts, an empty value is an error
        // here, because it does not convert to a number.
        if (values.contains("port")) {
            bool ok = false;
            s.port = setting("port").toInt(&ok);
            if (!ok || s.port <= 0 || s.port > 65535)
                throw DatabaseError(QStringLiteral("The setting port of [%1] in %2 is not a port number: \"%3\"")
                                        .arg(alias, path, setting("port")));
        }
        s.lockTimeoutMs = ReadTimeout(values, "lock_timeout", s.lockTimeoutMs, alias, path);
        s.statementTimeoutMs = ReadTimeout(values, "statement_timeout", s.statementTimeoutMs, alias, path);
        for (const QString& key : SslSettingNames()) {
            if (!values.contains(key)) continue;
            // The driver's option list is split at ';', so such a value could not reach it whole.
            if (values.value(key).contains(';'))
                throw DatabaseError(QStringLiteral("The setting %1 of [%2] in %3 cannot hold a ';'")
                                        .arg(key, alias, path));
            s.ssl.insert(key, values.value(key));
        }
    }
    if (s.driver == "sqlite") s.busyTimeoutMs = ReadTimeout(values, "busy_timeout", s.busyTimeoutMs, alias, path);
    s.createIfMissing = false;
    s.source = path;
    // Has to come after the password is filled in, since it returns at once when there is none.
    WarnIfReadableByOthers(s, path);
    return s;
}

void SaveAlias(const ConnectionSettings& settings, const QString& alias, const QString& givenFolder)
{
    const QString folder = QDir(givenFolder).absolutePath();
    DialectFor(settings.driver);  // refuses an unknown driver before anything is written
    const QString path = QDir(folder).filePath(kIniName);
    // A line break inside a value would start a new line in the file, which would be read back as
    // another key or section. The value is returned so the check can stand inside the line being
    // built.
    auto check = [&](const char* key, const QString& value) {
        if (value.contains('\n') || value.contains('\r'))
            throw DatabaseError(QStringLiteral("The setting %1 for %2 cannot hold a line break")
                                    .arg(QString::fromLatin1(key), path));
        return value;
    };

    QStringList section;
    section << QStringLiteral("[%1]").arg(alias);
    section << "driver=" + check("driver", settings.driver);
    if (settings.driver == "sqlite") {
        // A file outside the folder would come out with leading "..", so its path is written as
        // given. With the folder /srv/loans, /srv/loans/data/l.db becomes data/l.db, while
        // /var/l.db stays whole.
        const QString rel = QDir(folder).relativeFilePath(settings.file);
        section << "database=" + check("database", rel.startsWith("..") ? settings.file : rel);
        // Timeouts equal to the default are left out, so such a file follows the default if that
        // is ever changed.
        if (settings.busyTimeoutMs != ConnectionSettings().busyTimeoutMs)
            section << "busy_timeout=" + SecondsText(settings.busyTimeoutMs);
    } else {
        section << "host=" + check("host", settings.host);
        section << "port=" + QString::number(settings.port);
        section << "name=" + check("name", settings.name);
        if (settings.lockTimeoutMs != ConnectionSettings().lockTimeoutMs)
            section << "lock_timeout=" + SecondsText(settings.lockTimeoutMs);
        if (settings.statementTimeoutMs != ConnectionSettings().statementTimeoutMs)
            section << "statement_timeout=" + SecondsText(settings.statementTimeoutMs);
        for (auto it = settings.ssl.cbegin(); it != settings.ssl.cend(); ++it)
            section << it.key() + "=" + check("ssl", it.value());
    }
    // Written even when empty, because a missing line would be read back as the default user.
    section << "user=" + check("user", settings.user);
    section << "password=" + check("password", settings.password);

    // Keep every other section as it stands.
    QStringList lines;
    if (QFileInfo(path).isFile()) {
        bool skipping = false;
        for (const QString& line : ReadLines(path)) {
            QString name;
            // Skipping lasts until the next section line, so comments inside the replaced section
            // go with it. Lines before the first section are kept.
            if (IsSection(line, &name)) skipping = name.compare(alias, Qt::CaseInsensitive) == 0;
            if (!skipping) lines << line;
        }
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
        // Trailing blank lines were removed just above, so repeated saves leave one blank line
        // before the section and do not pile them up. The saved section moves to the end of the
        // file.
        if (!lines.isEmpty()) lines << QString();
    }
    lines << section;
    const QByteArray content = (lines.join('\n') + '\n').toUtf8();

    if (!text::MakePrivateFolder(folder))
        throw DatabaseError(QStringLiteral("The folder %1 cannot be created").arg(folder));
    // Written to a private temporary file first, so the password is never
    // readable by others and a failed write leaves the old file whole.
    QByteArray tmpl = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    // Fills in the name in tmpl, which the rename and the unlink below need. The file lies in the
    // same folder as loans.ini, so the rename stays within one file system and replaces the old
    // file in one step.
    const int fd = mkstemp(tmpl.data());
    if (fd < 0)
        throw DatabaseError(QStringLiteral("The settings file %1 cannot be written: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    fchmod(fd, S_IRUSR | S_IWUSR);
    qsizetype done = 0;
    bool ok = true;
    while (done < content.size()) {
        // One write may take only part of the bytes, so the loop goes on from where the last one
        // stopped.
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n <= 0) { ok = false; break; }
        done += n;
    }
    // Forced to disk before the rename, so that a crash does not leave the new name on content
    // that was never stored.
    ok = ok && ::fsync(fd) == 0;
    // The close stands first so that it runs even after a failed write; its own failure counts as
    // well.
    ok = (::close(fd) == 0) && ok;
    // The rename is tried only when everything before it succeeded, so a partly written file never
    // takes the place of loans.ini.
    if (!ok || std::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        // Taken before the unlink, which may set errno itself.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(tmpl.constData());
        throw DatabaseError(QStringLiteral("The settings file %1 cannot be written: %2").arg(path, reason));
    }
}

} // namespace db
