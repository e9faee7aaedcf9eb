/*
 * Trims, tests and pads text. Blank decides by character code alone, so tabs and line ends are
 * trimmed but a no-break space (160) stays.
 */
#include "platform/text/Strings.h"

namespace text {

namespace {
bool Blank(QChar c)
{
    return c.unicode() <= u' ';
}
} // namespace

QString TrimLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && Blank(s[i]))
        ++i;
    return s.mid(i);
}

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && Blank(s[n - 1]))
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return TrimLeft(TrimRight(s));
}

bool IsBlank(const QString& s)
{
    // Trimming one side is enough, since text of blanks alone is used up from the right.
    return TrimRight(s).isEmpty();
}

QString PadRight(const QString& s, int width)
{
    return s.size() >= width ? s : s + QString(width - s.size(), u' ');
}

} // namespace text
