#pragma once
// Printer setup: the system's printer dialog over the application's printer.
// Under a modal hook it is a plain form named "PrinterSetupDialog" whose
// OKBtn and CancelBtn a test presses.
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
