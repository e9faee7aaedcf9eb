#pragma once
// TfmTAVRINDIALOG (caption "Tavrin", the program's main window): the date of
// the bank's ACH return file, then the import: a file that is not sound
// NACHA is refused whole; each returned entry becomes a returned-payment row
// "23" and, above ten cents, an NSF fee row "20" of the loan's branch
// charge, all posted in one transaction through the journal posting with
// the file's record in ACHIMPORTS; then the file is moved to its archive
// name. A file already recorded posts nothing again, also after a crash
// between the commit and the move.
#include "interfaces/common/InterfaceClock.h"
#include "interfaces/common/InterfaceProgram.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>

class TdmLOANS;
namespace forms {
class Button;
class Edit;
class Label;
}

namespace tavrin {

class TfmTAVRINDIALOG : public interfaces::InterfaceDialog {
    Q_OBJECT
public:
    TfmTAVRINDIALOG(forms::Application& app, TdmLOANS& dm, const interfaces::Clock& clock, QWidget* parent = nullptr);

    forms::Label* laPlease = nullptr;
    forms::Label* laFilePath = nullptr;
    forms::Label* laFileDate = nullptr;
    forms::Edit* deFileDate = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;
    // LOAN as stored and BRANCHCODE of the loan LOAN; NSFCHARGE of the
    // branch BRANCHCODE.
    db::Query quLoanQuery;
    db::Query quBranchQuery;

    // Test hook: run after the commit, before the file is moved.
    std::function<void()> AfterCommit;

    // Today into deFileDate as "mm/dd/yy".
    void FormCreate();
    // The import; a completed one (or a date without a return file) ends the program.
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);

    // "mm/dd/yy" with the year in TODAY's century, or any date StrToDate
    // reads; throws text::EConvertError otherwise.
    static QDate FileDate(const QString& typed, const QDate& today);
    // The return file "H" + yymmdd + ".TXT" of FOLDER, its name's letter case
    // ignored; empty when there is none.
    static QString FindReturnFile(const QString& folder, const QString& name);

private:
    // The loan of NUMBER as stored (found exactly through the index on
    // LOAN, ignoring case only when that misses) and its branch; false when
    // no loan has it.
    bool FindLoan(const QString& number, QString& loan, QString& branch);
    double BranchCharge(const QString& branch);
    // Moves the imported file PATH to ARCHIVE; the words that say why it
    // could not be moved, empty when it was.
    static QString MoveToArchive(const QString& path, const QString& archive);

    // Ignoring case: only when the exact look-up misses.
    db::Query loanAnyCase_;
    std::map<QString, double> charges_;  // NSFCHARGE by branch, read once in an import

    TdmLOANS& dm_;
    const interfaces::Clock& clock_;
};

} // namespace tavrin
