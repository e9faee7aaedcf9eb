#pragma once
// Nortavel's start: the title "Nortavel" and no help file; the data module,
// then the main form, whose creation does the whole run and closes the
// connection, so the message loop ends as soon as it starts.
#include "nortavel/NortavelVariables.h"
#include "shared/ProgramStart.h"

#include <memory>

namespace mail { class MapiBinding; }

namespace nortavel {

class TfmNortavelForm;

inline constexpr const char* kNortavelTitle = "Nortavel";

struct NortavelParts : shared::ProgramParts {
    ~NortavelParts() override;
    NortavelVariables vars;
    std::unique_ptr<TdmLOANS> dm;
    std::unique_ptr<mail::MapiBinding> binding;
    std::unique_ptr<TfmNortavelForm> form;
};

void NortavelSettings(forms::Application& app);
std::unique_ptr<shared::ProgramParts> CreateNortavel(forms::Application& app);
int RunNortavel(int argc, char** argv);

} // namespace nortavel
