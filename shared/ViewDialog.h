#pragma once
// The view dialogs: a loan number (or "ALL"), a social security number or a
// last name, recorded in SelectionKind for the command that opens the view or
// report member of that kind. The dialog neither searches nor checks:
//   "0" the loan box holds exactly "ALL", or all three boxes are empty;
//   "1" a loan (investor) number; "2" a social security (tax) number;
//   "3" a last name (the first box filled wins); "9" the dialog was left.
// The named dialogs (service's VIEW01DIALOG ... VIEW06DIALOG, the ledger-card
// and notes report dialogs) are one line each over TvfNamedViewDialog.
#include "platform/forms/Form.h"
#include "shared/LiteralText.h"

struct MainVariables;
namespace forms { class Button; class Edit; class Label; }

enum class ViewDialogKind { Loans, Investors };

struct ViewDialogTexts {
    QString name;     // the component name
    QString caption;
    QString note;     // the line under the boxes
};

class TvfViewDialog : public forms::Form {
    Q_OBJECT
public:
    TvfViewDialog(forms::Application& app, MainVariables& vars, ViewDialogKind kind, const ViewDialogTexts& texts,
                  QWidget* parent = nullptr);

    forms::Label* laHeading = nullptr;
    forms::Label* laLoan = nullptr;
    forms::Edit* deLoan = nullptr;            // at most 10
    forms::Label* laSocialSecurity = nullptr;
    forms::Edit* deSocialSecurity = nullptr;  // at most 12
    forms::Label* laSocialSecurityHint = nullptr;
    forms::Label* laLastName = nullptr;
    forms::Edit* deLastName = nullptr;        // at most 20
    forms::Label* laNote = nullptr;
    forms::Button* OKBtn = nullptr;           // "SEARCH"
    forms::Button* CancelBtn = nullptr;       // "EXIT"

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

    // The kind the three texts give, as SEARCH decides it.
    static QString KindOf(const QString& loan, const QString& taxId, const QString& lastName);

private:
    MainVariables& vars_;
};

template <ViewDialogKind DialogKind, LiteralText NameText, LiteralText CaptionText, LiteralText NoteText>
class TvfNamedViewDialog : public TvfViewDialog {
public:
    TvfNamedViewDialog(forms::Application& app, MainVariables& vars, QWidget* parent = nullptr)
        : TvfViewDialog(app, vars, DialogKind, {NameText.ToString(), CaptionText.ToString(), NoteText.ToString()},
                        parent) {}
};

// The notes of the three families of dialogs.
inline constexpr LiteralText kViewLoansNote = "Note:  set the loan number to ALL to view information for all loans.";
inline constexpr LiteralText kViewInvestorsNote =
    "Note:  set the investor ID to ALL to view information for all investors.";
inline constexpr LiteralText kReportLoansNote =
    "Note:  set the loan number to ALL to report information for all loans.";

template <LiteralText NameText, LiteralText CaptionText, LiteralText NoteText = kViewLoansNote>
using TvfLoanViewDialog = TvfNamedViewDialog<ViewDialogKind::Loans, NameText, CaptionText, NoteText>;
template <LiteralText NameText, LiteralText CaptionText>
using TvfInvestorViewDialog = TvfNamedViewDialog<ViewDialogKind::Investors, NameText, CaptionText, kViewInvestorsNote>;
