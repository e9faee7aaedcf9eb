#pragma once
// Pellune's creation order: its own data module, then TPMFORM, whose create
// handler shows it modally; the run happens there and every way out ends
// the program.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/pellune/PMDATA.h"
#include "interfaces/pellune/PMDIALOG.h"

namespace pellune {

using PelluneParts = interfaces::InterfaceParts<TPMDataModule, TPMFORM>;

std::unique_ptr<shared::ProgramParts> CreatePellune(forms::Application& app, interfaces::Clock& clock);

} // namespace pellune
