#pragma once
// Opening a data set for a command that needs the rows as they are now: Open
// keeps the class library's meaning (an open set stays as it is), so a set
// left open by an earlier command is read again instead. A set with a row
// being edited is left alone: reading it again would post or lose the edit.
#include "platform/db/DataSet.h"

namespace db {

// Reads an open set's rows again, staying on its row; a closed one stays closed.
inline void ReadAgain(DataSet& set)
{
    if (set.Active() && set.State() == DataSetState::Browse) set.Refresh();
}

// Opens a closed set, reads an open one again.
inline void OpenFresh(DataSet& set)
{
    if (set.Active())
        ReadAgain(set);
    else
        set.Open();
}

} // namespace db
