#pragma once
// Omblet's creation order: the shared data module TdmLOANS, then TCPFORM as
// the main window.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/omblet/CPMENU.h"
#include "shared/LoanData.h"

namespace omblet {

using OmbletParts = interfaces::InterfaceParts<TdmLOANS, TCPFORM>;

std::unique_ptr<shared::ProgramParts> CreateOmblet(forms::Application& app, interfaces::Clock& clock);

} // namespace omblet
