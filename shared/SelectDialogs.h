#pragma once
// The selection dialogs of service and Ornavel, each the selection family
// (LoanSelectDialog.h) with its variant, component name, caption and the
// label of its number box: the loan members, then the three investor ones.
//
//   auto dialog = forms::CreateForm<TfmPAYMENTSDIALOG>(app, dm, vars);
#include "shared/LiteralText.h"
#include "shared/LoanSelectDialog.h"

// The base of a named dialog: TfmSelectDialog with the member's own texts.
template <SelectionVariant VariantOf, LiteralText NameText, LiteralText CaptionText, LiteralText LabelText = "",
          LiteralText HeadingText = "", LiteralText HintText = "">
class TfmNamedSelectDialog : public TfmSelectDialog {
public:
    TfmNamedSelectDialog(forms::Application& app, TdmLOANS& dm, SelectionVariables& vars,
                         QWidget* parent = nullptr)
        : TfmSelectDialog(app, dm, vars, VariantOf,
                          {NameText.ToString(), CaptionText.ToString(), LabelText.ToString(),
                           HeadingText.ToString(), HintText.ToString()},
                          parent) {}
};

template <LiteralText NameText, LiteralText CaptionText, LiteralText LabelText>
using TfmLoanSelectDialog = TfmNamedSelectDialog<SelectionVariant::Loans, NameText, CaptionText, LabelText>;
// The dialogs in front of a print: their own heading and last-name hint.
template <LiteralText NameText, LiteralText CaptionText>
using TfmPrintSelectDialog = TfmNamedSelectDialog<SelectionVariant::Loans, NameText, CaptionText, "Loan Number",
                                                  "Loan Search Options:", "(enter partial name for list)">;
// The investor variant's number box reads "Investor ID" whatever the member.
template <LiteralText NameText, LiteralText CaptionText>
using TfmInvestorSelectDialog = TfmNamedSelectDialog<SelectionVariant::Investors, NameText, CaptionText>;

// clang-format off
// Loans: in front of the record editors.
class TfmSETUPDIALOG : public TfmLoanSelectDialog<"fmSETUPDIALOG", "Modify Existing Borrower Information", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmCOBORROWERDIALOG : public TfmLoanSelectDialog<"fmCOBORROWERDIALOG", "Modify Existing Coborrower Information", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmPROPERTIESDIALOG : public TfmLoanSelectDialog<"fmPROPERTIESDIALOG", "Modify Existing Property Information", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmSCHEDULEDIALOG : public TfmLoanSelectDialog<"fmSCHEDULEDIALOG", "Modify Existing Payment Schedule Information", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmBALANCESDIALOG : public TfmLoanSelectDialog<"fmBALANCESDIALOG", "Loan Balances", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// Loans: in front of the history, the postings and the ledger card.
class TfmHISTORYDIALOG : public TfmLoanSelectDialog<"fmHISTORYDIALOG", "Loan Transaction History", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmPAYMENTSDIALOG : public TfmLoanSelectDialog<"fmPAYMENTSDIALOG", "Customer Payments", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmINTERESTDIALOG : public TfmLoanSelectDialog<"fmINTERESTDIALOG", "Interest Only Payments", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmADDONDIALOG : public TfmLoanSelectDialog<"fmADDONDIALOG", "Add On/Reduction Transactions", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmRETURNDIALOG : public TfmLoanSelectDialog<"fmRETURNDIALOG", "Returned Checks", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmLATEASSESSDIALOG : public TfmLoanSelectDialog<"fmLATEASSESSDIALOG", "Late Charge Assessment", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmWAIVEDIALOG : public TfmLoanSelectDialog<"fmWAIVEDIALOG", "Waive Late Charges", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmLATEPAYDIALOG : public TfmLoanSelectDialog<"fmLATEPAYDIALOG", "Late Charge Payments", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmREVERSEDIALOG : public TfmLoanSelectDialog<"fmREVERSEDIALOG", "Reverse Transactions", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmDUEDATEDIALOG : public TfmLoanSelectDialog<"fmDUEDATEDIALOG", "Due Date Changes", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// The caption's spelling is the product's own.
class TfmACCOUNTSTATUSDIALOG : public TfmLoanSelectDialog<"fmACCOUNTSTATUSDIALOG", "Acccount Status Change", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmPAYOFFDIALOG : public TfmLoanSelectDialog<"fmPAYOFFDIALOG", "Loan Payoffs", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// Loans, in Ornavel: the vehicle editor and the three prints of the Documents menu.
class TfmVEHICLESDIALOG : public TfmLoanSelectDialog<"fmVEHICLESDIALOG", "Modify Existing Vehicle Information", "Loan Number"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// The caption's two blanks are the product's own.
class TfmPRINTKAVUDIALOG : public TfmPrintSelectDialog<"fmPRINTKAVUDIALOG", "Print Loan  Documents"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmPRINTBORROWERCHECKDIALOG : public TfmPrintSelectDialog<"fmPRINTBORROWERCHECKDIALOG", "Print Check To Borrower"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmPRINTBROKERCHECKDIALOG : public TfmPrintSelectDialog<"fmPRINTBROKERCHECKDIALOG", "Print Check To Broker/Dealer"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmVIEW045DIALOG : public TfmLoanSelectDialog<"fmVIEW045DIALOG", "Ledger Card", "Loan Number:"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };

// Investors.
class TfmINVESTORLOANSDIALOG : public TfmInvestorSelectDialog<"fmINVESTORLOANSDIALOG", "Modify Existing Investor Information"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmINVESTORACTIVITYDIALOG : public TfmInvestorSelectDialog<"fmINVESTORACTIVITYDIALOG", "Investor Account Activity"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
class TfmINVESTORBALANCESDIALOG : public TfmInvestorSelectDialog<"fmINVESTORBALANCESDIALOG", "Investor Account Balances"> { using TfmNamedSelectDialog::TfmNamedSelectDialog; };
// clang-format on
