/*
 * Takes in a new loan through plain edit boxes, settles its number and stores it through the loan
 * setup procedure. FormCreate fills the start values; Save copies the boxes into a NewLoan, runs
 * the checks, derives payment and APR, and only then calls the procedure. The outcome goes back to
 * the command through vars_: EntryCancelled, RetryEntry, PrintAfterSave and SelectedLoan. The
 * number comes either from the typed box or from a stored counter plus the start of the last name.
 */
#include "service/SETUPADD.h"

#include "platform/forms/Application.h"
#include "platform/db/DataSetState.h"
#include "platform/db/Table.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/ScrollPanel.h"
#include "platform/forms/Edit.h"
#include "platform/text/Dates.h"
#include "platform/text/Strings.h"
#include "service/LoanEntries.h"
#include "shared/EntryRefusal.h"
#include "shared/LoanData.h"

#include <stdexcept>

using entry::EntryKind;
using loanrecord::LoanEntries;
using loanrecord::LoanEntry;
using loanrecord::NewLoan;

// The lookup query is tied to the data module's own database object, dbLOANS, instead of opening
// another.
TfmSETUPADD::TfmSETUPADD(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent,
                 const loanrecord::LoanFormTexts& texts)
    : TfmLoanRecordForm(app, dm, vars, parent, QStringLiteral("fmSETUPADD"),
                        texts.addCaption, QStringLiteral("Print Loan Documents"),
                        forms::mrOk),
      quLoanNumber_(dm.dbLOANS),
      texts_(texts) {
    forms::FitToScreen(this, {loanrecord::kFormWidth, loanrecord::kFormHeight});
    // A new loan has no stored row to move through or post, so the navigator that comes with the
    // base form is emptied, hidden and disabled.
    DBNavigator1->SetVisibleButtons({});
    DBNavigator1->setVisible(false);
    DBNavigator1->setEnabled(false);
    PrintButton->move(8, 6);
    FillWindow();
    // More boxes than a 1024x768 screen holds: they scroll.
    loanrecord::BuildLoanEntries(entry::AddVariant, forms::ScrollingClient(paTop), dm, &dm.dsLOANS, texts);
    // Must follow BuildLoanEntries, which creates the box. It is a plain Edit here, where the
    // modify form has a DBEdit bound to the row.
    deLoan = forms::Find<forms::Edit>(*this, QStringLiteral("deLoan"));
}

TfmSETUPADD::~TfmSETUPADD() = default;

// EntryCancelled starts at 1, so leaving the form without going through Save counts as a cancel.
void TfmSETUPADD::FormCreate() {
    vars_.RetryEntry = 0;
    vars_.EntryCancelled = 1;
    vars_.PrintAfterSave = 0;
    // Runs before the texts set below, so that today's dates and the blank loan number have the
    // last word over the general start values.
    for (const LoanEntry& e : LoanEntries())
        if (e.On(entry::AddVariant)) entry::StartAddBoxes(*this, e, App().Clock.Today());
    const QString today = text::DateToStr(App().Clock.Today());
    forms::Find<forms::Edit>(*this, QStringLiteral("deNoteDate"))->setText(today);
    forms::Find<forms::Edit>(*this, QStringLiteral("deCurrentDueDate"))->setText(today);
    if (vars_.AutomaticLoanNumbers) deLoan->setText(QString(10, QLatin1Char(' ')));
    // With automatic numbers the loan box is ignored: typing starts at the tax number.
    SetFirstEntry(vars_.AutomaticLoanNumbers ? forms::Find<forms::Edit>(*this, QStringLiteral("deSocialSecurity"))
                                             : nullptr);
}

// RetryEntry may still be 1 from a refused Save; clearing it keeps a cancelled form from being
// shown again.
void TfmSETUPADD::BitBtn2Click() {
    vars_.EntryCancelled = 1;
    vars_.RetryEntry = 0;
    vars_.PrintAfterSave = 0;
}

void TfmSETUPADD::Save(bool print) {
    vars_.EntryCancelled = 0;
    vars_.PrintAfterSave = print ? 1 : 0;
    // Cleared only once LSETUP has stored the loan: a refused entry, an
    // unreadable one and any error on the way all bring the form back.
    vars_.RetryEntry = 1;
    // From here on the work is done on this copy of the entries, not on the boxes.
    NewLoan loan = ReadEntries();
    if (!RunChecks(loan, print)) return;
    // The derived values are written into the loan, so this has to come before the procedure call
    // that passes them on.
    loanrecord::DerivePaymentAndApr(loan, loan.Box(QStringLiteral("deLoanTypeCode")));
    loanrecord::CallLoanSetup(dm_.spLoanSetup, loan);
    vars_.RetryEntry = 0;
}

