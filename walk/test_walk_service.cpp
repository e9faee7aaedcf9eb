// service's every menu command at level "4" on a real screen: each dialog
// left by Esc, each message box by Enter, the reports and views run again
// with OK on their defaults, the program launches recorded.
#include "WalkFixture.h"

#include "platform/help/RecordingHelpViewer.h"
#include "platform/shell/RecordingLauncher.h"
#include "service/MENU.h"

namespace {

class ServiceWalk : public WalkTest {};

TEST_F(ServiceWalk, EveryMenuCommand) {
    app.Title = "Loan Servicing";
    MainVariables vars;
    vars.CurrentSecurityCode = "4";
    vars.CurrentEmployeeID = "ADMIN";
    help::RecordingHelpViewer help;
    shell::RecordingLauncher launcher;
    StoreLoan(*fresh->dm, "1001", "SMITH");
    TfmMENU menu(app, *fresh->dm, vars, help);
    menu.SetLauncher(launcher);

    walk->WalkMenus(menu, [](const forms::MenuItem& item) { return Under(item, {"Reports1", "View1"}); },
                    {"Exitsystem1"});
    Report();
    // The Interfaces commands start their programs, each by its file.
    QStringList started;
    for (const auto& call : launcher.Calls()) started << call.program;
    for (const char* program : {"SORBEC.EXE", "TAVRIN.EXE", "DROVANE.EXE", "KESTRUM.EXE", "PELLUNE.EXE", "MIRREL.EXE",
                                "OMBLET.EXE", "ZANTOR.EXE", "FOLVY.EXE", "TESSARY.EXE"})
        EXPECT_TRUE(started.contains(program)) << program;
}

} // namespace
