// Writes the help book of service at build time:
//   service_helpbook <topics.txt> <book folder>
#include "service/MenuTable.h"
#include "shared/help/HelpBook.h"

int main(int argc, char** argv) { return shared::HelpBookTool(argc, argv, service::MenuTree()); }
