#pragma once
// What a data set tells the controls bound to it through a DataSource.
#include <QString>

namespace db {

struct DataEvent {
    enum Kind {
        DataChanged,    // the row or its values changed (open, refresh, post, ...)
        StateChanged,   // Inactive/Browse/Edit/Insert changed
        RecordChanged,  // one field's value changed: fieldName names it
        Scrolled,       // another row became current
        UpdateData,     // controls: write pending edits into the fields now
    };
    Kind kind = DataChanged;
    QString fieldName;
};

using DataEventKind = DataEvent::Kind;

} // namespace db
