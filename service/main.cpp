// service: the main program of the loan-servicing suite.
#include "service/StartUp.h"

int main(int argc, char** argv) { return service::RunService(argc, argv); }
