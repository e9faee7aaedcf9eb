// ornavel: the loan origination program of the loan-servicing suite.
#include "ornavel/StartUp.h"

int main(int argc, char** argv) { return ornavel::RunOrnavel(argc, argv); }
