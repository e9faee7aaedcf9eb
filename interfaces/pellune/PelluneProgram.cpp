/*
 * Builds the data module first, because the dialog keeps a reference to it, then makes the dialog
 * the main form and runs its create handler.
 */
#include "interfaces/pellune/PelluneProgram.h"

namespace pellune {

std::unique_ptr<shared::ProgramParts> CreatePellune(forms::Application& app, interfaces::Clock& clock)
{
    auto parts = std::make_unique<PelluneParts>();
    parts->dm = interfaces::ConnectedModule<TPMDataModule>(app);
    parts->dialog = std::make_unique<TPMFORM>(app, *parts->dm, clock);
    app.SetMainForm(parts->dialog.get());
    TPMFORM& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    return parts;
}

} // namespace pellune
