#pragma once
// A program's help book: HTML pages, one per help context number of its
// menu, written at build time from its topic texts and its menu table,
// shipped beside the programs and brought into the installation folder, where
// the help viewer reads it ("SERVICE.help/" beside "SERVICE.HLP").
#include "shared/CommandMenu.h"

#include <QString>
#include <QStringList>
#include <span>

namespace shared {

// Writes the book of the menu TREE into FOLDER: "index.html" (context 0, the
// contents, which also tells the commands that have no topic of their own)
// and "<context>.html" for every number of the menu. The old book is replaced
// only once the new one is complete. Returns what is wrong (a topic missing,
// a text for no menu item, a file that cannot be written); nothing is written
// then.
QStringList WriteHelpBook(std::span<const MenuEntry> tree, const QString& topicsFile, const QString& folder);

// The build tool of a program's book: "TOOL TOPICS BOOK-FOLDER" writes the
// book of TREE; what is wrong goes to the error output. Returns the exit code.
int HelpBookTool(int argc, char** argv, std::span<const MenuEntry> tree);

// Makes INSTALLED a copy of the book SHIPPED when it differs (or is missing);
// a book that is not shipped leaves the installation alone. The installed
// book is swapped whole, never left half-copied. Returns the error, empty on
// success.
QString InstallHelpBook(const QString& shipped, const QString& installed);

} // namespace shared
