// Drovane: the monthly credit-bureau file of a company's loans.
#include "interfaces/drovane/DrovaneProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Drovane"), QStringLiteral("DROVANE.HLP"),
                                             drovane::CreateDrovane);
}
