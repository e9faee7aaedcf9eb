#pragma once
// How the editors of a record opened for one key (the loan editors, the
// coborrower, vehicle and schedule editors, the investor editors) start,
// post, cancel and end, for any table and key field. The command owns the
// transaction; these only move the table through its states.
#include <QString>

namespace db { class Table; }
namespace forms { class DBNavigator; }

namespace shared {

// Where the editors start: TABLE shows the rows whose KEYFIELD is KEY alone
// (a bound field = value filter), on the first of them in key order, in
// edit. With no such row a new empty row is being inserted.
void EditSelectedLoan(db::Table& table, forms::DBNavigator& navigator, const QString& keyField, const QString& key);
// Posts the row (putting it into edit first when it browses), then puts it
// into edit again.
void PostAndEditAgain(db::Table& table);
// Drops the pending changes and puts the row into edit again.
void CancelAndEditAgain(forms::DBNavigator& navigator);
// Where the editors end, once the command has committed or rolled back: a
// change still pending in the row (the editor closed with its close box)
// was never confirmed, so it is dropped rather than posted by switching the
// filter off; then TABLE shows every row again.
void LeaveSelectedLoan(db::Table& table);

} // namespace shared
