/*
 * Starts the dialog with FormCreate as its create handler; the clock is unused.
 */
#include "interfaces/tessary/TessaryProgram.h"

namespace tessary {

std::unique_ptr<shared::ProgramParts> CreateTessary(forms::Application& app, interfaces::Clock&)
{
    return interfaces::StartPlaceholder<TRWFORM>(app, &TRWFORM::FormCreate);
}

} // namespace tessary
