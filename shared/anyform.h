#pragma once
// TfmAnyform: the root template of the record editors and report forms, a
// centred form with three panels stacked top to bottom. It carries no code.
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"

class TfmAnyform : public forms::Form {
    Q_OBJECT
public:
    explicit TfmAnyform(forms::Application& app, QWidget* parent = nullptr,
                        const QString& name = QStringLiteral("fmAnyform"));

    forms::Panel* paTop = nullptr;     // aligned top
    forms::Panel* paMiddle = nullptr;  // fills the rest
    forms::Panel* paBottom = nullptr;  // aligned bottom
};
