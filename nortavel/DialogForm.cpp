/*
 * Builds a form on TfmMainForm with the middle panel folded away and OK and Cancel buttons in the
 * bottom one; both panels are inherited, so the base constructor must have made them first.
 */
#include "nortavel/DialogForm.h"

#include "platform/forms/Button.h"

namespace nortavel {

TfmDialogForm::TfmDialogForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmMainForm(app, parent, name)
{
    SetCaption(QStringLiteral("DialogForm"));
    paMiddle->SetExtent(0);
    paMiddle->setVisible(false);
    bkOK = new forms::Button(paBottom, QStringLiteral("bkOK"), QStringLiteral("OK"), forms::mrOk);
    bkOK->SetDefault(true);
    bkOK->setGeometry(130, 7, 75, 25);
    bkCancel = new forms::Button(paBottom, QStringLiteral("bkCancel"), QStringLiteral("Cancel"), forms::mrCancel);
    bkCancel->SetCancel(true);
    bkCancel->setGeometry(230, 7, 75, 25);
}

} // namespace nortavel
