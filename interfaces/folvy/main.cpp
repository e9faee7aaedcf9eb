// Folvy: the customer-payments interface, not set up for this installation.
#include "interfaces/folvy/FolvyProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Folvy"), QStringLiteral("FOLVY.HLP"),
                                             folvy::CreateFolvy, interfaces::kNoDatabase);
}
