/*
 * Builds a form with OK and Cancel buttons, yet its ExecModal runs the printing module's setup
 * dialog instead and turns the yes-or-no outcome into mrOk or mrCancel.
 */
#include "platform/forms/PrinterSetupDialog.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/printing/PrinterSetup.h"

#include <QHBoxLayout>

namespace forms {

PrinterSetupDialog::PrinterSetupDialog(Application& app, QWidget* parent)
    : Form(app, parent, QStringLiteral("PrinterSetupDialog"))
{
    SetCaption(QStringLiteral("Print Setup"));
    auto* layout = new QHBoxLayout(this);
    auto* ok = new Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), mrOk);
    ok->SetDefault(true);
    auto* cancel = new Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), mrCancel);
    cancel->SetCancel(true);
    layout->addWidget(ok);
    layout->addWidget(cancel);
}

int PrinterSetupDialog::ExecModal()
{
    // The setup dialog gets this form's parent and caption, so it stands in the form's place.
    return printing::ShowSetup(App().Printer(), parentWidget(), Caption()) ? mrOk : mrCancel;
}

} // namespace forms
