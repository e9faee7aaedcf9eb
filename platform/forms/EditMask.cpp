/*
 * Translates a mask into Qt's input mask syntax and rebuilds the entered text from what a masked
 * box displays. The constructor splits the mask at its semicolons, then converts the body and
 * records in literal_ which displayed positions are fixed. TextOf relies on that record to tell
 * entered characters from literals.
 */
#include "platform/forms/EditMask.h"

#include <QLineEdit>
#include <QStringList>

namespace forms {

namespace {

// Characters Qt reads as mask characters; a literal one needs a backslash.
const QString qtSpecials = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");

// The digits swap meaning: '0' is required here but optional in Qt, and '9' the other way round. A
// null result marks a character that is a literal.
QChar QtMaskChar(QChar c)
{
    switch (c.unicode()) {
    case 'L': return QLatin1Char('A');  // letter, required
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');  // letter or digit
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');  // any character
    case 'c': return QLatin1Char('x');
    case '0': return QLatin1Char('9');  // digit, required
    case '9': return QLatin1Char('0');  // digit, optional
    case '#': return QLatin1Char('#');  // digit or sign, optional
    default: return QChar();
    }
}

} // namespace

EditMask::EditMask(const QString& mask)
{
    if (mask.isEmpty()) return;
    // The last two unescaped ';' parts are the save-literals flag and blank.
    QStringList parts;
    QString part;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\') && i + 1 < mask.size()) {
            // The backslash is kept with its character, because the second loop still has to see
            // the escape.
            part += mask[i];
            part += mask[++i];
        } else if (mask[i] == QLatin1Char(';')) {
            parts << part;
            part.clear();
        } else {
            part += mask[i];
        }
    }
    parts << part;
    const QString body = parts.value(0);
    // Anything but "0" saves the literals, including an empty part.
    if (parts.size() > 1) saveLiterals_ = parts[1] != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty()) blank_ = parts[2][0];

    // "!99/99/0000;1;_" becomes "00/00/9999;_", with literal_ true at positions 2 and 5.
    QString qt;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('!')) continue;  // leading-blank trimming: no Qt counterpart
        if (c == QLatin1Char('<') && i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
            // "<>" ends case conversion, which Qt writes as '!'. Case marks take no displayed
            // position, so they add nothing to literal_.
            qt += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            qt += c;
            continue;
        }
        QChar literal;
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            literal = body[++i];
        } else if (const QChar m = QtMaskChar(c); !m.isNull()) {
            qt += m;
            literal_.push_back(false);
            continue;
        } else {
            literal = c == QLatin1Char('_') ? QLatin1Char(' ') : c;
        }
        // A literal N, for example, goes out as "\N"; bare, Qt would read it as a mask character.
        if (qtSpecials.contains(literal)) qt += QLatin1Char('\\');
        qt += literal;
        literal_.push_back(true);
    }
    inputMask_ = qt + QLatin1Char(';') + blank_;
}

QString EditMask::TextOf(const QLineEdit& box) const
{
    if (IsEmpty()) return box.text();
    // displayText keeps the blanks that text() drops, so positions line up with literal_.
    const QString shown = box.displayText();
    QString result;
    bool entered = false;
    for (int i = 0; i < shown.size(); ++i) {
        const bool literal = i < int(literal_.size()) && literal_[i];
        QChar c = shown[i];
        if (!literal) {
            if (c == blank_) c = QLatin1Char(' ');
            if (c != QLatin1Char(' ')) entered = true;
        }
        // "12/__/____" gives "12/" followed by two spaces, "/" and four spaces; without literals
        // it gives "12" and six spaces.
        if (!literal || saveLiterals_) result += c;
    }
    return entered ? result : QString();
}

} // namespace forms
