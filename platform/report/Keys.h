#pragma once
// The keys that pair a sub-detail's rows with their record: each key field's
// text without trailing blanks (a padded fixed-width key matches the same
// value in a text column), compared field by field by code point.
#include <QStringList>
#include <QVariant>
#include <functional>

namespace report {

using Key = QStringList;

QString KeyText(const QVariant& value);
// Below zero when A comes first, zero when equal.
int CompareKeys(const Key& a, const Key& b);
// Whether the keys of rows 0 .. ROWS-1, as KEYAT gives them, never descend.
bool KeysAscending(int rows, const std::function<Key(int row)>& keyAt);

} // namespace report
