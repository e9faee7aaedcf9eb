// Kestrum: the general-ledger journal of a date range for accounting software.
#include "interfaces/kestrum/KestrumProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Kestrum"), QStringLiteral("KESTRUM.HLP"),
                                             kestrum::CreateKestrum);
}
