/*
 * Starts the dialog TBPFORM as the whole program, ignoring the clock.
 */
#include "interfaces/folvy/FolvyProgram.h"

namespace folvy {

std::unique_ptr<shared::ProgramParts> CreateFolvy(forms::Application& app, interfaces::Clock&)
{
    return interfaces::StartPlaceholder<TBPFORM>(app);
}

} // namespace folvy
