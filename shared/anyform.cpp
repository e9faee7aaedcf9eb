/*
 * Stacks three panels on a form: with 117 above and 39 below, about 144 of the initial height of
 * 300 remains for the middle.
 */
#include "shared/anyform.h"

#include <QFont>

TfmAnyform::TfmAnyform(forms::Application& app, QWidget* parent, const QString& name)
    : forms::Form(app, parent, name) {
    resize(435, 300);
    setFont(QFont("MS Sans Serif", 8));
    paTop = new forms::Panel(this, "paTop", forms::Align::Top, 117);
    paBottom = new forms::Panel(this, "paBottom", forms::Align::Bottom, 39);
    paMiddle = new forms::Panel(this, "paMiddle", forms::Align::Client);
}
