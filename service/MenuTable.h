#pragma once
// The main window's menu tree, speed buttons and security gates as data: the
// window is built from these tables and every command is dispatched through
// them, so a speed button always runs its menu command behind the same gate.
#include <QString>
#include <span>

class TfmMENU;

namespace service {

// Who may run a command. Only the codes "1" and "4" are ever tested.
enum class Gate {
    Submenu,       // opens a submenu, runs nothing
    AllLevels,     // open to every level
    Level4Only,    // the Tables menu
    RefuseLevel1,  // every other command
};

struct MenuEntry {
    int depth;                  // 0 for the menu bar's menus
    const char* caption;        // with '&' before the access key
    const char* name;           // the item's objectName; its handler is name + "Click"
    Gate gate;
    int helpContext;            // its own topic number, 0 when it has none
    void (TfmMENU::*handler)(); // null while the command's form is not built
};

struct SpeedButtonEntry {
    const char* name;
    const char* caption;
    const char* command;        // the menu item whose handler (and gate) it runs
};

std::span<const MenuEntry> MenuTree();
std::span<const SpeedButtonEntry> SpeedButtons();
const MenuEntry* FindMenuEntry(const QString& name);
bool HasChildren(const MenuEntry& entry);
// The item's topic number, else its nearest numbered ancestor's, else 0.
int EffectiveHelpContext(const MenuEntry& entry);
bool GateAllows(Gate gate, const QString& securityCode);

} // namespace service
