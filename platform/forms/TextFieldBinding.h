#pragma once
// How a bound text control (DBEdit, DBMemo) follows its field: it shows the
// field's text, and what the user types puts the data set into Edit and is
// written into the field at once. Text that does not convert yet (half a
// date) stays pending and is written, with its error, when the user leaves
// the box or the row is posted.
#include "platform/forms/FieldDataLink.h"

#include <QString>
#include <functional>

class QWidget;

namespace forms {

class TextFieldBinding {
public:
    struct Control {
        std::function<QString()> text;            // what the user typed
        std::function<void(const QString&)> show;  // show the field's text
        std::function<bool()> readOnly;
        std::function<void(db::Field*)> bound;    // the field changed: adopt its size, mask
    };
    TextFieldBinding(QWidget* widget, Control control);

    FieldDataLink& Link() { return link_; }
    // The control's text changed (by typing or by a test's script).
    void TextChanged();
    // Writes a pending edit now; errors go to the caller.
    void WritePending();
    // Writes a pending edit through the form's guard (the user left the box).
    void Leave();
    // Writes TEXT into the field even in a read-only box (the code picker).
    void WriteText(const QString& text);
    bool Pending() const { return pending_; }

private:
    void Refresh();
    void Store(const QString& text);

    QWidget* widget_;
    Control control_;
    FieldDataLink link_;
    bool refreshing_ = false;
    bool pending_ = false;
};

} // namespace forms
