/*
 * Builds the program's parts and sets the main form before starting its create handler.
 */
#include "interfaces/kestrum/KestrumProgram.h"

namespace kestrum {

std::unique_ptr<shared::ProgramParts> CreateKestrum(forms::Application& app, interfaces::Clock& clock)
{
    auto parts = std::make_unique<KestrumParts>();
    parts->dm = interfaces::ConnectedModule<TGLDataModule>(app);
    // The dialog keeps a reference to the module, which must therefore exist first.
    parts->dialog = std::make_unique<TGLFORM>(app, *parts->dm, clock);
    app.SetMainForm(parts->dialog.get());
    TGLFORM& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    return parts;
}

} // namespace kestrum
