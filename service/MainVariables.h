#pragma once
// The shared variables of service: the one struct through which the main
// window and every form it creates talk to each other. The program owns one
// instance and hands it by reference; nothing of it is global, so every test
// starts from a fresh set.
#include "shared/LOGIN.h"

#include <QDate>
#include <QString>

struct MainVariables : LoginVariables {
    // Protocol flags (0 or 1). RetryEntry and EntryCancelled come from LoginVariables.
    int PrintAfterSave = 0;
    int EmailRequested = 0;
    int PostNotesRequested = 0;
    int PostTransactionRequested = 0;
    int SortByBorrowerName = 0;
    int ViewPropertyRequested = 0;
    int SeveralByTaxID = 0;
    int SeveralByLastName = 0;

    // The picked loan (or, in the investor forms, the investor) and how it was chosen.
    ShortString<6> SelectedCompanyCode;
    ShortString<10> SelectedLoan;
    ShortString<12> SelectedTaxID;
    ShortString<20> SelectedLastName;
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
