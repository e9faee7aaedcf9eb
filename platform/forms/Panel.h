#pragma once
// A panel (paTop, paMiddle, paBottom, ...): a frame that aligns itself in its
// parent and holds other controls.
#include "platform/forms/AlignLayout.h"

#include <QFrame>

namespace forms {

class Panel : public QFrame {
    Q_OBJECT
public:
    Panel(QWidget* parent, const QString& name, Align align = Align::None, int extent = 0);

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    // Height for top and bottom panels, width for left and right ones.
    void SetExtent(int extent);
    void SetBevel(bool raised);

private:
    Align align_ = Align::None;
};

} // namespace forms
