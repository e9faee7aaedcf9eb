// Tessary: the report designer over the installation's report project.
#include "interfaces/tessary/TessaryProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Tessary"), QStringLiteral("TESSARY.HLP"),
                                             tessary::CreateTessary, tessary::kTessaryNeeds);
}
