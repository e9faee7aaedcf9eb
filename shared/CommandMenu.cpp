/*
 * Turns a flat table of menu rows into a window's menu bar and speed buttons, and dispatches what
 * they trigger. The tree is stored as rows in display order, each with a depth, so parents and
 * children are found by position. Menu items and buttons keep only a command name; a click passes
 * it to RunCommand, which looks the row up again, asks for the security code and then runs the
 * handler. The tables are viewed, not copied, and the click callbacks hold this object's address,
 * so both must outlive the window's use of them.
 */
#include "shared/CommandMenu.h"

#include "platform/forms/MainWindow.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/SpeedButton.h"

#include <QKeySequence>

namespace shared {

const MenuEntry* FindMenuEntry(std::span<const MenuEntry> tree, const QString& name) {
    for (const MenuEntry& e : tree)
        if (name == QLatin1String(e.name)) return &e;
    return nullptr;
}

// Compares the row with the one after it, so entry must be an element of tree itself, not a copy;
// the last row has no children.
bool HasChildren(std::span<const MenuEntry> tree, const MenuEntry& entry) {
    const MenuEntry* next = &entry + 1;
    return next != tree.data() + tree.size() && next->depth > entry.depth;
}

int EffectiveHelpContext(std::span<const MenuEntry> tree, const MenuEntry& entry) {
    // Scanning back, the first entry less deep than the one in hand is its parent.
    int depth = entry.depth;
    for (const MenuEntry* e = &entry;; --e) {
        if (e->depth <= depth) {
            if (e->helpContext != 0) return e->helpContext;
            if (e->depth == 0) return 0;
            // Lowering the limit skips siblings: from a depth 2 row without a topic the limit
            // becomes 1, earlier depth 2 rows are passed over, and the depth 1 parent's topic is
            // returned.
            depth = e->depth - 1;
        }
        if (e == tree.data()) return 0;
    }
}

bool GateAllows(Gate gate, const QString& securityCode) {
    switch (gate) {
    case Gate::AllLevels:
    case Gate::Submenu: return true;
    case Gate::Level4Only: return securityCode == QLatin1String("4");
    case Gate::RefuseLevel1: return securityCode != QLatin1String("1");
    }
    return false;
}

CommandMenu::CommandMenu(forms::MainWindow& window, std::span<const MenuEntry> tree,
                         std::span<const SpeedButtonEntry> buttons,
                         std::function<QString()> securityCode)
    : window_(window), tree_(tree), buttons_(buttons), securityCode_(std::move(securityCode)) {}

void CommandMenu::BuildMenu() {
    std::vector<forms::MenuItem*> open;  // the submenu at each depth being filled
    for (const MenuEntry& e : tree_) {
        // Drops submenus at this depth or deeper, leaving the parent last: after a depth 2 row, a
        // depth 1 row cuts three items to one. A row may be at most one level deeper than the row
        // before it, or the parent would be null.
        open.resize(e.depth);
        const int context = EffectiveHelpContext(tree_, e);
        forms::MenuItem* item = e.depth == 0 ? window_.AddMenu(e.name, e.caption, context)
                                             : open.back()->Add(e.name, e.caption, context);
        if (HasChildren(tree_, e)) {
            item->MakeSubMenu();
        } else {
            item->SetEnabled(static_cast<bool>(e.handler));
            if (e.shortCut) item->setShortcut(QKeySequence(QString::fromLatin1(e.shortCut)));
            const QString name = e.name;
            item->OnClick = [this, name] { RunCommand(name); };
        }
        open.push_back(item);
    }
}

void CommandMenu::BuildSpeedButtons(QWidget* parent) {
    int i = 0;
    for (const SpeedButtonEntry& b : buttons_) {
        auto* button = new forms::SpeedButton(parent, b.name, b.caption);
        // Buttons are 90 wide with gaps of 10, so the third starts at x = 210.
        button->setGeometry(10 + 100 * i++, 10, 90, 40);
        const MenuEntry* command = FindMenuEntry(tree_, b.command);
        button->setEnabled(command && command->handler);
        const QString name = b.command;
        button->OnClick = [this, name] { RunCommand(name); };
        button->raise();
        speedButtons_.push_back(button);
    }
}

bool CommandMenu::RunCommand(const QString& name) {
    const MenuEntry* entry = FindMenuEntry(tree_, name);
    // An unknown name or a submenu returns before the gate, so no message appears.
    if (!entry || entry->gate == Gate::Submenu) return false;
    if (!GateAllows(entry->gate, securityCode_ ? securityCode_() : QString())) {
        window_.RunHandler([this] {
            forms::ShowMessageBox(&window_, "Access Denied", "Invalid Security Level", forms::Buttons::Ok);
        });
        return false;
    }
    if (entry->handler) window_.RunHandler([this, entry] { entry->handler(window_); });
    // True means the gate let the command through, even when it has no handler.
    return true;
}

forms::SpeedButton* CommandMenu::SpeedButton(int number) const {
    return number >= 1 && number <= static_cast<int>(speedButtons_.size()) ? speedButtons_[number - 1]
                                                                            : nullptr;
}

} // namespace shared
