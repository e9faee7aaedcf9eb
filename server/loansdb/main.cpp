// loansdb: the tool that creates the loan database of an installation.
//   loansdb init    creates the database of a new installation (no loans.ini
//                   in LOANS_HOME yet), or says that the one loans.ini names
//                   is already there and changes nothing; a database file
//                   that loans.ini names and that is missing is an error.
//   loansdb init --new   also creates a missing database file that loans.ini names.
#include "server/Installation.h"

#include "platform/db/ConnectionSettings.h"
#include "platform/reportproject/ProjectFile.h"

#include "platform/text/Exception.h"
#include "platform/text/PrivateFiles.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int Usage(QTextStream& err)
{
    err << "usage: loansdb init [--new]\n"
           "  Creates the loan database that loans.ini in the installation folder\n"
           "  ($LOANS_HOME, default ~/.local/share/loans) names, with a first\n"
           "  administrator from LOANS_ADMIN_ID / LOANS_ADMIN_PASSWORD (at most 9\n"
           "  characters, as the login takes); without a password one is generated.\n"
           "  Without loans.ini a new installation is made; a database file that\n"
           "  loans.ini names and that is missing is created only with --new.\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The folder, loans.ini, the database and SQLite's journal: the owner's only.
    text::UsePrivateUmask();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const bool createMissing = args == QStringList{QStringLiteral("init"), QStringLiteral("--new")};
    if (args != QStringList{QStringLiteral("init")} && !createMissing) return Usage(err);

    try {
        const server::Initialisation done = server::InitialiseDatabase(
            createMissing ? server::MissingDatabase::Create : server::MissingDatabase::Refuse);
        // The installation also receives the report project the programs print from.
        rave::InstallProject(db::InstallationFolder());
        for (const QString& warning : done.warnings) err << "loansdb: warning: " << warning << "\n";
        if (!done.created) {
            out << "The loan database (" << done.database << ") already exists; nothing was changed.\n";
            return 0;
        }
        out << "Created the loan database (" << done.database << ").\n";
        out << "Administrator ID: " << done.adminId << "\n";
        if (!done.generatedPassword.isEmpty())
            out << "Administrator password (shown only this once): " << done.generatedPassword << "\n";
        return 0;
    } catch (const text::Exception& e) {
        err << "loansdb: " << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "loansdb: " << e.what() << "\n";
        return 1;
    }
}
