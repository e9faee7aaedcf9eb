// Zantor: the loan-origination interface, not set up for this installation.
#include "interfaces/zantor/ZantorProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Zantor"), QStringLiteral("ZANTOR.HLP"),
                                             zantor::CreateZantor, interfaces::kNoDatabase);
}
