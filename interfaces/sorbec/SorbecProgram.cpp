/*
 * Connects the data module, hands it to the dialog, makes that the main form and runs FormCreate;
 * the parts are returned once that run has ended.
 */
#include "interfaces/sorbec/SorbecProgram.h"

namespace sorbec {

std::unique_ptr<shared::ProgramParts> CreateSorbec(forms::Application& app, interfaces::Clock& clock)
{
    auto parts = std::make_unique<SorbecParts>();
    parts->dm = interfaces::ConnectedModule<TdmLOANS>(app);
    parts->dialog = std::make_unique<TACHFORM>(app, *parts->dm, clock);
    app.SetMainForm(parts->dialog.get());
    TACHFORM& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    return parts;
}

} // namespace sorbec
