/*
 * Wires the data module and the dialog together and returns them as one set of parts.
 */
#include "interfaces/tavrin/TavrinProgram.h"

#include "platform/forms/MessageBox.h"

namespace tavrin {

std::unique_ptr<shared::ProgramParts> CreateTavrin(forms::Application& app, interfaces::Clock& clock)
{
    auto parts = std::make_unique<TavrinParts>();
    parts->dm = interfaces::ConnectedModule<TdmLOANS>(app);
    // Set before the dialog exists, hence a message box without a parent.
    parts->dm->ShowMessage = [](const QString& text, const QString& caption) {
        forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
    };
    parts->dialog = std::make_unique<TfmTAVRINDIALOG>(app, *parts->dm, clock);
    TfmTAVRINDIALOG& form = *parts->dialog;
    // Fills in the date ahead of ShowAsMainWindow.
    form.Create([&form] { form.FormCreate(); });
    form.ShowAsMainWindow();
    return parts;
}

} // namespace tavrin
