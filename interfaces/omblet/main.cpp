// Omblet: the window of the lender's custom programs.
#include "interfaces/omblet/OmbletProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Custom Programs Interface"),
                                             QStringLiteral("OMBLET.HLP"), omblet::CreateOmblet);
}
