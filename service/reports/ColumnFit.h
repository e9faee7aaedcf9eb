#pragma once
// The report forms' column fit is the shared library's, so the table
// listings of every program fit their columns the same way.
#include "shared/ColumnFit.h"
