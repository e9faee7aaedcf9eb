#pragma once
// Where a loan's running figures start: LSETUP gives a new loan these, and
// the history replay (REPRO) puts an existing loan's back to them.
#include <vector>

namespace engine {

struct StartingFigure {
    const char* column;  // the figure of LOANS
    const char* from;    // the entered column it starts as; null: 0
    // The figure records the entry of FROM (the first due date and payment):
    // a loan put back to its start reads FROM back from it.
    bool recordsEntry = false;
};

// CURRENTPRINCIPALBALANCE$ from NOTEAMOUNT$, the current rate and caps from
// the note's, the first due date and payment recorded, then every running
// figure at 0 (so that the runs never add to a null).
const std::vector<StartingFigure>& StartingFigures();

} // namespace engine
