#pragma once
// TfmCOMMENTS01: the search dialog of the notes commands, "Loan Notes/Comments":
// the loan selection dialog with the day of the note, "Comment Date" (today
// when the dialog is made). Read before the search into AuxiliaryDate; text
// that is no date, or a day after today, refuses the entry and the dialog
// comes back with the date as typed and the search boxes empty.
#include "shared/LoanSelectDialog.h"
#include "shared/MainVariables.h"

namespace forms { class Edit; class Label; }

class TfmCOMMENTS01 : public TfmSelectDialog {
    Q_OBJECT
public:
    TfmCOMMENTS01(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);

    forms::Label* laCommentDate = nullptr;
    forms::Label* laCommentDateHint = nullptr;
    forms::Edit* deCommentDate = nullptr;  // at most 10, "mm/dd/yyyy"

    void FormCreate();

protected:
    bool EntryAccepted() override;

private:
    MainVariables& vars_;
};
