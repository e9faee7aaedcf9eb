#pragma once
// Tavrin's creation order: the shared data module, then TfmTAVRINDIALOG as
// the main window.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/tavrin/TAVRINDIALOG.h"
#include "shared/LoanData.h"

namespace tavrin {

using TavrinParts = interfaces::InterfaceParts<TdmLOANS, TfmTAVRINDIALOG>;

std::unique_ptr<shared::ProgramParts> CreateTavrin(forms::Application& app, interfaces::Clock& clock);

} // namespace tavrin
