// Writes the help book of brevanta at build time:
//   brevanta_helpbook <topics.txt> <book folder>
#include "brevanta/BREVANTADISPLAY.h"
#include "shared/help/HelpBook.h"

int main(int argc, char** argv) { return shared::HelpBookTool(argc, argv, brevanta::MenuTree()); }
