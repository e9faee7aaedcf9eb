#pragma once
// The shared variables of a program: the one struct through which the main
// window and every form it creates talk to each other. The program owns one
// instance and hands it by reference; nothing of it is global, so every test
// starts from a fresh set.
#include "platform/text/ShortString.h"
#include "shared/ReportVariables.h"

#include <QDate>
#include <QString>

struct MainVariables : ReportVariables {
    // Protocol flags (0 or 1). RetryEntry, EntryCancelled, SeveralByTaxID and
    // SeveralByLastName come from SelectionVariables, PrintAfterSave and
    // EmailRequested from ReportVariables.
    int PostNotesRequested = 0;
    int PostTransactionRequested = 0;
    int SortByBorrowerName = 0;
    int ViewPropertyRequested = 0;

    // The company picked for a report and how loans were chosen (the rate
    // index is ReportVariables'); the picked loan itself (SelectedLoan, SelectedTaxID,
    // SelectedLastName) comes from SelectionVariables.
    ShortString<6> SelectedCompanyCode;
    ShortString<1> SelectionKind;

    // Report parameters; the range, the payoff date and its day counts and
    // the billing days come from ReportVariables.
    QDate AuxiliaryDate;

    // The receipt hand-over from a posting form to the customer receipt.
    double ReceiptAmount = 0.0;
    ShortString<2> ReceiptTransactionCode;
    ShortString<20> ReceiptReference;
};
