#include "platform/text/FormatFloat.h"

#include <QList>
#include <cmath>

#include "platform/text/Decimal.h"
#include "platform/text/Numbers.h"

namespace text {

namespace {

using detail::Decimal;

// One section of a mask, split into its pieces.
struct Section {
    enum Kind { Literal, Digit, Point };
    struct Piece {
        Kind kind;
        QString text; // literal text, or "0"/"#" for a digit
    };
    QList<Piece> pieces;
    int integerPlaceholders = 0;
    int requiredInteger = 0;  // digits from the first integer '0' on
    int fractionPlaceholders = 0;
    int requiredFraction = 0; // digits up to the last fraction '0'
    bool grouping = false;
};

QStringList SplitSections(const QString& mask)
{
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

Section Parse(const QString& text)
{
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    auto literal = [&s](const QString& t) {
        if (!s.pieces.isEmpty() && s.pieces.last().kind == Section::Literal)
            s.pieces.last().text += t;
        else
            s.pieces.append({Section::Literal, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            s.pieces.append({Section::Digit, QString(c)});
            if (afterPoint) {
                ++s.fractionPlaceholders;
                if (c == u'0')
                    s.requiredFraction = s.fractionPlaceholders;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.integerPlaceholders;
                ++s.integerPlaceholders;
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                afterPoint = true;
                s.pieces.append({Section::Point, QString()});
            }
        } else if (c == u',') {
            s.grouping = true;
        } else {
            literal(QString(c));
        }
    }
    if (firstZero >= 0)
        s.requiredInteger = s.integerPlaceholders - firstZero;
    return s;
}

// `d` is already rounded to the section's fraction placeholders and not negative.
QString Render(const Section& s, const Decimal& d)
{
    QString integer = d.IntegerDigits();
    if (integer.size() < s.requiredInteger)
        integer = QString(s.requiredInteger - integer.size(), u'0') + integer;
    QString fraction = d.FractionDigits(s.fractionPlaceholders);
    while (fraction.size() > s.requiredFraction && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    const int n = integer.size();
    int next = 0; // next integer digit to print
    auto printIntegerThrough = [&](int last) {
        for (; next <= last; ++next) {
            out += integer[next];
            const int fromRight = n - 1 - next;
            if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
                out += u',';
        }
    };
    int integerSlot = 0;
    int fractionSlot = 0;
    bool afterPoint = false;
    for (const Section::Piece& p : s.pieces) {
        if (p.kind == Section::Literal) {
            out += p.text;
        } else if (p.kind == Section::Point) {
            printIntegerThrough(n - 1); // a mask with no integer digits still shows them
            afterPoint = true;
            if (!fraction.isEmpty())
                out += u'.';
        } else if (!afterPoint) {
            // Slot k stands for the digit (placeholders - 1 - k) places from the
            // right; the first slot also takes every digit the mask has no room for.
            const int fromRight = s.integerPlaceholders - 1 - integerSlot++;
            printIntegerThrough(n - 1 - fromRight);
        } else {
            if (fractionSlot < fraction.size())
                out += fraction[fractionSlot];
            ++fractionSlot;
        }
    }
    printIntegerThrough(n - 1);
    return out;
}

} // namespace

QString FormatFloat(const QString& mask, double value)
{
    if (mask.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);

    const QStringList texts = SplitSections(mask);
    auto sectionText = [&texts](int i) {
        return i < texts.size() && !texts[i].isEmpty() ? texts[i] : texts[0];
    };
    auto hasSection = [&texts](int i) { return i < texts.size() && !texts[i].isEmpty(); };

    Decimal d = detail::ToDecimal(value);
    const bool negative = d.negative;
    d.negative = false;

    Section section = Parse(sectionText(negative ? 1 : 0));
    Decimal rounded = detail::Round(d, section.fractionPlaceholders, detail::Rounding::HalfAwayFromZero);
    if (rounded.IsZero() && hasSection(2)) {
        section = Parse(texts[2]);
        rounded = Decimal{}; // the zero section prints zero, not the tiny value
    }
    QString out = Render(section, rounded);
    // Only the first section's own layout needs the sign; a negative section writes its own.
    if (negative && !rounded.IsZero() && !hasSection(1))
        out.prepend(u'-');
    return out;
}

} // namespace text
