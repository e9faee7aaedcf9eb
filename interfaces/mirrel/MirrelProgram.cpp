/*
 * Connects the data module first, since the dialog keeps a reference to it, then creates and shows
 * the dialog and returns both as one object.
 */
#include "interfaces/mirrel/MirrelProgram.h"

namespace mirrel {

std::unique_ptr<shared::ProgramParts> CreateMirrel(forms::Application& app, interfaces::Clock&)
{
    auto parts = std::make_unique<MirrelParts>();
    parts->dm = interfaces::ConnectedModule<TdmXLDataModule>(app);
    parts->dialog = std::make_unique<TfmXLDialog>(app, *parts->dm);
    TfmXLDialog& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    form.ShowAsMainWindow();
    return parts;
}

} // namespace mirrel
