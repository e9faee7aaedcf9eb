#pragma once
// A check box; OnClick runs whenever its state changes, also by the program.
#include <QCheckBox>
#include <functional>

namespace forms {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption = {});

    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }
    QString Caption() const { return text(); }

    std::function<void()> OnClick;
};

} // namespace forms
