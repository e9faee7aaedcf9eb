// The smallest program on the frame: the start-up, its login and its menu.
#include "shared/tests/minimal/MinimalProgram.h"

int main(int argc, char** argv) {
    return shared::ProgramStart(argc, argv, QStringLiteral("MINIMAL.HLP"), minimal::CreateMinimal);
}
