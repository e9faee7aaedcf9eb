#pragma once
// TfmMainForm: Nortavel's own root template, a centred form with the three
// panels paTop, paMiddle and paBottom (the shape of the suite's TfmAnyform).
// It carries no code; the mailers take their frame from it.
#include "shared/anyform.h"

namespace nortavel {

class TfmMainForm : public TfmAnyform {
    Q_OBJECT
public:
    explicit TfmMainForm(forms::Application& app, QWidget* parent = nullptr,
                         const QString& name = QStringLiteral("fmMainForm"));
};

} // namespace nortavel
