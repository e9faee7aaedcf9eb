#pragma once
// The start of service, in its fixed order: application title and help file,
// a missing database initialised, the data module, the login window (the
// application's main window) and the main window, hidden; then the message loop.
#include <QString>

namespace service {

// The product's name: [Product] name in the installation's loans.ini,
// "Loan Servicing" when unset.
QString ProductName(const QString& installationFolder);

int RunService(int argc, char** argv);

} // namespace service
