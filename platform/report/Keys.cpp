/*
 * Turns key values into comparable text and orders keys, so that rows can be merged with their
 * records.
 */
#include "platform/report/Keys.h"

#include "platform/text/Strings.h"

namespace report {

QString KeyText(const QVariant& value) { return text::TrimRight(value.toString()); }

int CompareKeys(const Key& a, const Key& b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        if (const int c = QString::compare(a[i], b[i], Qt::CaseSensitive))
            return c;
    // When the shared fields are equal the shorter key comes first: one field against two gives
    // -1.
    return int(a.size() - b.size());
}

bool KeysAscending(int rows, const std::function<Key(int row)>& keyAt)
{
    Key previous;
    for (int row = 0; row < rows; ++row) {
        Key key = keyAt(row);
        // Equal neighbours pass, and no rows count as ascending.
        if (row > 0 && CompareKeys(key, previous) < 0)
            return false;
        previous = std::move(key);
    }
    return true;
}

} // namespace report
