// The dialog of each interface program, and Tessary's, on a real screen:
// the program started as its own start-up starts it, every window it opens
// looked at and left by Esc, each message box by Enter; leaving the dialog
// ends the program.
#include "WalkFixture.h"

#include "interfaces/common/PlaceholderDialog.h"
#include "interfaces/drovane/DrovaneProgram.h"
#include "interfaces/folvy/FolvyProgram.h"
#include "interfaces/kestrum/KestrumProgram.h"
#include "interfaces/mirrel/MirrelProgram.h"
#include "interfaces/omblet/OmbletProgram.h"
#include "interfaces/pellune/PelluneProgram.h"
#include "interfaces/sorbec/SorbecProgram.h"
#include "interfaces/tavrin/TavrinProgram.h"
#include "interfaces/tessary/TessaryProgram.h"
#include "interfaces/zantor/ZantorProgram.h"

namespace {

struct Program {
    const char* title;
    const char* helpFile;
    interfaces::InterfaceOrder order;
    shared::StartNeeds needs = {};
};

class InterfaceWalk : public WalkTest, public ::testing::WithParamInterface<Program> {};

TEST_P(InterfaceWalk, TheProgramsDialog) {
    const Program& program = GetParam();
    StoreLoan(*fresh->dm, "5001", "LEE");
    interfaces::Clock clock;
    walk->RunCommand(program.title, [&] {
        parts = shared::StartProgram(app, fresh->folder.path(), program.helpFile,
                                     interfaces::Framed(program.title, clock, program.order), {}, program.needs);
    });
    // A dialog shown as the main window (not modally) is left the same way.
    walk->RunCommand(QString(program.title) + " (end)", [] {});
    parts.reset();
    Report();
    EXPECT_FALSE(walk->Windows().empty()) << "the program showed no window";
    EXPECT_TRUE(app.Terminated()) << "leaving its dialog did not end the program";
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, InterfaceWalk,
    ::testing::Values(Program{"Sorbec", "SORBEC.HLP", sorbec::CreateSorbec},
                      Program{"Tavrin", "TAVRIN.HLP", tavrin::CreateTavrin},
                      Program{"Drovane", "DROVANE.HLP", drovane::CreateDrovane},
                      Program{"Kestrum", "KESTRUM.HLP", kestrum::CreateKestrum},
                      Program{"Pellune", "PELLUNE.HLP", pellune::CreatePellune},
                      Program{"Mirrel Program", "MIRREL.HLP", mirrel::CreateMirrel},
                      Program{"Custom Programs Interface", "OMBLET.HLP", omblet::CreateOmblet},
                      Program{"Zantor", "ZANTOR.HLP", zantor::CreateZantor, interfaces::kNoDatabase},
                      Program{"Folvy", "FOLVY.HLP", folvy::CreateFolvy, interfaces::kNoDatabase},
                      Program{"Tessary", "TESSARY.HLP", tessary::CreateTessary, tessary::kTessaryNeeds}),
    [](const ::testing::TestParamInfo<Program>& info) {
        QString name = info.param.title;
        return name.remove(' ').toStdString();
    });

} // namespace
