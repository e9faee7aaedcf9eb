#pragma once
// TGLFORM (caption "Kestrum"): the date range of the journal export. OK
// writes kestrum.txt into the installation folder and, once it is written,
// the QuickBooks IIF and MYOB journal files of the same rows into the
// current working folder, then ends the program. Shown modally from its own
// create handler; every way out ends the program.
#include "interfaces/common/DateRangeExport.h"

#include <QDate>

namespace forms { class Label; }

namespace kestrum {

class TGLDataModule;

class TGLFORM : public interfaces::DateRangeExportDialog {
    Q_OBJECT
public:
    TGLFORM(forms::Application& app, TGLDataModule& dm, const interfaces::Clock& clock, QWidget* parent = nullptr);

    forms::Label* laCreates = nullptr;
    forms::Label* laRange = nullptr;
    forms::Label* laKestrumFile = nullptr;
    forms::Label* laQuickBooksFile = nullptr;
    forms::Label* laMyobFile = nullptr;

    // The run.
    void OKBtnClick();

private:
    // The IIF and MYOB files of the journal rows from BEGIN through END.
    void WriteJournalFiles(const QDate& begin, const QDate& end);

    TGLDataModule& dm_;
};

} // namespace kestrum
