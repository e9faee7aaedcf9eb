/*
 * Connects TdmLOANS, builds the form on it, and makes the form the main one before its create
 * event runs and it is shown.
 */
#include "interfaces/omblet/OmbletProgram.h"

namespace omblet {

std::unique_ptr<shared::ProgramParts> CreateOmblet(forms::Application& app, interfaces::Clock&)
{
    auto parts = std::make_unique<OmbletParts>();
    parts->dm = interfaces::ConnectedModule<TdmLOANS>(app);
    parts->dialog = std::make_unique<TCPFORM>(app, *parts->dm);
    TCPFORM& form = *parts->dialog;
    app.SetMainForm(&form);
    form.DoCreate();
    form.Show();
    return parts;
}

} // namespace omblet
