// Pellune: the loans noted in a date range, for portfolio management.
#include "interfaces/pellune/PelluneProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Pellune"), QStringLiteral("PELLUNE.HLP"),
                                             pellune::CreatePellune);
}
