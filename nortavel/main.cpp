// nortavel: turns the e-mail requests of service and Brevanta into PDF
// documents offered by mail.
#include "nortavel/StartUp.h"

int main(int argc, char** argv) { return nortavel::RunNortavel(argc, argv); }
