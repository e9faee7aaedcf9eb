#pragma once
// TfmVIEW045: "Ledger Card", one loan on one screen: the borrower and the
// loan's current figures from the data module's loans table (positioned by
// the command on SelectedLoan), the dates of the loan's latest note, and its
// journal rows by date, code and number with the running balance LEDGER
// leaves in BALANCE. It writes nothing: its buttons only say what the user
// asked for (print the card, write a note, post a transaction, see the
// vehicles), and the command does it and shows the card again.
//
// RunLedgerCard is the command's whole cycle: the search dialog
// TfmVIEW045DIALOG, the pickers, the card and its side trips, back to the
// picker that was used.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "shared/MainVariables.h"
#include "shared/dbform.h"

#include <vector>

class TdmLOANS;
namespace forms { class Button; class DBGrid; class DBText; class Image; class Label; }
namespace shared { class CommandShapes; }

// What another program's ledger card differs in: its component name, and
// whether it has the vehicle button (ViewPropertyInfo is null without it).
struct View045Options {
    QString name = QStringLiteral("fmVIEW045");
    bool viewPropertyInfo = true;
};

class TfmVIEW045 : public TfmDatabaseForm {
    Q_OBJECT
public:
    TfmVIEW045(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    TfmVIEW045(forms::Application& app, TdmLOANS& dm, MainVariables& vars, const View045Options& options,
               QWidget* parent = nullptr);
    ~TfmVIEW045() override;

    // The loan's journal: "select * from daily where loan = :loan order by
    // transactiondate, transactioncode, transactionnumber".
    db::Query quLedgerCard;
    db::DataSource dsLedgerCard;
    // The loan's latest note: its COMMENTDATE and FOLLOWUPDATE.
    db::Query quComments;

    forms::Label* deCommentDate = nullptr;   // "mm/dd/yyyy"
    forms::Label* deFollowupDate = nullptr;  // "mm/dd/yyyy"
    forms::Image* Image1 = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    forms::Button* PostTransactions = nullptr;  // "Post New Transaction"
    forms::Button* PostNotes = nullptr;         // "Post Notes/Comments"
    forms::Button* ViewPropertyInfo = nullptr;  // "View Property Info"; null where the card has none
    forms::Button* PrintLedgerCard = nullptr;   // "Print Ledger Card"
    // The top panel's values, each bound to the loans table's field of its name.
    std::vector<forms::DBText*> LoanValues;

    void FormCreate();
    void FormShow();
    void PrintLedgerCardClick();
    void PostNotesClick();
    void PostTransactionsClick();
    void ViewPropertyInfoClick();

    // Positions the data module's loans table on SelectedLoan (any case) and
    // reads the loan's journal. A number no loan carries shows no loan's
    // figures, not those of the row the table stood on.
    void ShowLoan();

protected:
    void BitBtn1Click() override;
    void BitBtn2Click() override;

private:
    void LoadNoteDates();
    // Every handler: RetryEntry 0 and the flags as the button asks.
    void Closing(int entryCancelled, int* request);

    TdmLOANS& dm_;
    MainVariables& vars_;
};

// The ledger card command, open to every employee.
void RunLedgerCard(shared::CommandShapes& shapes, forms::Application& app, TdmLOANS& dm, MainVariables& vars,
                   QWidget* parent);
