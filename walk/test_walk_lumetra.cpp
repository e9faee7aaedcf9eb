// Lumetra's every menu command at level "4" on a real screen: each dialog
// left by Esc, each message box by Enter, the reports and views run again
// with OK on their defaults.
#include "WalkFixture.h"

#include "lumetra/StartUp.h"

namespace {

class LumetraWalk : public WalkTest {};

TEST_F(LumetraWalk, EveryMenuCommand) {
    QMainWindow* window = StartAndLogIn("LUMETRA.HLP", lumetra::CreateLumetra, lumetra::LumetraSettings);
    ASSERT_NE(window, nullptr);
    const QStringList readOnly = {"Search", "ViewInvestorInformation", "InvestorSummaryReport",
                                  "DistributionSummaryReport", "DistributionStatements", "DistributionCheckRegister"};
    walk->WalkMenus(*window, [&](const forms::MenuItem& item) { return readOnly.contains(item.objectName()); },
                    {"ExitSystem"});
    Report();
}

} // namespace
