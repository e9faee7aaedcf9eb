// Ornavel's every menu command at level "4" on a real screen: each dialog
// left by Esc, each message box by Enter, the payment calculator and the
// loan documents run again with OK on their defaults.
#include "WalkFixture.h"

#include "ornavel/StartUp.h"

namespace {

class OrnavelWalk : public WalkTest {};

TEST_F(OrnavelWalk, EveryMenuCommand) {
    QMainWindow* window = StartAndLogIn(QString(), ornavel::CreateOrnavel, ornavel::OrnavelSettings);
    ASSERT_NE(window, nullptr);
    const QStringList readOnly = {"PaymentCalculator", "PrintLoanDocuments"};
    walk->WalkMenus(*window, [&](const forms::MenuItem& item) { return readOnly.contains(item.objectName()); },
                    {"ExitSystem"});
    Report();
}

} // namespace
