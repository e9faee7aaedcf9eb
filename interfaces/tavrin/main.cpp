// Tavrin: posts the bank's ACH returns.
#include "interfaces/tavrin/TavrinProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Tavrin"), QStringLiteral("TAVRIN.HLP"),
                                             tavrin::CreateTavrin);
}
