#pragma once
// A program's main window as data: its menu tree, speed buttons and security
// gates in tables the window fills with its own commands. The window is built
// from them and every command, from its menu item, speed button or short-cut
// key, is dispatched through them: the gate first, then the handler inside
// the window's guard, so a speed button always runs its menu command behind
// the same gate.
#include <QString>
#include <functional>
#include <span>
#include <vector>

class QWidget;
namespace forms { class MainWindow; class MenuItem; class SpeedButton; }

namespace shared {

// Who may run a command. Only the codes "1" and "4" are ever tested.
enum class Gate {
    Submenu,       // opens a submenu, runs nothing
    AllLevels,     // open to every level
    Level4Only,    // the Tables menu
    RefuseLevel1,  // every other command
};

using CommandHandler = std::function<void(forms::MainWindow&)>;

// A member function of the program's main window as a table's handler.
template <class Window>
CommandHandler Command(void (Window::*handler)()) {
    return [handler](forms::MainWindow& window) { (static_cast<Window&>(window).*handler)(); };
}

struct MenuEntry {
    int depth;                  // 0 for the menu bar's menus
    const char* caption;        // with '&' before the access key
    const char* name;           // the item's objectName; its handler is name + "Click"
    Gate gate;
    int helpContext;            // its own topic number, 0 when it has none
    CommandHandler handler;     // empty while the command's form is not built
    const char* shortCut = nullptr;  // a key sequence ("Ctrl+P"), none when null
};

struct SpeedButtonEntry {
    const char* name;
    const char* caption;
    const char* command;        // the menu item whose handler (and gate) it runs
};

const MenuEntry* FindMenuEntry(std::span<const MenuEntry> tree, const QString& name);
bool HasChildren(std::span<const MenuEntry> tree, const MenuEntry& entry);
// The item's topic number, else its nearest numbered ancestor's, else 0.
int EffectiveHelpContext(std::span<const MenuEntry> tree, const MenuEntry& entry);
bool GateAllows(Gate gate, const QString& securityCode);

// The menu and speed buttons of one main window, made from its tables.
class CommandMenu {
public:
    // SECURITYCODE: the logged-in employee's level, read when a command runs.
    CommandMenu(forms::MainWindow& window, std::span<const MenuEntry> tree,
                std::span<const SpeedButtonEntry> buttons, std::function<QString()> securityCode);

    // The menu bar from the tree; a command without a handler is disabled.
    void BuildMenu();
    // The speed buttons in a row at the top of PARENT.
    void BuildSpeedButtons(QWidget* parent);

    // Runs the command of menu item NAME as choosing it does: the gate, then
    // its handler (none while its form is not built). False when refused.
    bool RunCommand(const QString& name);
    forms::SpeedButton* SpeedButton(int number) const;  // from 1

private:
    forms::MainWindow& window_;
    std::span<const MenuEntry> tree_;
    std::span<const SpeedButtonEntry> buttons_;
    std::function<QString()> securityCode_;
    std::vector<forms::SpeedButton*> speedButtons_;
};

} // namespace shared
