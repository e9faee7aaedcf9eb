#pragma once
// The start of service, in its fixed order: application title and help file,
// the installation's database checked (service never creates one: loansdb
// init does), the data module, the login window (the
// application's main window) and the main window, hidden; then the message loop.
#include <QString>

namespace service {

// The product's name: [Product] name in the installation's loans.ini,
// "Loan Servicing" when unset.
QString ProductName(const QString& installationFolder);

// Throws text::Exception naming the file or setting when FOLDER has no
// loans.ini, or its database is missing or holds no loan database.
void RequireLoanDatabase(const QString& folder);

int RunService(int argc, char** argv);

} // namespace service
