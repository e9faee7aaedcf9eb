#include "interfaces/tessary/TessaryProgram.h"

namespace tessary {

std::unique_ptr<shared::ProgramParts> CreateTessary(forms::Application& app, interfaces::Clock&)
{
    auto parts = std::make_unique<TessaryParts>();
    parts->dialog = std::make_unique<TRWFORM>(app);
    app.SetMainForm(parts->dialog.get());
    TRWFORM& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    return parts;
}

} // namespace tessary
