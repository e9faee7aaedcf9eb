#pragma once
// Where the database is: the alias "LOANS" resolved from loans.ini in the
// installation folder.
#include <QString>

namespace db {

struct ConnectionSettings {
    QString driver = QStringLiteral("sqlite");  // "sqlite" | "postgres"
    QString file;      // sqlite: absolute path of the database file
    QString host;      // postgres
    int port = 5432;   // postgres
    QString name;      // postgres: database name
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// The installation folder: env LOANS_HOME, default ~/.local/share/loans.
QString InstallationFolder();

// Reads the [ALIAS] section of FOLDER/loans.ini (keys driver, database, host,
// port, name, user, password; database is a file relative to the folder).
// Throws DatabaseError naming the file or the setting at fault.
ConnectionSettings LoadAlias(const QString& alias = QStringLiteral("LOANS"),
                             const QString& folder = InstallationFolder());

// Writes (or replaces) the [ALIAS] section of FOLDER/loans.ini, keeping the
// file's other sections; the file is written whole and has mode 0600.
// A file inside FOLDER is written relative to it.
void SaveAlias(const ConnectionSettings& settings,
               const QString& alias = QStringLiteral("LOANS"),
               const QString& folder = InstallationFolder());

} // namespace db
