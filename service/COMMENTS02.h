#pragma once
// TfmCOMMENTS02: the note editor, "Loan Notes/Comments", for the note of
// SelectedLoan on AuxiliaryDate. It loads the stored note once, when made (a
// new note: the logged-in employee, today as follow-up date), so an entry it
// refuses comes back with everything typed. OK checks the employee and the
// follow-up date and saves through the stored procedure COMMENT; until that
// has run RetryEntry stays 1, so an error brings the editor back. It starts
// and ends no transaction: the command owns it.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/forms/Form.h"
#include "shared/MainVariables.h"

#include <memory>

class TdmLOANS;
class TfmReportForm;
namespace forms { class Button; class Edit; class Label; class Memo; }

// What another program's note editor says of itself: its component name and caption.
struct Comments02Texts {
    QString name = QStringLiteral("fmCOMMENTS02");
    QString caption = QStringLiteral("Loan Notes/Comments");
};

class TfmCOMMENTS02 : public forms::Form {
    Q_OBJECT
public:
    TfmCOMMENTS02(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr);
    TfmCOMMENTS02(forms::Application& app, TdmLOANS& dm, MainVariables& vars, const Comments02Texts& texts,
                  QWidget* parent = nullptr);
    ~TfmCOMMENTS02() override;

    forms::Label* dlLoan = nullptr;
    forms::Label* dlCommentDate = nullptr;
    forms::Label* dlBorrower = nullptr;
    forms::Edit* deEmployeeID = nullptr;    // at most 10
    forms::Edit* deFollowupDate = nullptr;  // at most 10, "mm/dd/yyyy"
    forms::Memo* deComments = nullptr;      // at most 840, a line break counting two
    forms::Button* OKBtn = nullptr;         // default
    forms::Button* CancelBtn = nullptr;     // cancel
    forms::Button* PrintButton = nullptr;   // "View All Notes/Comments"; the editor stays open
    db::Query quComments;                   // the note of the loan and day
    db::StoredProc dbComment;               // COMMENT

    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();
    void PrintButtonClick();

protected:
    // The notes report "View All Notes/Comments" previews: TrfCOLLECTION09LN
    // of SelectedLoan (another program's report of the same job).
    virtual std::unique_ptr<TfmReportForm> NotesReport();

private:
    TdmLOANS& dm_;
    MainVariables& vars_;
};