NewLoan TfmSETUPADD::ReadEntries() const {
    NewLoan loan(App().Clock.Today());
    // An entry with several boxes is stored under the name of its first one, which is the name to
    // give to Box() later. Headings hold no input.
    for (const LoanEntry& e : LoanEntries())
        if (e.On(entry::AddVariant) && e.kind != EntryKind::Heading)
            loan.boxes.insert(e.addBoxes.front(), entry::AddBoxText(*this, e));
    // Only this exact text selects F; with any other the type NewLoan started with stays.
    if (loan.Box(QStringLiteral("dcLateChargeTypeDescription")) == QLatin1String("Fixed Dollar Amount"))
        loan.lateChargeType = QStringLiteral("F");
    loan.employeeID = vars_.CurrentEmployeeID;
    return loan;
}

// On success the number is in both vars_.SelectedLoan and loan.loan; on refusal the message has
// been given and loan.loan is untouched.
bool TfmSETUPADD::CheckLoanNumber(NewLoan& loan) {
    if (vars_.AutomaticLoanNumbers) {
        // Closed before opening so that the counter is read afresh, not taken from rows fetched
        // earlier.
        dm_.quSystemParameters.Close();
        dm_.quSystemParameters.Open();
        // The counter holds the last number given out, despite its name: 1041 stored makes this
        // loan 1042, and 1042 is what gets written back.
        const int stored = dm_.quSystemParameters.FieldByName(QStringLiteral("NEXTNUMBER")).AsInteger();
        dm_.quSystemParameters.Close();
        vars_.NextLoanNumber = stored + 1;

        vars_.SelectedLastName = text::Trim(loan.Box(QStringLiteral("deLastName")));
        const QString lastName = vars_.SelectedLastName;
        if (lastName.isEmpty()) {
            SetRefusedEntry(QStringLiteral("deLastName"));
            Refuse(QStringLiteral("Invalid Last Name"));
            return false;
        }
        // With 1042, "Nguyen" gives "Ngu1042" and "De Witt" gives "De1042", because the trim drops
        // the space within the first three characters. The result is held to 10 characters.
        vars_.SelectedLoan = (text::Trim(lastName.left(3)) + QString::number(vars_.NextLoanNumber)).left(10);
        // Case is ignored because the letters keep the case of the typed name: "ngu1042" must
        // clash with "Ngu1042".
        if (LoanExists(vars_.SelectedLoan, true)) {
            // The number is made from the last name.
            SetRefusedEntry(QStringLiteral("deLastName"));
            Refuse(QStringLiteral("Invalid Loan Number"));
            return false;
        }
        // Advanced at once, inside the command's transaction: a later refusal
        // leaves it advanced for the next attempt, a cancel rolls it back.
        dm_.quUpdateParameters.Close();
        dm_.quUpdateParameters.Params(0).SetAsInteger(vars_.NextLoanNumber);
        dm_.quUpdateParameters.ExecSQL();
    } else {
        const QString typed = loan.Box(QStringLiteral("deLoan"));
        // A blank box is refused before any query runs. For " 123" both " 123" and "123" are
        // looked up, and "123" is kept.
        const QString number = text::Trim(typed);
        // The number stored is the trimmed one, so that is tested too.
        if (number.isEmpty() || LoanExists(typed, false) || LoanExists(number, false)) {
            SetRefusedEntry(QStringLiteral("deLoan"));
            Refuse(QStringLiteral("Invalid Loan Number"));
            return false;
        }
        vars_.SelectedLoan = number;
    }
    loan.loan = vars_.SelectedLoan;
    return true;
}

bool TfmSETUPADD::LoanExists(const QString& loan, bool ignoreCase) {
    // The text is set before the parameter, since :LOAN belongs to the statement being replaced.
    quLoanNumber_.SetSQL(ignoreCase ? QStringLiteral("select LOAN from LOANS where upper(LOAN) = upper(:LOAN)")
                                    : QStringLiteral("select LOAN from LOANS where LOAN = :LOAN"));
    quLoanNumber_.ParamByName(QStringLiteral("LOAN")).SetAsString(loan);
    quLoanNumber_.Open();
    const bool found = !quLoanNumber_.IsEmpty();
    quLoanNumber_.Close();
    return found;
}

// A table name the data module does not know throws, as that is an error in the program and not in
// the entry; an unknown code just returns false. Case does not matter in the match.
bool TfmSETUPADD::CodeExists(const QString& table, const QString& keyColumn, const QString& code) {
    db::Table* codes = dm_.TableByName(table);
    if (!codes) throw std::logic_error("the data module has no table " + table.toStdString());
    return codes->Locate(keyColumn, {code}, db::LocateOption::CaseInsensitive);
}

void TfmSETUPADD::Refuse(const QString& message) { RefuseEntry(this, vars_.RetryEntry, message); }

