#pragma once
// Folvy's creation order: TBPFORM, shown modally; it uses no database.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/folvy/BPDIALOG.h"

namespace folvy {

std::unique_ptr<shared::ProgramParts> CreateFolvy(forms::Application& app, interfaces::Clock& clock);

} // namespace folvy
