#pragma once
// The records a loan has several of, as descriptions on the reference-table
// machinery (shared/tables/): coborrowers, vehicles and payment schedule
// phases. Each says what its add form shows and checks, in order, what its
// record-add procedure receives, and what its editor binds.
#include "shared/tables/ReferenceTable.h"

namespace loanrecord {

const reference::ReferenceTable& Coborrowers();  // COBORROWERS, LCOBOROW
const reference::ReferenceTable& Vehicles();     // PROPERTY, LPROPERT
const reference::ReferenceTable& Schedules();    // SCHEDULE, LSCHEDUL

// 09/09/9999: what an optional date left empty is stored as.
QDate NoDate();

} // namespace loanrecord
