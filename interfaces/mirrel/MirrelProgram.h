#pragma once
// Mirrel's creation order: its own data module, then TfmXLDialog as the
// main window (not modal); OK exports and ends the program.
#include "interfaces/common/InterfaceProgram.h"
#include "interfaces/mirrel/XLDATA.h"
#include "interfaces/mirrel/XLDIALOG.h"

namespace mirrel {

using MirrelParts = interfaces::InterfaceParts<TdmXLDataModule, TfmXLDialog>;

std::unique_ptr<shared::ProgramParts> CreateMirrel(forms::Application& app, interfaces::Clock& clock);

} // namespace mirrel
