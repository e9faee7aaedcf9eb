// The walk itself on small windows of its own, on a real screen (skipped on
// the offscreen platform): each fault it must report is reported, and a
// window that is fine and left by Esc is none.
#include "walk/MenuWalk.h"

#include "platform/forms/Application.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the walk over small dialogs, message boxes and menus, and compares what it recorded with
// what is expected. Each test gets its own application and temporary folder from the fixture.
// SetUp skips the test on any platform but xcb, because the expected texts depend on a screen of
// 1280 x 1024.
class MenuWalkFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real screen (Xvfb at 1280 x 1024)";
    }
    QTemporaryDir folder;
    forms::Application app{"Walk Test"};
};

// A dialog of SIZE at POS, shown modally and left as the walk leaves it.
void ShowDialog(QSize size, QPoint pos = {10, 10}) {
    // exec blocks until the dialog is closed, so this has to run inside a walk that closes it. The
    // object name is what the walk's reports show.
    QDialog dialog;
    dialog.setObjectName("fmSample");
    dialog.resize(size);
    dialog.move(pos);
    dialog.exec();
}

TEST_F(MenuWalkFaults, EachFaultIsReportedAndAFineWindowIsNone) {
    struct Case {
        const char* what;
        std::function<void(forms::Application&)> run;
        const char* fault;  // none: no fault
    };
    // The second dialog exceeds the screen both ways. The third would fit, but from 900, 800 it
    // reaches to 1500 x 1200. The last two differ in where the error ends up: HandleGuarded turns
    // it into an error box, while the other leaves the command itself.
    const Case cases[] = {
        {"a dialog that fits, left by Esc", [](forms::Application&) { ShowDialog({400, 300}); }, nullptr},
        {"a dialog larger than the screen", [](forms::Application&) { ShowDialog({1400, 1100}); },
         "fmSample is 1400 x 1100, larger than 1280 x 1024"},
        {"a dialog reaching outside the screen", [](forms::Application&) { ShowDialog({600, 400}, {900, 800}); },
         "reaches outside the screen"},
        {"a message box without text",
         [](forms::Application& app) { forms::ShowMessageBox(nullptr, "  ", app.Title); },
         "a message box without text"},
        {"an error out of a handler",
         [](forms::Application& app) { app.HandleGuarded([] { throw std::runtime_error("list index out of bounds"); }); },
         "error box: list index out of bounds."},
        {"an error out of the command", [](forms::Application&) { throw std::runtime_error("lost"); },
         "uncaught error: lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new walk for each case, so that no fault carries over into the next.
        walk::MenuWalk walk(app, folder.path());
        walk.RunCommand("Sample", [&] { c.run(app); });
        if (!c.fault) {
            EXPECT_EQ(walk.Faults(), QStringList());
            // Without this, a walk that saw no window at all would pass as free of faults.
            EXPECT_EQ(walk.Windows().size(), 1u);
            continue;
        }
        // An assertion that stops the test, as the next line reads the first fault.
        ASSERT_EQ(walk.Faults().size(), 1) << walk.Faults().join("; ").toStdString();
        EXPECT_TRUE(walk.Faults()[0].contains(c.fault)) << walk.Faults()[0].toStdString();
    }
}

TEST_F(MenuWalkFaults, ADisabledCommandIsOneItCouldNotReach) {
    forms::MainWindow window(app);
    forms::MenuItem* file = window.AddMenu("File1", "&File");
    forms::MenuItem* open = file->Add("Open1", "&Open");
    open->OnClick = [] { ShowDialog({300, 200}); };
    file->Add("Unbuilt1", "&Unbuilt")->SetEnabled(false);
    walk::MenuWalk walk(app, folder.path());
    // The filter picks Open1 for a second run with OK, hence its two entries in Walked; the
    // disabled item appears only among the faults.
    walk.WalkMenus(window, [](const forms::MenuItem& item) { return item.objectName() == "Open1"; });
    EXPECT_EQ(walk.Faults(), QStringList({"Unbuilt1: cannot be reached: the item is disabled"}));
    EXPECT_EQ(walk.Walked(), QStringList({"Open1: fmSample", "Open1 (OK): fmSample"}));
}

} // namespace
