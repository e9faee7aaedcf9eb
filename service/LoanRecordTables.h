#pragma once
// The records a loan has several of, as descriptions on the reference-table
// machinery (shared/tables/): coborrowers, vehicles and payment schedule
// phases. Each says what its add form shows and checks, in order, what its
// record-add procedure receives, and what its editor binds.
#include "shared/tables/ReferenceTable.h"

namespace loanrecord {

const reference::ReferenceTable& Coborrowers();  // COBORROWERS, LCOBOROW
// The same, its editor taking ZIP codes and phones of any length (Ornavel's).
const reference::ReferenceTable& CoborrowersAnyLength();
// The collateral of a loan in PROPERTY, added through LPROPERT: one
// description in two kinds. A vehicle has its DMV fees and fixed position,
// collateral type and status; a property (any collateral, Ornavel's) has
// position, collateral type and status codes in place of the fees, and
// stores no fees, odometer, colour, transmission or style.
const reference::ReferenceTable& Vehicles();
const reference::ReferenceTable& Properties();
const reference::ReferenceTable& Schedules();    // SCHEDULE, LSCHEDUL

// 09/09/9999: what an optional date left empty is stored as.
QDate NoDate();

} // namespace loanrecord
