/*
 * Hands the shared start two callbacks, one setting the title and help file, one building the data
 * module, the mail binding and the form in that order, since the form is given both.
 */
#include "nortavel/StartUp.h"

#include "nortavel/NortavelForm.h"
#include "platform/forms/Application.h"
#include "platform/mail/ComposeBinding.h"
#include "shared/LoanData.h"

namespace nortavel {

NortavelParts::~NortavelParts()
{
    // The form goes before the data module it used.
    form.reset();
    dm.reset();
}

void NortavelSettings(forms::Application& app)
{
    app.Title = QLatin1String(kNortavelTitle);
    app.HelpFile.clear();
}

std::unique_ptr<shared::ProgramParts> CreateNortavel(forms::Application& app)
{
    auto parts = std::make_unique<NortavelParts>();
    parts->dm = shared::OpenLoanData(app);
    parts->binding = std::make_unique<mail::ComposeBinding>(app.InstallationFolder);
    parts->form = std::make_unique<TfmNortavelForm>(app, *parts->dm, parts->vars, *parts->binding);
    app.SetMainForm(parts->form.get());
    // DoCreate does the whole run, so the main form must already be built and set.
    parts->form->DoCreate();
    return parts;
}

int RunNortavel(int argc, char** argv)
{
    return shared::ProgramStart(argc, argv, QString(), CreateNortavel, NortavelSettings);
}

} // namespace nortavel
