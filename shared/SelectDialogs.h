#pragma once
// The 21 selection dialogs of service, each the selection family
// (LoanSelectDialog.h) with its caption and the label of its number box:
// eighteen search loans, three search investors.
//
//   auto dialog = forms::CreateForm<TfmPAYMENTSDIALOG>(app, dm, vars);
#include "shared/LoanSelectDialog.h"

// Declares TfmNAME, the form "fmNAME".
#define LOANS_SELECT_DIALOG(NAME, VARIANT, CAPTION, LOAN_LABEL)                             \
    class Tfm##NAME : public TfmSelectDialog {                                              \
    public:                                                                                 \
        Tfm##NAME(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,          \
                  QWidget* parent = nullptr)                                                \
            : TfmSelectDialog(app, dm, vars, SelectionVariant::VARIANT,                     \
                              {QStringLiteral("fm" #NAME), QStringLiteral(CAPTION),         \
                               QStringLiteral(LOAN_LABEL)},                                 \
                              parent) {}                                                    \
    };

// Loans: in front of the record editors.
LOANS_SELECT_DIALOG(SETUPDIALOG, Loans, "Modify Existing Borrower Information", "Loan Number")
LOANS_SELECT_DIALOG(COBORROWERDIALOG, Loans, "Modify Existing Coborrower Information", "Loan Number")
LOANS_SELECT_DIALOG(PROPERTIESDIALOG, Loans, "Modify Existing Property Information", "Loan Number")
LOANS_SELECT_DIALOG(SCHEDULEDIALOG, Loans, "Modify Existing Payment Schedule Information", "Loan Number")
LOANS_SELECT_DIALOG(BALANCESDIALOG, Loans, "Loan Balances", "Loan Number")
// Loans: in front of the history, the postings and the ledger card.
LOANS_SELECT_DIALOG(HISTORYDIALOG, Loans, "Loan Transaction History", "Loan Number:")
LOANS_SELECT_DIALOG(PAYMENTSDIALOG, Loans, "Customer Payments", "Loan Number:")
LOANS_SELECT_DIALOG(INTERESTDIALOG, Loans, "Interest Only Payments", "Loan Number:")
LOANS_SELECT_DIALOG(ADDONDIALOG, Loans, "Add On/Reduction Transactions", "Loan Number:")
LOANS_SELECT_DIALOG(RETURNDIALOG, Loans, "Returned Checks", "Loan Number:")
LOANS_SELECT_DIALOG(LATEASSESSDIALOG, Loans, "Late Charge Assessment", "Loan Number:")
LOANS_SELECT_DIALOG(WAIVEDIALOG, Loans, "Waive Late Charges", "Loan Number:")
LOANS_SELECT_DIALOG(LATEPAYDIALOG, Loans, "Late Charge Payments", "Loan Number:")
LOANS_SELECT_DIALOG(REVERSEDIALOG, Loans, "Reverse Transactions", "Loan Number:")
LOANS_SELECT_DIALOG(DUEDATEDIALOG, Loans, "Due Date Changes", "Loan Number:")
// The caption's spelling is the product's own.
LOANS_SELECT_DIALOG(ACCOUNTSTATUSDIALOG, Loans, "Acccount Status Change", "Loan Number:")
LOANS_SELECT_DIALOG(PAYOFFDIALOG, Loans, "Loan Payoffs", "Loan Number:")
LOANS_SELECT_DIALOG(VIEW045DIALOG, Loans, "Ledger Card", "Loan Number:")

// Investors (the number box reads "Investor ID").
LOANS_SELECT_DIALOG(INVESTORLOANSDIALOG, Investors, "Modify Existing Investor Information", "")
LOANS_SELECT_DIALOG(INVESTORACTIVITYDIALOG, Investors, "Investor Account Activity", "")
LOANS_SELECT_DIALOG(INVESTORBALANCESDIALOG, Investors, "Investor Account Balances", "")

#undef LOANS_SELECT_DIALOG
