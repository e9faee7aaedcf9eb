#include "shared/anyform.h"

#include <QFont>
#include <QFrame>
#include <QVBoxLayout>

namespace {

QFrame* MakePanel(QWidget* parent, const char* name, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMinimumHeight(height);
    return panel;
}

} // namespace

TfmAnyform::TfmAnyform(forms::Application& app, QWidget* parent, const QString& name)
    : forms::Form(app, parent, name) {
    resize(435, 300);
    setFont(QFont("MS Sans Serif", 8));
    paTop = MakePanel(this, "paTop", 117);
    paTop->setFixedHeight(117);
    paMiddle = MakePanel(this, "paMiddle", 0);
    paBottom = MakePanel(this, "paBottom", 39);
    paBottom->setFixedHeight(39);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paTop);
    layout->addWidget(paMiddle, 1);
    layout->addWidget(paBottom);
}
