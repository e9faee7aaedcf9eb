#pragma once
// Ornavel's menu tree with each command's gate: the table TfmKAVUMENU is
// built from (shared/CommandMenu.h). No item has a short-cut key and the
// window has no speed buttons.
#include "shared/CommandMenu.h"

#include <span>

namespace ornavel {

std::span<const shared::MenuEntry> MenuTree();

} // namespace ornavel
