#pragma once
// Tessary's creation order: TRWFORM, whose create handler does the work.
// Tessary has a database but checks the report project itself: the start
// brings no shipped project in, so a missing one is reported, not made.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/tessary/RWDIALOG.h"

namespace tessary {

inline constexpr shared::StartNeeds kTessaryNeeds{true, false};

using TessaryParts = interfaces::PlaceholderParts<TRWFORM>;

std::unique_ptr<shared::ProgramParts> CreateTessary(forms::Application& app, interfaces::Clock& clock);

} // namespace tessary
