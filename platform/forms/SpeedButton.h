#pragma once
// A tool button with a caption and a hint that runs a command's handler. A
// caption too long for one line is shown on two, broken between words.
#include <QToolButton>
#include <functional>

namespace forms {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& name, const QString& caption = {}, const QString& hint = {});

    QString Caption() const { return text(); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }

    std::function<void()> OnClick;
    // What a user's press does; nothing when disabled or hidden.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace forms
