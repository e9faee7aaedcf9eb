// The one QApplication of a test program with forms (loans_add_test WIDGETS):
// the forms are real widgets, offscreen.
#include <QApplication>

namespace {
int argc = 1;
char arg0[] = "loans_test";
char* argv[] = {arg0, nullptr};
// Listing the tests runs this too, without the test's environment.
bool offscreen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qputenv("QT_QPA_PLATFORM", "offscreen");
// Never destroyed: at exit Qt Sql has already torn its connections down.
QApplication* qt = new QApplication(argc, argv);
} // namespace
