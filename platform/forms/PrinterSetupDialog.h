#pragma once
// Printer setup: the print dialog of printing::ShowSetup over the program's
// printer (the machine's queues, "Print to File (PDF)", paper, copies).
// Under a modal hook it is a plain form named "PrinterSetupDialog" whose
// OKBtn and CancelBtn a test presses; printing::SetDialogHook reaches the
// real dialog.
#include "platform/forms/Form.h"

namespace forms {

class PrinterSetupDialog : public Form {
    Q_OBJECT
public:
    PrinterSetupDialog(Application& app, QWidget* parent);

protected:
    int ExecModal() override;
};

} // namespace forms
