// brevanta: the one-window servicing desk of the loan-servicing suite.
#include "brevanta/StartUp.h"

int main(int argc, char** argv) { return brevanta::RunBrevanta(argc, argv); }
