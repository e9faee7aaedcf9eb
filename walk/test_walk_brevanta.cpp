// Brevanta's every menu command at level "4" on a real screen, over a loan
// in its grid: each dialog left by Esc, each message box by Enter, the
// printouts and views run again with OK on their defaults, the mail
// hand-off's program start recorded by a stand-in.
#include "WalkFixture.h"

#include "brevanta/StartUp.h"

namespace {

class BrevantaWalk : public WalkTest {};

TEST_F(BrevantaWalk, EveryMenuCommand) {
    const QString bin = FakePrograms({"nortavel"});
    StoreLoan(*fresh->dm, "5001", "LEE");
    QMainWindow* window = StartAndLogIn("BREVANTA.HLP", brevanta::CreateBrevanta, brevanta::BrevantaSettings);
    ASSERT_NE(window, nullptr);
    const QStringList readOnly = {"PrintDisplay1",  "Search",        "ViewBorrowerInformation", "AmortizationSchedule",
                                  "PaymentCoupons", "CustomerStatement", "LedgerCard", "PayoffWorksheet",
                                  "PrintMultipleCustomerStatements"};
    walk->WalkMenus(*window, [&](const forms::MenuItem& item) { return readOnly.contains(item.objectName()); },
                    {"ExitSystem"});
    Report();
}

} // namespace
