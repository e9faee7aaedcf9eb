// Writes the help book of lumetra at build time:
//   lumetra_helpbook <topics.txt> <book folder>
#include "lumetra/LUMETRADISPLAY.h"
#include "shared/help/HelpBook.h"

int main(int argc, char** argv) { return shared::HelpBookTool(argc, argv, lumetra::MenuTree()); }
