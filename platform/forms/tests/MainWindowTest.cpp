/*
 * Builds menus, buttons, panels and dialogs on a fresh main window and triggers them from code,
 * without a user. Menu and help handlers run under the application's guard, so an exception thrown
 * in one becomes a recorded message box and control returns to the test. The printer dialog is
 * answered by a modal script, which takes the place of the user.
 */
#include "FormsTestSupport.h"

#include "platform/forms/Button.h"
#include "platform/forms/Image.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StatusBar.h"
#include "platform/text/Exception.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using namespace forms;

class MainWindowTest : public formstest::WidgetTest {
protected:
    // The application belongs to the base fixture, so it exists before the window is built and
    // outlives it.
    MainWindow window{app, nullptr, QStringLiteral("fmMENU")};
};

TEST_F(MainWindowTest, MenuItemsAreFoundByNameAndRunTheirHandlerThroughTheGuard)
{
    MenuItem* file = window.AddMenu("File1", "&File");
    MenuItem* entry = file->Add("Dataentry1", "&Data Entry");
    MenuItem* payments = entry->Add("CustomerPayments1", "Customer Payments", 210);
    MenuItem* exitItem = file->Add("Exit1", "E&xit System");
    int runs = 0;
    payments->OnClick = [&] {
        ++runs;
        throw text::Exception("Invalid Loan Number");
    };
    // The search reaches below the top level: this item sits under Dataentry1, which sits under
    // File1.
    EXPECT_EQ(window.Item("CustomerPayments1"), payments);
    EXPECT_EQ(window.Item("CustomerPayments1")->HelpContext, 210);
    // Lists direct children in the order they were added; the payments item, one level deeper, is
    // left out.
    EXPECT_EQ(file->Items(), (QList<MenuItem*>{entry, exitItem}));
    // An unknown name throws instead of giving null, so callers can use the returned item at once.
    EXPECT_THROW(window.Item("NoSuchItem"), text::Exception);

    window.Item("CustomerPayments1")->Click();
    // The counter goes up before the throw, so it proves that the handler ran even though it
    // failed.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(boxes.Texts(), QStringList({"Invalid Loan Number."}));

    payments->SetEnabled(false);  // a command not built yet
    payments->Click();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, F1OnAHighlightedItemShowsItsHelpContextThroughTheGuard)
{
    MenuItem* file = window.AddMenu("File1", "&File", 5);
    MenuItem* payments = file->Add("CustomerPayments1", "Customer Payments", 210);
    payments->SetEnabled(true);
    file->MakeSubMenu();
    // A second window with contexts of its own, 77 and 78, shows that the help handler answers for
    // one window only.
    MainWindow other{app, nullptr, QStringLiteral("fmOTHER")};
    MenuItem* foreign = other.AddMenu("Tables1", "&Tables", 77)->Add("Accounts1", "Accounts", 78);
    other.Item("Tables1")->MakeSubMenu();
    QList<int> shown;
    window.ShowMenuHelpOnF1([&](int context) {
        shown << context;
        // The context is stored before the throw, so one key press proves both the number passed
        // and the path of the error.
        if (context == 210) throw text::Exception("No help for this");
    });
    const auto f1 = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };

    // F1 looks at the highlighted action, so the result is the item's 210 and not the 5 of the
    // menu that holds it.
    file->SubMenu()->setActiveAction(payments);
    f1(file->SubMenu());
    EXPECT_EQ(shown, QList<int>{210});
    EXPECT_EQ(boxes.Texts(), QStringList({"No help for this."}));

    // Another window's menus and other keys are not this window's to answer.
    other.Item("Tables1")->SubMenu()->setActiveAction(foreign);
    f1(other.Item("Tables1")->SubMenu());
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(file->SubMenu(), &f2);
    // Still the single entry from the first press: neither the foreign item's 78 nor a second 210
    // from F2 was added.
    EXPECT_EQ(shown, QList<int>{210});
}

TEST_F(MainWindowTest, SpeedButtonsRunTheirCommand)
{
    auto* button = new SpeedButton(window.Client(), "SpeedButton3", "Post Payment", "Post a customer payment");
    int runs = 0;
    button->OnClick = [&] { ++runs; };
    button->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(button->Hint(), "Post a customer payment");
}

TEST_F(MainWindowTest, StatusBarPanelsAreSetByIndex)
{
    StatusBar* bar = window.AddStatusBar("stMenu");
    bar->AddPanel(275, "Status");
    bar->AddPanel(150, "User");
    bar->AddPanel(150, "Version");
    bar->SetPanelText(1, "User: ADMIN");
    EXPECT_EQ(bar->PanelCount(), 3);
    EXPECT_EQ(bar->PanelText(1), "User: ADMIN");
    EXPECT_EQ(bar->PanelText(2), "Version");
    // Indexes start at 0, so three panels allow 0 to 2 and 3 is the first one refused.
    EXPECT_THROW(bar->SetPanelText(3, "x"), text::Exception);
}

TEST_F(MainWindowTest, APictureWithoutItsFileShowsNothing)
{
    // As a local it is destroyed before the window, and a Qt child leaves its parent then, so it
    // is not deleted twice.
    Image splash(window.Client(), "imSplash");
    EXPECT_FALSE(splash.LoadFromFile("/nonexistent/splash.jpg"));
    EXPECT_FALSE(splash.HasPicture());
    EXPECT_TRUE(splash.hasScaledContents());
}

TEST_F(MainWindowTest, PrinterSetupGoesThroughTheModalHook)
{
    QStringList shown;
    ModalHookScope script([&](Form& f) {
        shown << f.objectName();
        // The append above makes the size 1 in the first showing and 2 in the second, so one
        // script presses OK and then Cancel.
        Find<Button>(f, shown.size() == 1 ? "OKBtn" : "CancelBtn")->Click();
        return mrNone;
    });
    EXPECT_EQ(window.ShowPrinterSetup(), mrOk);
    EXPECT_EQ(window.ShowPrinterSetup(), mrCancel);
    EXPECT_EQ(shown, QStringList({"PrinterSetupDialog", "PrinterSetupDialog"}));
}

TEST_F(MainWindowTest, ClosingTheWindowRunsOnCloseThroughTheGuard)
{
    int closes = 0;
    window.OnClose = [&](CloseAction&) {
        ++closes;
        // Closing the window only sets the flag here; no loop is running that it could end.
        app.Terminate();
    };
    window.Show();
    window.Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
