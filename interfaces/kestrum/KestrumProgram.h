#pragma once
// Kestrum's creation order: its own data module, then TGLFORM, whose create
// handler shows it modally; the run happens there and every way out ends
// the program.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/kestrum/GLDATA.h"
#include "interfaces/kestrum/GLDIALOG.h"

namespace kestrum {

using KestrumParts = interfaces::InterfaceParts<TGLDataModule, TGLFORM>;

std::unique_ptr<shared::ProgramParts> CreateKestrum(forms::Application& app, interfaces::Clock& clock);

} // namespace kestrum
