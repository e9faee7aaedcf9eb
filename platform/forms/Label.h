#pragma once
// A static text (and the dl display labels forms fill).
#include <QLabel>

namespace forms {

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = {})
        : QLabel(caption, parent)
    {
        setObjectName(name);
    }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

} // namespace forms
