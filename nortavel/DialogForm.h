#pragma once
// TfmDialogForm: TfmMainForm with paMiddle folded away and the buttons bkOK
// and bkCancel in paBottom. No code; the letter mailers derive from it.
#include "nortavel/MainForm.h"

namespace forms { class Button; }

namespace nortavel {

class TfmDialogForm : public TfmMainForm {
    Q_OBJECT
public:
    explicit TfmDialogForm(forms::Application& app, QWidget* parent = nullptr,
                           const QString& name = QStringLiteral("fmDialogForm"));

    forms::Button* bkOK = nullptr;      // kind "OK"
    forms::Button* bkCancel = nullptr;  // kind "Cancel"
};

} // namespace nortavel
