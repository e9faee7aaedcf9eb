#pragma once
// TPMFORM (caption "Pellune"): the note date range of the portfolio export.
// OK writes pellune.txt into the installation folder and ends the program.
// Shown modally from its own create handler; every way out ends the program.
#include "interfaces/common/DateRangeExport.h"

namespace forms { class Label; }

namespace pellune {

class TPMDataModule;

class TPMFORM : public interfaces::DateRangeExportDialog {
    Q_OBJECT
public:
    TPMFORM(forms::Application& app, TPMDataModule& dm, const interfaces::Clock& clock, QWidget* parent = nullptr);

    forms::Label* laNoteDateRange = nullptr;

    // The run.
    void OKBtnClick();

private:
    TPMDataModule& dm_;
};

} // namespace pellune
