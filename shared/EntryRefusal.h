#pragma once
// A refused entry, reported the one way every form of the suite reports it:
// the message in a box under the caption "Invalid", and RetryEntry set to 1,
// so the command shows the form again with what was typed. When the check
// names its box, the form comes back with the focus in it, scrolled into view.
class QString;
class QWidget;

void RefuseEntry(QWidget* form, int& retryEntry, const QString& message);
void RefuseEntry(QWidget* form, int& retryEntry, const QString& message, const QString& box);
