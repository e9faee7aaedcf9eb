#pragma once
// Where the database is: the alias "LOANS" resolved from loans.ini in the
// installation folder.
#include <QMap>
#include <QString>
#include <QStringList>

namespace db {

struct ConnectionSettings {
    QString driver = QStringLiteral("sqlite");  // "sqlite" | "postgres"
    QString file;      // sqlite: absolute path of the database file
    QString host;      // postgres
    int port = 5432;   // postgres
    QString name;      // postgres: database name
    QString user = QStringLiteral("SYSDBA");
    QString password;

    // How long a writer waits for another desk before the wait runs out with
    // "The loan database is busy ...". sqlite: the busy timeout; postgres:
    // the lock timeout. The statement timeout (postgres) stops any statement
    // running longer, long enough for a daily run.
    int busyTimeoutMs = 10000;        // sqlite, setting busy_timeout (seconds)
    int lockTimeoutMs = 10000;        // postgres, setting lock_timeout (seconds)
    int statementTimeoutMs = 600000;  // postgres, setting statement_timeout (seconds)
    // postgres: sslmode and the certificate settings (sslrootcert, sslcert,
    // sslkey, sslcrl) by their driver names, passed to the driver as given.
    QMap<QString, QString> ssl;

    // sqlite: whether opening may create a missing database file. Settings
    // read from loans.ini never do, so a mistyped or moved file is an error;
    // only the creation of a new database sets it.
    bool createIfMissing = true;
    // A connection that only reads: sqlite opens the file read-only, postgres
    // makes every transaction of the session read-only; the database refuses
    // any write. Set in code by a program that must never write.
    bool readOnly = false;
    // The settings file these were read from (for messages), empty when made in code.
    QString source;
    // What the settings file should be told about (e.g. a password readable by others).
    QStringList warnings;
};

// The driver names of the PostgreSQL connection's SSL settings.
const QStringList& SslSettingNames();

// The installation folder: env LOANS_HOME, default ~/.local/share/loans,
// always as an absolute path (a relative LOANS_HOME is taken from the
// current folder at start).
QString InstallationFolder();

// Reads the [ALIAS] section of FOLDER/loans.ini (keys driver, database, host,
// port, name, user, password, busy_timeout, lock_timeout, statement_timeout
// and the SSL settings; database is a file relative to the folder).
// Throws DatabaseError naming the file or the setting at fault. A file that
// holds a password and can be read by others gives a warning in `warnings`.
ConnectionSettings LoadAlias(const QString& alias = QStringLiteral("LOANS"),
                             const QString& folder = InstallationFolder());

// Writes (or replaces) the [ALIAS] section of FOLDER/loans.ini, keeping the
// file's other sections; the file is written whole and has mode 0600.
// A file inside FOLDER is written relative to it.
void SaveAlias(const ConnectionSettings& settings,
               const QString& alias = QStringLiteral("LOANS"),
               const QString& folder = InstallationFolder());

} // namespace db
