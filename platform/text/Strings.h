#pragma once
// String helpers with the class library's notion of a blank: a space or any
// control character (code 32 or below).
#include <QString>

namespace text {

QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// Empty, or nothing but blanks.
bool IsBlank(const QString& s);
// Pads with spaces on the right to `width`; longer text is returned unchanged.
QString PadRight(const QString& s, int width);

} // namespace text
