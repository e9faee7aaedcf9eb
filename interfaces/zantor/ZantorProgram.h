#pragma once
// Zantor's creation order: TLOFORM, shown modally; it uses no database.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/zantor/LODIALOG.h"

namespace zantor {

std::unique_ptr<shared::ProgramParts> CreateZantor(forms::Application& app, interfaces::Clock& clock);

} // namespace zantor
