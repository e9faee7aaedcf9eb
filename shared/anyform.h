#pragma once
// TfmAnyform: the root template of the record editors and report forms, a
// centred form with three panels stacked top to bottom. It carries no code.
#include "platform/forms/Form.h"

class QFrame;

class TfmAnyform : public forms::Form {
    Q_OBJECT
public:
    explicit TfmAnyform(forms::Application& app, QWidget* parent = nullptr,
                        const QString& name = QStringLiteral("fmAnyform"));

    QFrame* paTop = nullptr;     // aligned top
    QFrame* paMiddle = nullptr;  // fills the rest
    QFrame* paBottom = nullptr;  // aligned bottom
};
