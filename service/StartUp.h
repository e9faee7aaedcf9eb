#pragma once
// The start of service: the suite's program start (shared/ProgramStart.h)
// with service's own creation order: the data module, the login window (the
// application's main window) with the catch-up of the period runs after a
// login, and the main window, hidden.
#include "shared/ProgramStart.h"

namespace service {

using shared::ProductName;
using shared::RequireLoanDatabase;

int RunService(int argc, char** argv);

} // namespace service
