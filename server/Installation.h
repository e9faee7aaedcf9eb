#pragma once
// Creating the loan database of an installation: what `loansdb init` does and
// what a program runs at start on an installation without a database.
#include <QString>
#include <QStringList>

namespace server {

struct Initialisation {
    bool created = false;       // false: the database was already there and was left alone
    QString database;           // where it is (file, or host and name), never a password
    QString adminId;            // the first employee, when created
    QString generatedPassword;  // the first employee's password when it was generated: show it once
    QStringList warnings;       // what the administrator should change (nothing was changed for them)
};

// Whether a database file that loans.ini names and that is not there may be
// created (loansdb init --new). A new installation (no loans.ini) always
// creates its own.
enum class MissingDatabase { Refuse, Create };

// Makes the installation folder (0700) and a default loans.ini (the embedded
// SQLite file "LOANS.db") when they are missing, opens the database that the
// alias "LOANS" names (a database file it names that is missing or of 0 bytes
// is an error naming the file and the setting, unless MISSING is Create; an
// SQLite file that holds other tables but no loan database is refused either
// way) and, when it holds no
// loan database yet, creates it in one transaction: the schema, the code-table rows, the "QVX" system parameters
// and a first employee of security level "4". The employee's ID and password
// are ADMIN_ID and ADMIN_PASSWORD, or, when empty, the environment's
// LOANS_ADMIN_ID and LOANS_ADMIN_PASSWORD, or "ADMIN" and a generated
// password of kPasswordLength characters. A password longer than the login
// takes, or LOANS_ADMIN_PASSWORD set to nothing, is refused with a
// text::Exception naming the setting. Throws db::DatabaseError (or
// text::Exception) on failure, leaving nothing half-made in the database.
// Warnings name an installation folder that its group or others can read and
// a PostgreSQL database whose LC_CTYPE is C or POSIX.
Initialisation InitialiseDatabase(const QString& folder, const QString& adminId = {},
                                  const QString& adminPassword = {},
                                  MissingDatabase missing = MissingDatabase::Refuse);

// InitialiseDatabase on db::InstallationFolder().
Initialisation InitialiseDatabase(MissingDatabase missing = MissingDatabase::Refuse);

// True when FOLDER has a loans.ini whose alias "LOANS" names a database that
// already holds the loan database (its SYSTEMPARAMETERS table answers).
// A database file that loans.ini names and that is missing is an error.
bool HasLoanDatabase(const QString& folder);

} // namespace server
