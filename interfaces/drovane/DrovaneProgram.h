#pragma once
// Drovane's creation order: the shared data module, then TCRFORM, whose
// create handler shows it modally; the run happens there and every way out
// ends the program.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/drovane/CRDIALOG.h"
#include "shared/LoanData.h"

namespace drovane {

using DrovaneParts = interfaces::InterfaceParts<TdmLOANS, TCRFORM>;

std::unique_ptr<shared::ProgramParts> CreateDrovane(forms::Application& app, interfaces::Clock& clock);

} // namespace drovane
