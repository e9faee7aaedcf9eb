/*
 * Tests what a user typed and returns a sentence to show, or an empty text when it is accepted. A
 * mask is stripped of its quoted literals, and the signs that remain decide whether the number or
 * the date rules apply; an expression is tested by constructing one.
 */
#include "platform/reportproject/designer/DesignerChecks.h"

#include "platform/report/Expression.h"
#include "platform/text/Exception.h"

namespace rave {

QString MaskProblem(const QString& mask)
{
    if (mask.isEmpty()) return {};
    QChar quote;
    QString bare; // the mask without its quoted literals
    for (QChar c : mask) {
        // Only the sign that opened a quote closes it, so an apostrophe may stand inside double
        // quotes. '$'#.00 leaves #.00.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            bare += c;
        }
    }
    if (!quote.isNull()) return QStringLiteral("The mask \"%1\" has a quoted text that is not closed").arg(mask);
    if (bare.contains(u'0') || bare.contains(u'#')) {
        static const QString numberSigns = QStringLiteral("0#.,;+-Ee%()$ ");
        for (QChar c : bare)
            if (!numberSigns.contains(c))
                return QStringLiteral("The mask \"%1\": '%2' has no place in a number mask (quote it)").arg(mask, c);
        // Empty sections count too, so 0;;0 has three. The decimal point is then counted per
        // section, which lets 0.00;(0.00) pass.
        const QStringList sections = bare.split(u';');
        if (sections.size() > 3) return QStringLiteral("The mask \"%1\" has more than three sections").arg(mask);
        for (const QString& s : sections)
            if (s.count(u'.') > 1) return QStringLiteral("The mask \"%1\" has two decimal points").arg(mask);
        return {};
    }
    static const QString dateSigns = QStringLiteral("dmyhnstzap/:-., ");
    bool part = false;
    for (QChar c : bare.toLower()) {
        if (!dateSigns.contains(c))
            return QStringLiteral("The mask \"%1\": '%2' has no place in a date mask (quote it)").arg(mask, c);
        // The signs a, p and z are allowed but do not count as a date part, so a/p alone is
        // refused.
        if (QStringLiteral("dmyhnst").contains(c)) part = true;
    }
    if (!part)
        return QStringLiteral("The mask \"%1\" shows neither digits (0, #) nor date parts (d, m, y, h, n, s)").arg(mask);
    return {};
}

QString ExpressionProblem(const QString& expression)
{
    if (expression.trimmed().isEmpty()) return QStringLiteral("An expression is needed");
    try {
        // The constructor throws on a text it cannot parse; the object itself is not needed.
        report::Expression check(expression);
        (void)check;
    } catch (const text::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace rave
