#pragma once
// service's menu tree, speed buttons and security gates: the tables its main
// window is built from (shared/CommandMenu.h).
#include "shared/CommandMenu.h"

#include <QString>
#include <span>

namespace service {

using shared::Gate;
using shared::GateAllows;
using shared::MenuEntry;
using shared::SpeedButtonEntry;

std::span<const MenuEntry> MenuTree();
std::span<const SpeedButtonEntry> SpeedButtons();
const MenuEntry* FindMenuEntry(const QString& name);
bool HasChildren(const MenuEntry& entry);
// The item's topic number, else its nearest numbered ancestor's, else 0.
int EffectiveHelpContext(const MenuEntry& entry);

} // namespace service
