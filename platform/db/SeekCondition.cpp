/*
 * Builds one alternative per step of the order, with the columns before it equal and its own
 * column beyond the bound, and appends the values to PARAMS in the order of the marks.
 */
#include "platform/db/SeekCondition.h"

#include "platform/db/Values.h"

#include <QStringList>

namespace db {

// A null value has nothing before it and every non-null after it.
QString SeekCondition(const std::vector<SeekStep>& steps, bool earlier, QVariantList& params)
{
    QStringList alternatives;
    QStringList equalSoFar;
    QVariantList equalParams;
    // For a row with A 5 and B null, the later rows are ((A > ?) OR (A = ? AND B IS NOT NULL))
    // with 5, 5. For the earlier rows B adds no alternative.
    for (const SeekStep& s : steps) {
        const bool null = IsNullValue(s.bound);
        QString step;
        if (earlier && !null)
            step = QStringLiteral("(%1 IS NULL OR %2 < ?)").arg(s.column, s.term);
        else if (!earlier)
            step = null ? QStringLiteral("%1 IS NOT NULL").arg(s.column) : QStringLiteral("%1 > ?").arg(s.term);
        if (!step.isEmpty()) {
            QStringList terms = equalSoFar;
            terms << step;
            alternatives << QStringLiteral("(%1)").arg(terms.join(QStringLiteral(" AND ")));
            params << equalParams;
            if (!null) params << s.bound;
        }
        equalSoFar << (null ? QStringLiteral("%1 IS NULL") : QStringLiteral("%1 = ?")).arg(s.column);
        if (!null) equalParams << s.bound;
    }
    // Reached when there are no steps, or when EARLIER is asked and each bound is null: no row
    // qualifies.
    return alternatives.isEmpty() ? QStringLiteral("1 = 0")
                                  : QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

} // namespace db
