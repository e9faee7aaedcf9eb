// Mirrel: every open loan with its balances and due data, for a spreadsheet.
#include "interfaces/mirrel/MirrelProgram.h"

int main(int argc, char** argv)
{
    return interfaces::InterfaceProgramStart(argc, argv, QStringLiteral("Mirrel Program"),
                                             QStringLiteral("MIRREL.HLP"), mirrel::CreateMirrel);
}
