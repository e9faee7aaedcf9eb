#pragma once
// The help book of service: HTML pages, one per help context number of the
// menu, written at build time from the topic texts (topics.txt) and the menu
// table, shipped beside the programs and brought into the installation folder,
// where the help viewer reads it ("SERVICE.help/" beside "SERVICE.HLP").
#include <QString>
#include <QStringList>

namespace service {

// Writes the book into FOLDER: "index.html" (context 0, the contents, which
// also tells the commands that have no topic of their own) and
// "<context>.html" for every number of the menu. The old book is replaced
// only once the new one is complete. Returns what is wrong (a topic missing,
// a text for no menu item, a file that cannot be written); nothing is written
// then.
QStringList WriteHelpBook(const QString& topicsFile, const QString& folder);

// Makes INSTALLED a copy of the book SHIPPED when it differs (or is missing);
// a book that is not shipped leaves the installation alone. The installed
// book is swapped whole, never left half-copied. Returns the error, empty on
// success.
QString InstallHelpBook(const QString& shipped, const QString& installed);

} // namespace service
