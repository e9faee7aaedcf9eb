#pragma once
// The shared variables of a program: the one struct through which the main
// window and every form it creates talk to each other. The program owns one
// instance and hands it by reference; nothing of it is global, so every test
// starts from a fresh set.
#include "platform/text/ShortString.h"
#include "shared/SelectionVariables.h"

#include <QDate>
#include <QString>

struct MainVariables : SelectionVariables {
    // Protocol flags (0 or 1). RetryEntry, EntryCancelled, SeveralByTaxID and
    // SeveralByLastName come from SelectionVariables.
    int PrintAfterSave = 0;
    int EmailRequested = 0;
    int PostNotesRequested = 0;
    int PostTransactionRequested = 0;
    int SortByBorrowerName = 0;
    int ViewPropertyRequested = 0;

    // The company and rate index picked for a report and how loans were
    // chosen; the picked loan itself (SelectedLoan, SelectedTaxID,
    // SelectedLastName) comes from SelectionVariables.
    ShortString<6> SelectedCompanyCode;
    ShortString<2> SelectedRateIndex;
    ShortString<1> SelectionKind;

    // Report parameters.
    QDate AuxiliaryDate;
    QDate RangeBeginDate;
    QDate RangeEndDate;
    QDate SelectedPayoffDate;
    int BillingBeginDay = 0;
    int BillingEndDay = 0;
    int PayoffDays = 0;
    int PrepayDays = 0;

    // The receipt hand-over from a posting form to the customer receipt.
    double ReceiptAmount = 0.0;
    ShortString<2> ReceiptTransactionCode;
    ShortString<20> ReceiptReference;
};
