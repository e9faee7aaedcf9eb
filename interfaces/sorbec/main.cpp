// Sorbec: the day's ACH payments file for the bank.
#include "interfaces/sorbec/SorbecProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Sorbec"), QStringLiteral("SORBEC.HLP"),
                                             sorbec::CreateSorbec);
}
