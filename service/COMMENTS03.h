#pragma once
// TfmCOMMENTS03: the note browser, "Loan Notes/Comments": every note of
// SelectedLoan in boxes bound to the data module's taCOMMENTS (the command
// filters it to the loan), moved through, edited in place and deleted with
// the navigator. A changed note is written when the user moves to another or
// refreshes, and by OK; the data module writes its lines in COMMENTSDETAIL
// with it. Nothing checks the employee or the date here.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "shared/MainVariables.h"
#include "shared/editform.h"

#include <array>

class TdmLOANS;
namespace forms { class Button; class DBEdit; }

class TfmCOMMENTS03 : public TfmEditForm {
    Q_OBJECT
public:
    TfmCOMMENTS03(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    ~TfmCOMMENTS03() override;

    // The loan's notes, newest first: the borrower's name BORROWER only.
    db::Query quComments;
    db::DataSource dsComments;
    forms::DBEdit* deBORROWER = nullptr;      // read-only
    forms::DBEdit* deLOAN = nullptr;          // read-only
    forms::DBEdit* deCOMMENTDATE = nullptr;   // read-only
    forms::DBEdit* deEMPLOYEEID = nullptr;
    forms::DBEdit* deFOLLOWUPDATE = nullptr;  // at most 10
    std::array<forms::DBEdit*, 12> deCOMMENT{};  // COMMENT01 to COMMENT12
    forms::Button* PrintBtn = nullptr;        // "Print Comments"

    void FormCreate();
    void PrintBtnClick();

protected:
    void BitBtn1Click() override;  // OK: a pending change is written
    void BitBtn2Click() override;  // Cancel: the command rolls back

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
};
