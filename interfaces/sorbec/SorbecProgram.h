#pragma once
// Sorbec's creation order: its own data module, then TACHFORM, whose create
// handler shows it modally; the run happens there and every way out ends
// the program.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/sorbec/ACHDATA.h"
#include "interfaces/sorbec/ACHDIALOG.h"

namespace sorbec {

using SorbecParts = interfaces::InterfaceParts<TdmLOANS, TACHFORM>;

std::unique_ptr<shared::ProgramParts> CreateSorbec(forms::Application& app, interfaces::Clock& clock);

} // namespace sorbec
