#pragma once
// Reads any row of an open data set without moving its cursor, for the
// controls that show many rows at once (grids, lookup lists, code pickers).
// Moving the cursor to read would fire AfterScroll, drag detail tables along
// and post a row being edited.
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
class Field;
} // namespace db

namespace forms {

class DataSetRows {
public:
    // 0 when the data set is closed.
    static int Count(db::DataSet& dataSet);
    // The current row, 0-based; -1 when there is none.
    static int Current(db::DataSet& dataSet);
    // FIELD's value in ROW; the row being edited reads from its edit buffer,
    // a row being inserted shows only once posted.
    static QVariant Value(db::DataSet& dataSet, int row, const db::Field& field);
    // As Field::AsString and Field::DisplayText would read it in ROW.
    static QString Text(db::DataSet& dataSet, int row, const db::Field& field);
    static QString DisplayText(db::DataSet& dataSet, int row, const db::Field& field);
};

} // namespace forms
