#pragma once
// The entries of a loan's master record, written once for the two forms that
// show them: the add form TfmSETUPADD (plain boxes with defaults, code
// pickers over the code tables) and the editor TfmSETUP (the same boxes bound
// to the LOANS row, lists bound to its lookup fields). Each row names its
// component, label, column and limits; a row may belong to one form only
// (the add form's split ZIP code and telephone boxes, the editor's first
// payment boxes). The rows are laid out in three columns (forms::LabelledRows).
#include "shared/EntryDescription.h"

#include <QString>
#include <QWidget>
#include <vector>

class TdmLOANS;
namespace db { class DataSource; }

namespace loanrecord {

// The entries of the record: one description each (shared/EntryDescription.h),
// the add variant TfmSETUPADD's, the edit variant TfmSETUP's.
using LoanEntry = entry::EntryDescription;

// The size the add form and the editor open at (within a 1024x768 screen,
// title bar included), or the screen's available area where that is smaller;
// their entries scroll inside and fill the window at any size.
constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 700;

// Every row in the order of the forms.
const std::vector<LoanEntry>& LoanEntries();

// What a program's two loan forms call themselves: their captions, the
// labels of the two fee boxes, the editor's limits on the ZIP code and the
// two phones (0: none), and the add form's words for a balloon payment
// amount that is no number, on OK and on "Print Loan Documents".
struct LoanFormTexts {
    QString addCaption;
    QString editCaption;
    QString grossFeesLabel;
    QString netFeesLabel;
    int editZipLength = 0;
    int editPhoneLength = 0;
    QString balloonUnreadableOnOk = QStringLiteral("Invalid Balloon Payment Amount");
    QString balloonUnreadableOnPrint = QStringLiteral("Invalid BalloonPaymentAmount");
};
const LoanFormTexts& ServiceLoanForms();
const LoanFormTexts& OrnavelLoanForms();

// The tables the loan forms read, in the order the commands open them.
void OpenLoanTables(TdmLOANS& dm);

// Builds the entries of FORM on PANEL: for the add form plain boxes and code
// pickers, for the editor boxes and lists bound to SOURCE (dsLOANS).
void BuildLoanEntries(entry::EntryVariant form, QWidget* panel, TdmLOANS& dm, db::DataSource* source,
                      const LoanFormTexts& texts = ServiceLoanForms());

} // namespace loanrecord
