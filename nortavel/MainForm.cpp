/*
 * Builds the root form on TfmAnyform and sets its caption.
 */
#include "nortavel/MainForm.h"

namespace nortavel {

TfmMainForm::TfmMainForm(forms::Application& app, QWidget* parent, const QString& name)
    : TfmAnyform(app, parent, name)
{
    SetCaption(QStringLiteral("MainForm"));
}

} // namespace nortavel
