#pragma once
// The rows before or after one row in an ascending order that ends with a
// key, as a WHERE condition with bound values: how a grid reads the page
// after the rows it has, and counts the rows before the current one.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace db {

// One step of a row's place in the order: the column's value in that row.
struct SeekStep {
    QString column;  // the plain column, for equality and nulls
    QString term;    // the column as ordered, for < and >
    QVariant bound;  // the value as bound; null when the row holds none
};

// (c1 > v1) or (c1 = v1 and c2 > v2) ... for the rows after (EARLIER false)
// or before (true) the row whose values STEPS hold, nulls first; the values
// are appended to PARAMS in the condition's order. An order ending with a
// key leaves every row either before, after or the row itself.
QString SeekCondition(const std::vector<SeekStep>& steps, bool earlier, QVariantList& params);

} // namespace db
