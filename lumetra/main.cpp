// lumetra: the investor-tracking desk of the loan-servicing suite.
#include "lumetra/StartUp.h"

int main(int argc, char** argv) { return lumetra::RunLumetra(argc, argv); }
