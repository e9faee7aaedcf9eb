#pragma once
// TrfCOLLECTION09LN: the notes of one loan (SelectedLoan), "Loan Notes/Comments",
// shown from the note editor and the note browser.
#include "service/reports/COLLECTION09.h"

using TrfCOLLECTION09LN = reports::ReportMember<TrfCOLLECTION09, "LN">;
