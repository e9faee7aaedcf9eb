/*
 * Starts the dialog without a create handler; the clock is unused.
 */
#include "interfaces/zantor/ZantorProgram.h"

namespace zantor {

std::unique_ptr<shared::ProgramParts> CreateZantor(forms::Application& app, interfaces::Clock&)
{
    return interfaces::StartPlaceholder<TLOFORM>(app);
}

} // namespace zantor
