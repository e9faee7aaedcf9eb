/*
 * Connects the data module, builds the dialog over it and makes it the main form before FormCreate
 * runs, because that handler blocks until the dialog closes.
 */
#include "interfaces/drovane/DrovaneProgram.h"

namespace drovane {

std::unique_ptr<shared::ProgramParts> CreateDrovane(forms::Application& app, interfaces::Clock& clock)
{
    auto parts = std::make_unique<DrovaneParts>();
    parts->dm = interfaces::ConnectedModule<TdmLOANS>(app);
    parts->dialog = std::make_unique<TCRFORM>(app, *parts->dm, clock);
    app.SetMainForm(parts->dialog.get());
    TCRFORM& form = *parts->dialog;
    form.Create([&form] { form.FormCreate(); });
    return parts;
}

} // namespace drovane
